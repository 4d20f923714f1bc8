// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Mouse.h"

namespace kit {

void Mouse::reset()
{
    pointerOff();
    poll_.input().mouse.buttons.reset();
}

int Mouse::read(int n)
{
    poll_.poll();
    MouseState& mouse = poll_.input().mouse;
    switch (n) {
        case 1: {
            // Even once a quick press no longer shows, the program acts on
            // what it saw: its next polls must not sleep.
            const int buttons = mouse.buttons.at(poll_.clock().monotonicMs());
            if (buttons != 0) poll_.noteAtWork();
            return buttons;
        }
        case 2:
            return mouse.x;
        case 3:
            return mouse.y;
        default:
            return 0;
    }
}

int Mouse::presses()
{
    poll_.poll();
    return poll_.input().mouse.buttons.takePresses(LeftButton | RightButton | MiddleButton);
}

}  // namespace kit
