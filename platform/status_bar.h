#pragma once

// A status bar of fixed-width panes, each exactly as wide as its template
// string (from the string table) in the bar's font; no pane stretches.

#include "platform/win_types.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CWnd;
struct StatusBarPanes;

class CStatusBar {
public:
    CStatusBar();
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;
    ~CStatusBar();

    // User-interface thread: the bar goes at the bottom of the parent frame.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // User-interface thread: one pane per string id, showing that string.
    BOOL SetIndicators(const UINT* ids, int count);

    // Any thread: the text is stored at once and shown by the user-interface
    // thread.
    BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
    std::string GetPaneText(int index) const;
    // User-interface thread: the pane's width in pixels, or -1.
    int GetPaneWidth(int index) const;

private:
    std::unique_ptr<StatusBarPanes> panes_;
    mutable std::mutex lock_;
    std::vector<std::string> texts_;
};
