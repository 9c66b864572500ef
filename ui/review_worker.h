#pragma once

#include "platform/win_types.h"

// Thread function; the argument is the main window. Thinks about each
// position of the review in turn until the last or the stop.
UINT reviewWorker(void* window);
