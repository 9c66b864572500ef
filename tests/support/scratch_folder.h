#pragma once

#include <filesystem>
#include <string>

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (root_ / name).string(); }
    // Writes text to the file name in the folder; its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path root_;
};
