#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

bool isUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void runOnUiThread(std::function<void()> fn) {
    if (isUiThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

bool servesWindowEvents() {
    return QCoreApplication::instance() != nullptr && isUiThread();
}

void waitWritableServingEvents(int fd) {
    QEventLoop loop;
    QSocketNotifier writable(static_cast<qintptr>(fd), QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
