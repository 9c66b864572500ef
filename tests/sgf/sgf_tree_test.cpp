#include "sgf/sgf_tree.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> texts(const sgf::Property& property) {
    std::vector<std::string> values;
    for (const sgf::PropertyValue& value : property.values) {
        values.push_back(value.text);
    }
    return values;
}

} // namespace

TEST(SgfTree, ReadsValuesWithTheirEscapesUndone) {
    const sgf::ParseResult parsed =
        sgf::parseMainLine("(;C[a \\] b \\\\ c \\: d]GN[soft\\\r\nbreak]AB[aa] [bb]\n\t[cc]"
                           "PB[Пётр]AddWhite[dd])");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.mainLine.size(), 1u);
    const sgf::Node& root = parsed.mainLine[0];
    EXPECT_EQ(texts(*root.find("C")), std::vector<std::string>{"a ] b \\ c : d"});
    EXPECT_EQ(texts(*root.find("GN")), std::vector<std::string>{"softbreak"});
    EXPECT_EQ(texts(*root.find("AB")), (std::vector<std::string>{"aa", "bb", "cc"}));
    EXPECT_EQ(texts(*root.find("PB")), std::vector<std::string>{"Пётр"});
    // Old identifiers: the lower-case letters do not count.
    EXPECT_EQ(texts(*root.find("AW")), std::vector<std::string>{"dd"});
    EXPECT_EQ(root.find("AB")->values[2].at.line, 3);
    EXPECT_EQ(root.find("AB")->values[2].at.column, 2);
}

TEST(SgfTree, KeepsTheMainLineOfTheFirstGame) {
    const sgf::ParseResult parsed = sgf::parseMainLine(
        "(;GM[40];B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee];B[ff]))\n(;GM[40];B[gg])");
    ASSERT_FALSE(parsed.error);
    std::vector<std::string> moves;
    for (const sgf::Node& node : parsed.mainLine) {
        for (const sgf::Property& property : node.properties) {
            moves.push_back(property.id + property.values[0].text);
        }
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"GM40", "Baa", "Wbb", "Bcc"}));
}

TEST(SgfTree, EscapingAndReadingGiveBackAnyText) {
    const std::string text = "]\\[:;()\\]] конец\\";
    const sgf::ParseResult parsed = sgf::parseMainLine("(;C[" + sgf::escapeValue(text) + "])");
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.mainLine[0].find("C")->values[0].text, text);
}

TEST(SgfTree, SyntaxErrorsSayWhereAndWhat) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"", 1, 1, "no game tree in the file"},
        {"GM[40]", 1, 1, "a game tree starts with '('"},
        {"(;GM[40]", 1, 9, "the file ends before the game tree is closed"},
        {"(;GM 40]", 1, 6, "a value ('[') expected after GM, found '4'"},
        {"(;gm[40])", 1, 3, "property name 'gm' has no capital letter"},
        {"(;B[aa]\n ;W[ü]]\n)", 2, 7, "')' expected, found ']'"},
        {"(;C[ab\\", 1, 4, "the file ends inside this value"},
    };
    for (const Case& c : cases) {
        const sgf::ParseResult parsed = sgf::parseMainLine(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->message, c.message) << c.text;
        EXPECT_EQ(parsed.error->at.line, c.line) << c.text;
        EXPECT_EQ(parsed.error->at.column, c.column) << c.text;
        EXPECT_TRUE(parsed.mainLine.empty());
    }
}
