#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

intptr_t ShellExecute(void*, const char*, const char* file, const char*, const char*, int) {
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(file))) ? 42 : 0;
}
