/*
 * Connects the game to the desktop through SDL. Video starts on first need, from hasColourDisplay
 * or setVideoMode; until then pollInput takes nothing and waits are plain sleeps. A frame goes
 * from palette indices to colours in argb_, gets the mouse arrow drawn over it, is uploaded to
 * texture_ and shown stretched to 4:3. Input travels the other way, from SDL's queue through
 * handleEvent into the caller's InputState. The texture keeps the last frame, so that an uncovered
 * window can be redrawn without a new one.
 */
#include "host/SdlHost.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "host/ChildProcess.h"
#include "host/Files.h"
#include "host/KeyTranslation.h"
#include "host/Locale.h"
#include "kit/Cp437.h"
#include "kit/Framebuffer.h"

namespace host {
namespace {

// argb_ and the texture have this size; the stretch to ShownHeight happens when the texture is
// drawn.
constexpr int FrameWidth = kit::Framebuffer::Width;
constexpr int FrameHeight = kit::Framebuffer::Height;
// The 350 lines fill the height of a 4:3 monitor, as on an EGA screen.
constexpr int ShownHeight = 480;

// The mouse driver's arrow: '#' edge, '.' inside, hot spot at the tip.
constexpr std::array<std::string_view, 16> Arrow{{
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "      ##",
}};

// Opaque ARGB, the same layout as the texture's pixels.
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;

// An unset variable and an empty one look the same to the callers. The view points into the
// process environment, so it holds only while that is not changed.
std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Draws into the converted copy, not into the game's frame, so the arrow leaves no trace when it
// moves. Rows may differ in length; blanks and cells beyond the frame's edge are skipped, which
// clips the arrow at the right and bottom.
void drawArrow(std::vector<std::uint32_t>& argb, kit::Pointer pointer)
{
    for (int row = 0; row < static_cast<int>(Arrow.size()); ++row) {
        for (int column = 0; column < static_cast<int>(Arrow[row].size()); ++column) {
            const char cell = Arrow[row][column];
            const int x = pointer.x + column, y = pointer.y + row;
            if (cell == ' ' || !kit::Framebuffer::contains(x, y)) continue;
            argb[static_cast<std::size_t>(y * FrameWidth + x)] = cell == '#' ? Black : White;
        }
    }
}

// Other buttons give 0, which changes nothing when handleEvent sets or clears the bit.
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

// SDL has already converted the event's position to the renderer's logical 640 x 480 area,
// whatever the size of the window.
void moveMouse(kit::InputState& input, int x, int y)
{
    const SDL_Point point = framePointFromLogical(x, y);
    input.mouse.x = point.x;
    input.mouse.y = point.y;
}

}  // namespace

SDL_Point framePointFromLogical(int x, int y)
{
    // Clamping first keeps the result inside the frame: the last line, 479, becomes 479 * 350 /
    // 480 = 349, and a point in a letterbox bar lands on the nearest edge.
    const int clampedX = std::clamp(x, 0, FrameWidth - 1);
    const int clampedY = std::clamp(y, 0, ShownHeight - 1);
    return {clampedX, clampedY * FrameHeight / ShownHeight};
}

// argb_ gets its full size here and keeps it; present and openWindow rely on that.
SdlHost::SdlHost(std::string commandTail) : commandTail_(std::move(commandTail)), argb_(FrameWidth * FrameHeight, Black)
{
}

SdlHost::~SdlHost()
{
    // Released by hand because members are destroyed after this body, which would be after the
    // video subsystem has shut down. The texture goes before its renderer, since destroying a
    // renderer frees its textures too.
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// May be called repeatedly; after a failure the next call tries again. The hints have to be set
// before the subsystem starts, which is when SDL picks its video driver.
bool SdlHost::startVideo()
{
    if (videoStarted_) return true;
    // Without a GPU the software renderer starts in a third of the time and
    // an eighth of the memory of OpenGL; a player's own choice still wins,
    // since hints set here give way to the environment.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The software renderer draws through the window's surface, which SDL may otherwise put on the
    // screen with 3D acceleration.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string_view headless = environment("QUINTARA_VIDEO_DRIVER");
    if (!headless.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, std::string(headless).c_str());
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return videoStarted_;
}

bool SdlHost::hasColourDisplay()
{
    if (!startVideo()) return false;
    // With no display SDL quietly falls back to a driver that shows nothing;
    // that counts as no colour display unless a headless run asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The names have to match: asking for "dummy" and getting "dummy" counts as a display, getting
    // "offscreen" instead does not.
    if (driver == "offscreen" || driver == "dummy") return driver == environment("QUINTARA_VIDEO_DRIVER");
    return true;
}

// Builds window, renderer and texture in this order, as each needs the one before. A texture
// therefore implies the other two, which is why present and the redraw in handleEvent test
// texture_ alone.
bool SdlHost::openWindow()
{
    if (window_) return true;
    if (!startVideo()) return false;
    int width = 2 * FrameWidth, height = 2 * ShownHeight;
    SDL_Rect usable{};
    // If the desktop's size cannot be had, the window stays at 1280 x 960.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Multiplying crosswise compares usable.w / 640 with usable.h / 480 without rounding. A
        // desktop of 1366 x 728 is limited by its height: the width becomes 728 * 640 / 480 = 970
        // and the height 970 * 480 / 640 = 727.
        const int scaleByWidth = usable.w * ShownHeight, scaleByHeight = usable.h * FrameWidth;
        if (usable.w < width || usable.h < height) {
            // Keep 4:3 and fit the smaller side of the desktop.
            width = scaleByWidth <= scaleByHeight ? usable.w : usable.h * FrameWidth / ShownHeight;
            height = width * ShownHeight / FrameWidth;
        }
    }
    window_.reset(SDL_CreateWindow("Quintara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) return false;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) return false;
    // From here on SDL scales drawing to the window, adds bars where the shape differs, and
    // converts mouse positions back.
    SDL_RenderSetLogicalSize(renderer_.get(), FrameWidth, ShownHeight);
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FrameWidth,
                                     FrameHeight));
    if (!texture_) return false;
    SDL_ShowCursor(SDL_DISABLE);
    // Black until the first frame comes; an exposed window shows it.
    SDL_UpdateTexture(texture_.get(), nullptr, argb_.data(), FrameWidth * 4);
    return true;
}

// Leaving the graphics mode hides the window but keeps it and its texture, so coming back needs no
// rebuilding. If the window cannot be opened nothing is reported here.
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
    if (!texture_) return;
    const kit::Palette& palette = frame.palette();
    // Converting the 16 palette entries once spares doing it for each pixel. Red AAh, green 55h
    // and blue 0 become FFAA5500h.
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = 0xFF000000u | std::uint32_t{palette[i].r} << 16 | std::uint32_t{palette[i].g} << 8 | palette[i].b;
    }
    const auto pixels = frame.pixels();
    // The frame may not hold more pixels than argb_, as the output is not checked. The mask keeps
    // an index inside the 16 colours.
    std::transform(pixels.begin(), pixels.end(), argb_.begin(),
                   [&](std::uint8_t index) { return colours[index & 15]; });
    // Has to follow the conversion, which overwrites the whole frame and with it the arrow's old
    // place.
    if (pointer.visible) drawArrow(argb_, pointer);
    SDL_UpdateTexture(texture_.get(), nullptr, argb_.data(), FrameWidth * 4);
    showTexture();
    noteFirstFrame();
}

// Needs renderer and texture. Clearing first blackens the bars beside the picture; the copy then
// stretches the 350 lines to 480.
void SdlHost::showTexture()
{
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect shown{0, 0, FrameWidth, ShownHeight};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &shown);
    SDL_RenderPresent(renderer_.get());
}

// For the start-up benchmark: when the first frame reached the screen, in
// nanoseconds of the system clock.
void SdlHost::noteFirstFrame()
{
    if (firstFrameNoted_) return;
    // Set before the variable is looked at, so later frames skip the lookup as well.
    firstFrameNoted_ = true;
    const std::string_view file = environment("QUINTARA_FIRST_FRAME_FILE");
    if (file.empty()) return;
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::ofstream(std::string(file)) << now.count() << '\n';
}

void SdlHost::writeTextLine(std::string_view cp437Line)
{
    const std::string line = kit::utf8FromCp437(cp437Line) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Pushes the line out at once, even when the output is a pipe or a file and would be buffered.
    std::fflush(stdout);
}

// The count includes events that handleEvent ignores, so a result above 0 does not mean that the
// input changed.
int SdlHost::pollInput(kit::InputState& input)
{
    if (!videoStarted_) return 0;
    int taken = 0;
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
            // One text event can hold several characters and so give several key words.
            for (kit::KeyWord word : keys_.text(event.text.text)) input.keys.push(word);
            break;
        case SDL_MOUSEMOTION:
            moveMouse(input, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Moved first, so that the click counts where it happened and not at the last motion
            // event.
            moveMouse(input, event.button.x, event.button.y);
            input.mouse.buttons |= buttonBit(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            moveMouse(input, event.button.x, event.button.y);
            input.mouse.buttons &= ~buttonBit(event.button.button);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (texture_) showTexture();
            }
            break;
        default:
            break;
    }
}

void SdlHost::handleKeyDown(const SDL_KeyboardEvent& key, kit::InputState& input)
{
    const SDL_Scancode scancode = key.keysym.scancode;
    // Alt+Enter is kept from the game entirely. Repeats are swallowed too, or holding the keys
    // would flip the window back and forth.
    if (scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggleFullscreen();
        return;
    }
    if (const auto word = keys_.keyDown(scancode, key.keysym.mod)) input.keys.push(*word);
}

void SdlHost::toggleFullscreen()
{
    if (!window_) return;
    const bool fullscreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The deadline is on the scale of monotonicMs; one that has passed returns at once. The wait may
// end early, through an event, the 100 ms step or the INT_MAX limit, so a caller has to check the
// time again. With a null event SDL leaves what arrived in the queue for pollInput.
void SdlHost::waitForEvent(std::uint64_t deadlineMs)
{
    const std::uint64_t now = monotonicMs();
    if (deadlineMs <= now) return;
    const int timeoutMs = static_cast<int>(std::min<std::uint64_t>(deadlineMs - now, INT_MAX));
    // Before the window exists no event can come; sleep in short steps.
    if (videoStarted_)
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    else
        SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, 100)));
}

// Counts from the creation of the host and does not jump when the system clock is set.
std::uint64_t SdlHost::monotonicMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

kit::DateTime SdlHost::localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0; the weekday goes through as it is, 0 for
    // Sunday.
    return kit::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

std::string SdlHost::programPath()
{
    std::error_code error;
    // Linux keeps a link to the running program here. With the error code passed in, a failure
    // gives an empty string and no exception.
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

int SdlHost::countryCode()
{
    return countryCodeFromLocale(environment("LC_ALL"), environment("LC_TIME"), environment("LANG"));
}

std::optional<std::vector<std::uint8_t>> SdlHost::readFile(const std::string& path)
{
    // The qualifier is needed: a bare readFile would be this method calling itself. The same holds
    // for replaceFile below.
    return host::readFile(path);
}

bool SdlHost::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return host::replaceFile(path, bytes);
}

std::optional<int> SdlHost::runChild(const std::string& program, std::span<const std::string> args,
                                     kit::InputState& input)
{
    // The window stays alive while the sound plays: it is redrawn when
    // uncovered, and keys and clicks land in the keyboard buffer and mouse.
    return runChildProcess(program, args, [&] {
        // Input is taken before the wait, which lasts 10 ms at the longest and leaves a new event
        // in the queue for the next poll.
        pollInput(input);
        if (videoStarted_)
            SDL_WaitEventTimeout(nullptr, 10);
        else
            SDL_Delay(10);
    });
}

}  // namespace host
