#include "support/board_state.h"

#include <sstream>

BoardState captureState(const Board& board) {
    BoardState state;
    state.grid = board.grid.cells();
    state.dots.assign(board.dots.begin(), board.dots.begin() + board.dotCount);
    for (int32_t i = 0; i < board.enclosureCount; ++i) {
        const Enclosure& enclosure = board.enclosures[i];
        std::vector<Cell> path;
        for (int32_t k = 0; k <= enclosure.length; ++k) {
            path.push_back(Cell{enclosure.path[k].x, enclosure.path[k].y});
        }
        state.enclosurePaths.push_back(path);
        state.enclosureColors.push_back(enclosure.color);
    }
    state.dotCount = board.dotCount;
    state.moveCount = board.moveCount;
    return state;
}

std::string describeBoard(const Board& board) {
    std::ostringstream out;
    out << "moves=" << board.moveCount << " dots=" << board.dotCount
        << " enclosures=" << board.enclosureCount << '\n';
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        out << "dot " << dot.x << ' ' << dot.y << ' ' << dot.color << '\n';
    }
    for (int32_t i = 0; i < board.enclosureCount; ++i) {
        const Enclosure& enclosure = board.enclosures[i];
        out << "enclosure " << enclosure.color;
        for (int32_t k = 0; k <= enclosure.length; ++k) {
            out << ' ' << enclosure.path[k].x << ',' << enclosure.path[k].y;
        }
        out << '\n';
    }
    for (const Cell& node : board.grid.cells()) {
        if (node.color != 0 || node.st != 0 || node.isL != 0 || node.go != 0) {
            out << "node " << node.x << ' ' << node.y << ' ' << node.color << ' ' << node.st << ' '
                << node.isL << ' ' << node.go << '\n';
        }
    }
    return out.str();
}

uint64_t fingerprint(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string describeDifference(const BoardState& expected, const BoardState& actual) {
    std::ostringstream out;
    out << "dotCount " << expected.dotCount << '/' << actual.dotCount << " moveCount "
        << expected.moveCount << '/' << actual.moveCount << " enclosures "
        << expected.enclosurePaths.size() << '/' << actual.enclosurePaths.size() << '\n';
    for (size_t i = 0; i < expected.grid.size() && i < actual.grid.size(); ++i) {
        const Cell& e = expected.grid[i];
        const Cell& a = actual.grid[i];
        if (!(e == a)) {
            out << "node " << e.x << ',' << e.y << " color " << e.color << '/' << a.color << " st "
                << e.st << '/' << a.st << " isL " << e.isL << '/' << a.isL << " go " << e.go << '/'
                << a.go << '\n';
        }
    }
    if (expected.dots != actual.dots) {
        out << "dot lists differ\n";
    }
    return out.str();
}
