#pragma once

#include "platform/menu.h"

// Grays the item or offers it; set only when it changes, since every paint asks.
void showItemState(CMenu& menu, UINT id, bool offered);
