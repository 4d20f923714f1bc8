// SPDX-License-Identifier: GPL-2.0-or-later
// The positional settings file as bytes: read once at start-up, made for the
// exit sequence to write, and after each change in a dialog for the host to
// keep (kit::Files::settingsChanged).
#include "shell/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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

// The bounds around a half, 0.5 - below and 0.5 + above, as decimal fractions
// of HalfDigits places: below and above are powers of two (2^-m, m at most
// 55, so m places suffice), the distance within which VAL's conversion to a
// double lands on the half itself.
constexpr std::size_t HalfDigits = 56;
using Fraction = std::array<std::uint8_t, HalfDigits>;

Fraction powerOfHalf(int m)
{
    // 2^-m = 5^m / 10^m: the digits of 5^m, ending at the m-th place.
    std::vector<std::uint8_t> five{1};  // least significant digit first
    for (int n = 0; n < m; ++n) {
        int carry = 0;
        for (auto& d : five) {
            const int p = d * 5 + carry;
            d = static_cast<std::uint8_t>(p % 10);
            carry = p / 10;
        }
        if (carry > 0) five.push_back(static_cast<std::uint8_t>(carry));
    }
    Fraction f{};
    for (std::size_t n = 0; n < five.size(); ++n) f[static_cast<std::size_t>(m) - 1 - n] = five[n];
    return f;
}

Fraction halfPlus(const Fraction& t, bool minus)
{
    Fraction f{};
    f[0] = 5;
    int carry = 0;
    for (std::size_t n = HalfDigits; n-- > 0;) {
        int d = minus ? f[n] - t[n] - carry : f[n] + t[n] + carry;
        carry = 0;
        if (d < 0) {
            d += 10;
            carry = 1;
        } else if (d > 9) {
            d -= 10;
            carry = 1;
        }
        f[n] = static_cast<std::uint8_t>(d);
    }
    return f;
}

// A decimal number as VAL reads it: sign, digits, point, digits, and an
// exponent "E" or "D" with its own sign and digits. VAL makes a double of it
// and CINT rounds that; the same result comes from the exact digits: the
// nearest integer, and a half (halves to even) for every value that the
// double's rounding carries onto the half.
NumberReading readDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    for (; i < text.size() && isDigit(text[i]); ++i) digits += text[i];
    long long point = static_cast<long long>(digits.size());  // digits before the point
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) digits += text[i];
    }
    if (digits.empty()) return {};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        long long exponent = 0;  // beyond a billion places every value is 0 or out of range alike
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000'000LL);
        point += negativeExponent ? -exponent : exponent;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    // The digit at place p: p < point before the point, p >= point after it.
    const auto digitAt = [&](long long p) -> int {
        return p >= 0 && p < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(p)] - '0' : 0;
    };
    if (point - static_cast<long long>(first) > 5) return {0, true};  // 100000 or more
    long long whole = 0;
    for (long long p = static_cast<long long>(first); p < point; ++p) whole = whole * 10 + digitAt(p);
    // Half the double's spacing at whole + 0.5, on each side of it: 2^(k-53)
    // in the binade [2^k, 2^(k+1)); below 0.5 the binade is the next lower.
    int below = 55;
    int above = 54;
    if (whole > 0) {
        int k = 0;
        while ((whole >> (k + 1)) != 0) ++k;
        below = above = 53 - k;
    }
    // -1, 0 or 1 as the fraction lies below, on or above the bound.
    const auto compare = [&](const Fraction& bound) {
        for (std::size_t n = 0; n < HalfDigits; ++n) {
            const int d = digitAt(point + static_cast<long long>(n));
            if (d != bound[n]) return d < bound[n] ? -1 : 1;
        }
        for (long long p = std::max(point + static_cast<long long>(HalfDigits), 0LL);
             p < static_cast<long long>(digits.size()); ++p) {
            if (digits[static_cast<std::size_t>(p)] != '0') return 1;
        }
        return 0;
    };
    long long rounded = whole;
    if (compare(halfPlus(powerOfHalf(above), false)) > 0) {
        rounded = whole + 1;
    } else if (compare(halfPlus(powerOfHalf(below), true)) >= 0) {
        rounded = whole + (whole & 1);
    }
    const long long value = negative ? -rounded : rounded;
    if (value < -32768 || value > 32767) return {0, true};
    return {static_cast<std::int16_t>(value), false};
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
