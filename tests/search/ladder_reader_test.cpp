#include "search/ladder_reader.h"

#include "board/placement.h"
#include "board/rules.h"
#include "search/strong_computer.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// Blue's dot at (10, 11) lies under red's wall from (10, 10) to (16, 10), red
// at its back on (9, 11). Red chases it right along the wall from below; with
// a red dot capping the wall's end at (17, 11) the runner is shut in there,
// without one it gets out past the wall.
class LadderAlongAWall : public ::testing::TestWithParam<std::tuple<CaptureRule, bool>> {
protected:
    void SetUp() override {
        initBoard(board);
        board.rule = std::get<0>(GetParam());
        capped = std::get<1>(GetParam());
        placePicture(board, 9, 10, {".xxxxxxx.", capped ? "xo......x" : "xo......."});
    }
    void TearDown() override { releaseBoard(board); }

    PlayoutBoard loaded() const {
        PlayoutBoard playout;
        playout.load(takePosition(board));
        return playout;
    }

    Board board;
    bool capped = false;
};

TEST_P(LadderAlongAWall, ChaseCapturesOnlyAgainstTheCap) {
    const PlayoutBoard playout = loaded();
    LadderReader reader(600);
    EXPECT_EQ(reader.attackerCaptures(playout, 1, 2, playout.index(10, 11), 1), capped);
}

TEST_P(LadderAlongAWall, ThreatFromBelowStartsTheChase) {
    ASSERT_EQ(placeDot(board, 10, 12, 1), 1);
    const PlayoutBoard playout = loaded();
    LadderReader reader(600);
    EXPECT_EQ(reader.threatCaptures(playout, 1, 2, playout.index(10, 12), 1), capped);
}

// Blue to move under red's threat: the save at (11, 11) only runs the chain on
// into the cap, where each dot run on is one more lost.
TEST_P(LadderAlongAWall, SaveIntoTheCapWeighsLittle) {
    ASSERT_EQ(placeDot(board, 10, 12, 1), 1);
    PlayoutBoard playout = loaded();
    PlayoutBoard scratch = playout;
    std::vector<Candidate> candidates;
    listCandidates(playout, 2, 2, scratch, candidates);
    const int32_t save = playout.index(11, 11);
    const auto listed = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const Candidate& c) { return c.node == save; });
    ASSERT_NE(listed, candidates.end());
    EXPECT_GT(listed->saves, 0);

    const std::vector<Candidate> changed = weighLadders(playout, 2, candidates);
    const auto weighed = std::find_if(changed.begin(), changed.end(),
                                      [&](const Candidate& c) { return c.node == save; });
    EXPECT_EQ(weighed != changed.end(), capped);
    if (weighed != changed.end()) {
        EXPECT_LT(weighed->prior, 0.5f);
    }
}

// A reading that runs out of dots gives no capture.
TEST_P(LadderAlongAWall, NoDotsLeftReadsNoCapture) {
    const PlayoutBoard playout = loaded();
    LadderReader reader(4);
    EXPECT_FALSE(reader.attackerCaptures(playout, 1, 2, playout.index(10, 11), 1));
}

INSTANTIATE_TEST_SUITE_P(RulesAndCaps, LadderAlongAWall,
                         ::testing::Combine(::testing::Values(CaptureRule::Orvane,
                                                              CaptureRule::Standard),
                                            ::testing::Bool()));

} // namespace
