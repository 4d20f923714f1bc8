// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/Script.h"

#include <array>
#include <charconv>
#include <optional>
#include <tuple>
#include <utility>

#include "host/common/Clock.h"
#include "host/common/KeyWords.h"
#include "kit/Cp437.h"
#include "kit/Framebuffer.h"
#include "pc/ScanCodes.h"

namespace host {
namespace {

using Words = std::vector<std::string_view>;

// Turns the text of a script into setup values and a flat list of commands, without carrying any
// of them out. Each line loses its comment, is cut into words and is handed to the step that a
// table lists for its first word. The step checks the arguments, then changes the setup or appends
// commands that remember their line number. The first bad line throws ScriptError, which ends the
// parsing. The words are views into the script's text, so that text must outlive the parsing,
// while the finished script keeps strings of its own.
Words splitWords(std::string_view line)
{
    Words words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        // The last word of a line has no blank after it, so the search's npos is brought down to
        // the line's length. Counting the carriage return as a blank lets files with Windows line
        // ends work.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A number of decimal digits only: no sign, no blanks.
std::optional<int> parseInt(std::string_view text)
{
    // Nine digits at most keep the value within a 32-bit int, up to 999999999. Leading zeros are
    // accepted.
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
    // parseInt takes no more than nine digits, so only that many are tried here and the next check
    // covers the rest. "2." fails for its empty fraction and ".5" for its empty whole part.
    const bool fractionOk = dot == std::string_view::npos || (!fraction.empty() && parseInt(fraction.substr(0, 9)));
    if (!parseInt(whole) || !fractionOk || fraction.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t ms = static_cast<std::uint64_t>(*parseInt(whole)) * 1000;
    std::uint64_t scale = 100;
    // The scale runs 100, 10, 1 and then 0, so three digits count in full and the fourth only
    // rounds. "1.2345" gives 1000 + 200 + 30 + 4, and the 5 adds one more: 1235. Digits after the
    // fourth change nothing.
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
    // Both Enter keys have the same scan code, and only the second value of the pair tells them
    // apart.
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
    if (name == "space") return kit::SpaceKey;
    for (const auto& [keyName, key] : Names) {
        if (keyName == name) return keyWordForKeyDown(key, 0);
    }
    if (name.size() >= 2 && name[0] == 'f') {
        const auto number = parseInt(name.substr(1));
        // The test for a leading zero refuses spellings such as "f01". The key is found by
        // counting on from F1, "f3" being F1 + 2, which relies on the ten codes following one
        // another.
        if (number && *number >= 1 && *number <= 10 && name[1] != '0') {
            return keyWordForKeyDown(PcKey{static_cast<std::uint8_t>(pc::scan::F1 + *number - 1)}, 0);
        }
    }
    // The length of five leaves exactly one byte after "alt+", so a character of several UTF-8
    // bytes is refused.
    if (name.starts_with("alt+") && name.size() == 5) return altKeyWord(name[4]);
    return std::nullopt;
}

// A single character as typed: its CP437 code with the scan code of its key.
std::optional<kit::KeyWord> typedKey(std::string_view utf8)
{
    const std::string cp437 = kit::cp437FromUtf8(utf8);
    // A longer word such as "enter" gives more than one character and is left to namedKey. A "?"
    // that the text did not contain itself is taken as a failed conversion.
    if (cp437.size() != 1 || (cp437 == "?" && utf8 != "?")) return std::nullopt;
    const auto code = static_cast<unsigned char>(cp437[0]);
    const auto scanCode = scanCodeForCharacter(code);
    if (!scanCode || code == ' ') return std::nullopt;
    // The scan code goes in the high byte and the character in the low one: 0x1E and 0x61 make
    // 0x1E61.
    return static_cast<kit::KeyWord>(*scanCode << 8 | code);
}

class Parser {
public:
    Script parse(std::string_view text)
    {
        int lineNumber = 0;
        std::size_t at = 0;
        // The comparison includes the text's size so that a last line without a newline is read
        // too. Its end is then the size itself, and the step past it ends the loop.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view line = text.substr(at, end - at);
            // The comment starts at the first # wherever it stands, even inside a word, so
            // arguments and file names cannot contain one.
            line = line.substr(0, line.find('#'));
            ++lineNumber;
            const Words words = splitWords(line);
            if (!words.empty()) parseLine({lineNumber, words, line});
            at = end + 1;
        }
        // The script is moved out, so a Parser is good for one text only.
        return std::move(script_);
    }

private:
    // One line of the script: its number, its words and its text without the comment.
    struct Line {
        int number;
        const Words& words;
        std::string_view text;
        // There is a first word to return because parse passes on no blank lines.
        std::string_view command() const { return words[0]; }
    };
    using Step = void (Parser::*)(const Line&);

    void parseLine(const Line& line)
    {
        // The setup's commands, which come before the first input, then the input's.
        static constexpr std::array<std::pair<std::string_view, Step>, 13> Commands{{
            {"clock", &Parser::setClock},
            {"country", &Parser::setCountry},
            {"args", &Parser::setCommandTail},
            {"display", &Parser::setDisplay},
            {"key", &Parser::addKey},
            {"move", &Parser::addMoveTo},
            {"press", &Parser::addButtonChange},
            {"release", &Parser::addButtonChange},
            {"click", &Parser::addClick},
            {"tap", &Parser::addTap},
            {"wait", &Parser::addWait},
            {"shot", &Parser::addShot},
            {"windows", &Parser::addWindowCount},
        }};
        // The order of the table enforces nothing; that setup comes first is checked by setupOnly
        // in the steps themselves.
        for (const auto& [name, step] : Commands) {
            if (name == line.command()) return (this->*step)(line);
        }
        fail(line.number, "unknown command '" + std::string(line.command()) + "'");
    }

    void setClock(const Line& line)
    {
        setupOnly(line);
        expectArguments(line, 2);
        const auto clock = parseClock(line.words[1], line.words[2]);
        if (!clock) fail(line.number, "clock wants a date and time as YYYY-MM-DD HH:MM:SS");
        script_.setup.clock = *clock;
    }

    void setCountry(const Line& line)
    {
        setupOnly(line);
        expectArguments(line, 1);
        const auto code = parseInt(line.words[1]);
        if (!code || *code > 999) fail(line.number, "country wants a country code from 0 to 999");
        script_.setup.countryCode = *code;
    }

    // Everything after "args" as it stands, blanks inside kept.
    void setCommandTail(const Line& line)
    {
        setupOnly(line);
        const std::string_view text = line.text;
        // The command is the line's first word, so this finds the command itself and not a later
        // "args" among the arguments.
        const std::size_t start = text.find_first_not_of(" \t", text.find("args") + 4);
        const std::size_t last = text.find_last_not_of(" \t\r");
        script_.setup.commandTail =
            start == std::string_view::npos ? "" : std::string(text.substr(start, last + 1 - start));
    }

    void setDisplay(const Line& line)
    {
        setupOnly(line);
        expectArguments(line, 1);
        if (line.words[1] != "none") fail(line.number, "display knows only none");
        script_.setup.colourDisplay = false;
    }

    void addKey(const Line& line)
    {
        expectArguments(line, 1);
        // Single characters are tried first, so "f" is the letter, while "f1" is no single
        // character and goes on to the named keys.
        auto key = typedKey(line.words[1]);
        if (!key) key = namedKey(line.words[1]);
        if (!key) fail(line.number, "unknown key '" + std::string(line.words[1]) + "'");
        add(ScriptCommand::Kind::Key, line.number).key = *key;
    }

    void addMoveTo(const Line& line)
    {
        expectArguments(line, 2);
        const auto [x, y] = position(line.number, line.words[1], line.words[2]);
        addMove(line.number, x, y);
    }

    void addButtonChange(const Line& line)
    {
        expectArguments(line, 1);
        const int button = buttonOf(line, line.words[1]);
        // The table sends only press and release here, so whatever is not press is a release.
        const auto kind = line.command() == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
        add(kind, line.number).button = button;
    }

    // A click is a move, a press, a tenth of a second and the release.
    void addClick(const Line& line)
    {
        const auto [x, y, button] = pointAndButton(line);
        addMove(line.number, x, y);
        add(ScriptCommand::Kind::Press, line.number).button = button;
        // Without this wait the release would be due at the very next poll after the press.
        add(ScriptCommand::Kind::Wait, line.number).waitMs = 100;
        add(ScriptCommand::Kind::Release, line.number).button = button;
    }

    // Unlike a click this stays one command, so position, press and release all reach the program
    // in the same poll.
    void addTap(const Line& line)
    {
        const auto [x, y, button] = pointAndButton(line);
        ScriptCommand& tap = add(ScriptCommand::Kind::Tap, line.number);
        tap.x = x;
        tap.y = y;
        tap.button = button;
    }

    void addWait(const Line& line)
    {
        expectArguments(line, 1);
        const auto ms = parseSecondsAsMs(line.words[1]);
        if (!ms) fail(line.number, "wait wants seconds, such as 2 or 0.5");
        add(ScriptCommand::Kind::Wait, line.number).waitMs = *ms;
    }

    void addShot(const Line& line)
    {
        expectArguments(line, 1);
        // The name is a single word and so has no blanks. Whether it can be written shows only
        // when the shot is taken.
        add(ScriptCommand::Kind::Shot, line.number).file = line.words[1];
    }

    void addWindowCount(const Line& line)
    {
        expectArguments(line, 0);
        add(ScriptCommand::Kind::Windows, line.number);
    }

    // X Y and, optionally, the button (left when none is named).
    std::tuple<int, int, int> pointAndButton(const Line& line)
    {
        const Words& words = line.words;
        if (words.size() != 3 && words.size() != 4)
            fail(line.number, std::string(line.command()) + " wants X Y and optionally a button");
        const auto [x, y] = position(line.number, words[1], words[2]);
        return {x, y, words.size() == 4 ? buttonOf(line, words[3]) : kit::LeftButton};
    }

    static int buttonOf(const Line& line, std::string_view name)
    {
        const auto button = parseButton(name);
        if (!button) fail(line.number, "the button is left, right or middle");
        return *button;
    }

    std::pair<int, int> position(int line, std::string_view xText, std::string_view yText)
    {
        const auto x = parseInt(xText), y = parseInt(yText);
        // parseInt takes no sign, so only the upper bounds need a test. The numbers in the message
        // are written out and must be changed along with the framebuffer's size.
        if (!x || !y || *x >= kit::Framebuffer::Width || *y >= kit::Framebuffer::Height) {
            fail(line, "a position is X from 0 to 639 and Y from 0 to 349");
        }
        return {*x, *y};
    }

    // Waits, shots and window counts close the setup as well as input does, since any command in
    // the list counts. Before that the setup lines may come in any order, and a repeated clock,
    // country or args line replaces the earlier value.
    void setupOnly(const Line& line)
    {
        if (!script_.commands.empty())
            fail(line.number, std::string(line.command()) + " must come before the first input");
    }

    static void expectArguments(const Line& line, std::size_t count)
    {
        if (line.words.size() != count + 1) {
            fail(line.number, std::string(line.command()) + " wants " + std::to_string(count) + " argument" +
                                  (count == 1 ? "" : "s"));
        }
    }

    // Because this never returns, callers can use an optional's value right after the check that
    // calls it.
    [[noreturn]] static void fail(int line, const std::string& message) { throw ScriptError(line, message); }

    // The reference holds only until the next command is added, which may move the whole list.
    // Callers fill in their fields before adding another.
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

// Text without commands gives the default setup and an empty list. A bad line leaves the caller
// with no partial script.
Script parseScript(std::string_view text)
{
    return Parser().parse(text);
}

}  // namespace host
