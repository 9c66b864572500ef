#include "net/net_worker.h"

#include "net/window_socket.h"
#include "platform/message_box.h"
#include "ui/main_window.h"

bool startNetWorker(COrvaneMainWnd& window, AFX_THREADPROC worker) {
    waitForNetWorker(window);
    prepareWorkerSocket(window);
    window.netThread = AfxBeginThread(worker, &window, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    return window.netThread != nullptr;
}

void waitForNetWorker(COrvaneMainWnd& window) {
    if (!window.netThread) {
        return;
    }
    AfxAnswerWorkerMessageBoxes(true);
    window.netThread->Join();
    window.netThread.reset();
    AfxAnswerWorkerMessageBoxes(false);
}
