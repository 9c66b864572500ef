/*
 * Chooses and plays one move as a chain of steps, each tried only when those before it placed
 * nothing. One-dot captures come first, then the pair and triple searches, whose nodes are
 * filtered for safety and handed to the threat and pattern answers. Those helpers place the dot
 * themselves, so a true result must end the move at once or a second dot would follow. The three
 * records in Found carry the nodes from step to step.
 */
#include "computer/move_selection.h"
#include "reference/literal.h"

#include "board/placement.h"
#include "computer/fallbacks.h"
#include "computer/trial.h"

namespace reference {

namespace {

// A record with st equal to kNotFound is not played by the final step, whatever its coordinates
// say.
struct Found {
    Cell record1;
    Cell record2;
    Cell record3;
};

// Step 4. Classifies the position by the first search that succeeds.
int classify(Board& board, int32_t own, int32_t opponent, Found& found) {
    // The order decides the class: a pair of either side outranks a triple, and at equal size the
    // own capture wins.
    if (reference::findCaptureWith2(board, own, found.record1, found.record2)) {
        return kOwnPair;
    }
    if (reference::findCaptureWith2(board, opponent, found.record1, found.record2)) {
        return kOpponentPair;
    }
    if (reference::findCaptureWith3(board, own, found.record1, found.record2, found.record3)) {
        return kOwnTriple;
    }
    if (reference::findCaptureWith3(board, opponent, found.record1, found.record2, found.record3)) {
        return kOpponentTriple;
    }
    return kNoMove;
}

// Step 5.
int playFallback(Board& board, int32_t own) {
    if (placeNearRecent(board, own) || placeFromCentre(board, own)) {
        return 1;
    }
    // With no node left to play, the move is taken off the count again, although no dot was
    // placed.
    --board.moveCount;
    return kNoMove;
}

// Step 6. The second test runs only when the first passed.
void dropUnsafe(Board& board, Cell& record, int32_t own, int32_t opponent) {
    if (!reference::isSafePlacement(board, own, record.x, record.y, opponent) ||
        !reference::isSafePlacement(board, opponent, record.x, record.y, own)) {
        // Only st changes. The coordinates stay, and answerThreat still reads them for the corners
        // between two diagonal neighbours.
        record.st = kNotFound;
    }
}

bool playPatterns(Board& board, int32_t c, int32_t f, int32_t own) {
    return reference::playPattern(board, c, f, own) || reference::playPattern(board, f, c, own);
}

// Step 9.2. One found node taken as played by c, the other two handed on.
bool answerAfterTrial(Board& board, int32_t c, int32_t f, int32_t own, const Cell& trial,
                      const Cell& first, const Cell& second) {
    placeDot(board, trial.x, trial.y, c);
    if (reference::answerThreat(board, c, f, own, first, second)) {
        // The answer is now the newest dot, so undoLastDot would take back the wrong one. The
        // trial dot is removed by its node, and its move is taken off the count by hand.
        removeDot(board, trial.x, trial.y);
        --board.moveCount;
        return true;
    }
    undoLastDot(board);
    return false;
}

// Step 10.
void playFinal(Board& board, const Found& found, int32_t own) {
    // The second record is preferred. After a pair search the third is still kNotFound from the
    // start of the move and is passed over.
    for (const Cell* record : {&found.record2, &found.record1, &found.record3}) {
        if (record->st != kNotFound) {
            placeDot(board, record->x, record->y, own);
            return;
        }
    }
    placeFromCentre(board, own);
}

} // namespace

// Returns 1 when a capture, a block, an answer or a fallback placed the dot, kNoMove when nothing
// could be placed, and the code of the search when the move fell through to the final step.
int computerMove(Board& board) {
    // Step 1.
    const int32_t own = colorToMove(board);
    Found found;
    found.record1.st = kNotFound;
    found.record2.st = kNotFound;
    found.record3.st = kNotFound;
    if (board.dotCount == 0) {
        return playFallback(board, own);
    }
    // The opponent is whoever placed the newest dot, which is why the empty board has to be
    // handled first.
    const int32_t opponent = lastDot(board).color;
    // Step 2. The own capture.
    if (reference::findCaptureWith1(board, own, found.record1)) {
        placeDot(board, found.record1.x, found.record1.y, own);
        return 1;
    }
    // Step 3. Take the node where the opponent would capture.
    if (reference::findCaptureWith1(board, opponent, found.record1)) {
        placeDot(board, found.record1.x, found.record1.y, own);
        return 1;
    }
    // Step 4.
    const int code = classify(board, own, opponent, found);
    if (code == kNoMove) {
        return playFallback(board, own);
    }
    const bool triple = code == kOwnTriple || code == kOpponentTriple;
    // Step 6.
    dropUnsafe(board, found.record1, own, opponent);
    dropUnsafe(board, found.record2, own, opponent);
    if (triple) {
        dropUnsafe(board, found.record3, own, opponent);
    }
    // Step 7.
    const bool ownCaptures = code == kOwnPair || code == kOwnTriple;
    // c is the side whose capture was found and f the other. With own 1 and opponent 2,
    // kOpponentPair gives c = 2 and f = 1, while the dot played is still of colour 1.
    const int32_t c = ownCaptures ? own : opponent;
    const int32_t f = ownCaptures ? opponent : own;
    if (!triple) {
        // Step 8.
        const bool anyNode = found.record1.st != kNotFound || found.record2.st != kNotFound;
        // One surviving node is enough to try the answers, first with c as the capturing side and
        // then with the roles swapped.
        if (anyNode && (reference::answerThreat(board, c, f, own, found.record1, found.record2) ||
                        reference::answerThreat(board, f, c, own, found.record1, found.record2))) {
            return 1;
        }
        if (playPatterns(board, c, f, own)) {
            return 1;
        }
    } else {
        // Step 9.
        if (playPatterns(board, c, f, own)) {
            // For triples the patterns come before the threat answers, the reverse of the order
            // for pairs.
            return 1;
        }
        if (answerAfterTrial(board, c, f, own, found.record3, found.record1, found.record2) ||
            answerAfterTrial(board, c, f, own, found.record2, found.record1, found.record3) ||
            answerAfterTrial(board, c, f, own, found.record1, found.record2, found.record3)) {
            return 1;
        }
    }
    // Step 10.
    playFinal(board, found, own);
    return code;
}

} // namespace reference
