// SPDX-License-Identifier: GPL-2.0-or-later
// QUINTAR: the game in its window.
#include <string>

#include "app/Quintara.h"
#include "host/sdl-window/SdlHost.h"
#include "kit/Kit.h"

int main(int argc, char** argv)
{
    // The command tail as DOS gave it: the arguments joined by blanks.
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    host::SdlHost machine(tail);
    kit::Kit kit(machine);
    return app::runQuintara(kit);
}
