#pragma once

#include "board/board.h"
#include "computer/capture_filter.h"

#include <cstdint>
#include <vector>

// Step 4 of the pair search, for one first trial dot, on a board that holds
// no direction code. A failed test clears every code, so each test sees the
// same board whatever ran before it: a node that fails once fails again for
// the same first trial dot, and only the first visit of each node counts.
// A placement that the filter proves to fail leaves only isL 0 on its node.
class SecondDots {
public:
    // The base is the board as the search found it, with no trial dot
    // standing and no direction code.
    SecondDots(Board& board, CaptureFilter& filter, int32_t color);

    // The second trial dots for the first trial dot (x, y), standing next to
    // the dot of list index a, in the order of the literal steps. True when
    // one captures: the records are filled and that dot is taken back, the
    // first stays. Calls come with a never growing.
    bool find(int32_t a, int32_t x, int32_t y, Cell& out1, Cell& out2);

    struct Candidate {
        int32_t order;
        int32_t x;
        int32_t y;
    };

private:
    void consider(int32_t a, int32_t tx, int32_t ty, int32_t x, int32_t y);
    int32_t orderOf(int32_t a, int32_t x, int32_t y) const;
    void listFor(int32_t a);
    bool loneDotFails(int32_t x, int32_t y, int32_t tx, int32_t ty);
    bool shutsInNothing(int32_t x, int32_t y);
    size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(x) * board_.height + y; }

    Board& board_;
    CaptureFilter& filter_;
    int32_t color_;
    std::vector<int32_t> searched_;     // per node: list index of a dot the search visits, else -1
    std::vector<int32_t> nodes_;        // free nodes where a loop may close, or with isL set
    std::vector<int32_t> outlineNodes_; // free nodes with isL set
    std::vector<int8_t> lone_;          // per node: 0 not run, 1 a lone dot there fails, 2 captures
    std::vector<int8_t> shutsIn_;       // per first dot: 0 not known, 1 shuts in nothing, 2 may
    std::vector<uint8_t> exhausted_;    // per first dot: a search from it found nothing
    std::vector<int32_t> seen_;
    int32_t visit_ = 0;
    std::vector<Candidate> candidates_;
    std::vector<uint8_t> inNodes_;  // per node: one of nodes_
    int32_t listedFor_ = -1;        // the dot whose candidates listed_ holds
    std::vector<Candidate> listed_; // the candidates among nodes_, in order
    std::vector<Candidate> merged_;
};
