// SPDX-License-Identifier: GPL-2.0-or-later
// The frozen clock a test hands the window or the page: one date and time,
// or nothing, and then the host keeps its own clock.
#include <array>
#include <string_view>

#include <gtest/gtest.h>

#include "host/common/Clock.h"

namespace {

TEST(FrozenClock, TakesTheDateAndTimeWithTheirWeekday)
{
    const auto clock = host::frozenClock("2024-02-29 23:59:58");
    ASSERT_TRUE(clock);
    EXPECT_EQ(
        (std::array{clock->year, clock->month, clock->day, clock->hour, clock->minute, clock->second, clock->weekday}),
        (std::array{2024, 2, 29, 23, 59, 58, 4}));
}

TEST(FrozenClock, AnythingElseLeavesTheHostsOwnClock)
{
    for (const std::string_view setting :
         {"", "2024-02-29", "2024-02-29T12:00:00", "2023-02-29 12:00:00", "1979-12-31 12:00:00", "2024-01-01  12:00:00",
          "2024-01-01 12:00", "2024-01-01 12:60:00", "2024-1-01 12:00:00", "2024-01-01 12:00:00 ",
          "+024-01-01 12:00:00"}) {
        EXPECT_FALSE(host::frozenClock(setting)) << '"' << setting << '"';
    }
}

}  // namespace
