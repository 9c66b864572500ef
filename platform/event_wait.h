#pragma once

#include <functional>

// User-interface thread: keeps serving events (message boxes that workers are
// waiting in, queued window calls) until done() holds. Elsewhere it just polls.
void waitServingEvents(const std::function<bool()>& done);
