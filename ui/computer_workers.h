#pragma once

#include "platform/win_types.h"

// Thread functions; the argument is the main window (COrvaneMainWnd*).

// One computer move in reply to a human dot; 1 if the computer moved.
UINT computerReplyWorker(void* window);

// Computer moves back to back while computer-only play is on; 0.
UINT computerOnlyWorker(void* window);
