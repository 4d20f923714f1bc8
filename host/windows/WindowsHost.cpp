// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/WindowsHost.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <span>

#include <windowsx.h>

#include "host/common/Clock.h"
#include "host/common/FramePixels.h"
#include "host/common/FrameScaling.h"
#include "host/machine/RunningProgram.h"
#include "host/windows/Utf16.h"
#include "host/windows/WindowsChildProcess.h"
#include "host/windows/WindowsKeys.h"
#include "kit/Cp437.h"
#include "kit/SystemKit.h"

namespace host::win32 {
namespace {

// Runs the game's window on a thread of its own while the game runs on the caller's. Window
// messages become events that push queues under mutex_; the game takes them with pollInput, or
// sleeps in waitForEvent until eventArrived_ is set. The other way, present and setWindowTitle
// leave a copy of the frame or title under the same mutex and ask the window's thread, without
// waiting for it, to show it. Closing is only a request to the game: the window lives until the
// destructor posts EndWindow and joins the thread.
constexpr int FrameWidth = kit::Framebuffer::Width;
constexpr int FrameHeight = kit::Framebuffer::Height;
constexpr wchar_t WindowClass[] = L"Quintara";
// Asks the window's thread to close the window for good.
constexpr UINT EndWindow = WM_APP + 1;
// Asks the window's thread to take the title the game has set.
constexpr UINT TakeTitle = WM_APP + 2;
// The game's icon in the program's resources (Resources.rc.in).
constexpr int IconResource = 1;
// How long the end of the session waits for the exit sequence.
constexpr DWORD SessionEndWaitMs = 10000;

// Windows' own words for an error, in the user's language.
std::wstring systemMessage(DWORD error)
{
    std::array<wchar_t, 512> text{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text.data(), static_cast<DWORD>(text.size()), nullptr);
    return length ? std::wstring(text.data(), length) : L"#" + std::to_wstring(error);
}

// Maps both the press and the release message to the same button, so the two can be paired; other
// messages, such as a move, give 0.
int buttonBit(UINT message)
{
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return kit::LeftButton;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return kit::RightButton;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return kit::MiddleButton;
        default:
            return 0;
    }
}

// The window's first size: twice the frame at 4:3 at the screen's DPI
// (as large to the eye at 125 % or 150 % as at 100 %), made smaller to fit
// the desktop's free area.
SIZE firstWindowSize(DWORD style)
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : USER_DEFAULT_SCREEN_DPI;
    if (screen) ReleaseDC(nullptr, screen);
    RECT client{0, 0, MulDiv(2 * FrameWidth, dpi, USER_DEFAULT_SCREEN_DPI),
                MulDiv(2 * ShownHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
    RECT frame = client;
    AdjustWindowRect(&frame, style, FALSE);
    RECT workArea{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) {
        const int borderWidth = (frame.right - frame.left) - client.right;
        const int borderHeight = (frame.bottom - frame.top) - client.bottom;
        const int freeWidth = workArea.right - workArea.left - borderWidth;
        const int freeHeight = workArea.bottom - workArea.top - borderHeight;
        if (freeWidth < client.right || freeHeight < client.bottom) {
            const WindowRect fits = pictureRect(freeWidth, freeHeight);
            client = {0, 0, fits.width, fits.height};
            frame = client;
            AdjustWindowRect(&frame, style, FALSE);
        }
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

// Returns only after the window's thread has tried to create the window, so window_ is settled
// before the game's first call and needs no lock afterwards.
WindowsHost::WindowsHost(HINSTANCE instance, std::string commandTail)
    : commandTail_(std::move(commandTail)), programPath_(runningProgramPath())
{
    QueryPerformanceFrequency(&counterHz_);
    QueryPerformanceCounter(&counterStart_);
    // Auto-reset: a signal wakes one wait and is then used up. gameEnded_ below is manual-reset,
    // so once set it stays set for a wait that begins later.
    eventArrived_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    gameEnded_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    windowThread_ = std::thread([this, instance, created] { runWindow(instance, created); });
    WaitForSingleObject(created, INFINITE);
    CloseHandle(created);
}

// The order matters. gameEnded comes first, as the window's thread may be waiting for it at the
// end of a session and would not see EndWindow until then. The events are closed only after the
// join, because that thread uses both.
WindowsHost::~WindowsHost()
{
    gameEnded();
    if (window_) PostMessageW(window_, EndWindow, 0, 0);
    windowThread_.join();
    CloseHandle(eventArrived_);
    CloseHandle(gameEnded_);
}

// May be called more than once, as wWinMain and the destructor both do: setting an event already
// set changes nothing.
void WindowsHost::gameEnded()
{
    SetEvent(gameEnded_);
}

void WindowsHost::runWindow(HINSTANCE instance, HANDLE created)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconResource));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, over the frame
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    const SIZE size = firstWindowSize(style);
    // The game names the window (setWindowTitle) before it shows it.
    window_ = CreateWindowExW(0, WindowClass, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr,
                              nullptr, instance, this);
    if (!window_) windowError_ = GetLastError();
    SetEvent(created);
    if (!window_) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LRESULT CALLBACK WindowsHost::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the pointer given as CreateWindowExW's last argument. It is kept with
    // the window, so that later messages find their host.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* host = reinterpret_cast<WindowsHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE, when no host is stored yet; they get the default
    // handling.
    if (!host) return DefWindowProcW(window, message, wParam, lParam);
    return host->handleMessage(window, message, wParam, lParam);
}

// Each step takes the messages of one concern and gives its result, or
// nothing for a message that is none of its own.
LRESULT WindowsHost::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    using Step = std::optional<LRESULT> (WindowsHost::*)(HWND, UINT, WPARAM, LPARAM);
    static constexpr std::array<Step, 5> steps{&WindowsHost::onPicture, &WindowsHost::onKeyboard, &WindowsHost::onMouse,
                                               &WindowsHost::onLifetime, &WindowsHost::onGameRequest};
    for (const Step step : steps) {
        if (const std::optional<LRESULT> result = (this->*step)(window, message, wParam, lParam)) return *result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The frame in the window: painted whole by the window's own scaling at any
// size and DPI, over the system's cursor.
std::optional<LRESULT> WindowsHost::onPicture(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT:
            paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_DPICHANGED:
            takeNewDpi(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) != HTCLIENT) return std::nullopt;
            SetCursor(nullptr);
            return TRUE;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> WindowsHost::onKeyboard(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            handleKeyDown(wParam, lParam);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            // Alt alone or with a letter would open the system menu, and
            // beep; the game has its own menus.
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            return std::nullopt;
        case WM_CHAR:
            handleCharacter(static_cast<wchar_t>(wParam));
            return 0;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> WindowsHost::onMouse(HWND, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            handleMouse(message, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the mouse while a button was held here.
            if (reinterpret_cast<HWND>(lParam) != window_) releaseButtons();
            return 0;
        case WM_KILLFOCUS:
        case WM_CANCELMODE:
            // Alt+Tab, another window coming up, a dialog of the system's:
            // the releases of the buttons held now will never come here.
            releaseButtons();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Closing the window and the end of the Windows session; both let the game
// run its exit sequence, which writes the settings.
std::optional<LRESULT> WindowsHost::onLifetime(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_CLOSE:
            push({Event::Kind::Close});
            return 0;
        case WM_QUERYENDSESSION:
            // Only a question: another program may still refuse the end,
            // and then the game plays on.
            return TRUE;
        case WM_ENDSESSION:
            // Windows ends the program once this returns: the exit sequence
            // has to be done by then.
            if (wParam) {
                push({Event::Kind::Close});
                WaitForSingleObject(gameEnded_, SessionEndWaitMs);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return std::nullopt;
    }
}

// What the game's thread asks of the window's.
std::optional<LRESULT> WindowsHost::onGameRequest(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
        case EndWindow:
            DestroyWindow(window);
            return 0;
        case TakeTitle: {
            std::wstring title;
            {
                const std::lock_guard lock(mutex_);
                title = title_;
            }
            SetWindowTextW(window, title.c_str());
            return 0;
        }
        default:
            return std::nullopt;
    }
}

// Queues first and signals second, so a woken game finds the event in the queue. The signal comes
// after the lock is let go, or the game could wake only to wait for the mutex.
void WindowsHost::push(Event event)
{
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    SetEvent(eventArrived_);
}

void WindowsHost::handleKeyDown(WPARAM wParam, LPARAM lParam)
{
    // Bit 29 of lParam tells that Alt is held, bit 30 that the key was already down, as in
    // auto-repeat.
    const bool alt = (lParam >> 29) & 1;
    const bool repeated = (lParam >> 30) & 1;
    if (wParam == VK_RETURN && alt) {
        // Without the check, holding Alt+Enter would flip the window back and forth; repeats are
        // still swallowed.
        if (!repeated) toggleFullScreen();
        return;
    }
    // WM_SYSKEYDOWN does not reach DefWindowProcW here, so Alt+F4 has to be turned into a close by
    // hand.
    if (wParam == VK_F4 && alt) {
        push({Event::Kind::Close});
        return;
    }
    // A key may give no word at this point; characters come through handleCharacter instead.
    if (const auto word = keys_.keyDown(pcKeyFromMessage(lParam), keyModifiersNow())) push({Event::Kind::Key, *word});
}

void WindowsHost::handleCharacter(wchar_t unit)
{
    // Enter, Esc, Backspace, Tab and Ctrl+letter gave their key words when
    // their keys went down.
    if (unit < 0x20 || unit == 0x7F) return;
    // A character beyond U+FFFF comes as two messages, the high half first: U+1F600 is 0xD83D,
    // then 0xDE00. The first half is kept until the second arrives.
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate_ = unit;
        return;
    }
    std::wstring character;
    if (unit >= 0xDC00 && unit < 0xE000) {
        // A low half with no high half before it spells no character and is dropped.
        if (highSurrogate_ == 0) return;
        character = {highSurrogate_, unit};
    } else {
        character = {unit};
    }
    // Cleared after an ordinary character too, so a high half left alone cannot join a later low
    // half.
    highSurrogate_ = 0;
    for (const kit::KeyWord word : keys_.text(utf8FromWide(character))) push({Event::Kind::Key, word});
}

void WindowsHost::handleMouse(UINT message, LPARAM lParam)
{
    RECT client{};
    GetClientRect(window_, &client);
    lastPoint_ =
        framePointFromWindow(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), pictureRect(client.right, client.bottom));
    const int button = buttonBit(message);
    if (message == WM_MOUSEMOVE) {
        push({Event::Kind::Move, 0, lastPoint_.x, lastPoint_.y});
    } else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        // Held outside the window, the button still belongs to the game.
        heldButtons_ |= button;
        SetCapture(window_);
        push({Event::Kind::Press, 0, lastPoint_.x, lastPoint_.y, button});
    } else if (heldButtons_ & button) {
        heldButtons_ &= ~button;
        push({Event::Kind::Release, 0, lastPoint_.x, lastPoint_.y, button});
        if (heldButtons_ == 0) ReleaseCapture();
    }
}

void WindowsHost::releaseButtons()
{
    for (const int button : {kit::LeftButton, kit::RightButton, kit::MiddleButton}) {
        if (heldButtons_ & button) push({Event::Kind::Release, 0, lastPoint_.x, lastPoint_.y, button});
    }
    heldButtons_ = 0;
}

void WindowsHost::takeNewDpi(const RECT& suggested)
{
    // Full screen stays over the whole monitor; a window takes the size
    // Windows suggests for the new DPI, and paint scales the frame to it.
    if (!(GetWindowLongW(window_, GWL_STYLE) & WS_OVERLAPPEDWINDOW)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(window_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the client area in pixels_ and copies it to the window in one go. BeginPaint and EndPaint
// run even when the area is empty, because without them Windows would keep sending WM_PAINT.
void WindowsHost::paint(HWND window)
{
    PAINTSTRUCT painting;
    const HDC dc = BeginPaint(window, &painting);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    bool shown = false;
    if (width > 0 && height > 0) {
        // Zero is black: this gives the bars around the picture, and the whole area while the game
        // has presented nothing.
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        const WindowRect picture = pictureRect(width, height);
        {
            const std::lock_guard lock(mutex_);
            shown = presented_;
            // A 32-bit DIB holds each pixel as 00RRGGBBh.
            const kit::Palette& palette = frame_.palette();
            std::array<std::uint32_t, 16> colours{};
            // Red goes in the high byte of the three: r 0xAA, g 0x55, b 0x00 give 0x00AA5500.
            for (std::size_t i = 0; i < colours.size(); ++i)
                colours[i] = static_cast<std::uint32_t>(palette[i].r) << 16 |
                             static_cast<std::uint32_t>(palette[i].g) << 8 | palette[i].b;
            const std::array<std::uint32_t, 2> arrowColours{0x000000u, 0xFFFFFFu};
            if (shown) {
                // Starts at the picture's top left pixel. In a client area 800 wide, a picture at
                // x 80, y 10 begins at 10 * 800 + 80 = 8080.
                const std::span<std::uint32_t> out =
                    std::span(pixels_).subspan(static_cast<std::size_t>(picture.y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(picture.x));
                // Runs under the lock, since the row callback reads frame_ and pointer_, which
                // present may replace. The last argument is the full client width, the step from
                // one output row to the next.
                scaler_.draw(
                    FrameWidth, FrameHeight,
                    [&](int y, std::span<std::uint32_t> row) {
                        framePixelsRow(frame_, pointer_, y, colours, arrowColours, row);
                    },
                    picture.width, picture.height, out, width);
            }
        }
        BITMAPINFO bitmap{};
        bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
        bitmap.bmiHeader.biWidth = width;
        bitmap.bmiHeader.biHeight = -height;  // top row first
        bitmap.bmiHeader.biPlanes = 1;
        bitmap.bmiHeader.biBitCount = 32;
        bitmap.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), pixels_.data(), &bitmap, DIB_RGB_COLORS);
    }
    EndPaint(window, &painting);
    // Called after the lock is released, as it may write a file, and present would have to wait
    // for that.
    if (shown) noteFirstFrame();
}

void WindowsHost::toggleFullScreen()
{
    // Borderless over the whole monitor, and back to the window as it was.
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    // The style itself tells the mode: full screen is the state without the overlapped-window
    // bits, so no separate flag has to be kept in step.
    if (style & WS_OVERLAPPEDWINDOW) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        placement_.length = sizeof placement_;
        // The placement is saved before anything changes, for the way back. If either call fails,
        // the window stays as it was.
        if (!GetWindowPlacement(window_, &placement_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
            return;
        }
        SetWindowLongW(window_, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongW(window_, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
        SetWindowPlacement(window_, &placement_);
        // Moves and resizes nothing; SWP_FRAMECHANGED makes Windows work out the borders anew
        // after the change of style.
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
}

// For the start-up benchmark: when the first frame reached the screen, in
// nanoseconds of the system clock, on a line "frame NS" as the Linux
// window writes it.
void WindowsHost::noteFirstFrame()
{
    // Read and set only on the window's thread, through paint, so it needs no lock. It is set
    // before the file is looked for, so the variable is asked for once.
    if (firstFrameNoted_) return;
    firstFrameNoted_ = true;
    const std::string file = environmentVariable("QUINTARA_FIRST_FRAME_FILE");
    if (file.empty()) return;
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string line = "frame " + std::to_string(now.count()) + "\n";
    replaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

void WindowsHost::setVideoMode(kit::VideoMode mode)
{
    if (!window_) return;
    // Never a call that waits for the window's thread (as SetWindowTextW or
    // ShowWindow would): that thread may be waiting for the game at the end
    // of the session.
    ShowWindowAsync(window_, mode == kit::VideoMode::Ega640x350 ? SW_SHOW : SW_HIDE);
}

// Keeps only the newest frame: if the game presents twice before a paint, the first is not shown.
// InvalidateRect only marks the window, and the drawing happens later on its own thread.
void WindowsHost::present(const kit::Framebuffer& frame, kit::Pointer pointer)
{
    if (!window_) return;
    {
        const std::lock_guard lock(mutex_);
        frame_ = frame;
        pointer_ = pointer;
        presented_ = true;
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void WindowsHost::setWindowTitle(std::string_view cp437Title)
{
    if (!window_) return;
    {
        const std::lock_guard lock(mutex_);
        title_ = wideFromUtf8(kit::utf8FromCp437(cp437Title));
    }
    // Posted, not sent, so the game goes on at once. The text stays in title_, and if two titles
    // are set quickly, both messages take the later one.
    PostMessageW(window_, TakeTitle, 0, 0);
}

void WindowsHost::writeTextLine(std::string_view cp437Line)
{
    // A program without a console writes where its starter gave it an
    // output; with none, what it says when its window could not open (the
    // game's message on a machine without a colour display) comes in a
    // message box with the reason Windows gave.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        if (!window_) {
            const std::wstring text =
                wideFromUtf8(kit::utf8FromCp437(cp437Line)) + L"\r\n\r\n" + systemMessage(windowError_);
            MessageBoxW(nullptr, text.c_str(), WindowClass, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        }
        return;
    }
    const std::string line = kit::utf8FromCp437(cp437Line) + "\r\n";
    DWORD written = 0;
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Takes the whole queue by a swap, so the lock is held only briefly, then applies the events in
// the order they came. Returns how many there were, 0 when nothing waited.
int WindowsHost::pollInput(kit::InputState& input)
{
    std::vector<Event> events;
    {
        const std::lock_guard lock(mutex_);
        events.swap(events_);
    }
    for (const Event& event : events) {
        switch (event.kind) {
            case Event::Kind::Key:
                input.keys.push(event.word);
                break;
            case Event::Kind::Close:
                input.closeRequested = true;
                break;
            case Event::Kind::Move:
            case Event::Kind::Press:
            case Event::Kind::Release:
                // Presses and releases bring the position along too, so a click counts where it
                // happened even without a move before it.
                input.mouse.x = event.x;
                input.mouse.y = event.y;
                if (event.kind == Event::Kind::Press) input.mouse.buttons.press(event.button, monotonicMs());
                if (event.kind == Event::Kind::Release) input.mouse.buttons.release(event.button);
                break;
        }
    }
    return static_cast<int>(events.size());
}

void WindowsHost::waitForEvent(std::uint64_t deadlineMs)
{
    const std::uint64_t now = monotonicMs();
    // Also keeps deadlineMs - now below from wrapping round to a huge wait.
    if (deadlineMs <= now) return;
    {
        const std::lock_guard lock(mutex_);
        // Events already queued end the wait. One pushed between this look and the wait leaves
        // eventArrived_ set, so it is not slept through.
        if (!events_.empty()) return;
    }
    // May return before the deadline with nothing queued, when a signal is left from events
    // already polled; callers must check again. The cap keeps the cast from cutting the value or
    // giving INFINITE.
    WaitForSingleObject(eventArrived_, static_cast<DWORD>(std::min<std::uint64_t>(deadlineMs - now, INT_MAX)));
}

std::uint64_t WindowsHost::monotonicMs()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const auto ticks = static_cast<std::uint64_t>(now.QuadPart - counterStart_.QuadPart);
    const auto hz = static_cast<std::uint64_t>(counterHz_.QuadPart);
    // Whole seconds and the rest are converted apart, so that ticks * 1000 cannot overflow on a
    // long run. At 10000000 Hz, 25000000 ticks give 2 * 1000 + 500 = 2500.
    return ticks / hz * 1000 + ticks % hz * 1000 / hz;
}

kit::DateTime WindowsHost::localTime()
{
    // A clock set through the environment takes the place of the system's; it is looked up anew on
    // each call.
    if (const auto clock = frozenClock(environmentVariable("QUINTARA_CLOCK"))) return *clock;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return kit::DateTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wDayOfWeek};
}

int WindowsHost::countryCode()
{
    // The user's locale names its country after the language: "de-DE".
    std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> name{};
    if (GetUserDefaultLocaleName(name.data(), static_cast<int>(name.size())) == 0) return 1;
    const std::wstring_view locale = name.data();
    const std::size_t dash = locale.find(L'-');
    // For "de-DE" the dash is at 2 and the size is 5 = 2 + 3, so the result is 49. "de-AT" gives
    // 1, as does a name without a dash. The last test makes sure the country part is just two
    // letters long.
    return dash != std::wstring_view::npos && locale.substr(dash + 1, 2) == L"DE" &&
                   (locale.size() == dash + 3 || locale[dash + 3] == L'-')
               ? 49
               : 1;
}

std::optional<int> WindowsHost::playSound(const std::string& soundPath, kit::InputState& input)
{
    // The speaker player lies beside the program and is started directly
    // with the path as its one argument.
    const std::string player = std::string(kit::directoryOf(programPath_)) + "QUINTAR!.EXE";
    // The window stays alive on its own thread; keys and clicks land in the
    // keyboard buffer and mouse meanwhile.
    return runChildProcess(player, soundPath, eventArrived_, [&] {
        pollInput(input);
        return !input.closeRequested && !input.keys.contains(kit::AltX);
    });
}

}  // namespace host::win32
