#include "platform/text_window.h"

#include "platform/window.h"

#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

void AfxShowTextWindow(CWnd* owner, const std::string& title, const std::string& markdown) {
    QWidget* frame = owner != nullptr ? owner->qtFrame() : nullptr;
    const QString caption = QString::fromStdString(title);
    QDialog* window = nullptr;
    if (frame != nullptr) {
        for (QDialog* shown :
             frame->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (shown->windowTitle() == caption && shown->findChild<QTextBrowser*>() != nullptr) {
                window = shown;
            }
        }
    }
    if (window == nullptr) {
        window = new QDialog(frame);
        window->setWindowTitle(caption);
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* text = new QTextBrowser(window);
        text->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(text);
        window->resize(720, 600);
    }
    window->findChild<QTextBrowser*>()->setMarkdown(QString::fromStdString(markdown));
    window->show();
    window->raise();
    window->activateWindow();
}
