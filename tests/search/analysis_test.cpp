#include "search/strong_computer.h"

#include "board/placement.h"
#include "board/rules.h"
#include "cli/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

using Nodes = std::vector<std::pair<int32_t, int32_t>>;

// Red's ring round blue's four dots at (9..10, 9..10) on 20 x 20 under the
// standard rule lacks (8, 9), and blue's line from (7, 9) to the edge would
// take the four out through it: red must close now, and blue, to move,
// must save them there.
const Nodes kRing = {{9, 8},   {9, 9}, {10, 8},  {10, 9}, {11, 9},  {9, 10}, {11, 10}, {10, 10},
                     {10, 11}, {7, 9}, {9, 11},  {6, 9},  {8, 10},  {5, 9},  {18, 18}, {4, 9},
                     {18, 16}, {3, 9}, {16, 18}, {2, 9},  {18, 14}, {1, 9}};

void setUp(Board& board, const Nodes& dots) {
    initBoard(board);
    setRule(board, CaptureRule::Standard);
    setField(board, 20, 20);
    for (const auto& [x, y] : dots) {
        EXPECT_TRUE(placeDot(board, x, y, colorToMove(board))) << x << ',' << y;
        settleCaptures(board);
    }
}

Analysis analyzed(const Board& board, int64_t playouts, uint64_t seed) {
    StrongLimits limits;
    limits.thinkMs = 0;
    limits.maxPlayouts = playouts;
    limits.threads = 1;
    limits.seed = seed;
    const std::atomic<bool> stop{false};
    StrongComputer computer;
    return computer.analyze(takePosition(board), limits, stop, 8);
}

} // namespace

// The capture of the four and the save of them are the first candidate for
// the side to move under most seeds; every candidate is a free node, most
// visited first, and more playouts are more playouts.
TEST(Analysis, TheFirstCandidateTakesOrSavesTheGroup) {
    Nodes saving = kRing;
    saving.emplace_back(17, 17);
    for (const Nodes* dots : {&kRing, static_cast<const Nodes*>(&saving)}) {
        Board board;
        setUp(board, *dots);
        int found = 0;
        for (uint64_t seed = 0; seed < 5; ++seed) {
            const Analysis analysis = analyzed(board, 4000, seed);
            ASSERT_FALSE(analysis.candidates.empty());
            found += analysis.candidates.front().x == 8 && analysis.candidates.front().y == 9;
            for (size_t i = 0; i < analysis.candidates.size(); ++i) {
                const Analysis::Candidate& candidate = analysis.candidates[i];
                int32_t x = candidate.x;
                int32_t y = candidate.y;
                EXPECT_EQ(snapAndCheck(board, x, y, 0), 1) << x << ',' << y;
                EXPECT_GE(candidate.value, 0.f);
                EXPECT_LE(candidate.value, 1.f);
                if (i > 0) {
                    EXPECT_LE(candidate.visits, analysis.candidates[i - 1].visits);
                }
            }
        }
        EXPECT_GE(found, 3) << (dots == &kRing ? "red to take" : "blue to save");
        EXPECT_GT(analyzed(board, 3000, 1).playouts, analyzed(board, 1000, 1).playouts);
        releaseBoard(board);
    }
}

// `analyze` places nothing and leaves the record where it was; a finished
// game has nothing to think over.
TEST(Analysis, TheCommandLeavesTheGameAsItWas) {
    std::ostringstream out;
    CliSession session(out);
    for (const char* command : {"rules standard", "field 20 20", "place 10 10", "place 11 11"}) {
        session.execute(command);
    }
    out.str("");
    session.execute("show");
    session.execute("back 0");
    const std::string before = out.str();
    out.str("");
    session.execute("analyze 50 3");
    std::istringstream answer(out.str());
    std::string word;
    int32_t color = 0;
    answer >> word >> color;
    EXPECT_EQ(word, "analysis");
    EXPECT_EQ(color, 1);
    EXPECT_NE(out.str().find("\ncandidate "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().substr(out.str().size() - 4), "end\n");
    out.str("");
    session.execute("show");
    session.execute("back 0");
    EXPECT_EQ(out.str(), before);
    out.str("");
    session.execute("ground");
    out.str("");
    session.execute("analyze 50 3");
    EXPECT_EQ(out.str(), "analysis 1 0\nend\n");
}

// Slices of one tree: each report has at least the playouts of the last, and
// the search ends when the report sets the stop, still naming the take.
TEST(Analysis, UntilStoppedReportsAGrowingTreeAndEndsOnTheStop) {
    Board board;
    setUp(board, kRing);
    StrongLimits limits;
    limits.threads = 2;
    limits.seed = 3;
    std::atomic<bool> stop{false};
    std::vector<Analysis> reports;
    StrongComputer computer;
    computer.analyzeUntilStopped(takePosition(board), limits, stop, 8, 20,
                                 [&](const Analysis& analysis) {
                                     reports.push_back(analysis);
                                     if (analysis.playouts >= 20000) {
                                         stop = true;
                                     }
                                 });
    ASSERT_GE(reports.size(), 2u);
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].playouts, reports[i - 1].playouts);
    }
    ASSERT_FALSE(reports.back().candidates.empty());
    EXPECT_LE(reports.back().candidates.size(), 8u);
    EXPECT_EQ(reports.back().candidates.front().x, 8);
    EXPECT_EQ(reports.back().candidates.front().y, 9);
    releaseBoard(board);
}

// A move thought over after an analysis of the position before it, as the
// reply after a ponder: its search starts with the subtree of the dot played,
// while a computer that read nothing before starts afresh.
TEST(Analysis, AMoveAfterAnAnalysisGoesOnWithItsTree) {
    Board board;
    setUp(board, kRing);
    StrongLimits limits;
    limits.thinkMs = 0;
    limits.maxPlayouts = 6000;
    limits.threads = 1;
    limits.seed = 5;
    const std::atomic<bool> stop{false};
    StrongComputer pondering;
    EXPECT_EQ(pondering.keptVisits(), 0);
    const Analysis read = pondering.analyze(takePosition(board), limits, stop, 1);
    ASSERT_FALSE(read.candidates.empty());
    const Analysis::Candidate best = read.candidates.front();
    ASSERT_TRUE(placeDot(board, best.x, best.y, colorToMove(board)));
    settleCaptures(board);
    limits.maxPlayouts = 500;
    ASSERT_TRUE(pondering.chooseMove(takePosition(board), limits, stop));
    EXPECT_GE(pondering.keptVisits(), best.visits);
    StrongComputer fresh;
    ASSERT_TRUE(fresh.chooseMove(takePosition(board), limits, stop));
    EXPECT_EQ(fresh.keptVisits(), 0);
    releaseBoard(board);
}

// Red closes its ring round blue's four dots; blue, to move, is four dots
// behind in a quiet position: its chance is the game's, low, and its margin
// counts the four, where the playouts alone come out about level.
TEST(Analysis, TheValueAndMarginCountTheDotsTakenBefore) {
    Board board;
    Nodes dots = kRing;
    dots.push_back({8, 9});
    setUp(board, dots);
    int32_t blueLost = 0;
    for (int32_t x = 0; x < board.width; ++x) {
        for (int32_t y = 0; y < board.height; ++y) {
            blueLost += board.grid[x][y].color == -2;
        }
    }
    ASSERT_EQ(blueLost, 4);
    ASSERT_EQ(colorToMove(board), 2);
    const Analysis analysis = analyzed(board, 3000, 1);
    ASSERT_FALSE(analysis.candidates.empty());
    EXPECT_LT(analysis.candidates.front().value, 0.25f);
    EXPECT_LT(analysis.candidates.front().margin, -2.f);
    releaseBoard(board);
}
