#pragma once

#include "platform/sockets.h"

class COrvaneMainWnd;

// The window's sock is written and closed only on the user-interface thread
// (the close handler reads it without a lock). Workers use their own duplicate
// of it, made before they start, so a close never frees a number a worker
// still uses, while shutting sock down (closesocket) still wakes them.

// User-interface thread: sock as it stands, INVALID_SOCKET left in its place.
SOCKET takeWindowSocket(COrvaneMainWnd& window);
// User-interface thread.
void setWindowSocket(COrvaneMainWnd& window, SOCKET s);
// User-interface thread, before a worker starts: the worker's own descriptor
// of sock, which the worker then takes (INVALID_SOCKET if sock holds none).
void prepareWorkerSocket(COrvaneMainWnd& window);
SOCKET takeWorkerSocket(COrvaneMainWnd& window);
// Server worker, while netActive is 1: sock's descriptor is made to refer to
// the accepted connection, which closes the listening socket's last descriptor
// and frees the port. False (nothing changed) once the game has ended.
bool adoptConnection(COrvaneMainWnd& window, SOCKET connection);
