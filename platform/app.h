#pragma once

// The application object and the program's entry.

#include "platform/win_types.h"

class CWnd;

class CWinApp {
public:
    // The one application object registers itself; appName null means the
    // executable's name.
    explicit CWinApp(const char* appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Runs on the user-interface thread once the toolkit is up; FALSE ends the program.
    virtual BOOL InitInstance();

    // The message loop ends when this window is destroyed.
    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;
};

CWinApp* AfxGetApp();

// User-interface thread: the icon of every window, found by name in the
// desktop's icon theme or in the icons installed beside the program.
void AfxSetAppIcon(const char* name);

// User-interface thread: the toolkit's own texts (file dialogs, box buttons,
// context menus) in Russian, from Qt's translations; false when they are
// missing, and the toolkit then speaks English.
bool AfxLoadToolkitTranslations();

// The program's entry: checks for a display, starts the toolkit, runs
// InitInstance and the message loop. Returns the exit code.
int AfxWinMain(int argc, char** argv);
