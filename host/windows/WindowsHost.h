// SPDX-License-Identifier: GPL-2.0-or-later
// The host of QUINTAR.EXE on Windows, on the Win32 API alone: one window
// showing the 640 x 350 frame at the 4:3 shape of a monitor of its time,
// sharply scaled (host/common/SharpScaling.h), the keyboard as BIOS key words, the mouse as the mouse driver reports
// it, and sounds played by the speaker player QUINTAR!.EXE beside the program.
//
// The window lives on a thread of its own, so that it is moved, resized,
// redrawn and closed at once whatever the game is doing; the game's thread
// takes its input from a queue and hands it frames. The program is aware
// of each monitor's DPI (its manifest): the window takes the size Windows
// suggests when it moves to another DPI and scales the frame itself. The
// end of the Windows session (WM_ENDSESSION, not the query that another
// program may still refuse) waits on the window's thread until the game has
// run its exit sequence and written the settings. A button whose release
// the window will never see (another window took the mouse or the focus)
// is released at once, as the browser edition does.
//
// The mouse pointer is drawn here, over the frame, as the mouse driver drew
// it; the system's cursor is hidden over the picture.
//
// Two environment variables serve tests and benchmarks only, as on Linux:
// QUINTARA_FIRST_FRAME_FILE=FILE writes when the first frame was shown;
// QUINTARA_CLOCK="YYYY-MM-DD HH:MM:SS" stops the date and time of day there.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "host/common/FrameScaling.h"
#include "host/common/KeyWords.h"
#include "host/common/SharpScaling.h"
#include "host/machine/MachineFilesHost.h"
#include "host/windows/TimerResolution.h"
#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/Input.h"

namespace host::win32 {

class WindowsHost : public MachineFilesHost,
                    public kit::Display,
                    public kit::InputClock,
                    public kit::ProgramStart,
                    public kit::Sound {
public:
    WindowsHost(HINSTANCE instance, std::string commandTail);
    WindowsHost(const WindowsHost&) = delete;
    WindowsHost& operator=(const WindowsHost&) = delete;
    ~WindowsHost() override;

    // Called once the game has ended: an end of the session waiting for the
    // exit sequence goes on.
    void gameEnded();

    bool hasColourDisplay() override { return window_ != nullptr; }
    void setVideoMode(kit::VideoMode mode) override;
    void present(const kit::Framebuffer& frame, kit::Pointer pointer) override;
    void writeTextLine(std::string_view cp437Line) override;
    void setWindowTitle(std::string_view cp437Title) override;

    int pollInput(kit::InputState& input) override;
    void waitForEvent(std::uint64_t deadlineMs) override;
    std::uint64_t monotonicMs() override;
    kit::DateTime localTime() override;

    std::string programPath() override { return programPath_; }
    std::string commandTail() override { return commandTail_; }
    int countryCode() override;

    // Plays until the player ends, or stops it at once on a close request
    // or Alt+X, which the program then acts on as after the sound.
    std::optional<int> playSound(const std::string& soundPath, kit::InputState& input) override;

private:
    // What the window's thread has seen, in order, for the next poll.
    struct Event {
        enum class Kind { Key, Move, Press, Release, Close } kind;
        kit::KeyWord word = 0;
        int x = 0;
        int y = 0;
        int button = 0;
    };

    void runWindow(HINSTANCE instance, HANDLE created);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The steps of handleMessage, one per concern: each gives the message's
    // result, or nothing when the message is none of its own.
    std::optional<LRESULT> onPicture(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onKeyboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onLifetime(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onGameRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void push(Event event);
    void handleKeyDown(WPARAM wParam, LPARAM lParam);
    void handleCharacter(wchar_t unit);
    void handleMouse(UINT message, LPARAM lParam);
    // Releases every button held now, as if each had come up.
    void releaseButtons();
    void takeNewDpi(const RECT& suggested);
    void paint(HWND window);
    void toggleFullScreen();
    void noteFirstFrame();

    // Waits and timers to the millisecond while the game runs.
    TimerResolution timerResolution_;
    std::string commandTail_;
    std::string programPath_;
    LARGE_INTEGER counterStart_{};
    LARGE_INTEGER counterHz_{};
    HANDLE eventArrived_ = nullptr;
    HANDLE gameEnded_ = nullptr;
    std::thread windowThread_;
    HWND window_ = nullptr;
    // Why the window could not be made, when it could not.
    DWORD windowError_ = ERROR_SUCCESS;

    // Shared by both threads, under mutex_.
    std::mutex mutex_;
    std::vector<Event> events_;
    kit::Framebuffer frame_;
    kit::Pointer pointer_;
    bool presented_ = false;
    std::wstring title_;

    // The window thread's own.
    KeyEventJoiner keys_;
    wchar_t highSurrogate_ = 0;
    int heldButtons_ = 0;
    FramePoint lastPoint_{};
    WINDOWPLACEMENT placement_{};
    std::vector<std::uint32_t> pixels_;
    SharpScaler scaler_;
    bool firstFrameNoted_ = false;
};

}  // namespace host::win32
