#pragma once

// Internal to the platform layer: carries calls from worker threads over to
// the user-interface thread.

#include <functional>

bool isUiThread();

// Runs fn at once on the user-interface thread, or queues it there (without
// waiting) from any other thread.
void runOnUiThread(std::function<void()> fn);

// Whether a wait on this thread should keep the windows alive: the
// user-interface thread of a running application.
bool servesWindowEvents();

// Waits until the descriptor is writable, painting and running queued calls
// meanwhile; input and close requests wait until it is done.
void waitWritableServingEvents(int fd);
