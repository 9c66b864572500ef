#pragma once

// Internal to the platform layer: a dock at a frame's side that takes room
// of its own rather than the client area's.

class FrameWidget;
class QDockWidget;

// Shows or hides the dock of that width; the frame grows by the dock and its
// separator when it is shown and shrinks by as much when it is hidden, unless
// it is maximised or full screen.
void showDockBeside(FrameWidget* frame, QDockWidget* dock, int width, bool show);
