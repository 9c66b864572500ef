#pragma once

#include "platform/thread.h"

class COrvaneMainWnd;

// Starts the window's network worker, kept in netThread, once the previous one
// has ended.
bool startNetWorker(COrvaneMainWnd& window, AFX_THREADPROC worker);
// Any thread but the worker's own: waits until the window's network worker, if
// any, has ended. Boxes the worker asks for meanwhile are answered at once,
// since this thread may be the one that would show them.
void waitForNetWorker(COrvaneMainWnd& window);
