#include "platform/dialog.h"

namespace {

// 114: the connect dialog.
const DialogTemplate connectDialog{114,
                                   "Подключиться к",
                                   8,
                                   134,
                                   95,
                                   {
                                       {1, DialogControlKind::DefaultButton, "OK", 7, 74, 50, 14},
                                       {2, DialogControlKind::Button, "Cancel", 77, 74, 50, 14},
                                       {1002, DialogControlKind::Edit, "", 37, 39, 40, 14},
                                       {-1, DialogControlKind::Label, "порт: ", 7, 42, 22, 8},
                                       {-1, DialogControlKind::Label, "IP: ", 7, 18, 12, 8},
                                       {1003, DialogControlKind::Edit, "", 37, 14, 90, 14},
                                   }};

} // namespace

const DialogTemplate* findDialogTemplate(int id) {
    return id == connectDialog.id ? &connectDialog : nullptr;
}
