// SPDX-License-Identifier: GPL-2.0-or-later
// For the window test: what the game's window meets when the player logs
// off and another program refuses. Windows asks whether the session may end
// (WM_QUERYENDSESSION), then says that it goes on after all (WM_ENDSESSION
// with FALSE).
//   cancelled_end_of_session.exe   (0: asked and told; 1: no game window; 2: the game refused)
#include <windows.h>

int wmain()
{
    const HWND window = FindWindowW(L"Quintara", nullptr);
    if (!window) return 1;
    const LRESULT agreed = SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    return agreed ? 0 : 2;
}
