#include "platform/thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
int niceFor(int priority) {
    if (priority <= THREAD_PRIORITY_LOWEST) {
        return 19;
    }
    if (priority == THREAD_PRIORITY_BELOW_NORMAL) {
        return 10;
    }
    return 0;
}
} // namespace

void* CWinThread::run(void* self) {
    auto* thread = static_cast<CWinThread*>(self);
    const int nice = niceFor(thread->priority_);
    if (nice != 0) {
        // On Linux a nice value set for a thread id applies to that thread only.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
    }
    thread->exitCode_ = thread->proc_(thread->param_);
    return nullptr;
}

CWinThread::~CWinThread() {
    Join();
}

bool CWinThread::Join() {
    if (!joined_) {
        pthread_join(handle_, nullptr);
        joined_ = true;
    }
    return true;
}

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param, int priority,
                                           UINT stackSize, DWORD, void*) {
    std::unique_ptr<CWinThread> thread(new CWinThread);
    thread->proc_ = proc;
    thread->param_ = param;
    thread->priority_ = priority;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return nullptr;
    }
    pthread_attr_setstacksize(&attributes, std::max(stackSize, kWorkerStackSize));
    pthread_t handle;
    const int failed = pthread_create(&handle, &attributes, &CWinThread::run, thread.get());
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        return nullptr;
    }
    thread->handle_ = handle;
    return thread;
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
