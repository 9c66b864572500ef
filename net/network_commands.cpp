#include "ui/main_window.h"

void COrvaneMainWnd::OnConnect() {}

void COrvaneMainWnd::OnBecomeServer() {}

void COrvaneMainWnd::OnDisconnect() {}
