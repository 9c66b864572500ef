#pragma once

#include "search/strong_computer.h"

#include <array>
#include <cstdint>
#include <vector>

// The board the playouts run on: the rules of Board's capture scan (the game's
// own, or the standard one) on flat arrays, with a per-colour map of what is
// still open to the edge so that a colour that shuts in no enemy dot skips
// its loop searches altogether. Copy it to start a playout; nothing is
// allocated once it is loaded.
class PlayoutBoard {
public:
    static constexpr int32_t kMaxColors = 4;

    void load(const StrongPosition& position);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t nodeCount() const { return width_ * height_; }
    int32_t index(int32_t x, int32_t y) const { return x * height_ + y; }
    int32_t xOf(int32_t node) const { return node / height_; }
    int32_t yOf(int32_t node) const { return node % height_; }

    CaptureRule rule() const { return rule_; }
    int8_t color(int32_t node) const { return nodes_[node].color; }
    int8_t state(int32_t node) const { return nodes_[node].st; }
    uint8_t onOutline(int32_t node) const { return nodes_[node].isL; }
    // Under the standard rule: the colour whose empty base holds the node, or 0.
    int8_t emptyBase(int32_t node) const { return nodes_[node].base; }
    bool canTakeDot(int32_t node) const {
        return playable_[node] && nodes_[node].color == 0 && nodes_[node].st == 0;
    }

    // Places a dot and settles it as settleCaptures does.
    void play(int32_t node, int8_t color);
    // The game's own capture scan round the newest dot of the loaded
    // position, for a dot that was placed but not yet settled.
    void settleNewest();

    // True when node lies in an area of the board that color's live dots cut
    // off from the edge (an empty node there is lost to whoever plays in it).
    bool shutInBy(int32_t node, int8_t color);
    // True when a dot of color on node could cut something off from the edge.
    bool mayCutOff(int32_t node, int8_t color) const;

    // Enemy dots that a dot of color on the free node would shut in, counted
    // in areas of up to `limit` nodes round it; 0 when it shuts in none.
    int32_t shutsInAt(int32_t node, int8_t color, int32_t limit);
    // Free nodes round `around` where color would shut in enemy dots once a
    // dot of color stands on node: the threats that dot makes.
    int32_t threatsAfter(int32_t node, int8_t color, int32_t around, int32_t limit);

    int32_t lost(int8_t color) const { return lost_[color]; }
    int32_t gained(int8_t color) const { return gained_[color]; }
    int32_t lastNode() const { return last_; }
    int32_t previousNode() const { return previous_; }
    int32_t freeCount() const { return static_cast<int32_t>(free_.size()); }
    int32_t freeAt(int32_t i) const { return free_[i]; }
    int32_t neighbourOffset(int32_t i) const { return ring_[i]; }

private:
    struct Node {
        int8_t color = 0; // 0 empty, 1..4 live, -1..-4 captured
        int8_t st = 0;    // 0 free, -1 dot at rest, -5 captured, 1..9 direction code
        uint8_t isL = 0;
        int8_t base = 0; // the standard rule's empty base: its colour, or 0
    };

    bool isLiveFreeDot(int32_t node) const {
        const Node& n = nodes_[node];
        return n.isL == 0 && n.st != 0 && n.st != -5 && n.color > 0;
    }
    bool isWall(int32_t node, int8_t c) const {
        return nodes_[node].st != 0 && nodes_[node].color == c;
    }
    void writeCode(int32_t node, int8_t code);
    bool findLoop(int32_t at, int32_t from, int32_t start);
    int32_t traceLoop(int32_t start);
    bool regionShutIn(int32_t start, int8_t c);
    bool loopCaptures(int32_t count);
    bool tryCapture(int32_t node);
    void resetCodes();
    void capture(int32_t node, int8_t captor);
    void refreshOutside(int8_t c);
    void joinChains(int32_t node);
    void countShutIn(int8_t c, int32_t change) {
        shutInEnemies_[c] += change;
        shutInListed_[c] = shutInListed_[c] && change == 0;
    }
    int32_t chainOf(int32_t node);
    bool enemyShutInNear(int32_t node, int8_t c);
    void cutOff(int32_t node, int8_t c);
    void reopen(int32_t node, int8_t c);
    void removeFree(int32_t node);

    // The standard rule (standard_settle.cpp).
    struct Loop {
        std::vector<int32_t> path;
        std::vector<int32_t> inside;
    };
    void settleStandard(int32_t dot, int8_t c);
    bool mayCloseLoop(int32_t dot, int8_t c);
    bool settleOwnLoops(int32_t dot, int8_t c);
    bool walkLoop(int32_t start, int32_t gap, int8_t c, std::vector<int32_t>& path);
    bool fillInside(int32_t side, std::vector<int32_t>& inside);
    bool findLoop(int32_t start, int32_t gap, int8_t c, Loop& loop);
    bool settleLoop(const Loop& loop, int8_t c);
    void freeDot(int32_t node, int8_t c);
    void dissolveBase(int32_t dot, int8_t owner);
    void captureInBase(int32_t dot, int8_t owner);

    CaptureRule rule_ = CaptureRule::Orvane;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t playerCount_ = 0;
    int32_t last_ = -1;
    int32_t previous_ = -1;
    int8_t lastColor_ = 0;
    std::vector<Node> nodes_;
    std::vector<uint8_t> playable_;
    std::vector<uint8_t> edge_; // where Board's fill counts the border as reached
    std::array<int32_t, 10> step_{};
    std::array<int32_t, 8> ring_{}; // the eight neighbours in turn round the node

    // Codes written by loop searches and not yet reset, as Board's scratch list.
    std::vector<int32_t> coded_;

    // Buffers that nothing outlives one call in. A playout starts from a copy
    // of the board, so a copy keeps its own buffers and only sizes them like
    // the source's: copying them would cost more than the playout's first dots.
    struct Work {
        std::vector<int32_t> loop;
        std::vector<int32_t> candidates;
        std::vector<int32_t> stack;
        std::vector<int32_t> visited;
        std::vector<uint32_t> seen; // stamp per node of the current fill
        std::vector<uint32_t> verdictStamp;
        std::vector<uint8_t> verdict;
        uint32_t stamp = 0;
        uint32_t verdictRound = 0;
        std::array<Loop, 4> loops; // the standard rule's loops round one dot
        std::array<int32_t, 4> loopOrder{};
        std::vector<int32_t> queue;
    };
    struct WorkArea : Work {
        WorkArea() = default;
        WorkArea(const WorkArea&) = default;
        WorkArea& operator=(const WorkArea& other) {
            if (seen.size() != other.seen.size()) {
                Work::operator=(other);
            }
            return *this;
        }
    };
    WorkArea work_;

    // Per colour: 1 on nodes joined to the edge past no live dot of the colour.
    std::array<std::vector<uint8_t>, kMaxColors + 1> outside_;
    std::array<bool, kMaxColors + 1> outsideValid_{};
    std::array<int32_t, kMaxColors + 1> shutInEnemies_{};

    std::array<int32_t, kMaxColors + 1> lost_{};
    std::array<int32_t, kMaxColors + 1> gained_{};

    // Chains of one colour, eight-connected, joined as dots arrive and never
    // split when dots are captured: a chain's box holds every loop through it.
    struct Box {
        int8_t minX, maxX, minY, maxY;
    };
    std::vector<int32_t> chain_;
    std::vector<Box> box_;
    // Per colour, the shut-in enemy dots, listed again after each change of the count.
    std::array<std::vector<int32_t>, kMaxColors + 1> shutInList_;
    std::array<bool, kMaxColors + 1> shutInListed_{};

    std::vector<int32_t> free_;
    std::vector<int32_t> freeSlot_;

    // Per node, the colour that captured its dot, for a dot freed again.
    std::vector<int8_t> captor_;
};
