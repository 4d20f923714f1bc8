// SPDX-License-Identifier: GPL-2.0-or-later
// QUINTAR.EXE: the game in its window on Windows.
#include <string>

#include <windows.h>

#include "app/Quintara.h"
#include "host/windows/Utf16.h"
#include "host/windows/WindowsHost.h"
#include "kit/Kit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The command tail as DOS gave it: the arguments joined by blanks.
    std::string tail;
    for (int i = 1; i < __argc; ++i) {
        if (i > 1) tail += ' ';
        tail += host::win32::utf8FromWide(__wargv[i]);
    }
    host::win32::WindowsHost machine(instance, tail);
    kit::Kit kit(machine);
    const int status = app::runQuintara(kit);
    machine.gameEnded();
    return status;
}
