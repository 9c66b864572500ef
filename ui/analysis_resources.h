#pragma once

#include "platform/win_types.h"

// The items of the menu "анализ", after every item of the other menus.
constexpr UINT ID_HINT = 40080;
constexpr UINT ID_ANALYZE = 40081;
constexpr UINT ID_REVIEW_GAME = 40082;
constexpr UINT ID_REVIEW_GRAPH = 40083;

// The analysis marks are redrawn this often, and its search reports as often.
constexpr UINT kAnalysisTimer = 1;
constexpr int32_t kAnalysisRedrawMs = 250;
// The review's progress box is brought up to date this often.
constexpr UINT kReviewTimer = 2;
