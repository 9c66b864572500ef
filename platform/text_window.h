#pragma once

// A window beside the owner that shows a Markdown text, scrolled as needed.

#include <string>

class CWnd;

// User-interface thread: shows the text under the title, or brings the window
// already showing that title to the front with the text. It stays open beside
// the game until closed.
void AfxShowTextWindow(CWnd* owner, const std::string& title, const std::string& markdown);
