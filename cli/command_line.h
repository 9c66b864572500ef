#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits a command line at blanks and tabs; a trailing carriage return is dropped.
std::vector<std::string> splitWords(std::string_view line);

// What follows the first word and the one blank or tab after it, blanks kept;
// a trailing carriage return is dropped.
std::string_view restAfterFirstWord(std::string_view line);

// A decimal integer with an optional leading '-', within the signed 32-bit range.
std::optional<int32_t> parseNumber(std::string_view word);
