#pragma once

#include "sgf/game_error.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sgf {

// Where the new text waits before it takes the file's name.
enum class Temporary {
    Unnamed, // an O_TMPFILE file, named only for the moment before the rename
    Named,   // a file of its own name from the start, for file systems without O_TMPFILE
};

// The temporary of a save to FOLDER/NAME is FOLDER/.NAME.save-XXXXXX, X a
// letter or digit.
constexpr char kTemporaryMark[] = ".save-";

// No save of a game file runs this long: a temporary older than this was left
// by a save that was killed, and the next save to its file removes it.
constexpr std::chrono::seconds kStaleTemporaryAge{600};

// Replaces the file at path by text, whole or not at all: through symbolic
// links to the file they name, never onto what is not a regular file,
// keeping the file's mode, and its hard links by writing in place.
std::optional<GameError> replaceFile(const std::string& path, std::string_view text,
                                     Temporary temporary = Temporary::Unnamed);

} // namespace sgf
