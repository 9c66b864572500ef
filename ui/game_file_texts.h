#pragma once

#include "sgf/game_error.h"

#include <string>

// The message-box texts of a save or an open that failed, in Russian.
std::string saveFailedText(const std::string& path, const sgf::GameError& error);
std::string openFailedText(const std::string& path, const sgf::GameError& error);

// The window's title once a game has been saved to or opened from a file.
std::string titleWithFile(const std::string& fileName);
