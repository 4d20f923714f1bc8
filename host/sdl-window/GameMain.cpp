// SPDX-License-Identifier: GPL-2.0-or-later
// QUINTAR: the game in its window.
#include "app/Quintara.h"
#include "host/common/CommandTail.h"
#include "host/sdl-window/SdlHost.h"
#include "kit/Kit.h"

int main(int argc, char** argv)
{
    host::SdlHost machine(host::commandTailOf(argc, argv));
    kit::Kit kit(machine);
    return app::runQuintara(kit);
}
