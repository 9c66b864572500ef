#pragma once

#include "board/board.h"
#include "record/position_change.h"
#include "record/position_value.h"

#include <cstdint>
#include <optional>
#include <vector>

// What a move of the record was, for the move list and saved games.
enum class MoveKind : uint8_t { Dot, Removal, Players, Ground, Resign };

struct RecordMove {
    MoveKind kind = MoveKind::Dot;
    int32_t x = 0; // the node of a dot or a removal
    int32_t y = 0;
    int32_t value = 0; // a dot's colour, the new player count, who grounded or resigned
};

// The tree of a game's moves from its start position, and where the board
// stands in it. The board is always the position of the current node: every
// move made on it is committed here, and going back and forward plays the
// moves' changes on it. The line runs from the start through the current
// node to the end of its most recent continuation.
class GameRecord {
public:
    static constexpr int32_t kStart = 0;

    // A new record whose start is the board as it stands.
    void start(const Board& board);

    // The move just made on board becomes a new continuation of the current
    // node, the line's, and the current node.
    void commit(const Board& board, const RecordMove& move);

    // Moves along the line; the number of moves it went.
    int32_t back(Board& board, int32_t count);
    int32_t forward(Board& board, int32_t count);

    // The number of moves of the line on the board, and the line's length.
    int32_t depth() const { return depthOf(current_); }
    int32_t lineLength() const;

    int32_t continuations() const { return static_cast<int32_t>(nodes_[current_].children.size()); }
    // Makes the continuation (0-based, in the order made) the line's; false
    // when there is none such.
    bool chooseContinuation(int32_t index);

    int32_t current() const { return current_; }
    int32_t parentOf(int32_t node) const { return nodes_[node].parent; }
    const RecordMove& moveOf(int32_t node) const { return nodes_[node].move; }
    // What the node's move changed on the board (nothing for the start).
    const PositionChange& changeOf(int32_t node) const { return nodes_[node].change; }
    const std::vector<int32_t>& childrenOf(int32_t node) const { return nodes_[node].children; }
    // The continuation of node that the line follows, -1 at a line's end.
    int32_t lineChildOf(int32_t node) const;
    // The nodes of the line after the start, in order.
    std::vector<int32_t> line() const;

    // Goes to node, anywhere in the tree, making its branch the line.
    void goTo(Board& board, int32_t node);

    // The board is the current node's position as it truly stands (a game
    // read back from its saved state): the move into it changes to match.
    void amendCurrent(const Board& board);

    // A review's value of the node's position; none when it was not reviewed.
    // A node's position never changes, so the value stays with it.
    const std::optional<PositionValue>& valueOf(int32_t node) const { return nodes_[node].value; }
    void setValue(int32_t node, const std::optional<PositionValue>& value) {
        nodes_[node].value = value;
    }
    // Some node of the tree has a value.
    bool anyValue() const;

    // The start position's dots and player count.
    const std::vector<Cell>& startDots() const { return startDots_; }
    int32_t startPlayers() const { return startPlayers_; }

    size_t bytes() const;

private:
    struct Node {
        int32_t parent = -1;
        int32_t depth = 0;
        RecordMove move;
        PositionChange change; // from the parent's position to this one
        std::vector<int32_t> children;
        int32_t lineChild = -1; // index into children
        std::optional<PositionValue> value;
    };

    int32_t depthOf(int32_t node) const { return nodes_[node].depth; }
    void stepBack(Board& board);
    void stepForward(Board& board, int32_t child);

    std::vector<Node> nodes_;
    int32_t current_ = kStart;
    PositionState state_; // the position of the current node
    std::vector<Cell> startDots_;
    int32_t startPlayers_ = 0;
};
