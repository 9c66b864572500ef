#include "platform/resources.h"

namespace {
const ResourceTable* resourceTable = nullptr;
}

void AfxSetResourceTable(const ResourceTable* table) {
    resourceTable = table;
}

const MenuResource* AfxFindMenu(UINT id) {
    if (resourceTable == nullptr) {
        return nullptr;
    }
    for (const MenuResource& menu : resourceTable->menus) {
        if (menu.id == id) {
            return &menu;
        }
    }
    return nullptr;
}

std::string AfxLoadString(UINT id) {
    if (resourceTable == nullptr) {
        return {};
    }
    for (const StringResource& entry : resourceTable->strings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}
