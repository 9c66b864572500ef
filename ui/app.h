#pragma once

#include "platform/app.h"

class COrvaneApp : public CWinApp {
public:
    ~COrvaneApp() override;
    BOOL InitInstance() override;
    void OnExitDuringLoop() override;
};
