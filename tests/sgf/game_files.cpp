#include "game_files.h"

#include "cli/session.h"

#include <sstream>

std::string dump(const Board& board) {
    std::ostringstream out;
    writeDump(out, board);
    return out.str();
}
