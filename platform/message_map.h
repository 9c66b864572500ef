#pragma once

// A window's message map: a table of (message, command id) -> member handler,
// searched in order by routeMessage.

#include "platform/win_types.h"

#include <span>
#include <variant>

struct WindowMessage {
    UINT message = 0;
    UINT id = 0; // command id for WM_COMMAND
    UINT flags = 0;
    CPoint point;
};

template <class Wnd> struct MessageMapEntry {
    UINT message;
    UINT id;
    std::variant<void (Wnd::*)(), void (Wnd::*)(UINT, CPoint), int (Wnd::*)()> handler;
};

// True when the map holds a handler for the message; result receives what an
// int-returning handler (OnCreate) returned.
template <class Wnd>
bool routeMessage(Wnd& wnd, std::span<const MessageMapEntry<Wnd>> map, const WindowMessage& msg,
                  LRESULT& result) {
    for (const MessageMapEntry<Wnd>& entry : map) {
        if (entry.message != msg.message || (msg.message == WM_COMMAND && entry.id != msg.id)) {
            continue;
        }
        if (auto plain = std::get_if<void (Wnd::*)()>(&entry.handler)) {
            (wnd.**plain)();
        } else if (auto mouse = std::get_if<void (Wnd::*)(UINT, CPoint)>(&entry.handler)) {
            (wnd.**mouse)(msg.flags, msg.point);
        } else {
            result = (wnd.*std::get<int (Wnd::*)()>(entry.handler))();
        }
        return true;
    }
    return false;
}
