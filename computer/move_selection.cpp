/*
 * Answers kNoMove for every board and leaves the board untouched.
 */
#include "computer/move_selection.h"

#include "board/placement.h"

int computerMove(Board&) {
    return kNoMove;
}
