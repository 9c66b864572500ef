#pragma once

#include "platform/sockets.h"

#include <cstdint>

// A listening socket on 127.0.0.1 at a port the system picks (or the one given).
SOCKET listenOnLoopback(uint16_t port, uint16_t& chosenPort, int backlog = 1);
// A blocking connection to 127.0.0.1:port, INVALID_SOCKET if refused.
SOCKET connectToLoopback(uint16_t port);
