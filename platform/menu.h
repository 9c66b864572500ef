#pragma once

// A menu bar loaded from a menu resource (platform/resources.h). Items are
// known by command id. Checked, enabled, grayed (MF_GRAYED: drawn gray, cannot
// be chosen) and disabled (MF_DISABLED: drawn normally, cannot be chosen) are
// distinct states. The states change only through these calls: nothing
// enables or grays an item by itself.

#include "platform/win_types.h"

#include <map>
#include <memory>
#include <mutex>

class CWnd;
class QAction;
class QMenuBar;

class CMenu {
public:
    CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    // User-interface thread.
    BOOL LoadMenu(UINT resourceId);

    // Any thread; the look follows on the user-interface thread. Each returns
    // the item's previous check (MF_CHECKED / MF_UNCHECKED) or enable state
    // (MF_ENABLED / MF_GRAYED / MF_DISABLED), or -1 for an unknown id.
    int CheckMenuItem(UINT id, UINT check);
    int EnableMenuItem(UINT id, UINT enable);
    // Any thread: the items with command ids first..last become one radio
    // group, shown as such; `check` gets the check mark and the others lose
    // it. FALSE (and nothing changes) when `check` is not such an item.
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags = MF_BYCOMMAND);

    // Any thread: MF_CHECKED | MF_GRAYED | MF_DISABLED bits of the item, or -1.
    int GetMenuState(UINT id, UINT flags = MF_BYCOMMAND) const;

    // User-interface thread: the command of an item reaches the owner's message
    // map unless the item is grayed or disabled.
    void Choose(UINT id);

    // For the platform layer.
    QMenuBar* bar() const;
    void attach(CWnd* owner);

private:
    struct Item;
    void apply(UINT id);
    // apply for the item and, when it is a radio item, for the rest of its group.
    void applyWithGroup(UINT id);
    // Replaces the state bits `bits` of an item with those of `value`; the
    // whole state before, or -1 for an unknown item.
    int changeState(UINT id, UINT bits, UINT value);

    mutable std::mutex lock_;
    std::map<UINT, std::unique_ptr<Item>> items_;
    std::unique_ptr<struct MenuBarHolder> holder_;
    CWnd* owner_ = nullptr;
};
