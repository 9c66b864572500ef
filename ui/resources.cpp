#include "ui/resources.h"

#include "ui/analysis_resources.h"
#include "ui/record_resources.h"

namespace {

const MenuItemResource kMainMenuItems[] = {
    {0, "игра", 0},
    {1, "начать новую", ID_NEW_GAME, "Ctrl+N"},
    {1, "играть с компьютером", ID_PLAY_WITH_COMPUTER},
    {1, "только компьютер", ID_COMPUTER_ONLY},
    {1, "выход", ID_EXIT},
    {1, "сохранить игру...", ID_SAVE_GAME, "Ctrl+S"},
    {1, "открыть игру...", ID_OPEN_GAME, "Ctrl+O"},
    {1, "заземлиться", ID_GROUND, "Ctrl+G"},
    {1, "сдаться", ID_RESIGN},
    {0, "в сеть!", 0},
    {1, "подключиться куда-нибудь", ID_CONNECT},
    {1, "сделаться сервером", ID_BECOME_SERVER},
    {1, "отклучиться отовсюду", ID_DISCONNECT},
    {0, "настройки", 0},
    {1, "количество игроков", 0},
    {2, "один", ID_PLAYERS_1},
    {2, "два", ID_PLAYERS_2},
    {2, "три", ID_PLAYERS_3},
    {2, "четыре", ID_PLAYERS_4},
    {1, "размер поля", ID_BOARD_SIZE},
    {1, "помечать последнюю точку", ID_MARK_LAST},
    {1, "сильный компьютер", ID_STRONG_COMPUTER},
    {1, "думать 0,3 с", ID_THINK_300},
    {1, "1 с", ID_THINK_1000},
    {1, "3 с", ID_THINK_3000},
    {1, "поле 36 × 29", ID_FIELD_36_29},
    {1, "поле 39 × 32", ID_FIELD_39_32},
    {1, "поле 30 × 30", ID_FIELD_30_30},
    {1, "поле 25 × 25", ID_FIELD_25_25},
    {1, "поле 20 × 20", ID_FIELD_20_20},
    {1, "стандартные правила", ID_STANDARD_RULE},
    {1, "начинать с креста", ID_START_CROSS},
    {1, "внешний компьютер...", ID_EXTERNAL_ENGINE},
    {1, "думать во время хода соперника", ID_PONDER},
    {0, "?", 0},
    {1, "на сайт!", ID_HOME_PAGE},
    {1, "правила игры", ID_RULES_HELP},
    {0, "партия", 0},
    {1, "отменить ход", ID_UNDO_MOVE, "Ctrl+Z"},
    {1, "вернуть ход", ID_REDO_MOVE, "Ctrl+Y; Ctrl+Shift+Z"},
    {1, "в начало", ID_RECORD_START, "Home"},
    {1, "назад", ID_RECORD_BACK, "Left; PgUp"},
    {1, "вперёд", ID_RECORD_FORWARD, "Right; PgDown"},
    {1, "в конец", ID_RECORD_END, "End"},
    {1, "следующий вариант", ID_NEXT_VARIATION, "Up"},
    {1, "предыдущий вариант", ID_PREVIOUS_VARIATION, "Down"},
    {1, "номера ходов", ID_MOVE_NUMBERS},
    {1, "список ходов", ID_MOVE_LIST},
    {0, "анализ", 0},
    {1, "подсказка", ID_HINT, "H"},
    {1, "анализировать", ID_ANALYZE, "A"},
    {1, "оценить партию", ID_REVIEW_GAME, "R"},
    {1, "график партии", ID_REVIEW_GRAPH},
};

const MenuResource kMenus[] = {{IDR_MAINMENU, kMainMenuItems}};

// Pane templates: their length fixes each pane's width.
const StringResource kStrings[] = {
    {1, "string1                           "},
    {2, "string2                                          "},
    {3, "string3                                                     "},
    {4, ":)"},
    // As long as the longest end of a game of two players.
    {5, "игра окончена: все точки заземлены, красные выиграли на 2704 точки"},
};

} // namespace

const ResourceTable kResourceTable = {kMenus, kStrings};
