#pragma once

// A box over a frame with a line of text, a bar and a Cancel button. While it
// is shown the frame takes no input; showing it returns at once, so that the
// caller's timer can move the bar as a worker gets on.

#include "platform/win_types.h"

#include <functional>
#include <memory>
#include <string>

class CWnd;
struct ProgressDialogWidgets;

class CProgressDialog {
public:
    CProgressDialog();
    CProgressDialog(const CProgressDialog&) = delete;
    CProgressDialog& operator=(const CProgressDialog&) = delete;
    ~CProgressDialog();

    // User-interface thread: shows the box over owner's frame with the bar
    // at 0 of total; a box already shown is closed first.
    BOOL Create(CWnd* owner, const std::string& text, int total);
    // User-interface thread.
    void SetPos(int done, const std::string& text);
    // User-interface thread: hides the box; onCancel is not called.
    void Close();
    bool IsShown() const;
    // User-interface thread: presses Cancel, as the user does.
    void Cancel();

    // Called on the user-interface thread when the user presses Cancel, Esc
    // or the close box; the box is hidden then.
    std::function<void()> onCancel;

private:
    std::unique_ptr<ProgressDialogWidgets> widgets_;
};
