#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits a command line at blanks and tabs; a trailing carriage return is dropped.
std::vector<std::string> splitWords(std::string_view line);

// A decimal integer with an optional leading '-', within the signed 32-bit range.
std::optional<int32_t> parseNumber(std::string_view word);
