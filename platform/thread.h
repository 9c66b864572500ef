#pragma once

// Worker threads and Sleep.

#include "platform/win_types.h"

#include <pthread.h>

#include <memory>

using AFX_THREADPROC = UINT (*)(void*);

// Workers run deep recursive searches (the capture search), so every worker
// gets this stack unless a larger one is asked for.
constexpr UINT kWorkerStackSize = 16u * 1024u * 1024u;

// A running worker. Unlike a self-deleting framework thread, the handle is
// kept by whoever started it, so the owner can wait for the thread to end.
class CWinThread {
public:
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Waits for the thread if nobody has.
    ~CWinThread();

    // Any thread but the worker's own: waits until the thread function has
    // returned; true once it has (also on later calls).
    bool Join();
    // The thread function's result, valid after Join.
    UINT ExitCode() const { return exitCode_; }

private:
    friend std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC, void*, int, UINT, DWORD,
                                                      void*);
    CWinThread() = default;
    static void* run(void* self);

    AFX_THREADPROC proc_ = nullptr;
    void* param_ = nullptr;
    int priority_ = THREAD_PRIORITY_NORMAL;
    UINT exitCode_ = 0;
    pthread_t handle_{};
    bool joined_ = false;
};

// Starts proc(param) on a new thread at once. THREAD_PRIORITY_LOWEST runs it at
// the lowest priority the system grants a thread (nice 19 on Linux). A stack
// size of 0 means kWorkerStackSize. Returns nullptr if the thread could not be
// made. Creation flags and security attributes are ignored.
std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param,
                                           int priority = THREAD_PRIORITY_NORMAL,
                                           UINT stackSize = 0, DWORD createFlags = 0,
                                           void* security = nullptr);

// Any thread: pauses the calling thread.
void Sleep(DWORD milliseconds);
