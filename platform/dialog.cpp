#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/window.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

const char* const kControlIdProperty = "controlId";

// Dialog units follow the dialog font: a quarter of the average character
// width across, an eighth of the character height down.
struct DialogUnits {
    double across;
    double down;
    int x(int units) const { return static_cast<int>(units * across + 0.5); }
    int y(int units) const { return static_cast<int>(units * down + 0.5); }
};

QWidget* buildControl(const DialogControl& control, QDialog& dialog) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case DialogControlKind::DefaultButton:
    case DialogControlKind::Button: {
        auto* button = new QPushButton(text, &dialog);
        const bool isDefault = control.kind == DialogControlKind::DefaultButton;
        button->setDefault(isDefault);
        button->setAutoDefault(isDefault);
        QObject::connect(button, &QPushButton::clicked, &dialog,
                         control.id == IDOK ? &QDialog::accept : &QDialog::reject);
        return button;
    }
    case DialogControlKind::Edit: {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setFrame(true);
        return edit;
    }
    case DialogControlKind::Label:
        return new QLabel(text, &dialog);
    }
    return nullptr;
}

} // namespace

class CDataExchange {
public:
    CDataExchange(QDialog& dialog, bool save) : dialog_(dialog), save_(save) {}

    void text(int controlId, std::string& value) const {
        for (QLineEdit* edit : dialog_.findChildren<QLineEdit*>()) {
            if (edit->property(kControlIdProperty).toInt() != controlId) {
                continue;
            }
            if (save_) {
                value = edit->text().toStdString();
            } else {
                edit->setText(QString::fromStdString(value));
            }
            return;
        }
    }

private:
    QDialog& dialog_;
    bool save_;
};

CDialog::CDialog(int templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

void CDialog::DoDataExchange(CDataExchange*) {}

int CDialog::DoModal() {
    const DialogTemplate* layout = findDialogTemplate(templateId_);
    if (layout == nullptr) {
        return -1;
    }
    // Without a parent the application's main window owns the dialog.
    QWidget* owner = parent_ != nullptr ? parent_->qtFrame() : nullptr;
    CWinApp* app = AfxGetApp();
    if (owner == nullptr && app != nullptr && app->m_pMainWnd != nullptr) {
        owner = app->m_pMainWnd->qtFrame();
    }
    if (owner == nullptr) {
        owner = QApplication::activeWindow();
    }
    auto dialog = std::make_unique<QDialog>(owner);
    dialog->setWindowTitle(QString::fromUtf8(layout->caption));
    QFont font = dialog->font();
    font.setPointSize(layout->fontPointSize);
    dialog->setFont(font);
    const QFontMetrics metrics(font);
    const DialogUnits units{metrics.averageCharWidth() / 4.0, metrics.height() / 8.0};
    QWidget* previous = nullptr;
    for (const DialogControl& control : layout->controls) {
        QWidget* widget = buildControl(control, *dialog);
        widget->setProperty(kControlIdProperty, control.id);
        widget->setGeometry(units.x(control.left), units.y(control.top), units.x(control.width),
                            units.y(control.height));
        if (previous != nullptr && widget->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(previous, widget);
        }
        if (widget->focusPolicy() != Qt::NoFocus) {
            previous = widget;
        }
    }
    dialog->setFixedSize(units.x(layout->width), units.y(layout->height));

    CDataExchange show(*dialog, false);
    DoDataExchange(&show);
    if (dialog->exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    CDataExchange store(*dialog, true);
    DoDataExchange(&store);
    return IDOK;
}

void DDX_Text(CDataExchange* exchange, int controlId, std::string& value) {
    exchange->text(controlId, value);
}
