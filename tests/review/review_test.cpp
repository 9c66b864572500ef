#include "review/colour_lines.h"
#include "review/line_review.h"
#include "review/mistakes.h"

#include "board/placement.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line of reviewed positions from fixed values: entry i is the position
// after move i (the start first), the dot into it made by the colour that
// was to move before, on (i, 1).
struct Fixed {
    int32_t toMove;
    float value;
    int32_t bestX = 0; // the computer's move there, on row 1
};

std::vector<ReviewedPosition> fixedLine(int32_t players, const std::vector<Fixed>& fixed) {
    std::vector<ReviewedPosition> line;
    for (size_t i = 0; i < fixed.size(); ++i) {
        ReviewedPosition position;
        position.node = static_cast<int32_t>(i);
        if (i > 0) {
            position.move =
                RecordMove{MoveKind::Dot, static_cast<int32_t>(i), 1, fixed[i - 1].toMove};
        }
        const Fixed& f = fixed[i];
        if (f.toMove > 0) {
            position.value = PositionValue{
                players, f.toMove, f.value, 10.f * f.value - 5.f, f.bestX, f.bestX > 0 ? 1 : 0};
        }
        line.push_back(position);
    }
    return line;
}

std::vector<std::string> texts(const std::vector<Mistake>& mistakes) {
    std::vector<std::string> out;
    for (const Mistake& mistake : mistakes) {
        out.push_back(mistakeText(mistake));
    }
    return out;
}

} // namespace

// Two players: a dot's drop is its colour's chance before less the same
// colour's chance after (one less the other's), largest first; small drops,
// the computer's own moves and moves whose next position has no value are
// left out.
TEST(Mistakes, LargestDropsFirstWithTheirTexts) {
    const std::vector<ReviewedPosition> line = fixedLine(
        2, {
               {1, 0.50f, 9}, // red plays move 1 on (1, 1): blue then 0.62, red 0.38, −12 %
               {2, 0.62f, 9}, // blue's move 2: red 0.20, blue 0.80, no drop
               {1, 0.20f, 3}, // red's move 3 is the computer's own (3, 1): no mistake
               {2, 0.90f, 7}, // blue's move 4: red 0.48, blue −38 %
               {1, 0.48f, 9}, // red's move 5: blue 0.60, red −8 %: noise
               {2, 0.60f, 2}, // blue's move 6: red 0.70, blue −30 %
               {1, 0.70f, 9}, // red's move 7 leads to a position with no value
               {0, 0.f},
           });
    const std::vector<Mistake> mistakes = findMistakes(line, 10);
    EXPECT_EQ(texts(mistakes),
              (std::vector<std::string>{"ход 4: −38 %", "ход 6: −30 %", "ход 1: −12 %"}));
    ASSERT_EQ(mistakes.size(), size_t{3});
    EXPECT_EQ(mistakes[0].colour, 2);
    EXPECT_EQ(mistakes[0].betterX, 7);
    EXPECT_EQ(mistakes[0].betterY, 1);
    EXPECT_EQ(mistakes[1].colour, 2);
    EXPECT_EQ(mistakes[2].colour, 1);
    // The minus is U+2212, not a hyphen.
    EXPECT_NE(mistakeText(mistakes[0]).find("\xE2\x88\x92"), std::string::npos);
    EXPECT_EQ(texts(findMistakes(line, 2)),
              (std::vector<std::string>{"ход 4: −38 %", "ход 6: −30 %"}));
    // Equal drops keep the order of the game.
    const std::vector<ReviewedPosition> even =
        fixedLine(2, {{1, 0.6f, 9}, {2, 0.6f, 9}, {1, 0.6f, 9}, {2, 0.6f, 9}});
    EXPECT_EQ(texts(findMistakes(even, 10)),
              (std::vector<std::string>{"ход 1: −20 %", "ход 2: −20 %", "ход 3: −20 %"}));
}

// With two players red's line is the only one, its chance and margin read
// from whichever colour was to move; with three each colour's line has
// values at its own turns only, and a drop runs to the colour's next turn.
TEST(ColourLines, RedWithTwoPlayersEachColourWithThree) {
    const std::vector<ReviewedPosition> two = fixedLine(2, {{1, 0.7f}, {2, 0.4f}, {0, 0.f}});
    const std::vector<ColourLine> twoLines = colourLines(two);
    ASSERT_EQ(twoLines.size(), size_t{1});
    EXPECT_EQ(twoLines[0].colour, 1);
    ASSERT_EQ(twoLines[0].values.size(), size_t{3});
    EXPECT_FLOAT_EQ(*twoLines[0].values[0], 0.7f);
    EXPECT_FLOAT_EQ(*twoLines[0].values[1], 0.6f);
    EXPECT_FALSE(twoLines[0].values[2]);
    EXPECT_FLOAT_EQ(*twoLines[0].margins[0], 2.f);
    EXPECT_FLOAT_EQ(*twoLines[0].margins[1], 1.f);

    const std::vector<ReviewedPosition> three = fixedLine(
        3, {{1, 0.6f, 9}, {2, 0.5f, 9}, {3, 0.4f, 9}, {1, 0.2f, 9}, {2, 0.5f, 9}, {3, 0.4f, 9}});
    const std::vector<ColourLine> threeLines = colourLines(three);
    ASSERT_EQ(threeLines.size(), size_t{3});
    for (const ColourLine& line : threeLines) {
        for (size_t i = 0; i < line.values.size(); ++i) {
            EXPECT_EQ(line.values[i].has_value(), static_cast<int32_t>(i % 3) + 1 == line.colour)
                << line.colour << " at " << i;
        }
    }
    EXPECT_FLOAT_EQ(*threeLines[0].values[3], 0.2f);
    // Red's move 1 is followed by its chance at its next turn, position 3.
    EXPECT_EQ(texts(findMistakes(three, 10)), (std::vector<std::string>{"ход 1: −40 %"}));
}

// A position's value is the mean of its moves' by their visits; the most
// visited move is the computer's; no moves, no value.
TEST(LineReview, ValueOfAnAnalysis) {
    StrongPosition position;
    position.playerCount = 3;
    position.toMove = 2;
    Analysis analysis;
    analysis.candidates = {{4, 5, 300, 0.6f, 2.f}, {7, 7, 100, 0.2f, -2.f}};
    const std::optional<PositionValue> value = valueOfAnalysis(position, analysis);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->players, 3);
    EXPECT_EQ(value->toMove, 2);
    EXPECT_FLOAT_EQ(value->value, 0.5f);
    EXPECT_FLOAT_EQ(value->margin, 1.f);
    EXPECT_EQ(value->bestX, 4);
    EXPECT_EQ(value->bestY, 5);
    EXPECT_FALSE(valueOfAnalysis(position, Analysis{}));
}

namespace {

// A short game on 20 x 20: red and blue side by side.
void playLine(Board& board, GameRecord& record, int32_t moves) {
    initBoard(board);
    setField(board, 20, 20);
    record.start(board);
    for (int32_t i = 0; i < moves; ++i) {
        const int32_t x = 8 + i / 2;
        const int32_t y = 8 + i % 2;
        const int32_t colour = colorToMove(board);
        ASSERT_TRUE(placeDot(board, x, y, colour));
        settleCaptures(board);
        record.commit(board, {MoveKind::Dot, x, y, colour});
    }
}

} // namespace

// The line's positions come from the start, with the board and the record
// back where they stood; each is thought about and valued for its colour to
// move, with a free node as the computer's move; a stop leaves the rest
// without values.
TEST(LineReview, ValuesEachPositionOfTheLineUntilStopped) {
    Board board;
    GameRecord record;
    playLine(board, record, 6);
    record.back(board, 2);
    const int32_t standing = record.current();
    const std::vector<StrongPosition> positions = linePositions(record, board);
    EXPECT_EQ(record.current(), standing);
    EXPECT_EQ(board.dotCount, 4);
    EXPECT_EQ(record.lineLength(), 6);
    ASSERT_EQ(positions.size(), size_t{7});
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i].dots.size(), i);
        EXPECT_EQ(positions[i].toMove, static_cast<int32_t>(i % 2) + 1);
    }

    StrongLimits limits;
    limits.thinkMs = 0;
    limits.maxPlayouts = 300;
    limits.threads = 1;
    std::atomic<bool> stop{false};
    StrongComputer computer;
    std::vector<int32_t> progress;
    const auto values = reviewPositions(positions, computer, limits, stop,
                                        [&](int32_t done) { progress.push_back(done); });
    EXPECT_EQ(progress, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(values.size(), positions.size());
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(values[i]) << i;
        EXPECT_EQ(values[i]->toMove, positions[i].toMove);
        EXPECT_EQ(values[i]->players, 2);
        EXPECT_GE(values[i]->value, 0.f);
        EXPECT_LE(values[i]->value, 1.f);
        const size_t at = static_cast<size_t>(values[i]->bestX) * positions[i].height +
                          static_cast<size_t>(values[i]->bestY);
        EXPECT_EQ(positions[i].open[at], 1) << i;
    }

    // Stopped during the third position: the first two keep their values.
    int32_t seen = 0;
    const auto stopped = reviewPositions(positions, computer, limits, stop, [&](int32_t done) {
        seen = done;
        if (done == 2) {
            stop = true;
        }
    });
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(stopped[0] && stopped[1]);
    EXPECT_FALSE(stopped[2] || stopped[6]);

    // The record keeps values by node; the line review reads them back.
    record.setValue(record.line()[1], values[2]);
    const std::vector<ReviewedPosition> reviewed = lineReview(record);
    ASSERT_EQ(reviewed.size(), size_t{7});
    EXPECT_FALSE(reviewed[0].move);
    EXPECT_EQ(reviewed[2].move->x, 8);
    EXPECT_EQ(reviewed[2].move->y, 9);
    EXPECT_TRUE(reviewed[2].value && !reviewed[1].value);
    EXPECT_TRUE(record.anyValue());
    releaseBoard(board);
}
