#include "computer/capture_filter.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/trial.h"

namespace {

bool isLater(int32_t x, int32_t y, const TrialDot* later, int laterCount) {
    for (int k = 0; k < laterCount; ++k) {
        if (later[k].x == x && later[k].y == y) {
            return true;
        }
    }
    return false;
}

} // namespace

void CaptureFilter::prepare(int32_t c) {
    ColourView& colour = views_[static_cast<size_t>(c)];
    if (colour.ready) {
        return;
    }
    colour.ready = true;
    const int32_t width = board_.width;
    const int32_t height = board_.height;
    colour.reaches.assign(static_cast<size_t>(width) * height, 0);
    // The fill succeeds on the frame (x = 1, y = 1, x = width - 1, y = height - 1)
    // and passes every node that is not a dot of c; it never enters x = 0 or y = 0.
    const auto onFrame = [&](int32_t x, int32_t y) {
        return x == 1 || y == 1 || x == width - 1 || y == height - 1;
    };
    std::vector<int32_t> stack;
    for (int32_t x = 1; x < width; ++x) {
        for (int32_t y = 1; y < height; ++y) {
            if (onFrame(x, y) && board_.grid[x][y].color != c) {
                colour.reaches[index(x, y)] = 1;
                stack.push_back(x * height + y);
            }
        }
    }
    while (!stack.empty()) {
        const int32_t at = stack.back();
        stack.pop_back();
        const int32_t x = at / height;
        const int32_t y = at % height;
        const int32_t nx[] = {x, x, x - 1, x + 1};
        const int32_t ny[] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 2 || ny[k] < 2 || nx[k] > width - 2 || ny[k] > height - 2) {
                continue;
            }
            uint8_t& reaches = colour.reaches[index(nx[k], ny[k])];
            if (!reaches && board_.grid[nx[k]][ny[k]].color != c) {
                reaches = 1;
                stack.push_back(nx[k] * height + ny[k]);
            }
        }
    }
    colour.noneShutIn = true;
    for (const Cell& node : board_.grid.cells()) {
        if (node.color > 0 && node.color != c && !colour.reaches[index(node.x, node.y)]) {
            colour.noneShutIn = false;
            break;
        }
    }
}

// The loop search closes only by a diagonal step back into the start, after
// leaving it through another neighbour; dots with a code are never entered.
bool CaptureFilter::closesNoLoop(int32_t x, int32_t y, int32_t c) const {
    int open = 0;
    int diagonal = 0;
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            const Cell& node = board_.grid[i][j];
            if ((i != x || j != y) && node.color == c && node.st <= 0) {
                ++open;
                diagonal += i != x && j != y;
            }
        }
    }
    return open < 2 || diagonal == 0;
}

// A new wall cuts nothing off when the free 4-neighbours around it stay
// joined through its eight neighbours: any path through it can go round.
bool CaptureFilter::cutsNothing(const TrialDot& trial, int32_t c, const TrialDot* later,
                                int laterCount) const {
    const int32_t x = trial.x;
    const int32_t y = trial.y;
    if (x < 2 || y < 2 || x > board_.width - 2 || y > board_.height - 2) {
        return false;
    }
    static constexpr int32_t ringX[] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int32_t ringY[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    bool passable[8];
    for (int k = 0; k < 8; ++k) {
        const int32_t i = x + ringX[k];
        const int32_t j = y + ringY[k];
        passable[k] = board_.grid[i][j].color != c || isLater(i, j, later, laterCount);
    }
    // Count the runs of passable ring nodes that hold a 4-neighbour (even k).
    int runs = 0;
    int first = 0;
    while (first < 8 && passable[first]) {
        ++first;
    }
    if (first == 8) {
        return true;
    }
    bool inRun = false;
    bool runHasSide = false;
    for (int step = 1; step <= 8; ++step) {
        const int k = (first + step) % 8;
        if (passable[k]) {
            inRun = true;
            runHasSide = runHasSide || k % 2 == 0;
        } else if (inRun) {
            runs += runHasSide;
            inRun = false;
            runHasSide = false;
        }
    }
    return runs <= 1;
}

bool CaptureFilter::mustFail(int32_t x, int32_t y, int32_t c, const TrialDot* trials, int count) {
    if (closesNoLoop(x, y, c)) {
        return true;
    }
    const ColourView& colour = views_[static_cast<size_t>(c)];
    if (!colour.ready || !colour.noneShutIn) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        const TrialDot& trial = trials[k];
        if (trial.color == c) {
            if (!cutsNothing(trial, c, trials + k + 1, count - k - 1)) {
                return false;
            }
        } else if (!colour.reaches[index(trial.x, trial.y)]) {
            return false;
        }
    }
    return true;
}

// Places the newest trial dot, trials[count - 1], and runs its capture test.
// When the filter proves that the test finds nothing, the dot is not placed and
// only what the pair of placement and failed test leaves is written: the
// node's isL cleared, every direction code reset. False when placeDot refuses.
bool placeTrialAndTest(Board& board, CaptureFilter& filter, const TrialDot* trials, int count,
                       bool& captured) {
    const TrialDot& trial = trials[count - 1];
    int32_t x = trial.x;
    int32_t y = trial.y;
    if (!snapAndCheck(board, x, y, 0)) {
        return false;
    }
    if (filter.mustFail(x, y, trial.color, trials, count)) {
        board.grid[x][y].isL = 0;
        resetDirectionCodes(board);
        captured = false;
        return true;
    }
    placeDot(board, x, y, trial.color);
    captured = tryCapture(board, x, y, 0) != 0;
    if (!captured) {
        takeBackTrial(board, x, y);
    }
    return true;
}
