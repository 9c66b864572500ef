#include "platform/file_dialog.h"

#include "platform/window.h"

#include <QFileDialog>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <mutex>

namespace {

struct Script {
    std::mutex lock;
    bool active = false;
    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogScript::Shown> shown;
};

Script& script() {
    static Script instance;
    return instance;
}

// "description|pattern|...||" as Qt's filters, "description (pattern)".
QStringList qtFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        const QString patterns = parts[i + 1].replace(';', ' ');
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : open_(openFileDialog != FALSE), defaultExtension_(defaultExtension ? defaultExtension : ""),
      fileName_(fileName ? fileName : ""), flags_(flags), filter_(filter ? filter : ""),
      parent_(parent) {}

int CFileDialog::DoModal() {
    {
        Script& scripted = script();
        std::lock_guard<std::mutex> hold(scripted.lock);
        if (scripted.active) {
            scripted.shown.push_back({open_, title, filter_, fileName_});
            std::optional<std::string> answer;
            if (!scripted.answers.empty()) {
                answer = scripted.answers.front();
                scripted.answers.pop_front();
            }
            path_ = answer.value_or("");
            return answer ? IDOK : IDCANCEL;
        }
    }
    QFileDialog dialog(parent_ != nullptr ? parent_->qtFrame() : nullptr);
    dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open_ && (flags_ & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                  : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (flags_ & OFN_OVERWRITEPROMPT) == 0);
    dialog.setNameFilters(qtFilters(filter_));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension_));
    if (!title.empty()) {
        dialog.setWindowTitle(QString::fromStdString(title));
    }
    if (!fileName_.empty()) {
        dialog.selectFile(QString::fromStdString(fileName_));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    path_ = dialog.selectedFiles().front().toStdString();
    return IDOK;
}

std::string CFileDialog::GetFileName() const {
    return std::filesystem::path(path_).filename().string();
}

FileDialogScript::FileDialogScript(std::vector<std::optional<std::string>> answers) {
    Script& scripted = script();
    std::lock_guard<std::mutex> hold(scripted.lock);
    scripted.active = true;
    scripted.answers.assign(answers.begin(), answers.end());
    scripted.shown.clear();
}

FileDialogScript::~FileDialogScript() {
    Script& scripted = script();
    std::lock_guard<std::mutex> hold(scripted.lock);
    scripted.active = false;
    scripted.answers.clear();
}

void FileDialogScript::answer(std::optional<std::string> path) {
    Script& scripted = script();
    std::lock_guard<std::mutex> hold(scripted.lock);
    scripted.answers.push_back(std::move(path));
}

std::vector<FileDialogScript::Shown> FileDialogScript::shown() const {
    Script& scripted = script();
    std::lock_guard<std::mutex> hold(scripted.lock);
    return scripted.shown;
}
