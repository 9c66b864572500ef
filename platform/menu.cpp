#include "platform/menu.h"

#include "platform/resources.h"
#include "platform/ui_thread.h"
#include "platform/window.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

struct MenuBarHolder {
    QPointer<QMenuBar> bar;
};

struct CMenu::Item {
    UINT state = MF_ENABLED | MF_UNCHECKED;
    QAction* action = nullptr; // owned by the menu bar; touched on the UI thread only
};

CMenu::CMenu() : holder_(std::make_unique<MenuBarHolder>()) {}

CMenu::~CMenu() {
    delete holder_->bar.data();
}

BOOL CMenu::LoadMenu(UINT resourceId) {
    const MenuResource* resource = AfxFindMenu(resourceId);
    if (resource == nullptr) {
        return FALSE;
    }
    delete holder_->bar.data();
    auto* bar = new QMenuBar;
    holder_->bar = bar;
    std::lock_guard<std::mutex> hold(lock_);
    items_.clear();
    // open[d] is the popup that rows of depth d + 1 go into.
    std::vector<QMenu*> open;
    for (const MenuItemResource& row : resource->items) {
        open.resize(row.depth);
        const QString text = QString::fromUtf8(row.text);
        if (row.id == 0) {
            QMenu* popup = row.depth == 0 ? bar->addMenu(text) : open.back()->addMenu(text);
            open.push_back(popup);
            continue;
        }
        QAction* action = row.depth == 0 ? bar->addAction(text) : open.back()->addAction(text);
        if (row.shortcut != nullptr) {
            action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
        }
        const UINT id = row.id;
        QObject::connect(action, &QAction::triggered, bar, [this, id, bar] {
            // Qt toggles a checkable action by itself; the check mark is ours.
            apply(id);
            // Queued: the command may close the window and delete this menu bar.
            QPointer<QMenuBar> alive = bar;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, id, alive] {
                    if (alive) {
                        Choose(id);
                    }
                },
                Qt::QueuedConnection);
        });
        auto item = std::make_unique<Item>();
        item->action = action;
        items_[id] = std::move(item);
    }
    return TRUE;
}

void CMenu::apply(UINT id) {
    UINT state = 0;
    QAction* action = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = items_.find(id);
        if (found == items_.end()) {
            return;
        }
        state = found->second->state;
        action = found->second->action;
    }
    // Only a checked item is checkable, so an unchecked one shows no empty box.
    const bool checked = (state & MF_CHECKED) != 0;
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled((state & MF_GRAYED) == 0);
}

int CMenu::CheckMenuItem(UINT id, UINT check) {
    const int before = changeState(id, MF_CHECKED, check);
    return before < 0 ? -1 : before & static_cast<int>(MF_CHECKED);
}

int CMenu::EnableMenuItem(UINT id, UINT enable) {
    const int before = changeState(id, MF_GRAYED | MF_DISABLED, enable);
    return before < 0 ? -1 : before & static_cast<int>(MF_GRAYED | MF_DISABLED);
}

int CMenu::changeState(UINT id, UINT bits, UINT value) {
    UINT before = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = items_.find(id);
        if (found == items_.end()) {
            return -1;
        }
        before = found->second->state;
        found->second->state = (before & ~bits) | (value & bits);
    }
    runOnUiThread([this, id, bar = holder_->bar] {
        if (bar) {
            apply(id);
        }
    });
    return static_cast<int>(before);
}

int CMenu::GetMenuState(UINT id, UINT) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = items_.find(id);
    return found == items_.end() ? -1 : static_cast<int>(found->second->state);
}

void CMenu::Choose(UINT id) {
    const int state = GetMenuState(id);
    if (state < 0 || (state & (MF_GRAYED | MF_DISABLED)) != 0 || owner_ == nullptr) {
        return;
    }
    owner_->SendMessage({WM_COMMAND, id, 0, {}});
}

QMenuBar* CMenu::bar() const {
    return holder_->bar.data();
}

void CMenu::attach(CWnd* owner) {
    owner_ = owner;
}
