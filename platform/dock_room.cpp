#include "platform/dock_room.h"

#include "platform/qt_widgets.h"

#include <QDockWidget>
#include <QStyle>

#include <algorithm>

void showDockBeside(FrameWidget* frame, QDockWidget* dock, int width, bool show) {
    if (dock == nullptr || frame == nullptr || dock->isVisible() == show) {
        return;
    }
    const bool grows = frame->isVisible() && !frame->isMaximized() && !frame->isFullScreen();
    const int frameWidth = frame->width();
    // The dock and the separator between it and the client area.
    const int room =
        width + frame->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, frame);
    dock->setVisible(show);
    if (grows) {
        frame->resize(show ? frameWidth + room : std::max(frameWidth - room, 1), frame->height());
    }
}
