// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/TimerCounter2.h"

namespace player {

namespace {

std::uint32_t reloadClocks(std::uint16_t value)
{
    return value == 0 ? 65536u : value;
}

}  // namespace

TimerCounter2::TimerCounter2(std::uint16_t reloadAfterBoot) : activeReload_(reloadClocks(reloadAfterBoot)) {}

// Bytes pair up across calls: 0x33 then 0x05 makes 0x0533. A second pair completed before the next
// half period starts replaces the first.
void TimerCounter2::writeReloadByte(std::uint8_t byte)
{
    if (!lowByte_) {
        lowByte_ = byte;
        return;
    }
    const auto value = static_cast<std::uint16_t>(*lowByte_ | byte << 8);
    lowByte_.reset();
    pendingReload_ = reloadClocks(value);
}

void TimerCounter2::changeGate(bool on, Clocks now)
{
    counting_ = on;
    // halfPeriodEnd_ keeps its old value here; outputAt ignores it until counting_ is set again.
    if (!on) {
        output_ = true;
        return;
    }
    startHalfPeriod(true, now);
}

void TimerCounter2::startHalfPeriod(bool high, Clocks start)
{
    // Taken up before the length is worked out, so the half period starting now already uses it.
    if (pendingReload_) {
        activeReload_ = *pendingReload_;
        pendingReload_.reset();
    }
    output_ = high;
    // A reload of 1331 splits into 666 clocks high and 665 low.
    const std::uint32_t length = high ? (activeReload_ + 1) / 2 : activeReload_ / 2;
    // Reload 1 is not allowed in mode 3; give its empty low half one clock.
    halfPeriodEnd_ = start + (length == 0 ? 1 : length);
}

}  // namespace player
