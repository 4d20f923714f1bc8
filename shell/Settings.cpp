// SPDX-License-Identifier: GPL-2.0-or-later
// The positional settings file as bytes: read once at start-up, made for the
// exit sequence to write, and after each change in a dialog for the host to
// keep (kit::Files::settingsChanged).
#include "shell/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace shell {

namespace {

constexpr char CtrlZ = '\x1A';

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

NumberReading fromValue(double value)
{
    // CINT: nearest integer, halves to the even neighbour (nearbyint in the default rounding mode).
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return {0, true};
    return {static_cast<std::int16_t>(rounded), false};
}

int digitValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// "&H", "&O" and "&B" numbers. As in BASIC, up to 16 bits of digits form an
// integer constant and up to 32 bits a long one, both read as two's complement.
NumberReading readRadixNumber(std::string_view digits, int radix)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= radix) break;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        if (value > 0xFFFFFFFFu) return {0, true};
    }
    if (value <= 0xFFFFu) return {static_cast<std::int16_t>(static_cast<std::uint16_t>(value)), false};
    return fromValue(static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))));
}

// A decimal number as VAL reads it: sign, digits, point, digits, and an
// exponent "E" or "D" with its own sign and digits.
NumberReading readDecimalNumber(std::string_view text)
{
    std::string number;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) number += text[i];
    if (i < text.size() && text[i] == '.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) number += text[i];
    }
    if (!anyDigit) return {};
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            exponent += text[j++];
        }
        const std::size_t firstDigit = j;
        for (; j < text.size() && isDigit(text[j]); ++j) exponent += text[j];
        if (j > firstDigit) number += exponent;
    }
    // strtod rounds correctly in every C library; the program never leaves
    // the C locale, so the point is the decimal point. Out of range means
    // infinite or lost to 0: a subnormal result still counts as read.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0.0)) {
        // Far too large, or so small that it reads as 0.
        if (negativeExponent) return {};
        return {0, true};
    }
    return fromValue(negative ? -value : value);
}

// One line of the file: up to the next CR, which goes with the LF after it,
// or up to a bare LF, which ends a line in files written on Linux.
std::string_view takeLine(std::string_view& rest)
{
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
    } else {
        const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (crLf ? 2 : 1));
    }
    return line;
}

}  // namespace

std::string_view deliveredSettingsFile()
{
    // Six lines, as the exit sequence writes them, so the file comes back
    // unchanged from the first run on; the last one is kept for later use.
    return "SOUNDS=1\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\nSPRACHE=1\r\n"
           "RESERVIERT-2=0\r\n";
}

NumberReading readNumber(std::string_view text)
{
    const auto start = std::find_if_not(text.begin(), text.end(), isBlank);
    text.remove_prefix(static_cast<std::size_t>(start - text.begin()));
    if (text.size() >= 2 && text[0] == '&') {
        switch (text[1]) {
            case 'H':
            case 'h':
                return readRadixNumber(text.substr(2), 16);
            case 'O':
            case 'o':
                return readRadixNumber(text.substr(2), 8);
            case 'B':
            case 'b':
                return readRadixNumber(text.substr(2), 2);
            default:
                return {};
        }
    }
    return readDecimalNumber(text);
}

SettingsReading readSettings(std::span<const std::uint8_t> file)
{
    std::string_view rest(reinterpret_cast<const char*>(file.data()), file.size());
    // Ctrl+Z marks the end of a DOS text file: nothing behind it is read.
    rest = rest.substr(0, rest.find(CtrlZ));

    SettingsReading reading;
    for (int k = 1; !rest.empty() && k <= 6; ++k) {
        const std::string_view line = takeLine(rest);
        SettingEntry& entry = reading.table.line(k);
        entry.keyText = std::string(line.substr(0, line.find('='))) + "=";
        std::string_view value = line;
        while (value.starts_with(entry.keyText)) value.remove_prefix(entry.keyText.size());
        entry.valueText = std::string(value);
        const NumberReading number = readNumber(entry.valueText);
        entry.number = number.number;
        reading.overflow = reading.overflow || number.overflow;
    }
    return reading;
}

std::vector<std::uint8_t> writeSettings(const SettingTable& table)
{
    std::vector<std::uint8_t> bytes;
    for (const SettingEntry& entry : table.lines) {
        for (std::string_view part :
             {std::string_view(entry.keyText), std::string_view(entry.valueText), std::string_view("\r\n")}) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
    }
    return bytes;
}

Language languageOf(const SettingTable& table)
{
    return languageOfNumber(table.line(LanguageLine).number);
}

void changeSetting(SettingTable& table, int k, int item)
{
    SettingEntry& entry = table.line(k);
    entry.number = static_cast<std::int16_t>(std::max(item, 1));
    entry.valueText = std::to_string(entry.number);
}

}  // namespace shell
