#pragma once

#include "platform/win_types.h"

// Thread functions of a network game; the argument is the main window.
// serverWorker accepts the peer on the listening socket in sock; clientWorker
// plays over the connection in sock. Both return 0.
UINT serverWorker(void* window);
UINT clientWorker(void* window);
