// The keyboard, mouse, time and system parts of the kit, and its input poll.
//
// The DOS kits read the BIOS keyboard buffer, the mouse driver and the timer
// tick directly; here all three come from the host, and only at polls.
#include "kit/Kit.h"

#include <algorithm>
#include <cmath>

#include "kit/Graphics.h"

namespace kit {

namespace {

constexpr std::uint64_t TimerIntervalMs = 1000;
// The BIOS tick: the timer's 1,193,182 Hz input divided by 65536.
constexpr std::uint64_t TimerClockHz = 1193182;
constexpr std::uint64_t TickDivisorMs = 65536 * 1000;

std::uint64_t ticksAt(std::uint64_t ms)
{
    return ms * TimerClockHz / TickDivisorMs;
}

// The first millisecond at which the tick count has reached `tick`.
std::uint64_t msOfTick(std::uint64_t tick)
{
    return (tick * TickDivisorMs + TimerClockHz - 1) / TimerClockHz;
}

KeyWord asLastKey(KeyWord key)
{
    if (key == KeypadEnterKey) return EnterKey;
    // The grey cursor block sends character E0h; an E0h typed on the keypad has scan code 0.
    if ((key & 0xFF) == 0xE0 && (key >> 8) != 0) return key & 0xFF00;
    return key;
}

std::string keyText(KeyWord key)
{
    const char character = static_cast<char>(key & 0xFF);
    if (character != 0) return std::string(1, character);
    return std::string{'\0', static_cast<char>(key >> 8)};
}

constexpr std::array<std::string_view, 7> GermanWeekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                            "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<std::string_view, 7> EnglishWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
constexpr int GermanyCountryCode = 49;
constexpr std::size_t MaxExitKeys = 20;

}  // namespace

Kit::Kit(Host& host) : host_(host) {}

// --- start and display ---------------------------------------------------------

void Kit::startKeyboardKit()
{
    lastKey_ = 0;
}

void Kit::startGraphics()
{
    host_.setVideoMode(VideoMode::Ega640x350);
    videoMode_ = static_cast<int>(VideoMode::Ega640x350);
    // A mode switch reloads the adapter's default palette and blanks the screen.
    screen_.setPalette(EgaPalette);
    clearScreen(screen_, 0);
    mouseReset();
}

void Kit::setTextMode()
{
    host_.setVideoMode(VideoMode::Text80);
    videoMode_ = static_cast<int>(VideoMode::Text80);
}

int Kit::adapterTest()
{
    return host_.hasColourDisplay() ? 0 : -1;
}

int Kit::monochromeTest()
{
    return 0;
}

std::optional<int> Kit::playSound(const std::string& soundPath)
{
    presentIfChanged();
    return host_.playSound(soundPath, input_);
}

// --- system kit ------------------------------------------------------------------

std::string Kit::programPath()
{
    return host_.programPath();
}

std::string Kit::programDirectory()
{
    const std::string path = host_.programPath();
    const auto separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string Kit::weekdayName()
{
    const auto& names = host_.countryCode() == GermanyCountryCode ? GermanWeekdays : EnglishWeekdays;
    const int day = ((host_.localTime().weekday % 7) + 7) % 7;
    return std::string(names[static_cast<std::size_t>(day)]);
}

// --- keys ------------------------------------------------------------------------

std::optional<KeyWord> Kit::takeKey()
{
    const auto key = input_.keys.pop();
    if (!key) return std::nullopt;
    lastKey_ = asLastKey(*key);
    activeSinceLastPoll_ = true;
    return lastKey_;
}

bool Kit::isExitKey(KeyWord key) const
{
    const std::string text = keyText(asLastKey(key));
    for (std::size_t i = 0; i + 2 <= exitKeys_.size(); i += 2) {
        if (exitKeys_.compare(i, 2, text) == 0) return true;
    }
    return false;
}

std::string Kit::readKey()
{
    poll();
    const auto key = takeKey();
    return key ? keyText(*key) : std::string();
}

std::string Kit::readExitKey()
{
    if (!exitKeysOn_) return readKey();
    poll();
    while (const auto key = takeKey()) {
        if (isExitKey(*key)) return keyText(*key);
    }
    return {};
}

void Kit::flushKeys()
{
    // On DOS a typed key is in the BIOS buffer at once, so take the host's first.
    takeInput();
    while (takeKey()) {
    }
}

void Kit::setExitKeys(std::string_view keys)
{
    exitKeys_ = keys.substr(0, std::min(keys.size(), 2 * MaxExitKeys));
}

void Kit::exitKeysOn()
{
    exitKeysOn_ = true;
}

// --- mouse driver ------------------------------------------------------------------

void Kit::mouseReset()
{
    pointerVisible_ = false;
    input_.mouse.buttons = 0;
}

void Kit::pointerOn()
{
    pointerVisible_ = true;
}

void Kit::pointerOff()
{
    pointerVisible_ = false;
}

int Kit::mouse(int n)
{
    poll();
    switch (n) {
        case 1:
            return input_.mouse.buttons;
        case 2:
            return input_.mouse.x;
        case 3:
            return input_.mouse.y;
        default:
            return 0;
    }
}

// --- time ----------------------------------------------------------------------------

std::uint32_t Kit::ticks()
{
    return static_cast<std::uint32_t>(ticksAt(host_.monotonicMs()));
}

void Kit::pause(double seconds)
{
    presentIfChanged();
    const long long count = std::llround(seconds * 18.2);
    if (count <= 0) return;
    const std::uint64_t endTick = ticksAt(host_.monotonicMs()) + static_cast<std::uint64_t>(count);
    while (ticksAt(host_.monotonicMs()) < endTick) {
        takeInput();
        presentIfChanged();
        host_.waitForEvent(msOfTick(endTick));
    }
}

void Kit::setTimerHandler(std::function<void()> handler)
{
    timerHandler_ = std::move(handler);
}

void Kit::timerOn()
{
    if (timerOn_) return;
    timerOn_ = true;
    timerOnSinceMs_ = host_.monotonicMs();
}

void Kit::timerOff()
{
    if (!timerOn_) return;
    timerAccumulatedMs_ = timerElapsedMs(host_.monotonicMs());
    timerOn_ = false;
}

std::uint64_t Kit::timerElapsedMs(std::uint64_t nowMs) const
{
    return timerAccumulatedMs_ + (nowMs > timerOnSinceMs_ ? nowMs - timerOnSinceMs_ : 0);
}

std::uint64_t Kit::nextTimerDeadlineMs() const
{
    const std::uint64_t now = host_.monotonicMs();
    // Without a timer to serve, wake once a second anyway: a headless host's
    // clock then still moves on steadily.
    if (!timerOn_ || !timerHandler_ || inTimerHandler_) return now + TimerIntervalMs;
    const std::uint64_t elapsed = timerElapsedMs(now);
    return now + (elapsed < TimerIntervalMs ? TimerIntervalMs - elapsed : 0);
}

bool Kit::serveTimer()
{
    if (!timerOn_ || !timerHandler_ || inTimerHandler_) return false;
    const std::uint64_t now = host_.monotonicMs();
    const std::uint64_t elapsed = timerElapsedMs(now);
    if (elapsed < TimerIntervalMs) return false;
    // Seconds missed while the program did not poll are one event, as
    // BASIC's event trap keeps only one pending; the phase stays.
    timerAccumulatedMs_ = elapsed % TimerIntervalMs;
    timerOnSinceMs_ = now;
    struct InHandler {
        bool& flag;
        explicit InHandler(bool& f) : flag(f) { flag = true; }
        ~InHandler() { flag = false; }
    } inHandler(inTimerHandler_);
    timerHandler_();
    return true;
}

// --- the poll ---------------------------------------------------------------------------

void Kit::presentIfChanged()
{
    const Pointer pointer{pointerVisible_, input_.mouse.x, input_.mouse.y};
    const bool pointerChanged =
        pointer.visible != presentedPointer_.visible ||
        (pointer.visible && (pointer.x != presentedPointer_.x || pointer.y != presentedPointer_.y));
    if (screen_.generation() == presentedGeneration_ && !pointerChanged) return;
    host_.present(screen_, pointer);
    presentedGeneration_ = screen_.generation();
    presentedPointer_ = pointer;
}

int Kit::takeInput()
{
    const int events = host_.pollInput(input_);
    if (input_.closeRequested) {
        input_.closeRequested = false;
        throw CloseRequested{};
    }
    return events;
}

bool Kit::takeEvents()
{
    const int events = takeInput();
    const bool ticked = serveTimer();
    return events > 0 || ticked;
}

bool Kit::poll()
{
    presentIfChanged();
    // A program that has just taken a key or drawn is still at work: its
    // next polls must answer at once, as the BIOS did, or a second's timer
    // tick could slip in between reading a key and acting on it.
    const bool busy = activeSinceLastPoll_ || screen_.generation() != generationAtLastPoll_;
    bool happened = takeEvents();
    // A held button never sleeps either: the game repeats a held colour by polling.
    if (!happened && !busy && input_.keys.empty() && input_.mouse.buttons == 0) {
        host_.waitForEvent(nextTimerDeadlineMs());
        happened = takeEvents();
    }
    presentIfChanged();
    activeSinceLastPoll_ = happened;
    generationAtLastPoll_ = screen_.generation();
    return happened;
}

}  // namespace kit
