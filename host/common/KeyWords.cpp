// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/KeyWords.h"

#include <array>
#include <string>

#include "kit/Cp437.h"
#include "pc/ScanCodes.h"

namespace host {
namespace {

// One row of the US keyboard: the scan code of its first key and what its
// keys type without and with Shift.
struct KeyRow {
    std::uint8_t firstScanCode;
    std::string_view plain;
    std::string_view shifted;
};

constexpr std::array<KeyRow, 6> UsRows{{
    {pc::scan::Digit1, "1234567890-=", "!@#$%^&*()_+"},
    {pc::scan::Q, "qwertyuiop[]", "QWERTYUIOP{}"},
    {pc::scan::A, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {pc::scan::Backslash, "\\", "|"},
    {pc::scan::Z, "zxcvbnm,./", "ZXCVBNM<>?"},
    {pc::scan::Space, " ", " "},
}};

// The umlauts and ß lie where a German keyboard has them (CP437 codes).
struct GermanKey {
    unsigned char cp437;
    std::uint8_t scanCode;
};
constexpr std::array<GermanKey, 7> GermanKeys{{
    {0x84, pc::scan::Quote},
    {0x8E, pc::scan::Quote},  // ä Ä
    {0x94, pc::scan::Semicolon},
    {0x99, pc::scan::Semicolon},  // ö Ö
    {0x81, pc::scan::BracketLeft},
    {0x9A, pc::scan::BracketLeft},  // ü Ü
    {0xE1, pc::scan::Minus},        // ß
}};

constexpr std::uint8_t ExtendedCharacter = 0xE0;

constexpr kit::KeyWord word(std::uint8_t scanCode, std::uint8_t character)
{
    return static_cast<kit::KeyWord>(scanCode << 8 | character);
}

// The US letter on the key with this scan code, 0 when it is no letter key.
char letterAt(std::uint8_t scanCode)
{
    for (const KeyRow& row : UsRows) {
        if (scanCode < row.firstScanCode || scanCode >= row.firstScanCode + row.plain.size()) continue;
        const char c = row.plain[scanCode - row.firstScanCode];
        return c >= 'a' && c <= 'z' ? c : 0;
    }
    return 0;
}

std::optional<kit::KeyWord> altWordForScanCode(std::uint8_t scanCode)
{
    // The digit row has Alt scan codes of its own.
    if (scanCode >= pc::scan::Digit1 && scanCode <= pc::scan::Digit0)
        return word(static_cast<std::uint8_t>(scanCode - pc::scan::Digit1 + pc::scan::AltDigit1), 0);
    if (letterAt(scanCode) != 0) return word(scanCode, 0);
    return std::nullopt;
}

// The cursor block's scan codes, shared by the grey keys and the keypad:
// Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del.
bool isCursorScanCode(std::uint8_t scanCode)
{
    return scanCode >= pc::scan::Home && scanCode <= pc::scan::Delete && scanCode != pc::scan::KeypadMinus &&
           scanCode != pc::scan::Keypad5 && scanCode != pc::scan::KeypadPlus;
}

bool isGreyCursorKey(PcKey key)
{
    return key.extended && isCursorScanCode(key.scanCode);
}

// The keypad's digit and point keys, 5 included.
bool isKeypadCursorKey(PcKey key)
{
    return !key.extended && (isCursorScanCode(key.scanCode) || key.scanCode == pc::scan::Keypad5);
}

bool isFunctionKey(PcKey key)
{
    return !key.extended && key.scanCode >= pc::scan::F1 && key.scanCode <= pc::scan::F10;
}

}  // namespace

std::uint8_t keyWordScanCode(PcKey key)
{
    return key.extended && !isGreyCursorKey(key) ? ExtendedCharacter : key.scanCode;
}

std::optional<kit::KeyWord> keyWordForKeyDown(PcKey key, unsigned modifiers)
{
    const std::uint8_t scanCode = keyWordScanCode(key);
    if (modifiers & AltHeld) {
        if (auto alt = altWordForScanCode(scanCode)) return alt;
    }
    if (modifiers & CtrlHeld) {
        // Ctrl with a letter types its control character, Ctrl+A = 1E01h.
        if (const char letter = letterAt(scanCode)) return word(scanCode, static_cast<std::uint8_t>(letter - 'a' + 1));
    }
    if (isFunctionKey(key)) return word(scanCode, 0);
    if (isGreyCursorKey(key)) return word(scanCode, ExtendedCharacter);
    // Without NumLock the keypad is a second cursor block, with character 0;
    // its middle key 5 then gives nothing.
    if (isKeypadCursorKey(key) && !(modifiers & NumLockOn)) {
        if (key.scanCode == pc::scan::Keypad5) return std::nullopt;
        return word(scanCode, 0);
    }
    if (key == PcKey{pc::scan::Enter}) return kit::EnterKey;
    if (key == PcKey{pc::scan::Enter, true}) return kit::KeypadEnterKey;
    if (key == PcKey{pc::scan::Escape}) return kit::EscKey;
    if (key == PcKey{pc::scan::Backspace}) return word(scanCode, 0x08);
    if (key == PcKey{pc::scan::Tab}) return word(scanCode, (modifiers & ShiftHeld) ? 0 : 0x09);
    return std::nullopt;
}

std::optional<kit::KeyWord> altKeyWord(char letterOrDigit)
{
    const bool letter =
        (letterOrDigit >= 'a' && letterOrDigit <= 'z') || (letterOrDigit >= 'A' && letterOrDigit <= 'Z');
    const bool digit = letterOrDigit >= '0' && letterOrDigit <= '9';
    if (!letter && !digit) return std::nullopt;
    const auto scanCode = scanCodeForCharacter(static_cast<unsigned char>(letterOrDigit));
    return scanCode ? altWordForScanCode(*scanCode) : std::nullopt;
}

std::vector<kit::KeyWord> keyWordsForText(std::string_view utf8, std::uint8_t scanCode)
{
    std::vector<kit::KeyWord> words;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = utf8.substr(at, length);
        at += length;
        const std::string cp437 = kit::cp437FromUtf8(character);
        if (cp437.size() != 1 || (cp437 == "?" && character != "?")) continue;
        const auto code = static_cast<unsigned char>(cp437[0]);
        // Only the first character came from the key just pressed; any
        // further ones (a compose sequence) lie where the table puts them.
        const std::uint8_t scan = words.empty() && scanCode != 0 ? scanCode : scanCodeForCharacter(code).value_or(0);
        words.push_back(word(scan, code));
    }
    return words;
}

std::optional<kit::KeyWord> KeyEventJoiner::keyDown(PcKey key, unsigned modifiers)
{
    textWanted_ = !(modifiers & (AltHeld | CtrlHeld));
    const auto word = keyWordForKeyDown(key, modifiers);
    pendingScanCode_ = word ? 0 : keyWordScanCode(key);
    return word;
}

std::vector<kit::KeyWord> KeyEventJoiner::text(std::string_view utf8)
{
    if (!textWanted_) return {};
    const std::uint8_t scanCode = pendingScanCode_;
    pendingScanCode_ = 0;
    return keyWordsForText(utf8, scanCode);
}

std::optional<std::uint8_t> scanCodeForCharacter(unsigned char cp437)
{
    for (const KeyRow& row : UsRows) {
        for (std::string_view keys : {row.plain, row.shifted}) {
            const auto at = keys.find(static_cast<char>(cp437));
            if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScanCode + at);
        }
    }
    for (const GermanKey& key : GermanKeys) {
        if (key.cp437 == cp437) return key.scanCode;
    }
    return std::nullopt;
}

}  // namespace host
