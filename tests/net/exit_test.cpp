#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

// The toolkit ends the process with exit when the display goes, from inside
// whatever box the user-interface thread shows: a worker's, while the worker
// waits for its answer.
void exitInsideAWorkersBox() {
    std::thread worker([] { AfxMessageBox("Отключился"); });
    worker.detach();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
            std::exit(3);
        }
    });
    probe.start(5);
    QTimer::singleShot(10'000, [] { std::_Exit(4); });
    QApplication::exec();
}

TEST(Exit, EndsWhileAWorkerWaitsForItsBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitInsideAWorkersBox(), testing::ExitedWithCode(3), "");
}

} // namespace
