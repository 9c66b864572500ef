#include "platform/message_box.h"

#include "platform/app.h"
#include "platform/message_box_impl.h"
#include "platform/qt_widgets.h"
#include "platform/ui_thread.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

#include <condition_variable>
#include <list>
#include <mutex>

namespace {

struct Recording {
    std::mutex lock;
    std::condition_variable added;
    bool active = false;
    std::vector<std::string> texts;
};

// The shared states below are never destroyed. The process may end while a
// thread waits on them (the toolkit calls exit when the display goes), and
// destroying a condition variable waits for the threads waiting on it: the
// exit would never end.
Recording& recording() {
    static auto* instance = new Recording;
    return *instance;
}

// A box asked for by a worker, answered on the user-interface thread.
struct WorkerRequest {
    bool answered = false;
    int answer = IDOK;
};

struct WorkerRequests {
    std::mutex lock;
    std::condition_variable answered;
    std::list<std::shared_ptr<WorkerRequest>> waiting;
    bool answerAtOnce = false;
};

WorkerRequests& workerRequests() {
    static auto* instance = new WorkerRequests;
    return *instance;
}

int execBox(QWidget* owner, const std::string& text, const char* caption) {
    // The application's box belongs to the main window, so it stays in front of
    // the window that it blocks.
    CWinApp* app = AfxGetApp();
    if (owner == nullptr && app != nullptr && app->m_pMainWnd != nullptr) {
        owner = app->m_pMainWnd->qtFrame();
    }
    const QString title =
        caption != nullptr ? QString::fromUtf8(caption) : QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok,
                    owner);
    // Ctrl+C copies the text, as boxes on the desktop the game comes from do:
    // an address in it can then be passed on to the other player.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    box.exec();
    return IDOK;
}

bool recorded(const std::string& text) {
    Recording& rec = recording();
    std::lock_guard<std::mutex> hold(rec.lock);
    if (!rec.active) {
        return false;
    }
    rec.texts.push_back(text);
    rec.added.notify_all();
    return true;
}

} // namespace

int showMessageBox(const std::shared_ptr<WindowLink>& owner, const std::string& text,
                   const char* caption) {
    if (recorded(text)) {
        return IDOK;
    }
    if (isUiThread()) {
        return execBox(owner != nullptr ? owner->frame : nullptr, text, caption);
    }
    WorkerRequests& requests = workerRequests();
    auto request = std::make_shared<WorkerRequest>();
    {
        std::lock_guard<std::mutex> hold(requests.lock);
        if (requests.answerAtOnce) {
            return IDOK;
        }
        requests.waiting.push_back(request);
    }
    const std::string title = caption != nullptr ? caption : "";
    const bool hasCaption = caption != nullptr;
    runOnUiThread([owner, text, title, hasCaption, request] {
        WorkerRequests& all = workerRequests();
        {
            std::lock_guard<std::mutex> hold(all.lock);
            if (request->answered) {
                return;
            }
        }
        const int answer = execBox(owner != nullptr ? owner->frame : nullptr, text,
                                   hasCaption ? title.c_str() : nullptr);
        std::lock_guard<std::mutex> hold(all.lock);
        request->answered = true;
        request->answer = answer;
        all.waiting.remove(request);
        all.answered.notify_all();
    });
    std::unique_lock<std::mutex> hold(requests.lock);
    requests.answered.wait(hold, [&] { return request->answered; });
    return request->answer;
}

int AfxMessageBox(const std::string& text, UINT) {
    return showMessageBox(nullptr, text, nullptr);
}

void AfxAnswerWorkerMessageBoxes(bool on) {
    WorkerRequests& requests = workerRequests();
    std::lock_guard<std::mutex> hold(requests.lock);
    requests.answerAtOnce = on;
    for (const std::shared_ptr<WorkerRequest>& request : requests.waiting) {
        request->answered = true;
        request->answer = IDOK;
    }
    requests.waiting.clear();
    requests.answered.notify_all();
}

MessageBoxRecorder::MessageBoxRecorder() {
    Recording& rec = recording();
    std::lock_guard<std::mutex> hold(rec.lock);
    rec.active = true;
    rec.texts.clear();
}

MessageBoxRecorder::~MessageBoxRecorder() {
    Recording& rec = recording();
    std::lock_guard<std::mutex> hold(rec.lock);
    rec.active = false;
}

std::vector<std::string> MessageBoxRecorder::texts() const {
    Recording& rec = recording();
    std::lock_guard<std::mutex> hold(rec.lock);
    return rec.texts;
}

bool MessageBoxRecorder::waitForCount(size_t count, std::chrono::milliseconds timeout) const {
    Recording& rec = recording();
    std::unique_lock<std::mutex> hold(rec.lock);
    return rec.added.wait_for(hold, timeout, [&] { return rec.texts.size() >= count; });
}
