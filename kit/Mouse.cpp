#include "kit/Mouse.h"

namespace kit {

void Mouse::reset()
{
    pointerOff();
    poll_.input().mouse.buttons = 0;
}

int Mouse::read(int n)
{
    poll_.poll();
    const MouseState& mouse = poll_.input().mouse;
    switch (n) {
        case 1:
            return mouse.buttons;
        case 2:
            return mouse.x;
        case 3:
            return mouse.y;
        default:
            return 0;
    }
}

}  // namespace kit
