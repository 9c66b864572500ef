#pragma once

#include "search/strong_computer.h"

#include <cstdint>

// The search's threads: the limit's own count, or one for each core the
// process may run on (a process pinned to two cores of fifteen gets two).
int32_t workerCount(const StrongLimits& limits);

// The same for a think beside a thread that must stay responsive (the
// window's): every core but one, unless the limits name a count.
int32_t workerCountSparingOne(const StrongLimits& limits);
