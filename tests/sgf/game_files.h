#pragma once

#include "board/board.h"

#include <filesystem>
#include <string>

// The show dump of orvane-cli.
std::string dump(const Board& board);

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (root_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path root_;
};

// A Board set up by initBoard and released at the end.
struct FreshBoard {
    FreshBoard() { initBoard(board); }
    ~FreshBoard() { releaseBoard(board); }
    FreshBoard(const FreshBoard&) = delete;
    FreshBoard& operator=(const FreshBoard&) = delete;
    Board board;
};
