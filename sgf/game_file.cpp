#include "sgf/game_file.h"

#include "sgf/saved_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace sgf {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

GameError systemError(GameErrorKind kind, const std::string& what, const std::string& path,
                      int number) {
    return GameError{kind, what + " " + path + ": " + std::strerror(number), {}, number};
}

// A new file beside path that no one else uses; "x" fails when the name exists.
File createBeside(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp" + (attempt == 0 ? "" : std::to_string(attempt));
        File file(std::fopen(name.c_str(), "wbx"));
        if (file || errno != EEXIST) {
            return file;
        }
    }
    return nullptr;
}

} // namespace

std::optional<GameError> writeGameFile(const std::string& path, const std::string& text) {
    std::string temporary;
    File file = createBeside(path, temporary);
    if (!file) {
        return systemError(GameErrorKind::CannotWrite, "cannot write", path, errno);
    }
    int failure = 0;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0) {
        failure = errno;
    }
    if (std::fclose(file.release()) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    if (failure == 0) {
        return std::nullopt;
    }
    std::remove(temporary.c_str());
    return systemError(GameErrorKind::CannotWrite, "cannot write", path, failure);
}

std::optional<GameError> readGameFile(const std::string& path, std::string& text) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return systemError(GameErrorKind::CannotRead, "cannot read", path, errno);
    }
    text.clear();
    char buffer[64 * 1024];
    for (;;) {
        const size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, count);
        if (text.size() > kLargestGameFile) {
            return GameError{GameErrorKind::TooLarge, path + " is larger than " +
                                                          std::to_string(kLargestGameFile / 1024) +
                                                          " KiB, too large for a saved game"};
        }
        if (count < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        return systemError(GameErrorKind::CannotRead, "cannot read", path, errno);
    }
    return std::nullopt;
}

std::optional<GameError> saveGame(const Board& board, const std::string& path) {
    return writeGameFile(path, writeGame(board));
}

std::optional<GameError> loadGame(const std::string& path, Board& board) {
    std::string text;
    if (auto error = readGameFile(path, text)) {
        return error;
    }
    return readGame(text, board);
}

} // namespace sgf
