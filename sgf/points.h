#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sgf {

// SGF coordinates: 'a'-'z' for 0-25, 'A'-'Z' for 26-51; node (x, y) of the
// board is the point (x - 1, y - 1), column first.
std::optional<int32_t> letterValue(char letter);
char valueLetter(int32_t value);

struct Point {
    int32_t column = 0;
    int32_t row = 0;
};

// Two letters, nothing else.
std::optional<Point> readPoint(std::string_view text);
std::string writePoint(int32_t x, int32_t y);

} // namespace sgf
