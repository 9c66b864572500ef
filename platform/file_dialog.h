#pragma once

// The desktop's dialog for choosing a file to open or a name to save under.

#include "platform/dialog.h"
#include "platform/win_types.h"

#include <optional>
#include <string>
#include <vector>

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
public:
    // filter: pairs of "description|pattern" closed by "||", as
    // "Игры (*.sgf)|*.sgf||"; fileName: the name shown at first, or null.
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                const char* fileName = nullptr, DWORD flags = 0, const char* filter = nullptr,
                CWnd* parent = nullptr);

    // User-interface thread: IDOK once a file is chosen, else IDCANCEL.
    int DoModal();

    // The chosen file, as the dialog gives it.
    std::string GetPathName() const { return path_; }
    // Its last component.
    std::string GetFileName() const;

    // The caption; the desktop's own when empty.
    std::string title;

private:
    bool open_;
    std::string defaultExtension_;
    std::string fileName_;
    DWORD flags_;
    std::string filter_;
    CWnd* parent_;
    std::string path_;
};

// For tests: while one exists, every file dialog is recorded and answered from
// the list in order (nothing: Cancel) instead of shown.
class FileDialogScript {
public:
    struct Shown {
        bool open;
        std::string title;
        std::string filter;
        std::string fileName;
    };

    explicit FileDialogScript(std::vector<std::optional<std::string>> answers);
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;
    ~FileDialogScript();

    void answer(std::optional<std::string> path);
    std::vector<Shown> shown() const;
};
