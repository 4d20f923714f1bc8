// SPDX-License-Identifier: GPL-2.0-or-later
// The input the menu bar and the pop-up lists run on: keys from the keyboard
// buffer, a click being a left-button press followed by its release (where
// it is released counts), and the exit-key list looked at before a key is
// taken, so that the caller can still read an exit key.
#pragma once

#include "kit/Input.h"
#include "kit/Menus.h"

namespace kit {

// What the menus act on, taken from the kit's polls.
class MenuKit::Session {
public:
    struct Event {
        enum class Kind { ExitKey, Key, Click } kind;
        KeyWord key = 0;
        int x = 0;
        int y = 0;
        bool finger = false;
    };

    // A button already held when the menu starts gives no click on release,
    // and a quick press of the screen before is no click here.
    explicit Session(MenuKit& kit) : kit_(kit)
    {
        MouseButtons& buttons = kit.poll_.input().mouse.buttons;
        buttons.settle();
        buttons.takePresses(LeftButton);
        buttons.takeReleases(LeftButton);
    }
    // The clicks the menu took end with it: the screen its choice opens
    // sees none of them.
    ~Session() { kit_.poll_.input().mouse.buttons.settle(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Event next()
    {
        for (;;) {
            const bool happened = kit_.poll_.poll();
            if (kit_.keyboard_.exitKeyWaiting()) return {Event::Kind::ExitKey};
            if (const auto key = kit_.keyboard_.takeKey()) return {Event::Kind::Key, *key};
            // Counted, not compared with the last look: a press and its
            // release can come in one poll.
            MouseState& mouse = kit_.poll_.input().mouse;
            pressed_ = pressed_ || mouse.buttons.takePresses(LeftButton) > 0;
            if (mouse.buttons.takeReleases(LeftButton) > 0 && pressed_) {
                pressed_ = (mouse.buttons.held() & LeftButton) != 0;
                return {Event::Kind::Click, 0, mouse.x, mouse.y, mouse.finger};
            }
            // The poll does not sleep while a button is held; the menus have
            // nothing to repeat, so they wait for the release here.
            if (!happened && (mouse.buttons.held() & LeftButton) != 0) kit_.poll_.sleepUntilNextEvent();
        }
    }

    // Draws with the mouse pointer hidden, as the mouse driver requires.
    template <class Draw>
    void draw(Draw&& drawing)
    {
        const bool shown = kit_.poll_.pointerVisible();
        kit_.poll_.setPointerVisible(false);
        drawing();
        if (shown) kit_.poll_.setPointerVisible(true);
    }

private:
    MenuKit& kit_;
    bool pressed_ = false;
};

}  // namespace kit
