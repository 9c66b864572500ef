#pragma once

// Internal to the platform layer: carries calls from worker threads over to
// the user-interface thread.

#include <chrono>
#include <functional>

bool isUiThread();

// Runs fn at once on the user-interface thread, or queues it there (without
// waiting) from any other thread.
void runOnUiThread(std::function<void()> fn);

// Any thread: queues fn for the user-interface thread, also from that thread,
// so that it runs after the handler that is running now.
void postToUiThread(std::function<void()> fn);

// Whether a wait on this thread should keep the windows alive: the
// user-interface thread of a running application.
bool servesWindowEvents();

enum class ServedWait { Ready, TimedOut, Abandoned };

// Waits until the descriptor is writable, at most `limit` (none when negative),
// while painting, running queued calls and taking input; a window that is not
// to be entered again holds its input meanwhile (CWnd::HoldInput).
ServedWait waitWritableServingEvents(int fd, std::chrono::milliseconds limit);
// User-interface thread: a wait on fd ends at once, Abandoned; false when
// there is none.
bool abandonServedWait(int fd);
