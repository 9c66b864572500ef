#pragma once

// A chart in a dock beside a frame's client area: lines over a row of
// points, one point marked, a caption under it and a list of entries under
// that. The user can only click; the keys stay with the window.

#include "platform/win_types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFrameWnd;
struct DockChartWidgets;

struct ChartLine {
    COLORREF colour = 0;
    bool dashed = false;
    // One a point, 0 at the bottom to 1 at the top; NaN where the line has none.
    std::vector<double> heights;
};

class CDockChart {
public:
    CDockChart();
    CDockChart(const CDockChart&) = delete;
    CDockChart& operator=(const CDockChart&) = delete;
    ~CDockChart();

    // User-interface thread: a hidden dock at the frame's right edge, beside
    // any other dock there, with the list's heading over the list. Its chart
    // widget is named "chart" and its list "chartEntries".
    BOOL Create(CFrameWnd* frame, const std::string& title, const std::string& listHeading);

    // User-interface thread: the lines over `points` points, which replace
    // the shown ones, and the text under them.
    void SetChart(const std::vector<ChartLine>& lines, int points, const std::string& caption);
    // User-interface thread: a mark across the chart at the point (-1: none).
    void SetMark(int point);
    void SetEntries(const std::vector<std::string>& entries);
    // User-interface thread: the frame grows by the dock's width when it is
    // shown and shrinks by as much when it is hidden.
    void Show(bool show);
    bool IsShown() const;

    // Where the chart draws the point, across its widget, in pixels.
    int PointX(int point) const;

    // Called on the user-interface thread with the point nearest a click on
    // the chart, and with a clicked entry.
    std::function<void(int point)> onChartClick;
    std::function<void(int entry)> onEntryClick;

private:
    std::unique_ptr<DockChartWidgets> widgets_;
};
