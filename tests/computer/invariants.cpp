/*
 * Cross-checks the dot list against the grid and returns one line of text for each mismatch. The
 * first pass counts how often the list names each node, and the second holds every node against
 * that count. Entries must lie on the board, since their coordinates index the grid directly.
 */
#include "invariants.h"

#include <sstream>
#include <vector>

std::string brokenInvariant(const Board& board) {
    std::ostringstream out;
    std::vector<int> named(static_cast<size_t>(board.width) * board.height, 0);
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        const Cell& node = board.grid[dot.x][dot.y];
        ++named[static_cast<size_t>(dot.x) * board.height + dot.y];
        // A node may hold the negated colour of its entry; the second pass then demands st -5.
        if (node.color != dot.color && node.color != -dot.color) {
            out << "entry " << i << " names " << dot.x << ',' << dot.y << " of colour "
                << node.color << '\n';
        }
    }
    for (const Cell& node : board.grid.cells()) {
        const int count = named[static_cast<size_t>(node.x) * board.height + node.y];
        const bool border =
            node.x == 0 || node.y == 0 || node.x == board.width - 1 || node.y == board.height - 1;
        const bool stKnown = node.color > 0   ? (node.st == -1 || (node.st >= 1 && node.st <= 9))
                             : node.color < 0 ? node.st == -5
                                              : (node.st == 0 || node.st == -5);
        // The separate test for count > 1 catches a node of colour 0 that is named twice, where
        // both sides of the first comparison are false.
        if ((node.color != 0) != (count == 1) || count > 1 || node.go != 0 || !stKnown ||
            (border && (node.color != 0 || node.st != 0 || node.isL != 0))) {
            out << "node " << node.x << ',' << node.y << " color " << node.color << " st "
                << node.st << " isL " << node.isL << " go " << node.go << " named " << count
                << '\n';
        }
    }
    return out.str();
}
