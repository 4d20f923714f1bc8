// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/WebHost.h"

#include <array>
#include <vector>

#include <emscripten.h>

#include "host/common/Clock.h"
#include "host/common/FramePixels.h"
#include "host/posix/Locale.h"
#include "host/web/DomKeys.h"
#include "host/web/LanguageTag.h"
#include "host/web/WebAudio.h"
#include "kit/Cp437.h"
#include "kit/Framebuffer.h"
#include "player/Player.h"
#include "player/WavFile.h"

// The page's side of the door: page/index.html defines Quintara. JavaScript,
// so clang-format keeps out.
// clang-format off
EM_JS(int, quintara_take_event, (int* numbers, char* code, char* text, int size), {
    var e = Quintara.events.shift();
    if (!e) return 0;
    HEAP32[numbers >> 2] = e.a;
    HEAP32[(numbers >> 2) + 1] = e.b;
    HEAP32[(numbers >> 2) + 2] = e.c;
    stringToUTF8(e.code, code, size);
    stringToUTF8(e.text, text, size);
    return e.type;
});
EM_JS(int, quintara_events_pending, (), { return Quintara.events.length; });
EM_ASYNC_JS(void, quintara_wait, (double ms), { await Quintara.wait(ms); });
EM_JS(void, quintara_present, (const void* pixels, int bytes, int pointerVisible, int x, int y),
      { Quintara.present(HEAPU8.subarray(pixels, pixels + bytes), pointerVisible, x, y); });
EM_JS(void, quintara_video_mode, (int graphics), { Quintara.videoMode(graphics); });
EM_JS(void, quintara_text_line, (const char* utf8), { console.log(UTF8ToString(utf8)); });
EM_JS(void, quintara_param, (const char* name, char* out, int size),
      { stringToUTF8(Quintara.param(UTF8ToString(name)), out, size); });
EM_JS(int, quintara_stored_size, (const char* key), {
    var value = Quintara.load(UTF8ToString(key));
    return value === null ? -1 : value.length;
});
EM_JS(void, quintara_stored_copy, (const char* key, unsigned char* out), {
    var value = Quintara.load(UTF8ToString(key));
    for (var i = 0; i < value.length; i++) HEAPU8[out + i] = value.charCodeAt(i);
});
EM_JS(int, quintara_store, (const char* key, const unsigned char* bytes, int size),
      { return Quintara.store(UTF8ToString(key), HEAPU8.subarray(bytes, bytes + size)) ? 1 : 0; });
EM_JS(int, quintara_settings_from_elsewhere, (), { return Quintara.takeSettingsFromElsewhere() ? 1 : 0; });
EM_JS(void, quintara_game_underway, (int underway), { Quintara.gameUnderway(underway !== 0); });
EM_JS(void, quintara_announce, (const char* utf8), { Quintara.announce(UTF8ToString(utf8)); });
EM_JS(void, quintara_ended, (), { Quintara.ended(); });
EM_JS(void, quintara_language, (const char* tag), { Quintara.language(UTF8ToString(tag)); });
EM_JS(void, quintara_expect_file, (const char* name), { Quintara.fetchFile(UTF8ToString(name)); });
// The game's files lie beside the page; each is fetched when the program
// first reads it, so a visit loads only the pictures of the edition played.
EM_ASYNC_JS(int, quintara_fetch_file, (const char* name), { return await Quintara.fetchFile(UTF8ToString(name)); });
// A file fetched already (the page fetches the likely title picture early)
// is read without handing control back: -2 when it is not there yet.
EM_JS(int, quintara_fetched_size, (const char* name), { return Quintara.fetchedSize(UTF8ToString(name)); });
EM_JS(void, quintara_fetched_copy, (const char* name, unsigned char* out),
      { HEAPU8.set(Quintara.fetchedFile(UTF8ToString(name)), out); });
EM_JS(void, quintara_sound_requested, (const char* path), { Quintara.soundRequested(UTF8ToString(path)); });
// clang-format on

namespace host {
namespace {

enum PageEvent : int { KeyDown = 1, MouseMove = 2, MousePress = 3, MouseRelease = 4 };

constexpr int FrameWidth = kit::Framebuffer::Width;
constexpr int FrameHeight = kit::Framebuffer::Height;
// The page gets control back at least this often, even in a poll that never waits.
constexpr std::uint64_t YieldEveryMs = 16;
constexpr int TextSize = 64;
// The game's sounds are a few hundred kilobytes at most.
constexpr std::size_t MaxSoundBytes = 16 << 20;
// The program's folder as the program names it: its files are the page's.
constexpr std::string_view ProgramFolder = "/quintara/";
constexpr const char* ProgramPath = "/quintara/QUINTAR";

std::uint32_t canvasColour(kit::Rgb colour)
{
    // The canvas's bytes in memory order: red, green, blue, alpha.
    return 0xFF000000u | static_cast<std::uint32_t>(colour.b) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           colour.r;
}

std::string pageParameter(const char* name)
{
    std::array<char, TextSize> value{};
    quintara_param(name, value.data(), static_cast<int>(value.size()));
    return value.data();
}

// Only the settings file and the player's record beside the program live in
// the browser's storage; the pictures and sounds are files beside the page.
bool isKeptInStorage(const std::string& path)
{
    return path == std::string(ProgramPath) + ".INI" || path == std::string(ProgramPath) + ".REC";
}

}  // namespace

void WebHost::setVideoMode(kit::VideoMode mode)
{
    quintara_video_mode(mode == kit::VideoMode::Ega640x350 ? 1 : 0);
}

void WebHost::present(const kit::Framebuffer& frame, kit::Pointer pointer)
{
    const kit::Palette& palette = frame.palette();
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = canvasColour(palette[i]);
    const std::array<std::uint32_t, 2> arrowColours{canvasColour({0, 0, 0}), canvasColour({255, 255, 255})};
    for (int y = 0; y < FrameHeight; ++y) {
        framePixelsRow(frame, pointer, y, colours, arrowColours,
                       std::span(pixels_).subspan(static_cast<std::size_t>(y * FrameWidth), FrameWidth));
    }
    quintara_present(pixels_.data(), static_cast<int>(pixels_.size() * sizeof(std::uint32_t)), pointer.visible ? 1 : 0,
                     pointer.x, pointer.y);
}

void WebHost::writeTextLine(std::string_view cp437Line)
{
    quintara_text_line(kit::utf8FromCp437(cp437Line).c_str());
}

int WebHost::pollInput(kit::InputState& input)
{
    int taken = 0;
    std::array<int, 3> numbers{};
    std::array<char, TextSize> code{};
    std::array<char, TextSize> text{};
    while (const int type = quintara_take_event(numbers.data(), code.data(), text.data(), TextSize)) {
        ++taken;
        if (type == KeyDown) {
            if (const auto word = keys_.keyDown(pcKeyFromDomCode(code.data()), static_cast<unsigned>(numbers[0])))
                input.keys.push(*word);
            for (const kit::KeyWord word : keys_.text(text.data())) input.keys.push(word);
            continue;
        }
        input.mouse.x = numbers[0];
        input.mouse.y = numbers[1];
        if (type == MousePress) {
            input.mouse.buttons.press(numbers[2], monotonicMs());
            input.mouse.finger = std::string_view(code.data()) == "finger";
        }
        if (type == MouseRelease) input.mouse.buttons.release(numbers[2]);
    }
    if (monotonicMs() - lastYieldMs_ >= YieldEveryMs) {
        emscripten_sleep(0);
        lastYieldMs_ = monotonicMs();
    }
    return taken;
}

void WebHost::waitForEvent(std::uint64_t deadlineMs)
{
    const std::uint64_t now = monotonicMs();
    if (deadlineMs > now && quintara_events_pending() == 0) quintara_wait(static_cast<double>(deadlineMs - now));
    lastYieldMs_ = monotonicMs();
}

std::uint64_t WebHost::monotonicMs()
{
    return static_cast<std::uint64_t>(emscripten_get_now());
}

kit::DateTime WebHost::localTime()
{
    if (const auto clock = frozenClock(pageParameter("clock"))) return *clock;
    return localTimeNow();
}

std::string WebHost::programPath()
{
    return ProgramPath;
}

int WebHost::countryCode()
{
    return countryCodeFromLanguageTag(pageParameter("language"));
}

// The name beside the page of a file in the program's folder; empty for a
// path outside it, one that names a folder there or a name starting with a
// dot (never one of the game's).
std::string WebHost::pageFileName(const std::string& path)
{
    if (!path.starts_with(ProgramFolder)) return {};
    std::string name = path.substr(ProgramFolder.size());
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\?#%") != std::string::npos) return {};
    return name;
}

kit::FileContent WebHost::readFile(const std::string& path, std::size_t maxBytes)
{
    if (isKeptInStorage(path)) {
        // The delivered file until the program has stored one. A stored
        // value too large to read is none the player can see or mend: the
        // delivered file stands in, and the next save replaces the value.
        const int size = quintara_stored_size(path.c_str());
        if (size >= 0 && static_cast<std::size_t>(size) <= maxBytes) {
            kit::FileContent content{kit::FileContent::Status::Read,
                                     std::vector<std::uint8_t>(static_cast<std::size_t>(size))};
            quintara_stored_copy(path.c_str(), content.bytes.data());
            return content;
        }
        // Only the settings have a delivered file beside the page; no record has.
        if (path != std::string(ProgramPath) + ".INI") return {};
    }
    // Only the program's own folder holds files, and no file name there has
    // a folder in it: anything else is missing, never fetched.
    const std::string name = pageFileName(path);
    if (name.empty()) return {};
    int size = quintara_fetched_size(name.c_str());
    if (size == -2) size = quintara_fetch_file(name.c_str());
    if (size < 0) return {};
    if (static_cast<std::size_t>(size) > maxBytes) return {kit::FileContent::Status::Unreadable, {}};
    kit::FileContent content{kit::FileContent::Status::Read, std::vector<std::uint8_t>(static_cast<std::size_t>(size))};
    if (size > 0) quintara_fetched_copy(name.c_str(), content.bytes.data());
    return content;
}

bool WebHost::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The page's own files are read-only; only the settings and the record are kept.
    return isKeptInStorage(path) && quintara_store(path.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

kit::SettingsLocation WebHost::settingsLocation(const std::string& programDir, const std::string& fileName)
{
    // The file beside the program is the one the page keeps in its storage.
    const std::string besideProgram = programDir + fileName;
    return {{besideProgram}, besideProgram, ""};
}

bool WebHost::makeFolder(const std::string& /*path*/)
{
    // The settings need no folder (settingsLocation names none).
    return false;
}

void WebHost::settingsChanged(const std::string& path, std::span<const std::uint8_t> bytes)
{
    replaceFile(path, bytes);
}

std::optional<int> WebHost::playSound(const std::string& soundPath, kit::InputState& input)
{
    quintara_sound_requested(soundPath.c_str());
    // The player's code plays the packed file in-process; a file that is
    // missing ends it as QUINTAR! ends when it cannot open the file.
    const kit::FileContent file = readFile(soundPath, MaxSoundBytes);
    if (!file.read()) return player::StatusCannotOpen;
    WebAudio audio(*this, input);
    return player::playSoundFile(file.bytes, audio);
}

bool WebHost::settingsStoredElsewhere()
{
    return quintara_settings_from_elsewhere() != 0;
}

void WebHost::gameUnderway(bool underway)
{
    quintara_game_underway(underway ? 1 : 0);
}

void WebHost::announce(std::string_view sentence)
{
    quintara_announce(kit::utf8FromCp437(sentence).c_str());
}

void WebHost::languageInForce(std::string_view tag)
{
    quintara_language(std::string(tag).c_str());
}

void WebHost::expectFile(const std::string& path)
{
    if (const std::string name = pageFileName(path); !name.empty()) quintara_expect_file(name.c_str());
}

void WebHost::programEnded()
{
    quintara_ended();
}

}  // namespace host
