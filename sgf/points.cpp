#include "sgf/points.h"

namespace sgf {

std::optional<int32_t> letterValue(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A' + 26;
    }
    return std::nullopt;
}

char valueLetter(int32_t value) {
    return static_cast<char>(value < 26 ? 'a' + value : 'A' + value - 26);
}

std::optional<Point> readPoint(std::string_view text) {
    if (text.size() != 2) {
        return std::nullopt;
    }
    const auto column = letterValue(text[0]);
    const auto row = letterValue(text[1]);
    if (!column || !row) {
        return std::nullopt;
    }
    return Point{*column, *row};
}

std::string writePoint(int32_t x, int32_t y) {
    return {valueLetter(x - 1), valueLetter(y - 1)};
}

} // namespace sgf
