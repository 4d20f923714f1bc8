/*
 * Turns SDL key-down and text events into key words that carry the scan code in the high byte and
 * the character in the low one. A key-down goes through biosScanCode and keyWordForKeyDown; when
 * that gives no word, KeyEventJoiner keeps the scan code until the text event, and keyWordsForText
 * joins the two. A key-down therefore has to reach the joiner before its text. One table of US
 * rows serves both directions, from scan code to letter and from character to scan code.
 */
#include "host/KeyTranslation.h"

#include <array>
#include <string>

#include "kit/Cp437.h"

namespace host {
namespace {

// One row of the US keyboard: the scan code of its first key and what its
// keys type without and with Shift.
struct KeyRow {
    // Scan codes run without gaps along a row, so the key at index i has firstScanCode + i. Both
    // strings have to list the keys in the same order, because an index found in either one is
    // turned into a scan code.
    std::uint8_t firstScanCode;
    std::string_view plain;
    std::string_view shifted;
};

// The backslash needs a row of its own: the row before it ends with ` at 29h, and 2Ah is the left
// Shift key.
constexpr std::array<KeyRow, 6> UsRows{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\", "|"},
    {0x2C, "zxcvbnm,./", "ZXCVBNM<>?"},
    {0x39, " ", " "},
}};

// The umlauts and ß lie where a German keyboard has them (CP437 codes).
struct GermanKey {
    unsigned char cp437;
    std::uint8_t scanCode;
};
// Both cases of an umlaut share a scan code, since Shift does not change the key. The US rows hold
// none of these characters, so the two tables cannot disagree, although 28h serves ' as well as ä
// and Ä.
constexpr std::array<GermanKey, 7> GermanKeys{{
    {0x84, 0x28},
    {0x8E, 0x28},  // ä Ä
    {0x94, 0x27},
    {0x99, 0x27},  // ö Ö
    {0x81, 0x1A},
    {0x9A, 0x1A},  // ü Ü
    {0xE1, 0x0C},  // ß
}};

// Used in both halves of a key word: as the character of the grey cursor keys and as the scan code
// of the keypad's "/" and Enter.
constexpr std::uint8_t ExtendedCharacter = 0xE0;

// Scan code 1Eh with 'a' (61h) gives 1E61h.
constexpr kit::KeyWord word(std::uint8_t scanCode, std::uint8_t character)
{
    return static_cast<kit::KeyWord>(scanCode << 8 | character);
}

// The US letter on the key with this scan code, 0 when it is no letter key.
char letterAt(std::uint8_t scanCode)
{
    for (const KeyRow& row : UsRows) {
        // The scan code has to fall inside the row before it may index the string: 20h lies in the
        // row from 1Eh at index 2, which is 'd'. Code 0, an unknown key, lies in no row.
        if (scanCode < row.firstScanCode || scanCode >= row.firstScanCode + row.plain.size()) continue;
        const char c = row.plain[scanCode - row.firstScanCode];
        return c >= 'a' && c <= 'z' ? c : 0;
    }
    return 0;
}

// The Alt word has character 0, so the scan code alone has to identify the key.
std::optional<kit::KeyWord> altWordForScanCode(std::uint8_t scanCode)
{
    // The digit row has Alt scan codes of its own, 78h for 1 up to 81h for 0.
    if (scanCode >= 0x02 && scanCode <= 0x0B) return word(static_cast<std::uint8_t>(scanCode + 0x76), 0);
    // Letters keep their own scan code, Alt+A being 1E00h. The nullopt for other keys lets
    // keyWordForKeyDown go on to its later cases.
    if (letterAt(scanCode) != 0) return word(scanCode, 0);
    return std::nullopt;
}

// These keys share their scan codes with the keypad: Home and keypad 7 are both 47h. Telling them
// apart lets keyWordForKeyDown give them different characters, 47E0h for Home and 4700h for keypad
// 7.
bool isGreyCursorKey(SDL_Scancode key)
{
    switch (key) {
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_END:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_UP:
            return true;
        default:
            return false;
    }
}

bool isKeypadCursorKey(SDL_Scancode key)
{
    // Relies on SDL numbering keypad 1 to 9, 0 and the period in one run, with Enter and the four
    // operators just below it.
    return key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

std::uint8_t biosScanCode(SDL_Scancode key)
{
    // F1 to F10 are consecutive in both numberings, so F10 gives 3Bh + 9 = 44h. F11 and F12 follow
    // on in SDL but not in set 1 and have cases of their own below.
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10)
        return static_cast<std::uint8_t>(0x3B + key - SDL_SCANCODE_F1);
    switch (key) {
        case SDL_SCANCODE_A:
            return 0x1E;
        case SDL_SCANCODE_B:
            return 0x30;
        case SDL_SCANCODE_C:
            return 0x2E;
        case SDL_SCANCODE_D:
            return 0x20;
        case SDL_SCANCODE_E:
            return 0x12;
        case SDL_SCANCODE_F:
            return 0x21;
        case SDL_SCANCODE_G:
            return 0x22;
        case SDL_SCANCODE_H:
            return 0x23;
        case SDL_SCANCODE_I:
            return 0x17;
        case SDL_SCANCODE_J:
            return 0x24;
        case SDL_SCANCODE_K:
            return 0x25;
        case SDL_SCANCODE_L:
            return 0x26;
        case SDL_SCANCODE_M:
            return 0x32;
        case SDL_SCANCODE_N:
            return 0x31;
        case SDL_SCANCODE_O:
            return 0x18;
        case SDL_SCANCODE_P:
            return 0x19;
        case SDL_SCANCODE_Q:
            return 0x10;
        case SDL_SCANCODE_R:
            return 0x13;
        case SDL_SCANCODE_S:
            return 0x1F;
        case SDL_SCANCODE_T:
            return 0x14;
        case SDL_SCANCODE_U:
            return 0x16;
        case SDL_SCANCODE_V:
            return 0x2F;
        case SDL_SCANCODE_W:
            return 0x11;
        case SDL_SCANCODE_X:
            return 0x2D;
        case SDL_SCANCODE_Y:
            return 0x15;
        case SDL_SCANCODE_Z:
            return 0x2C;
        case SDL_SCANCODE_1:
            return 0x02;
        case SDL_SCANCODE_2:
            return 0x03;
        case SDL_SCANCODE_3:
            return 0x04;
        case SDL_SCANCODE_4:
            return 0x05;
        case SDL_SCANCODE_5:
            return 0x06;
        case SDL_SCANCODE_6:
            return 0x07;
        case SDL_SCANCODE_7:
            return 0x08;
        case SDL_SCANCODE_8:
            return 0x09;
        case SDL_SCANCODE_9:
            return 0x0A;
        case SDL_SCANCODE_0:
            return 0x0B;
        case SDL_SCANCODE_RETURN:
            return 0x1C;
        case SDL_SCANCODE_ESCAPE:
            return 0x01;
        case SDL_SCANCODE_BACKSPACE:
            return 0x0E;
        case SDL_SCANCODE_TAB:
            return 0x0F;
        case SDL_SCANCODE_SPACE:
            return 0x39;
        case SDL_SCANCODE_MINUS:
            return 0x0C;
        case SDL_SCANCODE_EQUALS:
            return 0x0D;
        case SDL_SCANCODE_LEFTBRACKET:
            return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 0x1B;
        case SDL_SCANCODE_BACKSLASH:
            return 0x2B;
        // Shares 2Bh with the backslash key; which character was typed comes from the text event,
        // not from here.
        case SDL_SCANCODE_NONUSHASH:
            return 0x2B;
        case SDL_SCANCODE_SEMICOLON:
            return 0x27;
        case SDL_SCANCODE_APOSTROPHE:
            return 0x28;
        case SDL_SCANCODE_GRAVE:
            return 0x29;
        case SDL_SCANCODE_COMMA:
            return 0x33;
        case SDL_SCANCODE_PERIOD:
            return 0x34;
        case SDL_SCANCODE_SLASH:
            return 0x35;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 0x56;
        case SDL_SCANCODE_CAPSLOCK:
            return 0x3A;
        case SDL_SCANCODE_F11:
            return 0x57;
        case SDL_SCANCODE_F12:
            return 0x58;
        case SDL_SCANCODE_SCROLLLOCK:
            return 0x46;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return 0x45;
        case SDL_SCANCODE_INSERT:
            return 0x52;
        case SDL_SCANCODE_HOME:
            return 0x47;
        case SDL_SCANCODE_PAGEUP:
            return 0x49;
        case SDL_SCANCODE_DELETE:
            return 0x53;
        case SDL_SCANCODE_END:
            return 0x4F;
        case SDL_SCANCODE_PAGEDOWN:
            return 0x51;
        case SDL_SCANCODE_RIGHT:
            return 0x4D;
        case SDL_SCANCODE_LEFT:
            return 0x4B;
        case SDL_SCANCODE_DOWN:
            return 0x50;
        case SDL_SCANCODE_UP:
            return 0x48;
        // This key types text, so its word becomes E02Fh once the "/" arrives.
        case SDL_SCANCODE_KP_DIVIDE:
            return ExtendedCharacter;
        // keyWordForKeyDown answers this key with a fixed word, which does not use this value.
        case SDL_SCANCODE_KP_ENTER:
            return ExtendedCharacter;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 0x37;
        case SDL_SCANCODE_KP_MINUS:
            return 0x4A;
        case SDL_SCANCODE_KP_PLUS:
            return 0x4E;
        case SDL_SCANCODE_KP_1:
            return 0x4F;
        case SDL_SCANCODE_KP_2:
            return 0x50;
        case SDL_SCANCODE_KP_3:
            return 0x51;
        case SDL_SCANCODE_KP_4:
            return 0x4B;
        case SDL_SCANCODE_KP_5:
            return 0x4C;
        case SDL_SCANCODE_KP_6:
            return 0x4D;
        case SDL_SCANCODE_KP_7:
            return 0x47;
        case SDL_SCANCODE_KP_8:
            return 0x48;
        case SDL_SCANCODE_KP_9:
            return 0x49;
        case SDL_SCANCODE_KP_0:
            return 0x52;
        case SDL_SCANCODE_KP_PERIOD:
            return 0x53;
        case SDL_SCANCODE_LCTRL:
            return 0x1D;
        case SDL_SCANCODE_RCTRL:
            return 0x1D;
        case SDL_SCANCODE_LSHIFT:
            return 0x2A;
        case SDL_SCANCODE_RSHIFT:
            return 0x36;
        case SDL_SCANCODE_LALT:
            return 0x38;
        case SDL_SCANCODE_RALT:
            return 0x38;
        default:
            return 0;
    }
}

// The order of the tests matters. Alt comes before Ctrl, so Ctrl+Alt+A gives 1E00h and not 1E01h.
// A key that the modifier tests do not settle falls through to the later ones, so Alt+F1 gives the
// same 3B00h as F1 alone. A plain letter, digit or punctuation key ends in nullopt and gets its
// word from the text event.
std::optional<kit::KeyWord> keyWordForKeyDown(SDL_Scancode key, std::uint16_t modifiers)
{
    const std::uint8_t scanCode = biosScanCode(key);
    if (modifiers & KMOD_ALT) {
        if (auto alt = altWordForScanCode(scanCode)) return alt;
    }
    if (modifiers & KMOD_CTRL) {
        // Ctrl with a letter types its control character, Ctrl+A = 1E01h.
        if (const char letter = letterAt(scanCode)) return word(scanCode, static_cast<std::uint8_t>(letter - 'a' + 1));
    }
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) return word(scanCode, 0);
    if (isGreyCursorKey(key)) return word(scanCode, ExtendedCharacter);
    // Without NumLock the keypad is a second cursor block, with character 0;
    // its middle key 5 then gives nothing.
    if (isKeypadCursorKey(key) && !(modifiers & KMOD_NUM)) {
        if (key == SDL_SCANCODE_KP_5) return std::nullopt;
        return word(scanCode, 0);
    }
    // With NumLock on, the keypad digits get as far as this and end in nullopt; their text then
    // joins the keypad's scan code, 4F31h for keypad 1.
    switch (key) {
        case SDL_SCANCODE_RETURN:
            return kit::EnterKey;
        case SDL_SCANCODE_KP_ENTER:
            return kit::KeypadEnterKey;
        case SDL_SCANCODE_ESCAPE:
            return kit::EscKey;
        case SDL_SCANCODE_BACKSPACE:
            return word(scanCode, 0x08);
        case SDL_SCANCODE_TAB:
            // Character 0 is what sets Shift+Tab (0F00h) apart from Tab (0F09h).
            return word(scanCode, (modifiers & KMOD_SHIFT) ? 0 : 0x09);
        default:
            return std::nullopt;
    }
}

std::optional<kit::KeyWord> altKeyWord(char letterOrDigit)
{
    const bool letter =
        (letterOrDigit >= 'a' && letterOrDigit <= 'z') || (letterOrDigit >= 'A' && letterOrDigit <= 'Z');
    const bool digit = letterOrDigit >= '0' && letterOrDigit <= '9';
    // Has to come before the lookup: '!' lies on the same key as '1' and would otherwise come back
    // as Alt+1.
    if (!letter && !digit) return std::nullopt;
    // Upper and lower case give the same result, since 'a' and 'A' are both found at 1Eh.
    const auto scanCode = scanCodeForCharacter(static_cast<unsigned char>(letterOrDigit));
    return scanCode ? altWordForScanCode(*scanCode) : std::nullopt;
}

std::vector<kit::KeyWord> keyWordsForText(std::string_view utf8, std::uint8_t scanCode)
{
    std::vector<kit::KeyWord> words;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte tells how long the UTF-8 sequence is: ä is C3h A4h, so 2. If the text ends
        // inside a sequence, substr returns what is left, and the position moves past the end and
        // stops the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = utf8.substr(at, length);
        at += length;
        const std::string cp437 = kit::cp437FromUtf8(character);
        // A "?" that did not come from a typed "?" marks a character without a CP437 form. The
        // test on the source character keeps a real question mark from being dropped with it.
        if (cp437.size() != 1 || (cp437 == "?" && character != "?")) continue;
        const auto code = static_cast<unsigned char>(cp437[0]);
        // Only the first character came from the key just pressed; any
        // further ones (a compose sequence) lie where the table puts them.
        const std::uint8_t scan = words.empty() && scanCode != 0 ? scanCode : scanCodeForCharacter(code).value_or(0);
        // An ä typed on key 28h becomes 2884h. With no scan code passed in and no place in the
        // tables, the character goes out with scan code 0.
        words.push_back(word(scan, code));
    }
    return words;
}

std::optional<kit::KeyWord> KeyEventJoiner::keyDown(SDL_Scancode key, std::uint16_t modifiers)
{
    // Set anew by each key-down, so the text after Alt+A is dropped and the text after the next
    // plain key is taken again.
    textWanted_ = !(modifiers & (KMOD_ALT | KMOD_CTRL));
    const auto word = keyWordForKeyDown(key, modifiers);
    // A key that already gave its word leaves 0, so its scan code cannot stick to later text.
    // Shift alone leaves 2Ah here, which the key-down of the letter then replaces.
    pendingScanCode_ = word ? 0 : biosScanCode(key);
    return word;
}

std::vector<kit::KeyWord> KeyEventJoiner::text(std::string_view utf8)
{
    if (!textWanted_) return {};
    const std::uint8_t scanCode = pendingScanCode_;
    // Good for one text event. Further text without a new key-down gets its scan codes from the
    // table.
    pendingScanCode_ = 0;
    return keyWordsForText(utf8, scanCode);
}

std::optional<std::uint8_t> scanCodeForCharacter(unsigned char cp437)
{
    for (const KeyRow& row : UsRows) {
        // The index counts, not the string it was found in: '!' is at 0 in the shifted digit row
        // and gives 02h, just as '1' does.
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
