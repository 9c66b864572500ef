#pragma once

#include "platform/win_types.h"

#include <string>
#include <vector>

class CWnd;

constexpr int IDCANCEL = 2;

enum class DialogControlKind { DefaultButton, Button, Edit, Label };

// One control of a dialog template; positions and sizes in dialog units.
struct DialogControl {
    int id;
    DialogControlKind kind;
    const char* text;
    int left, top, width, height;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int fontPointSize; // of the desktop's dialog font, which sizes the dialog units
    int width, height;
    std::vector<DialogControl> controls; // template order, which is also the tab order
};

// The dialog templates of the program, by resource number; nullptr if unknown.
const DialogTemplate* findDialogTemplate(int id);

class CDataExchange;

// A modal dialog built from a template. OK copies the controls into the members
// (DoDataExchange) and ends with IDOK; Cancel, Esc and the close box end with
// IDCANCEL and copy nothing.
class CDialog {
public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int DoModal();

protected:
    virtual void DoDataExchange(CDataExchange* exchange);

private:
    int templateId_;
    CWnd* parent_;
};

// Shows value in the control on opening; stores the control's text back on OK.
void DDX_Text(CDataExchange* exchange, int controlId, std::string& value);
