#pragma once

// Opening an address in the user's default browser.

#include "platform/win_types.h"

// Opens file (a web address) with the desktop's default handler. The owner,
// verb, parameters, directory and show command are accepted for the caller's
// sake and not used. Returns a value above 32 on success.
intptr_t ShellExecute(void* owner, const char* verb, const char* file, const char* parameters,
                      const char* directory, int showCommand);
