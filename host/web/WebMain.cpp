// SPDX-License-Identifier: GPL-2.0-or-later
// The browser edition's program: the page starts it once the player has
// clicked or pressed a key, so that even the start sound may play.
#include "app/Quintara.h"
#include "host/common/CommandTail.h"
#include "host/web/WebHost.h"
#include "kit/Kit.h"

int main(int argc, char** argv)
{
    // The page passes the start screen's choice of language as a switch.
    host::WebHost machine(host::commandTailOf(argc, argv));
    kit::Kit kit(machine);
    const int status = app::runQuintara(kit);
    machine.programEnded();
    return status;
}
