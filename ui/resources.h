#pragma once

#include "platform/resources.h"

#include <array>

constexpr UINT IDR_MAINMENU = 101;

constexpr UINT ID_NEW_GAME = 40010;
constexpr UINT ID_PLAY_WITH_COMPUTER = 40011;
constexpr UINT ID_EXIT = 40012;
constexpr UINT ID_PLAYERS_1 = 40013;
constexpr UINT ID_PLAYERS_2 = 40014;
constexpr UINT ID_PLAYERS_3 = 40015;
constexpr UINT ID_PLAYERS_4 = 40016;
constexpr UINT ID_BOARD_SIZE = 40017;
constexpr UINT ID_MARK_LAST = 40020;
constexpr UINT ID_COMPUTER_ONLY = 40022;
constexpr UINT ID_HOME_PAGE = 40024;
constexpr UINT ID_BECOME_SERVER = 40027;
constexpr UINT ID_CONNECT = 40028;
constexpr UINT ID_DISCONNECT = 40030;
// The strong computer and its thinking time, after the items of the original menu.
constexpr UINT ID_STRONG_COMPUTER = 40041;
constexpr UINT ID_THINK_300 = 40042;
constexpr UINT ID_THINK_1000 = 40043;
constexpr UINT ID_THINK_3000 = 40044;
constexpr UINT ID_SAVE_GAME = 40045;
constexpr UINT ID_OPEN_GAME = 40046;
// The field's sizes and rule, after all earlier items.
constexpr UINT ID_FIELD_36_29 = 40047;
constexpr UINT ID_FIELD_39_32 = 40048;
constexpr UINT ID_FIELD_30_30 = 40049;
constexpr UINT ID_FIELD_25_25 = 40050;
constexpr UINT ID_FIELD_20_20 = 40051;
constexpr UINT ID_STANDARD_RULE = 40052;
constexpr UINT ID_START_CROSS = 40053;
constexpr UINT ID_RULES_HELP = 40054;
// The end of a game, in "игра" after all earlier items.
constexpr UINT ID_GROUND = 40055;
constexpr UINT ID_RESIGN = 40056;
// Another program's engine as the computer, and thinking on the player's
// time, in "настройки" after all earlier items.
constexpr UINT ID_EXTERNAL_ENGINE = 40090;
constexpr UINT ID_PONDER = 40091;

// Status panes left to right, by string id.
constexpr std::array<UINT, 5> indicators = {4, 2, 1, 3, 5};
constexpr int kNodeLinePane = 1;
constexpr int kTurnPane = 2;
constexpr int kScorePane = 3;
// Whose turn, or the result; after the original four.
constexpr int kMoverPane = 4;

extern const ResourceTable kResourceTable;
