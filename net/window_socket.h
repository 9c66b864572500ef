#pragma once

#include "platform/sockets.h"

class COrvaneMainWnd;

// The window's sock changes hands between the user-interface thread and the
// server worker (listening socket, then the accepted connection); these keep
// the hand-over atomic and a closed socket's number out of sock, so nobody
// closes a number the system has given to something else since.

// sock as it stands, INVALID_SOCKET left in its place.
SOCKET takeWindowSocket(COrvaneMainWnd& window);
void setWindowSocket(COrvaneMainWnd& window, SOCKET s);
// A descriptor of the window's socket for a worker's own use: shutting sock
// down wakes the worker, and closing sock never frees a number the worker
// still uses. INVALID_SOCKET when sock holds none.
SOCKET duplicateWindowSocket(COrvaneMainWnd& window);
// While netActive is 1: puts the accepted connection into sock and closes the
// listening socket. False (connection untouched) once the game has ended.
bool adoptConnection(COrvaneMainWnd& window, SOCKET connection);
