// SPDX-License-Identifier: GPL-2.0-or-later
// The kits as the game program sees them: the graphics and window kit with
// its screen, window stack and menus, the keyboard kit, the mouse driver,
// the timer and the system kit, each in a header of its own.
//
// One Kit serves one run of the game program. It owns the screen, the window
// stack, the keyboard buffer and mouse state, the exit-key list and the menu
// colours; the host behind it supplies the doors of kit/Host.h. The kits
// meet in one input poll (kit/InputPoll.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/InputPoll.h"
#include "kit/KeyboardKit.h"
#include "kit/Menus.h"
#include "kit/Mouse.h"
#include "kit/SystemKit.h"
#include "kit/Timer.h"
#include "kit/Windows.h"

namespace kit {

class Kit {
public:
    explicit Kit(Host doors);
    template <WholeHost Machine>
    explicit Kit(Machine& machine) : Kit(doorsOf(machine))
    {
    }
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // The host's doors, for what the program asks of them itself: the date,
    // what it was told at its start, its files, and the adapter message and
    // window title of the start-up. Frames, input and sounds go through the
    // kits below.
    InputClock& clock() { return host_.input; }
    ProgramStart& start() { return host_.start; }
    Files& files() { return host_.files; }
    Display& display() { return host_.display; }
    // The host's page, or the kit's stand-in that leaves everything as it is.
    Page& page() { return page_; }
    Framebuffer& screen() { return screen_; }
    WindowStack& windows() { return windows_; }
    KeyboardKit& keyboard() { return keyboard_; }
    Mouse& mouse() { return mouse_; }
    Timer& timer() { return timer_; }
    SystemKit& system() { return system_; }
    MenuKit& menus() { return menus_; }

    // --- the graphics kit's start and display ---------------------------------
    // Switches to 640 x 350 x 16 and starts the graphics kit (mouse reset included).
    void startGraphics();
    void setTextMode();
    // 0 for a colour display (as a VGA answers), -1 for none. The 1 of an
    // EGA never comes: no host reports one.
    int adapterTest();
    // Shows the screen now when it changed, for steps that hold the screen
    // without polling input.
    void present() { poll_.presentIfChanged(); }
    // Plays a sound file through the host with the current screen shown;
    // keys typed meanwhile land in the keyboard buffer.
    std::optional<int> playSound(const std::string& soundPath);

private:
    // A host without a page: nobody asks, stores elsewhere or listens.
    class NoPage final : public Page {
    public:
        bool settingsStoredElsewhere() override { return false; }
        void gameUnderway(bool) override {}
        void announce(std::string_view) override {}
        void languageInForce(std::string_view) override {}
        void expectFile(const std::string&) override {}
    };

    Host host_;
    NoPage noPage_;
    Page& page_;
    Framebuffer screen_;
    WindowStack windows_{screen_};
    InputPoll poll_{host_.display, host_.input, screen_, timer_};
    Timer timer_{host_.input, poll_};
    KeyboardKit keyboard_{poll_};
    Mouse mouse_{poll_};
    SystemKit system_{host_.start, host_.display};
    MenuKit menus_{screen_, windows_, poll_, keyboard_, page_};
};

}  // namespace kit
