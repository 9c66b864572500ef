#include "board/placement.h"
#include "board/rules.h"
#include "sgf/saved_game.h"

#include "game_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A game of six dots with a variation at move 3, on the own field, from an
// empty start or from the start cross.
void playGame(Board& board, GameRecord& record, bool cross) {
    if (cross) {
        placeCross(board);
    }
    record.start(board);
    const auto dot = [&](int32_t x, int32_t y) {
        const int32_t colour = colorToMove(board);
        ASSERT_TRUE(placeDot(board, x, y, colour));
        settleCaptures(board);
        record.commit(board, {MoveKind::Dot, x, y, colour});
    };
    dot(5, 5);
    dot(6, 5);
    dot(7, 5);
    record.back(board, 1);
    dot(7, 7);
    dot(8, 7);
    dot(9, 7);
}

PositionValue valueNumber(int32_t i) {
    return {2,
            i % 2 + 1,
            0.125f * static_cast<float>(i % 8),
            2.5f - static_cast<float>(i),
            i + 1,
            i % 3 == 0 ? 0 : 2 * i + 1};
}

// Every node of the tree in the order first-child-first, the line's first.
std::vector<int32_t> treeOrder(const GameRecord& record) {
    std::vector<int32_t> order;
    std::vector<int32_t> open{GameRecord::kStart};
    while (!open.empty()) {
        const int32_t node = open.back();
        open.pop_back();
        order.push_back(node);
        std::vector<int32_t> children = record.childrenOf(node);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            open.push_back(*child);
        }
    }
    return order;
}

void expectSameValue(const std::optional<PositionValue>& read,
                     const std::optional<PositionValue>& written, const std::string& where) {
    ASSERT_EQ(read.has_value(), written.has_value()) << where;
    if (!written) {
        return;
    }
    EXPECT_EQ(read->players, written->players) << where;
    EXPECT_EQ(read->toMove, written->toMove) << where;
    EXPECT_NEAR(read->value, written->value, 0.0005f) << where;
    EXPECT_NEAR(read->margin, written->margin, 0.05f) << where;
    // No move without both coordinates.
    const bool hasMove = written->bestX > 0 && written->bestY > 0;
    EXPECT_EQ(read->bestX, hasMove ? written->bestX : 0) << where;
    EXPECT_EQ(read->bestY, hasMove ? written->bestY : 0) << where;
}

} // namespace

// The review's values of every node, the start's and a variation's among
// them, come back from a saved game, with or without start dots; the file
// written again is the same file.
TEST(PositionValues, ComeBackFromASavedGame) {
    for (const bool cross : {false, true}) {
        SCOPED_TRACE(cross ? "start cross" : "empty start");
        FreshBoard saved;
        GameRecord record;
        playGame(saved.board, record, cross);
        const std::vector<int32_t> order = treeOrder(record);
        ASSERT_EQ(order.size(), size_t{7});
        for (size_t i = 0; i < order.size(); ++i) {
            // The fourth node of the order stays without a value.
            if (i != 3) {
                record.setValue(order[i], valueNumber(static_cast<int32_t>(i)));
            }
        }
        const std::string text = sgf::writeGame(saved.board, &record);
        EXPECT_NE(text.find("OVV[2:1:0:25:]"), std::string::npos) << text;

        FreshBoard loaded;
        GameRecord loadedRecord;
        const auto error = sgf::readGame(text, loaded.board, &loadedRecord);
        ASSERT_FALSE(error) << sgf::describeError(*error);
        const std::vector<int32_t> loadedOrder = treeOrder(loadedRecord);
        ASSERT_EQ(loadedOrder.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            expectSameValue(loadedRecord.valueOf(loadedOrder[i]), record.valueOf(order[i]),
                            "node " + std::to_string(i));
        }
        EXPECT_EQ(sgf::writeGame(loaded.board, &loadedRecord), text);
    }
}

// A value out of its ranges, or not a value at all, is left out and the
// game opens as it would without it; the other nodes keep theirs.
TEST(PositionValues, BadValuesAreLeftOut) {
    FreshBoard saved;
    GameRecord record;
    playGame(saved.board, record, false);
    const std::vector<int32_t> line = record.line();
    record.setValue(line[0], PositionValue{2, 2, 0.5f, 1.f, 3, 4});
    record.setValue(line[1], PositionValue{2, 1, 0.25f, -1.f, 0, 0});
    const std::string good = sgf::writeGame(saved.board, &record);
    const std::string first = "OVV[2:2:500:10:cd]";
    ASSERT_NE(good.find(first), std::string::npos) << good;

    const char* const bad[] = {
        "OVV[]",
        "OVV[2:2:500:10]",
        "OVV[2:2:500:10:bc:x]",
        "OVV[1:1:500:10:cd]",
        "OVV[5:2:500:10:cd]",
        "OVV[2:3:500:10:cd]",
        "OVV[2:0:500:10:cd]",
        "OVV[2:2:1001:10:cd]",
        "OVV[2:2:-1:10:cd]",
        "OVV[2:2:500:9999999:cd]",
        "OVV[2:2:5x:10:cd]",
        "OVV[2:2:500:10:ZZ]",
        "OVV[2:2:500:10:b]",
        "OVV[2:2:500:10:cd][2:2:500:10:cd]",
    };
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        std::string text = good;
        text.replace(text.find(first), first.size(), value);
        FreshBoard loaded;
        GameRecord loadedRecord;
        const auto error = sgf::readGame(text, loaded.board, &loadedRecord);
        ASSERT_FALSE(error) << sgf::describeError(*error);
        EXPECT_EQ(dump(loaded.board), dump(saved.board));
        const std::vector<int32_t> loadedLine = loadedRecord.line();
        ASSERT_EQ(loadedLine.size(), line.size());
        EXPECT_FALSE(loadedRecord.valueOf(loadedLine[0]));
        expectSameValue(loadedRecord.valueOf(loadedLine[1]), record.valueOf(line[1]), "move 2");
    }
}
