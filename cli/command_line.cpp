#include "cli/command_line.h"

#include <algorithm>
#include <charconv>

std::vector<std::string> splitWords(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.emplace_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

std::string_view restAfterFirstWord(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) {
        return {};
    }
    return line.substr(end + 1);
}

std::optional<int32_t> parseNumber(std::string_view word) {
    const size_t digitsStart = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() == digitsStart) {
        return std::nullopt;
    }
    for (size_t i = digitsStart; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}
