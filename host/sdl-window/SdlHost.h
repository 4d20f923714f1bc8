// SPDX-License-Identifier: GPL-2.0-or-later
// The host of the real game: one SDL2 window showing the 640 x 350 frame at
// the 4:3 shape of a monitor of its time, sharply scaled (host/common/SharpScaling.h),
// the keyboard as BIOS key words,
// the mouse as the mouse driver reports it, and sounds played by the speaker
// player QUINTAR! beside the program.
//
// The mouse pointer is drawn here, over the frame, as the mouse driver drew
// it; the system's cursor is hidden over the window.
//
// Three environment variables serve tests and benchmarks only:
// QUINTARA_VIDEO_DRIVER=dummy (or offscreen) makes that driver count as a
// colour display, for runs without X; QUINTARA_FIRST_FRAME_FILE=FILE writes
// when the start's steps were done, the first frame shown last
// (bench/window_bench.sh);
// QUINTARA_CLOCK="YYYY-MM-DD HH:MM:SS" stops the date and time of day there,
// so a test in a real window knows the hidden combination.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <SDL.h>

#include "host/common/KeyWords.h"
#include "host/common/SharpScaling.h"
#include "host/machine/MachineFilesHost.h"
#include "host/sdl-window/SuddenExit.h"
#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/Input.h"

// Xlib's connection to the X server (Display).
struct _XDisplay;

namespace host {

class SdlHost : public MachineFilesHost,
                public kit::Display,
                public kit::InputClock,
                public kit::ProgramStart,
                public kit::Sound {
public:
    explicit SdlHost(std::string commandTail);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost() override;

    bool hasColourDisplay() override;
    void setVideoMode(kit::VideoMode mode) override;
    void present(const kit::Framebuffer& frame, kit::Pointer pointer) override;
    void writeTextLine(std::string_view cp437Line) override;
    void setWindowTitle(std::string_view cp437Title) override;

    int pollInput(kit::InputState& input) override;
    void waitForEvent(std::uint64_t deadlineMs) override;
    std::uint64_t monotonicMs() override;
    kit::DateTime localTime() override;

    std::string programPath() override;
    std::string commandTail() override { return commandTail_; }
    int countryCode() override;

    void settingsChanged(const std::string& path, std::span<const std::uint8_t> bytes) override;
    // As the machine has it, the folder noted for the exit hook.
    kit::SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) override;
    // Plays until the player ends, or stops it at once on a close request,
    // a stop signal or Alt+X, which the program then acts on as after the sound.
    std::optional<int> playSound(const std::string& soundPath, kit::InputState& input) override;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };

    bool startVideo();
    bool openWindow();
    void showFrame();
    void moveMouse(kit::InputState& input, int x, int y);
    void handleEvent(const SDL_Event& event, kit::InputState& input);
    void handleKeyDown(const SDL_KeyboardEvent& key, kit::InputState& input);
    void toggleFullscreen();
    // Sleeps until the display has an event, a stop signal is pending or
    // timeoutMs have passed. SDL and Xlib are called from this thread alone.
    void sleepAtMost(int timeoutMs);
    void noteFirstFrame();

    std::string commandTail_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // The X connection of the window, watched while the game waits; a
    // display of another kind, whose connection SDL keeps to itself, is
    // looked at in steps of 10 ms.
    _XDisplay* x11Display_ = nullptr;
    bool waitInSteps_ = false;
    std::string windowTitle_;  // UTF-8
    // What was presented last, shown again when the window is uncovered or resized.
    kit::Framebuffer frame_;
    kit::Pointer pointer_;
    SharpScaler scaler_;
    KeyEventJoiner keys_;
    bool firstFrameNoted_ = false;
    // When each step of the start was done, for the start-up benchmark.
    struct StartStages {
        std::chrono::system_clock::time_point main = std::chrono::system_clock::now();
        std::chrono::system_clock::time_point display;
        std::chrono::system_clock::time_point video;
        std::chrono::system_clock::time_point window;
    } startStages_;
    SuddenExitGuard suddenExit_;
    // The folder the exit sequence makes for the settings; "" for none.
    std::string settingsFolder_;
};

}  // namespace host
