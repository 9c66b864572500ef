#include "window_fixture.h"

#include "platform/app.h"
#include "ui/resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

QList<QDialog*> rulesWindows(WindowFixture& w) {
    QList<QDialog*> found;
    for (QDialog* dialog : w->qtFrame()->findChildren<QDialog*>()) {
        if (dialog->isVisible() && dialog->windowTitle() == "правила игры") {
            found << dialog;
        }
    }
    return found;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void rulesWindowShowsBothRulesInRussianAndTheKeys();
    void toolkitSpeaksRussian();
};

void HelpTest::rulesWindowShowsBothRulesInRussianAndTheKeys() {
    WindowFixture w;
    w->menu.Choose(ID_RULES_HELP);
    QCOMPARE(rulesWindows(w).size(), 1);
    QDialog* window = rulesWindows(w).first();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* text = window->findChild<QTextBrowser*>();
    const QString shown = text->toPlainText();
    for (const char* part :
         {"Правила захвата", "Стандартные правила", "Правила Orvane", "Пустые базы",
          "Клавиши и мышь", "Ctrl+N", "начать новую", "Ctrl+S", "Ctrl+O", "правая кнопка"}) {
        QVERIFY2(shown.contains(QString::fromUtf8(part)), part);
    }
    // The players' text, not the engineers' English one.
    QVERIFY(!shown.contains("The standard rule"));
    // Longer than the window: it scrolls.
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    // Asked again, the same window comes to the front; the game goes on meanwhile.
    w->menu.Choose(ID_RULES_HELP);
    QCOMPARE(rulesWindows(w).size(), 1);
    w.leftClick(WindowFixture::node(3, 3));
    QCOMPARE(w->board.dotCount, 1);
    window->close();
    QCOMPARE(rulesWindows(w).size(), 0);
}

void HelpTest::toolkitSpeaksRussian() {
    QVERIFY(AfxLoadToolkitTranslations());
    // The file dialog's own labels and a box's buttons.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Перейти к:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));
    // Loaded once: a second call changes nothing.
    QVERIFY(AfxLoadToolkitTranslations());
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
