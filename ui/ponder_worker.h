#pragma once

#include "platform/win_types.h"

// Thread function; the argument is the main window. Thinks over each
// position the window asks for in turn, until the item is off or the window
// closes.
UINT ponderWorker(void* window);
