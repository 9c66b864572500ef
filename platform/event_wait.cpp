#include "platform/event_wait.h"

#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <thread>

void waitServingEvents(const std::function<bool()>& done) {
    while (!done()) {
        if (isUiThread()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
