#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

struct Wait {
    int fd;
    QEventLoop* loop;
    ServedWait result;
};

// The waits running on the user-interface thread, innermost last.
std::vector<Wait*>& runningWaits() {
    static auto* waits = new std::vector<Wait*>;
    return *waits;
}

} // namespace

bool isUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void runOnUiThread(std::function<void()> fn) {
    if (isUiThread()) {
        fn();
        return;
    }
    postToUiThread(std::move(fn));
}

void postToUiThread(std::function<void()> fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

bool servesWindowEvents() {
    return QCoreApplication::instance() != nullptr && isUiThread();
}

ServedWait waitWritableServingEvents(int fd, std::chrono::milliseconds limit) {
    QEventLoop loop;
    Wait wait{fd, &loop, ServedWait::Ready};
    QSocketNotifier writable(static_cast<qintptr>(fd), QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        wait.result = ServedWait::TimedOut;
        loop.quit();
    });
    if (limit.count() >= 0) {
        timer.start(limit);
    }
    // Input is not kept back: a close request must get through.
    runningWaits().push_back(&wait);
    loop.exec();
    std::erase(runningWaits(), &wait);
    return wait.result;
}

bool abandonServedWait(int fd) {
    for (Wait* wait : runningWaits()) {
        if (wait->fd == fd) {
            wait->result = ServedWait::Abandoned;
            wait->loop->quit();
            return true;
        }
    }
    return false;
}
