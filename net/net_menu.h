#pragma once

class CMenu;

enum class NetRole { Server, Client };

// The "в сеть!" states: the current choices (two players, the command in force)
// cannot be chosen but look normal, the alternatives are gray.
void showNetworkMenu(CMenu& menu, NetRole role);
// Back to idle: the same items enabled, both check marks cleared.
void showIdleNetworkMenu(CMenu& menu);
