#include "board/capture.h"

#include <algorithm>

namespace {

constexpr int32_t kNoStep = 5;

// The order in which the loop search tries its moves, by direction code.
constexpr int32_t kMoveOrder[] = {2, 4, kNoStep, 6, 8, 1, 3, 7, 9};

int32_t stepX(int32_t code) {
    return (code - 1) / 3 - 1;
}
int32_t stepY(int32_t code) {
    return (code - 1) % 3 - 1;
}

void writeCode(Board& board, Cell& node, int32_t code) {
    if (node.st <= 0) {
        board.scratch.coded.push_back(&node);
    }
    node.st = code;
}

void markFilled(Board& board, Cell& node) {
    if (node.go == 0) {
        board.scratch.filled.push_back(&node);
    }
    node.go = 1;
}

// Equivalent to clearing go on every node: only the fill writes go.
void clearFillMarks(Board& board) {
    for (Cell* node : board.scratch.filled) {
        node->go = 0;
    }
    board.scratch.filled.clear();
}

// Equivalent to resetting every dot of the list that holds a code: only the
// loop search writes codes, and a node with a colour is always on the list.
void resetCodes(Board& board) {
    for (Cell* node : board.scratch.coded) {
        if (node->st > 0 && node->color != 0) {
            node->st = -1;
        }
    }
    board.scratch.coded.clear();
}

bool isLiveFreeDot(const Cell& node) {
    return node.isL == 0 && node.st != 0 && node.st != -5 && node.color > 0;
}

int fillReachesBorder(Board& board, int32_t x, int32_t y, int32_t c) {
    const int result = reachesBorder(board, x, y, c);
    clearFillMarks(board);
    return result;
}

void registerEnclosure(Board& board, int32_t count) {
    const std::vector<Cell>& loop = board.scratch.loop;
    std::vector<Cell> path(static_cast<size_t>(count) + 1);
    for (int32_t i = 0; i <= count; ++i) {
        const Cell& node = loop[i % count];
        path[i].x = node.x;
        path[i].y = node.y;
    }
    if (static_cast<size_t>(board.enclosureCount) == board.enclosures.size()) {
        board.enclosures.emplace_back();
    }
    Enclosure& enclosure = board.enclosures[board.enclosureCount];
    enclosure.path = std::move(path);
    enclosure.length = count;
    enclosure.color = loop[0].color;
    for (int32_t i = 0; i < count; ++i) {
        board.grid[loop[i].x][loop[i].y].isL = 1;
    }
    ++board.enclosureCount;
}

} // namespace

int findLoop(Board& board, int32_t x, int32_t y, int32_t px, int32_t py, int32_t sx, int32_t sy) {
    // Step 1. Off the searched area.
    if (x < 1 || x > board.width - 1 || y < 1 || y > board.height - 1) {
        return 0;
    }
    Cell& node = board.grid[x][y];
    // Step 2. Captured nodes never carry a loop.
    if (node.st == -5) {
        return 0;
    }
    // Step 3. Back in the start by a diagonal step: the loop is closed.
    if (x == sx && y == sy && x != px && y != py) {
        return 1;
    }
    // Step 4. On the current path, or left with a code by an earlier attempt.
    if (node.st > 0) {
        return 0;
    }
    // Step 5. Try the moves in their fixed order.
    for (const int32_t code : kMoveOrder) {
        if (code == kNoStep) {
            if (x == px || y == py) {
                writeCode(board, node, kNoStep);
            }
            continue;
        }
        const int32_t tx = x + stepX(code);
        const int32_t ty = y + stepY(code);
        if (tx < 0 || tx >= board.width || ty < 0 || ty >= board.height) {
            continue;
        }
        if (board.grid[tx][ty].color != node.color || (tx == px && ty == py)) {
            continue;
        }
        writeCode(board, node, code);
        if (findLoop(board, tx, ty, x, y, sx, sy)) {
            return 1;
        }
    }
    // Step 6. Dead end: the node we came from is at rest again.
    board.grid[px][py].st = -1;
    return 0;
}

void traceLoop(Board& board, int32_t x, int32_t y, std::vector<Cell>& buffer, int32_t& count) {
    for (;;) {
        Cell& node = board.grid[x][y];
        buffer[count++] = node;
        if (node.st == -1) {
            --count;
            return;
        }
        const int32_t code = node.st;
        node.st = -1;
        x += stepX(code);
        y += stepY(code);
    }
}

int reachesBorder(Board& board, int32_t x, int32_t y, int32_t c) {
    // Step 1. The last playable column or row always leads on into the border.
    if (x == 1 || x == board.width - 1 || y == 1 || y == board.height - 1) {
        return 1;
    }
    // Step 2. Neighbours up, down, left, right; dots of c and visited nodes are walls.
    const int32_t nx[] = {x, x, x - 1, x + 1};
    const int32_t ny[] = {y - 1, y + 1, y, y};
    Cell& node = board.grid[x][y];
    for (int i = 0; i < 4; ++i) {
        const Cell& next = board.grid[nx[i]][ny[i]];
        const bool wall = (next.st != 0 && next.color == c) || next.go != 0;
        if (wall) {
            continue;
        }
        markFilled(board, node);
        if (reachesBorder(board, nx[i], ny[i], c)) {
            node.go = 0;
            return 1;
        }
    }
    // Step 3. Shut in from here.
    markFilled(board, node);
    return 0;
}

int loopCaptures(Board& board, const std::vector<Cell>& buffer, int32_t count, int commit) {
    const int32_t c = buffer[0].color;
    std::vector<Cell*>& candidates = board.scratch.candidates;
    candidates.clear();
    bool captureExists = false;

    // Step 1. Horizontal extent of the loop.
    int32_t minX = buffer[0].x;
    int32_t maxX = buffer[0].x;
    for (int32_t i = 1; i < count; ++i) {
        minX = std::min(minX, buffer[i].x);
        maxX = std::max(maxX, buffer[i].x);
    }
    // Step 2. Columns strictly inside, rows strictly between the loop's nodes.
    for (int32_t column = minX + 1; column < maxX; ++column) {
        int32_t minY = board.height;
        int32_t maxY = -1;
        for (int32_t i = 0; i < count; ++i) {
            if (buffer[i].x == column) {
                minY = std::min(minY, buffer[i].y);
                maxY = std::max(maxY, buffer[i].y);
            }
        }
        for (int32_t row = minY + 1; row < maxY; ++row) {
            Cell& node = board.grid[column][row];
            if (node.st == -5 || node.color < 0 || node.color == c) {
                continue;
            }
            if (node.color == 0) {
                candidates.push_back(&node);
                continue;
            }
            if (!fillReachesBorder(board, column, row, c)) {
                candidates.push_back(&node);
                captureExists = true;
            }
        }
    }
    // Step 3. Only a shut-in live dot of another colour makes a capture.
    if (!captureExists) {
        return 0;
    }
    if (!commit) {
        return 1;
    }
    // Step 4. Capture every candidate that is still shut in.
    for (Cell* node : candidates) {
        if (!fillReachesBorder(board, node->x, node->y, c)) {
            node->st = -5;
            node->isL = 0;
            if (node->color > 0) {
                node->color = -node->color;
            }
        }
    }
    return 1;
}

int tryCapture(Board& board, int32_t x, int32_t y, int commit) {
    // Step 1. One search from (x, y) per live free dot of the block, until one closes.
    bool found = false;
    for (int32_t i = x - 1; i <= x + 1 && !found; ++i) {
        for (int32_t j = y - 1; j <= y + 1 && !found; ++j) {
            if (isLiveFreeDot(board.grid[i][j])) {
                found = findLoop(board, x, y, x, y, x, y) != 0;
            }
        }
    }
    // Step 2. Trace the loop and look inside it.
    if (found) {
        std::vector<Cell>& loop = board.scratch.loop;
        loop.resize(static_cast<size_t>(board.dotCapacity) + 1);
        int32_t count = 0;
        traceLoop(board, x, y, loop, count);
        if (loopCaptures(board, loop, count, commit)) {
            if (commit) {
                registerEnclosure(board, count);
            }
            return 1;
        }
    }
    // Step 3. Nothing captured: no direction code survives.
    resetCodes(board);
    return 0;
}

int scanCaptures(Board& board) {
    if (board.dotCount == 0) {
        return 0;
    }
    const Cell last = board.dots[board.dotCount - 1];
    // The last mover's own loops first, then those of any colour.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t x = last.x - 2; x <= last.x + 2; ++x) {
            for (int32_t y = last.y - 2; y <= last.y + 2; ++y) {
                if (board.playerCount == 0) {
                    return 0;
                }
                if (x < 1 || x >= board.width || y < 1 || y >= board.height) {
                    continue;
                }
                const Cell& node = board.grid[x][y];
                if ((pass == 1 || node.color == last.color) && isLiveFreeDot(node)) {
                    tryCapture(board, x, y, 1);
                }
            }
        }
    }
    return 1;
}

void resetDirectionCodes(Board& board) {
    resetCodes(board);
}
