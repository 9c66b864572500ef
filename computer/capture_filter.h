#pragma once

#include "board/board.h"

#include <array>
#include <cstdint>
#include <vector>

// A trial dot standing (or about to stand) on the board.
struct TrialDot {
    int32_t x;
    int32_t y;
    int32_t color;
};

// Proves, without running it, that a capture test returns 0. A capture needs
// a live dot of another colour that cannot reach the outer ring through nodes
// that are not dots of the loop colour, and that lies strictly inside the
// bounding box of the loop, which is made of dots of the start's chain (dots
// of the loop colour joined through their eight neighbours). The filter
// knows, for the base position it was made on, which nodes reach the ring
// and the chains for each loop colour; trial dots added since are judged by
// whether they can cut anything off (their ring of neighbours, else fills from
// around them) and which chains they join.
class CaptureFilter {
public:
    explicit CaptureFilter(const Board& board) : board_(board) {}

    // Takes the base position for loop colour c: must run while no trial
    // dot that will be passed to mustFail stands. Colours never prepared get
    // no proof beyond the loop shape.
    void prepare(int32_t c);

    // True when tryCapture(x, y, 0) with loop colour c must return 0, the
    // trials standing since the base (oldest first) being on the board; the
    // last trial may be (x, y) itself, still to be placed. The first settled
    // trials, all of c, are known to shut in no live dot together.
    bool mustFail(int32_t x, int32_t y, int32_t c, const TrialDot* trials, int count,
                  int settled = 0);

    // True when the base holds no live dot of another colour: trial dots of c
    // alone can never capture. Needs c prepared.
    bool nothingToCapture(int32_t c) const { return views_[static_cast<size_t>(c)].noOtherDots; }

    // True when a dot of c on (x, y) leaves every node that reached the ring
    // reaching it: a capture test elsewhere cannot tell it from a free node
    // unless its loop search meets it. Needs c prepared.
    bool isHarmless(int32_t x, int32_t y, int32_t c) const;

    // True when the trial dots, all of c, the last one perhaps still to be
    // placed, shut in no live dot of another colour that reached the ring in
    // the base, the first settled of them being known to shut in none
    // together. Needs c prepared.
    bool shutInNoLiveDot(int32_t c, const TrialDot* trials, int count, int settled = 0);

    // The chains of c that a dot of c on (x, y) would join, over the base.
    struct ChainsAround {
        int32_t x;
        int32_t y;
        int count;
        int32_t labels[8];
    };
    ChainsAround chainsAround(int32_t x, int32_t y, int32_t c) const;

    // True when a dot of c on the node of `first` joins the chain of c
    // through (x, y) (both being dots of c over the base). Needs c prepared.
    bool joinsChain(const ChainsAround& first, int32_t x, int32_t y, int32_t c) const;

private:
    struct Box {
        int32_t minX;
        int32_t maxX;
        int32_t minY;
        int32_t maxY;
        void add(const Box& other);
    };

    struct ColourView {
        bool ready = false;
        bool noneShutIn = false;      // every live dot of another colour reaches the ring
        bool noOtherDots = false;     // no live dot of another colour at all
        std::vector<uint8_t> reaches; // per node: reaches the ring (not a dot of the colour)
        // Per reaching node: the next node of its path to the ring, -1 on the frame.
        std::vector<int32_t> towardRing;
        std::vector<int32_t> enter;  // per reaching node: its pre-order number in the paths' tree
        std::vector<int32_t> leave;  // per reaching node: the first number after its subtree
        std::vector<int32_t> shutIn; // prefix sums of the shut-in live dots of other colours
        std::vector<int32_t> chain;  // per node: 1 + the chain of a dot of the colour, else 0
        std::vector<Box> chainBoxes;
    };

    struct Prepared {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<int32_t> colours; // the grid's colours when the views were built
        std::array<ColourView, 5> views;
    };

    static Prepared& lastPrepared();
    void build(ColourView& colour, int32_t c) const;
    void labelChains(ColourView& colour, int32_t c) const;
    void numberPaths(ColourView& colour, const std::vector<int32_t>& order) const;
    void sumShutIn(ColourView& colour, int32_t c) const;
    bool closesNoLoop(int32_t x, int32_t y, int32_t c) const;
    bool cutsNothing(const TrialDot& trial, int32_t c, const TrialDot* later, int laterCount) const;
    Box chainBox(const ColourView& colour, int32_t x, int32_t y, int32_t c, const TrialDot* trials,
                 int count) const;
    bool shutInInside(const ColourView& colour, const Box& box) const;
    bool prefixShutsInNoLiveDot(int32_t c, const TrialDot* trials, int count);
    int prefixCutters(int32_t c, const TrialDot* trials, int count);
    bool keepsPathToRing(const ColourView& colour, int32_t x, int32_t y, const TrialDot* trials,
                         int count) const;
    bool isWall(int32_t x, int32_t y, int32_t c, const TrialDot* trials, int count) const;
    size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(x) * board_.height + y; }

    const Board& board_;
    std::array<ColourView, 5> views_;
    std::vector<int32_t> filled_; // fill stamps of shutInNoLiveDot
    int32_t fill_ = 0;
    std::vector<int32_t> fillStack_;
    bool prefixKnown_ = false;
    std::array<int32_t, 8> prefixKey_{}; // colour, count and up to three trial dots
    bool prefixSettled_ = false;
    bool cuttersKnown_ = false;
    std::array<int32_t, 11> cuttersKey_{}; // colour, count and up to three trial dots with colours
    int cutters_ = 0;                      // bit k: trial k is of c and may cut something off
};

// Places the newest trial dot, trials[count - 1], and runs its capture test;
// the dot stays only when it captured. False when placeDot refuses the node.
// A test that the filter proves to fail is not run: only what the placement
// and the failed test would leave is written (isL cleared, codes reset).
bool placeTrialAndTest(Board& board, CaptureFilter& filter, const TrialDot* trials, int count,
                       bool& captured);
