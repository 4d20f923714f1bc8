// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/Script.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "host/common/Clock.h"
#include "host/common/KeyWords.h"
#include "kit/Cp437.h"
#include "kit/Framebuffer.h"
#include "pc/ScanCodes.h"

namespace host {
namespace {

using Words = std::vector<std::string_view>;

// Splits at blanks, tabs and carriage returns, so lines ending in CR LF read like others. The
// words are views into the line and live only as long as the script text; a blank line gives no
// words.
Words splitWords(std::string_view line)
{
    Words words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A number of decimal digits only: no sign, no blanks.
std::optional<int> parseInt(std::string_view text)
{
    // Nine digits at most, since 999999999 still fits a 32-bit int and ten digits may not. Leading
    // zeros are accepted.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whole and decimal seconds, "2", "0.5", "1.25"; no sign, no exponent.
std::optional<std::uint64_t> parseSecondsAsMs(std::string_view text)
{
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // parseInt refuses more than nine digits, so it sees only the start of a long fraction; the
    // digit search in the next condition covers the rest. "2." fails here for its empty fraction,
    // ".5" below for its empty whole part.
    const bool fractionOk = dot == std::string_view::npos || (!fraction.empty() && parseInt(fraction.substr(0, 9)));
    if (!parseInt(whole) || !fractionOk || fraction.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t ms = static_cast<std::uint64_t>(*parseInt(whole)) * 1000;
    std::uint64_t scale = 100;
    // "1.25" gives 1000 + 2 * 100 + 5 * 10 = 1250. After three digits scale is 0 and the fourth
    // digit only rounds: "0.0005" gives 1, "0.9996" gives 999 + 1 = 1000. Later digits change
    // nothing.
    for (std::size_t i = 0; i < fraction.size(); ++i, scale /= 10) {
        const std::uint64_t digit = static_cast<std::uint64_t>(fraction[i] - '0');
        if (scale > 0)
            ms += digit * scale;
        else if (i == 3 && digit >= 5)
            ms += 1;  // rounded to the millisecond
    }
    return ms;
}

std::optional<int> parseButton(std::string_view name)
{
    if (name == "left") return kit::LeftButton;
    if (name == "right") return kit::RightButton;
    if (name == "middle") return kit::MiddleButton;
    return std::nullopt;
}

// Named keys are the keys of the PC keyboard, translated as the window does.
std::optional<kit::KeyWord> namedKey(std::string_view name)
{
    // "enter" and "kp-enter" share a scan code and differ only in the second member of PcKey, so
    // that flag must be kept right for each entry.
    static constexpr std::array<std::pair<std::string_view, PcKey>, 15> Names{{
        {"enter", {pc::scan::Enter}},
        {"kp-enter", {pc::scan::Enter, true}},
        {"esc", {pc::scan::Escape}},
        {"tab", {pc::scan::Tab}},
        {"backspace", {pc::scan::Backspace}},
        {"up", {pc::scan::Up, true}},
        {"down", {pc::scan::Down, true}},
        {"left", {pc::scan::Left, true}},
        {"right", {pc::scan::Right, true}},
        {"home", {pc::scan::Home, true}},
        {"end", {pc::scan::End, true}},
        {"pgup", {pc::scan::PageUp, true}},
        {"pgdn", {pc::scan::PageDown, true}},
        {"ins", {pc::scan::Insert, true}},
        {"del", {pc::scan::Delete, true}},
    }};
    // The space bar needs a name because a blank separates words and typedKey refuses it.
    if (name == "space") return kit::SpaceKey;
    for (const auto& [keyName, key] : Names) {
        if (keyName == name) return keyWordForKeyDown(key, 0);
    }
    if (name.size() >= 2 && name[0] == 'f') {
        const auto number = parseInt(name.substr(1));
        // Only f1 to f10 pass; the test of name[1] turns away spellings such as "f01". The sum
        // below relies on the scan codes of F1 to F10 following one another, f10 being F1 + 9.
        if (number && *number >= 1 && *number <= 10 && name[1] != '0') {
            return keyWordForKeyDown(PcKey{static_cast<std::uint8_t>(pc::scan::F1 + *number - 1)}, 0);
        }
    }
    // Exactly one byte may follow "alt+", so "alt+f1" and characters of several UTF-8 bytes are
    // unknown keys.
    if (name.starts_with("alt+") && name.size() == 5) return altKeyWord(name[4]);
    return std::nullopt;
}

// A single character as typed: its CP437 code with the scan code of its key.
std::optional<kit::KeyWord> typedKey(std::string_view utf8)
{
    const std::string cp437 = kit::cp437FromUtf8(utf8);
    // The length is tested after conversion, so a character of several UTF-8 bytes can pass while
    // a name such as "enter" does not. A "?" that came from any other text counts as a character
    // CP437 lacks.
    if (cp437.size() != 1 || (cp437 == "?" && utf8 != "?")) return std::nullopt;
    const auto code = static_cast<unsigned char>(cp437[0]);
    const auto scanCode = scanCodeForCharacter(code);
    if (!scanCode || code == ' ') return std::nullopt;
    // Scan code in the high byte, character in the low one: scan code 0x1E with 'a' (0x61) gives
    // 0x1E61.
    return static_cast<kit::KeyWord>(*scanCode << 8 | code);
}

// Builds one Script line by line: parse cuts the text into lines and words, parseLine checks a
// command's arguments and either fills the setup or appends commands through add. The first error
// throws, so no half-read script gets out. One Parser serves one text, because parse moves the
// result out of it.
class Parser {
public:
    Script parse(std::string_view text)
    {
        int lineNumber = 0;
        std::size_t at = 0;
        // The <= lets an empty text or the rest after a final newline pass once as an empty line,
        // which has no words and does nothing. At the last line end is text.size(), so at = end +
        // 1 ends the loop.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view line = text.substr(at, end - at);
            // A # starts a comment wherever it stands, even inside an argument, so neither a file
            // name nor the command tail can contain one.
            line = line.substr(0, line.find('#'));
            ++lineNumber;
            const Words words = splitWords(line);
            if (!words.empty()) parseLine(lineNumber, words, line);
            at = end + 1;
        }
        return std::move(script_);
    }

private:
    // words must not be empty. text is the same line unsplit, needed by args alone, whose inner
    // blanks would be lost in the words.
    void parseLine(int line, const Words& words, std::string_view text)
    {
        const std::string_view command = words[0];
        if (command == "clock") {
            setupOnly(line, command);
            expectArguments(line, words, 2);
            const auto clock = parseClock(words[1], words[2]);
            if (!clock) fail(line, "clock wants a date and time as YYYY-MM-DD HH:MM:SS");
            script_.setup.clock = *clock;
        } else if (command == "country") {
            setupOnly(line, command);
            expectArguments(line, words, 1);
            const auto code = parseInt(words[1]);
            // Only the upper bound needs a test, as parseInt never yields a negative number.
            if (!code || *code > 999) fail(line, "country wants a country code from 0 to 999");
            script_.setup.countryCode = *code;
        } else if (command == "args") {
            setupOnly(line, command);
            // Only blanks can precede the first word, so this find meets the command itself and
            // not a later "args" in the tail. "args  /a  b" gives "/a  b": the blanks before the
            // tail go, those inside it stay.
            const std::size_t start = text.find_first_not_of(" \t", text.find("args") + 4);
            const std::size_t last = text.find_last_not_of(" \t\r");
            script_.setup.commandTail =
                start == std::string_view::npos ? "" : std::string(text.substr(start, last + 1 - start));
        } else if (command == "display") {
            setupOnly(line, command);
            expectArguments(line, words, 1);
            if (words[1] != "none") fail(line, "display knows only none");
            script_.setup.colourDisplay = false;
        } else if (command == "key") {
            expectArguments(line, words, 1);
            // A single character is taken as typed, so "f" is the letter, while "f1" is too long
            // for typedKey and goes on to the names.
            auto key = typedKey(words[1]);
            if (!key) key = namedKey(words[1]);
            if (!key) fail(line, "unknown key '" + std::string(words[1]) + "'");
            add(ScriptCommand::Kind::Key, line).key = *key;
        } else if (command == "move") {
            expectArguments(line, words, 2);
            const auto [x, y] = position(line, words[1], words[2]);
            addMove(line, x, y);
        } else if (command == "press" || command == "release") {
            expectArguments(line, words, 1);
            const auto button = parseButton(words[1]);
            if (!button) fail(line, "the button is left, right or middle");
            const auto kind = command == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            add(kind, line).button = *button;
        } else if (command == "click" || command == "tap") {
            if (words.size() != 3 && words.size() != 4)
                fail(line, std::string(command) + " wants X Y and optionally a button");
            const auto [x, y] = position(line, words[1], words[2]);
            // Without a fourth word the button is the left one; a wrong fourth word gives nullopt
            // and fails below.
            const auto button = words.size() == 4 ? parseButton(words[3]) : kit::LeftButton;
            if (!button) fail(line, "the button is left, right or middle");
            // A tap stays one command, so press and release reach the program in the same poll.
            if (command == "tap") {
                ScriptCommand& tap = add(ScriptCommand::Kind::Tap, line);
                tap.x = x;
                tap.y = y;
                tap.button = *button;
                return;
            }
            // The host applies the move and the press in separate polls, so the pointer has
            // arrived before the button goes down, and the release comes at least 100 ms after the
            // press. All four commands carry the line of the click.
            addMove(line, x, y);
            add(ScriptCommand::Kind::Press, line).button = *button;
            add(ScriptCommand::Kind::Wait, line).waitMs = 100;
            add(ScriptCommand::Kind::Release, line).button = *button;
        } else if (command == "wait") {
            expectArguments(line, words, 1);
            const auto ms = parseSecondsAsMs(words[1]);
            if (!ms) fail(line, "wait wants seconds, such as 2 or 0.5");
            add(ScriptCommand::Kind::Wait, line).waitMs = *ms;
        } else if (command == "shot") {
            expectArguments(line, words, 1);
            // The word is copied into the command and the path is not tried here: a file that
            // cannot be written shows only when the run reaches the shot.
            add(ScriptCommand::Kind::Shot, line).file = words[1];
        } else if (command == "windows") {
            expectArguments(line, words, 0);
            add(ScriptCommand::Kind::Windows, line);
        } else {
            fail(line, "unknown command '" + std::string(command) + "'");
        }
    }

    std::pair<int, int> position(int line, std::string_view xText, std::string_view yText)
    {
        const auto x = parseInt(xText), y = parseInt(yText);
        // Negative numbers have already failed in parseInt. The limits come from Framebuffer but
        // the message spells them out, so a change of size must be made there too.
        if (!x || !y || *x >= kit::Framebuffer::Width || *y >= kit::Framebuffer::Height) {
            fail(line, "a position is X from 0 to 639 and Y from 0 to 349");
        }
        return {*x, *y};
    }

    void setupOnly(int line, std::string_view command)
    {
        // Any command already stored closes the setup, even a wait or a shot. Until then a setup
        // command may be repeated, and the last one counts.
        if (!script_.commands.empty()) fail(line, std::string(command) + " must come before the first input");
    }

    static void expectArguments(int line, const Words& words, std::size_t count)
    {
        // words also holds the command itself, hence count + 1.
        if (words.size() != count + 1) {
            fail(line,
                 std::string(words[0]) + " wants " + std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
        }
    }

    // Being noreturn, it lets callers use an optional's value right after their check without an
    // else.
    [[noreturn]] static void fail(int line, const std::string& message) { throw ScriptError(line, message); }

    // The reference is good only until the next add, since emplace_back may move the commands;
    // fill in one command before adding another. Fields a kind doesn't use keep their defaults.
    ScriptCommand& add(ScriptCommand::Kind kind, int line)
    {
        ScriptCommand& command = script_.commands.emplace_back();
        command.kind = kind;
        command.line = line;
        return command;
    }

    void addMove(int line, int x, int y)
    {
        ScriptCommand& move = add(ScriptCommand::Kind::Move, line);
        move.x = x;
        move.y = y;
    }

    Script script_;
};

}  // namespace

// A fresh Parser for each call, so line numbers start at 1 again for every text. The result owns
// its strings, and the text may go once this returns.
Script parseScript(std::string_view text)
{
    return Parser().parse(text);
}

}  // namespace host
