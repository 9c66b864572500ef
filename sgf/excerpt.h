#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sgf {

// A file's bytes as a reason may quote them: at most `longest` characters,
// "..." after a cut, and every control character, stray byte and broken
// UTF-8 sequence written \n, \r, \t or \xNN, so the quote is one printable line.
std::string excerpt(std::string_view text, size_t longest = 40);

} // namespace sgf
