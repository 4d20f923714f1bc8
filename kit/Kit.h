// The kits as the game program sees them: the graphics, window and menu kit
// with its key and mouse functions, the keyboard kit and the system kit.
//
// One Kit serves one run of the game program. It owns the screen, the window
// stack, the keyboard buffer and mouse state, the exit-key list and the menu
// colours; the host behind it supplies time, input and files.
//
// Input polls (readKey, readExitKey, mouse, and the menu operations) are the
// only places where the host is asked for events, a changed frame is
// presented and the one-second timer event is served. A poll that finds no
// key waiting, no button held and no new event, when the program has neither
// taken a key nor drawn since the poll before, sleeps in the host until the
// next event or the next timer deadline, so the game's polling loops cost no
// CPU while the player does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/Input.h"
#include "kit/Windows.h"

namespace kit {

// Alt+X as readKey and readExitKey return it: NUL and scan code 45.
inline constexpr std::string_view AltXKey{"\0\x2D", 2};

// The five menu colours shared with the program: highlighted background and
// text, two further colours, and the colour of entries that cannot be chosen.
struct MenuColours {
    int highlightBackground = 1;
    int highlightText = 15;
    int frame = 16;
    int frameText = 15;
    int disabled = 8;
};

struct MenuBarColours {
    std::array<int, 4> values{0, 3, 15, 0};
};

struct PopupColours {
    int background = 3;
    int text = 0;
    int key = 4;
};

class Kit {
public:
    explicit Kit(Host& host);

    Host& host() { return host_; }
    Framebuffer& screen() { return screen_; }
    WindowStack& windows() { return windows_; }

    // --- start and display --------------------------------------------------
    void startKeyboardKit();
    // Switches to 640 x 350 x 16 and starts the graphics kit (mouse reset included).
    void startGraphics();
    void setTextMode();
    // 0 VGA, 1 EGA, -1 neither.
    int adapterTest();
    // -1 when the adapter is monochrome, else 0.
    int monochromeTest();
    // The BIOS video mode byte.
    int videoMode() const { return videoMode_; }
    // Shows the screen now when it changed, for steps that hold the screen
    // without polling input.
    void present() { presentIfChanged(); }
    // Plays a sound file through the host with the current screen shown;
    // keys typed meanwhile land in the keyboard buffer.
    std::optional<int> playSound(const std::string& soundPath);

    // --- system kit -----------------------------------------------------------
    std::string programPath();
    // The program's directory with its trailing separator.
    std::string programDirectory();
    // Today's weekday: German when the country code is 49, else English.
    std::string weekdayName();
    // The key word most recently taken from the keyboard buffer, keypad Enter
    // as Enter and the grey cursor keys with character 0.
    KeyWord lastKey() const { return lastKey_; }

    // --- keys -------------------------------------------------------------------
    // BASIC's INKEY$: "" when no key waits, else the character, or NUL and
    // the scan code for a key without a character. Never waits.
    std::string readKey();
    // The graphics kit's key read: never waits; while the exit-key list is on
    // it passes only keys of that list and takes any other waiting key out
    // and drops it.
    std::string readExitKey();
    // Empties the keyboard buffer, keys still pending in the host included;
    // lastKey() becomes the last key dropped.
    void flushKeys();
    // Up to 20 keys, each two characters: NUL and the scan code.
    void setExitKeys(std::string_view keys);
    void exitKeysOn();

    // --- mouse driver ------------------------------------------------------------
    void mouseReset();
    void pointerOn();
    void pointerOff();
    // 1: buttons (bit 0 left, bit 1 right, bit 2 middle), 2: x, 3: y.
    int mouse(int n);

    // --- time ---------------------------------------------------------------------
    // BIOS ticks (18.2065 per second) of the monotonic clock.
    std::uint32_t ticks();
    // Waits round(seconds * 18.2) ticks; input keeps arriving meanwhile.
    void pause(double seconds);
    // The one-second timer event, served at input polls while on.
    void setTimerHandler(std::function<void()> handler);
    void timerOn();
    void timerOff();

    // --- menus --------------------------------------------------------------------------
    void setMenuColours(const MenuColours& colours) { menuColours_ = colours; }
    void setMenuBarColours(const MenuBarColours& colours) { menuBarColours_ = colours; }
    void setPopupColours(const PopupColours& colours) { popupColours_ = colours; }
    // Runs the menu bar on text row 2 over menuText, opening at menu/item
    // (menu 0: no menu pulled down), and writes the choice back: item 0 when
    // none was chosen, menu 0 after Esc. Returns at once on an exit key and
    // leaves it to be read by readExitKey.
    void menuBar(std::string_view menuText, int background, int text, int keyColour, int spacing, std::int16_t& menu,
                 std::int16_t& item);
    // The menu that was open when the bar was left without a choice.
    int lastOpenMenu() const { return lastOpenMenu_; }
    // Shows a pop-up list with its frame's top left at (row, column) and the
    // entry `current` highlighted (or the first that can be chosen); returns
    // the chosen entry, 0 after Esc. Its window stays open.
    int popupList(int row, int column, int current, std::string_view listText);

private:
    // The menu bar's and the pop-up lists' input and drawing (Menus.cpp).
    class MenuSession;

    // One input poll: presents a changed frame, takes events, serves a close
    // request and the timer; sleeps when nothing is pending. Returns whether
    // the host delivered events or the timer ran.
    bool poll();
    // Takes the host's pending events and serves a close request; returns their number.
    int takeInput();
    // takeInput and the timer; returns whether anything happened.
    bool takeEvents();
    void presentIfChanged();
    std::uint64_t nextTimerDeadlineMs() const;
    std::uint64_t timerElapsedMs(std::uint64_t nowMs) const;
    // Returns whether the handler ran.
    bool serveTimer();
    // Pops a key as lastKey() reports it.
    std::optional<KeyWord> takeKey();
    bool isExitKey(KeyWord key) const;

    Host& host_;
    Framebuffer screen_;
    WindowStack windows_{screen_};
    InputState input_;
    KeyWord lastKey_ = 0;
    int videoMode_ = static_cast<int>(VideoMode::Text80);
    bool pointerVisible_ = false;
    std::uint64_t presentedGeneration_ = ~std::uint64_t{0};
    Pointer presentedPointer_{};
    // What tells a program at work from one that only polls.
    bool activeSinceLastPoll_ = false;
    std::uint64_t generationAtLastPoll_ = 0;

    std::function<void()> timerHandler_;
    bool timerOn_ = false;
    bool inTimerHandler_ = false;
    std::uint64_t timerOnSinceMs_ = 0;
    std::uint64_t timerAccumulatedMs_ = 0;

    std::string exitKeys_;
    bool exitKeysOn_ = false;
    MenuColours menuColours_;
    MenuBarColours menuBarColours_;
    PopupColours popupColours_;
    int lastOpenMenu_ = 0;
};

}  // namespace kit
