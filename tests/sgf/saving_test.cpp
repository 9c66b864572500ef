#include "sgf/file_replacement.h"
#include "sgf/game_file.h"

#include "game_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using sgf::GameErrorKind;
using sgf::Temporary;

const std::string kNewGame = "(;GM[40];B[aa])";

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporaries of ours still in the folder.
std::vector<std::string> leftovers(const ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path(""))) {
        const std::string name = entry.path().filename().string();
        if (name.find(sgf::kTemporaryMark) != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

void setAge(const std::string& path, std::chrono::seconds age) {
    const auto then = fs::file_time_type::clock::now() - age;
    fs::last_write_time(path, then);
}

struct Target {
    const char* what;
    // Makes what stands at the path and returns the path to save to.
    std::function<std::string(const ScratchFolder&)> make;
    std::optional<GameErrorKind> refused;
    // What must hold after the save.
    std::function<void(const ScratchFolder&)> check;
};

std::vector<Target> targets() {
    return {
        {"a link to a game",
         [](const ScratchFolder& f) {
             f.write("game.sgf", "old");
             fs::create_symlink("game.sgf", f.path("link.sgf"));
             return f.path("link.sgf");
         },
         std::nullopt,
         [](const ScratchFolder& f) {
             EXPECT_TRUE(fs::is_symlink(f.path("link.sgf")));
             EXPECT_EQ(contents(f.path("game.sgf")), kNewGame);
         }},
        {"a chain of relative links into another folder",
         [](const ScratchFolder& f) {
             fs::create_directory(f.path("games"));
             f.write("games/game.sgf", "old");
             fs::create_symlink("b.sgf", f.path("a.sgf"));
             fs::create_symlink("games/game.sgf", f.path("b.sgf"));
             return f.path("a.sgf");
         },
         std::nullopt,
         [](const ScratchFolder& f) {
             EXPECT_TRUE(fs::is_symlink(f.path("a.sgf")));
             EXPECT_TRUE(fs::is_symlink(f.path("b.sgf")));
             EXPECT_EQ(contents(f.path("games/game.sgf")), kNewGame);
         }},
        {"a link to a file not there yet",
         [](const ScratchFolder& f) {
             fs::create_symlink("new.sgf", f.path("link.sgf"));
             return f.path("link.sgf");
         },
         std::nullopt,
         [](const ScratchFolder& f) {
             EXPECT_TRUE(fs::is_symlink(f.path("link.sgf")));
             EXPECT_EQ(contents(f.path("new.sgf")), kNewGame);
         }},
        {"a file of mode 600",
         [](const ScratchFolder& f) {
             const std::string path = f.write("game.sgf", "old");
             fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
             return path;
         },
         std::nullopt,
         [](const ScratchFolder& f) {
             EXPECT_EQ(fs::status(f.path("game.sgf")).permissions(),
                       fs::perms::owner_read | fs::perms::owner_write);
             EXPECT_EQ(contents(f.path("game.sgf")), kNewGame);
         }},
        {"a file with a second hard link",
         [](const ScratchFolder& f) {
             const std::string path = f.write("game.sgf", "old");
             fs::create_hard_link(path, f.path("other name.sgf"));
             return path;
         },
         std::nullopt,
         [](const ScratchFolder& f) {
             EXPECT_EQ(fs::hard_link_count(f.path("game.sgf")), 2u);
             EXPECT_EQ(contents(f.path("other name.sgf")), kNewGame);
         }},
        {"beside a hundred leftovers of older versions",
         [](const ScratchFolder& f) {
             f.write("game.sgf.tmp", "old");
             for (int k = 1; k < 100; ++k) {
                 f.write("game.sgf.tmp" + std::to_string(k), "old");
             }
             return f.path("game.sgf");
         },
         std::nullopt,
         [](const ScratchFolder& f) { EXPECT_EQ(contents(f.path("game.sgf")), kNewGame); }},
        {"a FIFO",
         [](const ScratchFolder& f) {
             EXPECT_EQ(mkfifo(f.path("fifo.sgf").c_str(), 0600), 0);
             return f.path("fifo.sgf");
         },
         GameErrorKind::NotRegularFile,
         [](const ScratchFolder& f) {
             EXPECT_EQ(fs::status(f.path("fifo.sgf")).type(), fs::file_type::fifo);
         }},
        {"a link to a device",
         [](const ScratchFolder& f) {
             fs::create_symlink("/dev/null", f.path("null.sgf"));
             return f.path("null.sgf");
         },
         GameErrorKind::NotRegularFile,
         [](const ScratchFolder& f) {
             EXPECT_EQ(fs::read_symlink(f.path("null.sgf")), "/dev/null");
             EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
         }},
        {"a loop of links",
         [](const ScratchFolder& f) {
             fs::create_symlink("b.sgf", f.path("a.sgf"));
             fs::create_symlink("a.sgf", f.path("b.sgf"));
             return f.path("a.sgf");
         },
         GameErrorKind::CannotWrite,
         [](const ScratchFolder& f) { EXPECT_TRUE(fs::is_symlink(f.path("a.sgf"))); }},
    };
}

} // namespace

// Saving writes through links, refuses what is not a regular file, keeps the
// file's mode and links, and leaves no temporary behind; with an unnamed
// temporary and with the named one of file systems that have none.
TEST(Saving, TargetsOfEveryKind) {
    for (const Temporary temporary : {Temporary::Unnamed, Temporary::Named}) {
        for (const Target& target : targets()) {
            SCOPED_TRACE(std::string(target.what) +
                         (temporary == Temporary::Unnamed ? ", unnamed" : ", named"));
            ScratchFolder folder;
            const std::string path = target.make(folder);
            const auto error = sgf::replaceFile(path, kNewGame, temporary);
            EXPECT_EQ(error ? std::optional(error->kind) : std::nullopt, target.refused)
                << (error ? error->message : "saved");
            target.check(folder);
            EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
        }
    }
}

// A killed save leaves a temporary at most; the next save removes one old
// enough to be no running save's, and leaves younger ones alone.
TEST(Saving, StaleTemporariesAreRemoved) {
    ScratchFolder folder;
    const std::string path = folder.write("game.sgf", "old");
    const std::string mark = sgf::kTemporaryMark;
    const std::string stale = folder.write(".game.sgf" + mark + "Ab3xYz", "killed");
    const std::string young = folder.write(".game.sgf" + mark + "Qq1234", "running");
    const std::string otherGame = folder.write(".other.sgf" + mark + "Ab3xYz", "killed");
    const std::string notOurs = folder.write(".game.sgf" + mark + "mine.txt", "a user's");
    for (const std::string& name : {stale, otherGame, notOurs}) {
        setAge(name, sgf::kStaleTemporaryAge + std::chrono::seconds(60));
    }
    EXPECT_FALSE(sgf::writeGameFile(path, kNewGame));
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& kept : {young, otherGame, notOurs}) {
        EXPECT_TRUE(fs::exists(kept)) << kept;
    }
}

// Saves killed at random moments: the file is always a whole game, the old or
// the new one, and whatever temporaries they leave go with the next save.
TEST(Saving, KilledSavesLeaveAWholeFile) {
    ScratchFolder folder;
    const std::string path = folder.write("game.sgf", kNewGame);
    const std::string other = "(;GM[40];W[bb])";
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 0;; ++k) {
                sgf::writeGameFile(path, k % 2 == 0 ? other : kNewGame);
            }
        }
        usleep(random() % 20000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string text = contents(path);
        ASSERT_TRUE(text == kNewGame || text == other) << text;
    }
    for (const auto& entry : fs::directory_iterator(folder.path(""))) {
        setAge(entry.path().string(), sgf::kStaleTemporaryAge + std::chrono::seconds(60));
    }
    EXPECT_FALSE(sgf::writeGameFile(path, kNewGame));
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
}
