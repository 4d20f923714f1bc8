// SPDX-License-Identifier: GPL-2.0-or-later
// The positional settings file QUINTAR.INI: six "key=value" lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Editions.h"

namespace shell {

struct SettingEntry {
    std::string keyText;    // the line before its first "=", with the "=" appended
    std::string valueText;  // the persisted form of the setting
    std::int16_t number = 0;
    friend bool operator==(const SettingEntry&, const SettingEntry&) = default;
};

// Lines 1..6: 1 sound switch, 2 cursor display, 3 glow time, 4 confirm key,
// 5 language.
struct SettingTable {
    std::array<SettingEntry, 6> lines;
    SettingEntry& line(int k) { return lines.at(static_cast<std::size_t>(k - 1)); }
    const SettingEntry& line(int k) const { return lines.at(static_cast<std::size_t>(k - 1)); }
    friend bool operator==(const SettingTable&, const SettingTable&) = default;
};

// A settings file larger than this is none of the game's and is left alone;
// it leaves room for lines of a megabyte.
constexpr std::size_t MaxSettingsBytes = 2 << 20;

// The settings file delivered with the game (CR LF line ends).
std::string_view deliveredSettingsFile();

struct NumberReading {
    std::int16_t number = 0;
    bool overflow = false;  // outside 16 bits: number stays 0
};
// BASIC's VAL rounded to the nearest integer, halves to even.
NumberReading readNumber(std::string_view text);

// Fills the table from the file's bytes; reports an overflow as the error
// trap would (the line keeps the number 0).
struct SettingsReading {
    SettingTable table;
    bool overflow = false;
};
SettingsReading readSettings(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> writeSettings(const SettingTable& table);
void changeSetting(SettingTable& table, int k, int item);

constexpr int LanguageLine = 5;
// The number of an edition (1 German, 2 English, ..., data/editions.json);
// missing, empty or any other value German.
Language languageOf(const SettingTable& table);

}  // namespace shell
