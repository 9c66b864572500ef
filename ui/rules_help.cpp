#include "ui/main_window.h"

#include "platform/resources.h"
#include "platform/text_window.h"
#include "ui/resources.h"
#include "ui/rules_text.h"

namespace {

// The keys of the menu, read from the menu itself, and the mouse.
std::string shortcutsText() {
    std::string text = "\n\n## Клавиши и мышь\n\n| | |\n|---|---|\n"
                       "| левая кнопка | поставить точку |\n"
                       "| правая кнопка | убрать точку |\n";
    if (const MenuResource* menu = AfxFindMenu(IDR_MAINMENU)) {
        for (const MenuItemResource& item : menu->items) {
            if (item.shortcut != nullptr) {
                text += std::string("| ") + item.shortcut + " | " + item.text + " |\n";
            }
        }
    }
    return text;
}

} // namespace

void COrvaneMainWnd::OnRulesHelp() {
    AfxShowTextWindow(this, "правила игры", kRulesText + shortcutsText());
}
