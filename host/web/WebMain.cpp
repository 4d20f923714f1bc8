// SPDX-License-Identifier: GPL-2.0-or-later
// The browser edition's program: the page starts it once the player has
// clicked or pressed a key, so that even the start sound may play.
#include "app/Quintara.h"
#include "host/web/WebHost.h"
#include "kit/Kit.h"

int main()
{
    host::WebHost machine;
    kit::Kit kit(machine);
    const int status = app::runQuintara(kit);
    machine.programEnded();
    return status;
}
