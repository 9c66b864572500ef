#pragma once

// Internal to the platform layer: carries calls from worker threads over to
// the user-interface thread.

#include <functional>

bool isUiThread();

// Runs fn at once on the user-interface thread, or queues it there (without
// waiting) from any other thread.
void runOnUiThread(std::function<void()> fn);
