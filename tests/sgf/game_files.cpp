#include "game_files.h"

#include "cli/session.h"

#include <fstream>
#include <random>
#include <sstream>

std::string dump(const Board& board) {
    std::ostringstream out;
    writeDump(out, board);
    return out.str();
}

ScratchFolder::ScratchFolder() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("orvane-sgf-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& text) const {
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
}
