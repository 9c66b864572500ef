#include "board/game_end.h"
#include "record/game_record.h"
#include "sgf/own_properties.h"
#include "sgf/points.h"
#include "sgf/position_values.h"
#include "sgf/saved_game.h"

#include <algorithm>

namespace sgf {

namespace {

// Values or moves per line, to keep the file readable.
constexpr int kPerLine = 10;

// What a node holds when nothing but its dot (or none) has touched it.
Cell plainNode(const Cell& node, int32_t dotColor) {
    Cell plain = node;
    plain.color = dotColor;
    plain.st = dotColor != 0 ? -1 : 0;
    plain.isL = 0;
    plain.go = 0;
    return plain;
}

class Writer {
public:
    void property(const char* id) {
        text += id;
        count_ = 0;
    }

    void value(const std::string& content) {
        if (count_ > 0 && count_ % kPerLine == 0) {
            text += '\n';
        }
        ++count_;
        text += '[' + escapeValue(content) + ']';
    }

    std::string text;

private:
    int count_ = 0;
};

std::string join(std::initializer_list<int32_t> numbers, const std::string& first) {
    std::string joined = first;
    for (const int32_t number : numbers) {
        joined += ':' + std::to_string(number);
    }
    return joined;
}

// The move counter as opening accepts it. It matters only as the colour to
// move, its remainder by the player count; a counter played past either end
// of the range is brought back by a multiple of 12, which keeps that colour
// for every count of players.
int32_t counterInRange(int32_t count) {
    constexpr int32_t kEveryPlayerCount = 12;
    if (count > own::kMostMoves) {
        return count - (count - own::kMostMoves + kEveryPlayerCount - 1) / kEveryPlayerCount *
                           kEveryPlayerCount;
    }
    if (count < -own::kMostMoves) {
        return count + (-own::kMostMoves - count + kEveryPlayerCount - 1) / kEveryPlayerCount *
                           kEveryPlayerCount;
    }
    return count;
}

std::string points(const Board& board, const std::vector<int32_t>& nodes) {
    std::string text;
    for (const int32_t at : nodes) {
        text += writePoint(at / board.height, at % board.height);
    }
    return text;
}

// The file's own result while the game is the one it held, else ours.
std::string resultOf(const Board& board) {
    if (!board.end.fileResult.empty() && board.end.fileResultDots == board.dotCount) {
        return board.end.fileResult;
    }
    return resultText(gameResult(board));
}

// Under the standard rule the empty bases are saved, not rebuilt: a loop that
// a game file left open stays open.
void writeEmptyBases(Writer& out, const Board& board) {
    out.text += '\n';
    out.property(own::kEmptyBases);
    bool any = false;
    for (int32_t color = 1; color <= 4; ++color) {
        std::vector<int32_t> nodes;
        for (size_t at = 0; at < board.standard.emptyBase.size(); ++at) {
            if (board.standard.emptyBase[at] == color) {
                nodes.push_back(static_cast<int32_t>(at));
            }
        }
        // Written even when there is none, so that the reader knows not to rebuild them.
        if (!nodes.empty() || (color == 4 && !any)) {
            out.value(std::to_string(nodes.empty() ? 1 : color) + ':' + points(board, nodes));
            any = true;
        }
    }
}

void writeGameEnd(Writer& out, const Board& board) {
    out.text += '\n';
    out.property(own::kGameEnd);
    out.value(std::string(own::kEndWords[static_cast<int32_t>(board.end.kind)]) + ':' +
              std::to_string(board.end.color) + ':' + points(board, board.end.lost));
}

std::string dotNode(const Cell& dot) {
    const std::string point = writePoint(dot.x, dot.y);
    if (dot.color == 1 || dot.color == 2) {
        return (dot.color == 1 ? ";B[" : ";W[") + point + ']';
    }
    return std::string(";") + own::kOtherDot + '[' + point + ':' + std::to_string(dot.color) + ']';
}

std::string moveNode(const RecordMove& move) {
    switch (move.kind) {
    case MoveKind::Dot:
        return dotNode(Cell{move.x, move.y, move.value});
    case MoveKind::Removal:
        return std::string(";") + own::kRemoval + '[' + writePoint(move.x, move.y) + ']';
    case MoveKind::Players:
        return std::string(";") + own::kPlayerChange + '[' + std::to_string(move.value) + ']';
    case MoveKind::Ground:
        return move.value == 1 ? ";B[]" : ";W[]";
    case MoveKind::Resign:
        return std::string(";") + own::kResign + '[' + std::to_string(move.value) + ']';
    }
    return {};
}

// The review's value of the node's position, as a property of its SGF node.
std::string valueProperty(const GameRecord& record, int32_t node) {
    const std::optional<PositionValue>& value = record.valueOf(node);
    if (!value) {
        return {};
    }
    return std::string(own::kValue) + '[' + writePositionValue(*value) + ']';
}

// The continuations of node, the line's first, the others in the order made.
std::vector<int32_t> writtenOrder(const GameRecord& record, int32_t node) {
    std::vector<int32_t> order = record.childrenOf(node);
    const int32_t line = record.lineChildOf(node);
    if (line >= 0) {
        std::stable_partition(order.begin(), order.end(),
                              [&](int32_t child) { return child == line; });
    }
    return order;
}

void addNode(std::string& text, int& onLine, const std::string& node) {
    if (onLine > 0 && onLine % kPerLine == 0) {
        text += '\n';
    }
    ++onLine;
    text += node;
}

// The record from node on: one SGF node a move, a variation at every fork.
void writeBranch(std::string& text, const GameRecord& record, int32_t node, int& onLine) {
    for (;;) {
        const std::vector<int32_t> order = writtenOrder(record, node);
        if (order.size() == 1) {
            node = order.front();
            addNode(text, onLine, moveNode(record.moveOf(node)) + valueProperty(record, node));
            continue;
        }
        const std::vector<int32_t>& made = record.childrenOf(node);
        for (size_t i = 0; i < order.size(); ++i) {
            const size_t madeAt =
                static_cast<size_t>(std::find(made.begin(), made.end(), order[i]) - made.begin());
            std::string first = moveNode(record.moveOf(order[i])) + valueProperty(record, order[i]);
            if (madeAt != i) {
                first += std::string(own::kOrder) + '[' + std::to_string(madeAt + 1) + ']';
            }
            text += "\n(" + first;
            int inner = 1;
            writeBranch(text, record, order[i], inner);
            text += ')';
        }
        return;
    }
}

int32_t mainLineDots(const GameRecord& record) {
    int32_t dots = static_cast<int32_t>(record.startDots().size());
    for (const int32_t node : record.line()) {
        dots += record.moveOf(node).kind == MoveKind::Dot;
    }
    return dots;
}

} // namespace

std::string writeGame(const Board& board, const GameRecord* record) {
    Writer out;
    out.text = "(;FF[4]GM[40]CA[UTF-8]AP[Orvane:0.73]SZ[" + std::to_string(board.width - 2) + ':' +
               std::to_string(board.height - 2) + "]RU[" +
               (board.rule == CaptureRule::Standard ? kStandardRuleName : kOwnRuleName) + "]";
    const std::string result = resultOf(board);
    if (!result.empty()) {
        out.text += "RE[" + escapeValue(result) + "]";
    }
    out.text += '\n';
    out.property(own::kPlayers);
    out.value(std::to_string(board.playerCount));
    out.property(own::kMoveCount);
    out.value(std::to_string(counterInRange(board.moveCount)));
    out.property(own::kDotCount);
    out.value(std::to_string(record != nullptr ? mainLineDots(*record) : board.dotCount));
    if (record != nullptr) {
        out.property(own::kStart);
        out.value(std::to_string(record->startDots().size()) + ':' +
                  std::to_string(record->startPlayers()));
        out.property(own::kCurrent);
        out.value(std::to_string(record->depth()));
        // The start's value goes with the start's last dot, or here without any.
        if (record->startDots().empty()) {
            out.text += valueProperty(*record, GameRecord::kStart);
        }
    }

    std::vector<int32_t> dotColor(board.grid.cells().size(), 0);
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        dotColor[static_cast<size_t>(dot.x) * board.height + dot.y] = dot.color;
    }
    bool first = true;
    for (const Cell& node : board.grid.cells()) {
        const int32_t color = dotColor[static_cast<size_t>(node.x) * board.height + node.y];
        if (node == plainNode(node, color)) {
            continue;
        }
        if (first) {
            out.text += '\n';
            out.property(own::kNodeFields);
            first = false;
        }
        out.value(join({node.color, node.st, node.isL, node.go}, writePoint(node.x, node.y)));
    }
    for (int32_t i = 0; i < board.enclosureCount; ++i) {
        const Enclosure& enclosure = board.enclosures[i];
        if (i == 0) {
            out.text += '\n';
            out.property(own::kEnclosure);
        }
        std::string points;
        for (int32_t k = 0; k < enclosure.length; ++k) {
            points += writePoint(enclosure.path[k].x, enclosure.path[k].y);
        }
        out.value(std::to_string(enclosure.color) + ':' + points);
    }
    if (board.rule == CaptureRule::Standard) {
        writeEmptyBases(out, board);
    }
    if (gameOver(board)) {
        writeGameEnd(out, board);
    }
    out.text += '\n';

    if (record != nullptr) {
        int onLine = 0;
        const std::vector<Cell>& startDots = record->startDots();
        for (size_t i = 0; i < startDots.size(); ++i) {
            addNode(out.text, onLine,
                    dotNode(startDots[i]) + (i + 1 == startDots.size()
                                                 ? valueProperty(*record, GameRecord::kStart)
                                                 : std::string()));
        }
        writeBranch(out.text, *record, GameRecord::kStart, onLine);
    } else {
        for (int32_t i = 0; i < board.dotCount; ++i) {
            if (i > 0 && i % kPerLine == 0) {
                out.text += '\n';
            }
            out.text += dotNode(board.dots[i]);
        }
        // A grounding is the grounder's empty move, as the field's programs write it.
        if (board.end.kind == GameEndKind::Grounded) {
            out.text += board.end.color == 1 ? ";B[]" : ";W[]";
        }
    }
    out.text += ")\n";
    return out.text;
}

} // namespace sgf
