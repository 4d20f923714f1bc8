// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as QUINTAR.INI: reading never fails, and what the exit sequence
// writes from the table reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "shell/Settings.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const shell::NumberReading number = shell::readNumber(text);
    require(!number.overflow || number.number == 0);

    const shell::SettingsReading first = shell::readSettings(file);
    const shell::SettingsReading second = shell::readSettings(shell::writeSettings(first.table));
    // A line the file did not have is written back empty, and an empty line
    // reads back with the key text "="; every line the file had comes back as read.
    for (int k = 1; k <= 6; ++k) {
        const shell::SettingEntry& read = first.table.line(k);
        const shell::SettingEntry& reread = second.table.line(k);
        if (read.keyText.empty()) {
            require(read == shell::SettingEntry{});
            require(reread == shell::SettingEntry{.keyText = "=", .valueText = "", .number = 0});
        } else {
            require(reread == read);
        }
    }
    const shell::SettingsReading third = shell::readSettings(shell::writeSettings(second.table));
    require(third.table == second.table);
    require(third.overflow == second.overflow);
    require(shell::writeSettings(third.table) == shell::writeSettings(second.table));
    return 0;
}
