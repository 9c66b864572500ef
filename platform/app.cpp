#include "platform/app.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {
CWinApp* theApp = nullptr;

bool hasText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}
} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
    theApp = this;
}

CWinApp::~CWinApp() {
    if (theApp == this) {
        theApp = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

CWinApp* AfxGetApp() {
    return theApp;
}

void AfxSetAppIcon(const char* name) {
    const QString iconName = QString::fromUtf8(name);
    const QString installed = QApplication::applicationDirPath() +
                              "/../share/icons/hicolor/64x64/apps/" + iconName + ".png";
    QApplication::setWindowIcon(QIcon::fromTheme(iconName, QIcon(installed)));
}

bool AfxLoadToolkitTranslations() {
    // One translator for the program's life, installed once.
    static QTranslator* toolkit = nullptr;
    if (toolkit != nullptr) {
        return true;
    }
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    toolkit = loaded;
    return true;
}

int AfxWinMain(int argc, char** argv) {
    // Without a display the toolkit would abort with a long message of its own.
    if (!hasText("DISPLAY") && !hasText("WAYLAND_DISPLAY") && !hasText("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "orvane: no display (DISPLAY and WAYLAND_DISPLAY are not set); to play "
                     "without one, run QT_QPA_PLATFORM=vnc orvane and connect a VNC viewer "
                     "to port 5900\n");
        return 1;
    }
    QApplication application(argc, argv);
    if (theApp == nullptr) {
        return 1;
    }
    AfxLoadToolkitTranslations();
    if (theApp->m_pszAppName != nullptr) {
        QApplication::setApplicationName(QString::fromUtf8(theApp->m_pszAppName));
    }
    if (!theApp->InitInstance()) {
        return 0;
    }
    return QApplication::exec();
}
