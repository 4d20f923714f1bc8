// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/SdlHost.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>

#include <SDL_syswm.h>
#include <poll.h>

#include "host/common/Clock.h"
#include "host/common/FramePixels.h"
#include "host/common/FrameScaling.h"
#include "host/common/KeyWords.h"
#include "host/common/SharpScaling.h"
#include "host/machine/RunningProgram.h"
#include "host/posix/ChildProcess.h"
#include "host/posix/Environment.h"
#include "host/posix/Locale.h"
#include "host/sdl-window/SdlKeys.h"
#include "host/sdl-window/StopSignals.h"
#include "kit/Cp437.h"
#include "kit/Framebuffer.h"
#include "kit/SystemKit.h"

namespace host {
namespace {

constexpr int FrameWidth = kit::Framebuffer::Width;
constexpr int FrameHeight = kit::Framebuffer::Height;

SDL_Rect sdlRect(WindowRect rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// SDL's video drivers in its order of trying, one left out, joined by commas.
std::string videoDriversBesides(std::string_view leftOut)
{
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (driver == leftOut) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    return drivers;
}

int buttonBit(Uint8 button)
{
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kit::LeftButton;
        case SDL_BUTTON_RIGHT:
            return kit::RightButton;
        case SDL_BUTTON_MIDDLE:
            return kit::MiddleButton;
        default:
            return 0;
    }
}

}  // namespace

SdlHost::SdlHost(std::string commandTail) : commandTail_(std::move(commandTail))
{
    catchStopSignals();
}

SdlHost::~SdlHost()
{
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::startVideo()
{
    if (videoStarted_) return true;
    startStages_.display = std::chrono::system_clock::now();
    // The frame is scaled straight into the window's own pixels: without a
    // GPU that starts in a fraction of the time and memory of a renderer. A
    // player's own choice still wins, since hints give way to the environment.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The host answers the stop signals itself (StopSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game reads keys as the BIOS gave them and has no use for compose
    // sequences; Xlib's input method would read the locale's whole table of
    // them (thousands of lines) at SDL's start, a third of the time to the
    // title screen. A table the player names still counts.
    if (host::environmentVariable("XCOMPOSEFILE").empty()) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const std::string_view headless = host::environmentVariable("QUINTARA_VIDEO_DRIVER");
    if (!headless.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::string(headless).c_str());
    } else if (host::environmentVariable("XDG_RUNTIME_DIR").empty() &&
               !host::environmentVariable("WAYLAND_DISPLAY").starts_with('/')) {
        // Without a session folder there is no Wayland display to find, and
        // libwayland's probe would say so on stderr: the adapter message is
        // to be the only text the game prints.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriversBesides("wayland").c_str());
    }
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    startStages_.video = std::chrono::system_clock::now();
    return videoStarted_;
}

bool SdlHost::hasColourDisplay()
{
    if (!startVideo()) return false;
    // With no display SDL quietly falls back to a driver that shows nothing;
    // that counts as no colour display unless a headless run asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return driver == host::environmentVariable("QUINTARA_VIDEO_DRIVER");
    return true;
}

bool SdlHost::openWindow()
{
    if (window_) return true;
    if (!startVideo()) return false;
    SDL_Rect size = {0, 0, 2 * FrameWidth, 2 * ShownHeight};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < size.w || usable.h < size.h)) {
        size = sdlRect(pictureRect(usable.w, usable.h));
    }
    window_.reset(SDL_CreateWindow(windowTitle_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) return false;
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_.get(), &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        x11Display_ = system.info.x11.display;
    } else {
        // The headless drivers have no events to wait for.
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        waitInSteps_ = driver != "offscreen" && driver != "dummy";
    }
    SDL_ShowCursor(SDL_DISABLE);
    startStages_.window = std::chrono::system_clock::now();
    return true;
}

void SdlHost::setVideoMode(kit::VideoMode mode)
{
    if (mode == kit::VideoMode::Ega640x350) {
        if (openWindow()) SDL_ShowWindow(window_.get());
    } else if (window_) {
        SDL_HideWindow(window_.get());
    }
}

void SdlHost::present(const kit::Framebuffer& frame, kit::Pointer pointer)
{
    if (!window_) return;
    frame_ = frame;
    pointer_ = pointer;
    showFrame();
    noteFirstFrame();
}

void SdlHost::showFrame()
{
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    if (!window) return;
    const SDL_Rect picture = sdlRect(pictureRect(window->w, window->h));
    const std::array<SDL_Rect, 4> bars{{
        {0, 0, window->w, picture.y},
        {0, picture.y + picture.h, window->w, window->h - picture.y - picture.h},
        {0, picture.y, picture.x, picture.h},
        {picture.x + picture.w, picture.y, window->w - picture.x - picture.w, picture.h},
    }};
    SDL_FillRects(window, bars.data(), static_cast<int>(bars.size()), SDL_MapRGB(window->format, 0, 0, 0));
    // The window's own pixels are written directly when they are 32 bits
    // wide, as they are on any true-colour desktop; others get the picture
    // through a 32-bit surface of its size and SDL's conversion.
    const bool direct = window->format->BytesPerPixel == 4;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> staging(
        direct ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!direct && !staging) return;
    SDL_Surface* target = direct ? window : staging.get();
    const SDL_PixelFormat* format = target->format;
    const kit::Palette& palette = frame_.palette();
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = SDL_MapRGB(format, palette[i].r, palette[i].g, palette[i].b);
    const std::array<std::uint32_t, 2> arrowColours{SDL_MapRGB(format, 0, 0, 0), SDL_MapRGB(format, 255, 255, 255)};

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const int pitch = target->pitch / 4;
    const int originX = direct ? picture.x : 0;
    const int originY = direct ? picture.y : 0;
    auto* pixels = static_cast<std::uint32_t*>(target->pixels);
    const std::span<std::uint32_t> out(pixels + originY * pitch + originX,
                                       static_cast<std::size_t>((picture.h - 1) * pitch + picture.w));
    scaler_.draw(
        FrameWidth, FrameHeight,
        [&](int y, std::span<std::uint32_t> row) { framePixelsRow(frame_, pointer_, y, colours, arrowColours, row); },
        picture.w, picture.h, out, pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!direct) {
        SDL_Rect place = picture;
        SDL_BlitSurface(staging.get(), nullptr, window, &place);
    }
    SDL_UpdateWindowSurface(window_.get());
}

void SdlHost::moveMouse(kit::InputState& input, int x, int y)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const FramePoint point = framePointFromWindow(x, y, pictureRect(width, height));
    input.mouse.x = point.x;
    input.mouse.y = point.y;
}

// For the start-up benchmark: when the program's main began, it turned to
// the display, SDL had connected to it, the window was made and the first frame reached
// the screen, in nanoseconds of the system clock.
void SdlHost::noteFirstFrame()
{
    if (firstFrameNoted_) return;
    firstFrameNoted_ = true;
    const std::string_view file = host::environmentVariable("QUINTARA_FIRST_FRAME_FILE");
    if (file.empty()) return;
    const auto ns = [](std::chrono::system_clock::time_point at) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    };
    std::ofstream(std::string(file)) << "main " << ns(startStages_.main) << "\ndisplay " << ns(startStages_.display)
                                     << "\nvideo " << ns(startStages_.video) << "\nwindow " << ns(startStages_.window)
                                     << "\nframe " << ns(std::chrono::system_clock::now()) << '\n';
}

void SdlHost::writeTextLine(std::string_view cp437Line)
{
    const std::string line = kit::utf8FromCp437(cp437Line) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::setWindowTitle(std::string_view cp437Title)
{
    windowTitle_ = kit::utf8FromCp437(cp437Title);
    if (window_) SDL_SetWindowTitle(window_.get(), windowTitle_.c_str());
}

int SdlHost::pollInput(kit::InputState& input)
{
    int taken = 0;
    if (takeStopSignal()) {
        input.closeRequested = true;
        ++taken;
    }
    if (!videoStarted_) return taken;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, input);
        ++taken;
    }
    return taken;
}

void SdlHost::handleEvent(const SDL_Event& event, kit::InputState& input)
{
    switch (event.type) {
        case SDL_QUIT:
            input.closeRequested = true;
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key, input);
            break;
        case SDL_TEXTINPUT:
            for (kit::KeyWord word : keys_.text(event.text.text)) input.keys.push(word);
            break;
        case SDL_MOUSEMOTION:
            moveMouse(input, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            moveMouse(input, event.button.x, event.button.y);
            input.mouse.buttons.press(buttonBit(event.button.button), monotonicMs());
            break;
        case SDL_MOUSEBUTTONUP:
            moveMouse(input, event.button.x, event.button.y);
            input.mouse.buttons.release(buttonBit(event.button.button));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (window_) showFrame();
            }
            break;
        default:
            break;
    }
}

void SdlHost::handleKeyDown(const SDL_KeyboardEvent& key, kit::InputState& input)
{
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggleFullscreen();
        return;
    }
    if (const auto word = keys_.keyDown(pcKeyFromSdl(scancode), keyModifiersFromSdl(key.keysym.mod)))
        input.keys.push(*word);
}

void SdlHost::toggleFullscreen()
{
    if (!window_) return;
    const bool fullscreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::waitForEvent(std::uint64_t deadlineMs)
{
    const std::uint64_t now = monotonicMs();
    if (deadlineMs <= now) return;
    sleepAtMost(static_cast<int>(std::min<std::uint64_t>(deadlineMs - now, INT_MAX)));
}

void SdlHost::sleepAtMost(int timeoutMs)
{
    std::array<pollfd, 2> watched{{{stopSignalDescriptor(), POLLIN, 0}, {-1, POLLIN, 0}}};
    if (videoStarted_) {
        // What has already come is taken at once.
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        if (x11Display_) {
            if (XEventsQueued(x11Display_, QueuedAfterFlush) > 0) return;
            watched[1].fd = ConnectionNumber(x11Display_);
        } else if (waitInSteps_) {
            timeoutMs = std::min(timeoutMs, 10);
        }
    }
    poll(watched.data(), watched.size(), timeoutMs);
}

std::uint64_t SdlHost::monotonicMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

kit::DateTime SdlHost::localTime()
{
    if (const auto clock = frozenClock(host::environmentVariable("QUINTARA_CLOCK"))) return *clock;
    return localTimeNow();
}

std::string SdlHost::programPath()
{
    return runningProgramPath();
}

int SdlHost::countryCode()
{
    return countryCodeFromLocale(host::environmentVariable("LC_ALL"), host::environmentVariable("LC_TIME"),
                                 host::environmentVariable("LANG"));
}

std::optional<int> SdlHost::playSound(const std::string& soundPath, kit::InputState& input)
{
    // The speaker player lies beside the program and is started directly
    // with the path as its one argument, so no command interpreter stands in
    // between and no path is cut short.
    const std::string player = std::string(kit::directoryOf(programPath())) + "QUINTAR!";
    const std::array<std::string, 1> args{soundPath};
    // The window stays alive while the sound plays: it is redrawn when
    // uncovered, and keys and clicks land in the keyboard buffer and mouse.
    return runChildProcess(player, args, [&] {
        pollInput(input);
        if (input.closeRequested || input.keys.contains(kit::AltX)) return false;
        sleepAtMost(10);
        return true;
    });
}

void SdlHost::settingsChanged(const std::string& path, std::span<const std::uint8_t> bytes)
{
    suddenExit_.keepSettings(path, settingsFolder_, bytes);
}

kit::SettingsLocation SdlHost::settingsLocation(const std::string& programDir, const std::string& fileName)
{
    kit::SettingsLocation where = MachineFilesHost::settingsLocation(programDir, fileName);
    settingsFolder_ = where.folder;
    return where;
}

}  // namespace host
