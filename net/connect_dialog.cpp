/*
 * Ties the dialog's two strings to its edit controls; the same DDX_Text calls serve both loading
 * and saving.
 */
#include "net/connect_dialog.h"

namespace {
constexpr int kConnectDialog = 114;
constexpr int kAddressEdit = 1003;
constexpr int kPortEdit = 1002;
} // namespace

Dlg::Dlg() : CDialog(kConnectDialog) {}

Dlg::~Dlg() = default;

void Dlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kAddressEdit, address);
    DDX_Text(exchange, kPortEdit, port);
}
