#include "sgf/file_replacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sgf {

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;
constexpr size_t kSuffixLength = 6;
constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    // The close's own error, which can be the first sign of a failed write.
    int closeNow() {
        const int result = close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// "dir/" for "dir/name", "" for "name".
std::string folderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string namePart(const std::string& path) {
    return path.substr(folderPart(path).size());
}

// The path that symbolic links at path lead to; errno on failure.
int followLinks(std::string& path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return errno;
        }
        target.resize(static_cast<size_t>(length));
        path = target.starts_with('/') ? target : folderPart(path) + target;
    }
    return ELOOP;
}

int writeAll(int fd, std::string_view text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count =
            pwrite(fd, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (count < 0 && errno != EINTR) {
            return errno;
        }
        written += count > 0 ? static_cast<size_t>(count) : 0;
    }
    return 0;
}

bool isOwnTemporary(const std::string& entry, const std::string& prefix) {
    return entry.size() == prefix.size() + kSuffixLength && entry.starts_with(prefix) &&
           entry.find_first_not_of(kSuffixLetters, prefix.size()) == std::string::npos;
}

// Temporaries of this file left by killed saves; ours alone: regular files of
// this user, of the exact pattern, older than any running save.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const time_t oldest = time(nullptr) - kStaleTemporaryAge.count();
    while (const dirent* entry = readdir(listing)) {
        struct stat status;
        if (isOwnTemporary(entry->d_name, prefix) &&
            fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid() && status.st_mtime < oldest) {
            unlinkat(dirfd(listing), entry->d_name, 0);
        }
    }
    closedir(listing);
}

class TemporaryNames {
public:
    explicit TemporaryNames(std::string prefix) : prefix_(std::move(prefix)) {}

    std::string next() {
        std::string name = prefix_;
        for (size_t k = 0; k < kSuffixLength; ++k) {
            name += kSuffixLetters[random_() % (sizeof kSuffixLetters - 1)];
        }
        return name;
    }

private:
    std::string prefix_;
    std::random_device random_;
};

// Gives the open file fd a fresh name of the pattern in `name`: an unnamed
// file through its /proc link, a named one by creating it.
int createNamed(TemporaryNames& names, std::string& name, Descriptor& file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = names.next();
        if (file.get() >= 0) {
            const std::string self = "/proc/self/fd/" + std::to_string(file.get());
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                return 0;
            }
        } else {
            const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                file.reset(fd);
                return 0;
            }
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

int syncFolder(const std::string& folder) {
    Descriptor listing(
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.get() < 0) {
        return errno;
    }
    // Some file systems cannot sync a folder; the rename stands all the same.
    return fsync(listing.get()) == 0 || errno == EINVAL ? 0 : errno;
}

// Several names share the file: a rename would split them, so the text goes
// in place, its room taken first so that a full disk cannot cut it short.
int rewriteInPlace(const std::string& path, std::string_view text) {
    Descriptor file(open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return errno;
    }
    const int reserved = posix_fallocate(file.get(), 0, static_cast<off_t>(text.size()));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        return reserved;
    }
    if (const int failure = writeAll(file.get(), text)) {
        return failure;
    }
    if (ftruncate(file.get(), static_cast<off_t>(text.size())) != 0 || fsync(file.get()) != 0) {
        return errno;
    }
    return file.closeNow();
}

int replaceByRename(const std::string& path, std::string_view text, const struct stat* existing,
                    Temporary temporary) {
    const std::string folder = folderPart(path);
    const std::string prefix = "." + namePart(path) + kTemporaryMark;
    removeStaleTemporaries(folder, prefix);

    Descriptor file;
    if (temporary == Temporary::Unnamed) {
        file.reset(
            open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // A file system without unnamed files says so in one of these ways.
        if (file.get() < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
    }
    TemporaryNames names(folder + prefix);
    std::string name;
    if (file.get() < 0) {
        // Named from the start: created before it is written.
        if (const int failure = createNamed(names, name, file)) {
            return failure;
        }
    }
    int failure = writeAll(file.get(), text);
    if (failure == 0 && existing != nullptr && fchmod(file.get(), existing->st_mode & 07777) != 0) {
        failure = errno;
    }
    if (failure == 0 && fsync(file.get()) != 0) {
        failure = errno;
    }
    if (failure == 0 && name.empty()) {
        failure = createNamed(names, name, file);
    }
    if (const int closed = file.closeNow(); failure == 0) {
        failure = closed;
    }
    if (failure == 0 && std::rename(name.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        if (!name.empty()) {
            unlink(name.c_str());
        }
        return failure;
    }
    return syncFolder(folder);
}

} // namespace

std::optional<GameError> replaceFile(const std::string& path, std::string_view text,
                                     Temporary temporary) {
    std::string target = path;
    if (const int failure = followLinks(target)) {
        return systemError(GameErrorKind::CannotWrite, path, failure);
    }
    struct stat existing;
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return systemError(GameErrorKind::CannotWrite, path, EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        return notRegularFile(GameErrorKind::CannotWrite, path);
    }
    const int failure =
        exists && existing.st_nlink > 1
            ? rewriteInPlace(target, text)
            : replaceByRename(target, text, exists ? &existing : nullptr, temporary);
    if (failure != 0) {
        return systemError(GameErrorKind::CannotWrite, path, failure);
    }
    return std::nullopt;
}

} // namespace sgf
