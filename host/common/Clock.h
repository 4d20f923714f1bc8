// SPDX-License-Identifier: GPL-2.0-or-later
// A date and time written out, as a scenario sets the machine's clock and a
// test freezes a host's clock ("2000-01-03 12:00:00").
#pragma once

#include <optional>
#include <string_view>

#include "kit/InputClock.h"

namespace host {

// "YYYY-MM-DD" and "HH:MM:SS" as a valid local time with its weekday; from
// 1980 on, as DOS counts dates.
std::optional<kit::DateTime> parseClock(std::string_view date, std::string_view time);

// The one frozen-clock hook of the hosts: "YYYY-MM-DD HH:MM:SS", the date
// and the time of parseClock with one blank between them; nullopt for
// anything else, when the host keeps its own clock.
std::optional<kit::DateTime> frozenClock(std::string_view dateAndTime);

}  // namespace host
