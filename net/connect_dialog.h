#pragma once

#include "platform/dialog.h"

#include <string>

// The connect dialog (template 114): the server's dotted address and port.
class Dlg : public CDialog {
public:
    Dlg();
    ~Dlg() override;

    std::string address = "127.0.0.1";
    std::string port = "2008";

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
