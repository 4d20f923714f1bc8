// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Timer.h"

#include <cmath>

#include "kit/InputPoll.h"
#include "pc/Crystal.h"

namespace kit {

namespace {

constexpr std::uint64_t TimerIntervalMs = 1000;
constexpr std::uint64_t TimerClockHz = pc::TimerClockHz;
// After ms milliseconds the timer has counted ms * TimerClockHz / 1000
// clocks, a tick for every ClocksPerBiosTick of them: both divisions in one.
constexpr std::uint64_t ClocksPerTickTimesMsPerSecond = pc::ClocksPerBiosTick * 1000;

std::uint64_t ticksAt(std::uint64_t ms)
{
    return ms * TimerClockHz / ClocksPerTickTimesMsPerSecond;
}

// The first millisecond at which the tick count has reached `tick`.
std::uint64_t msOfTick(std::uint64_t tick)
{
    return (tick * ClocksPerTickTimesMsPerSecond + TimerClockHz - 1) / TimerClockHz;
}

}  // namespace

std::uint32_t Timer::ticks()
{
    return static_cast<std::uint32_t>(ticksAt(clock_.monotonicMs()));
}

void Timer::pause(double seconds)
{
    poll_.presentIfChanged();
    const long long count = std::llround(seconds * 18.2);
    if (count <= 0) return;
    const std::uint64_t endTick = ticksAt(clock_.monotonicMs()) + static_cast<std::uint64_t>(count);
    while (ticksAt(clock_.monotonicMs()) < endTick) {
        poll_.takeInput();
        poll_.presentIfChanged();
        clock_.waitForEvent(msOfTick(endTick));
    }
}

void Timer::setHandler(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

void Timer::on()
{
    if (on_) return;
    on_ = true;
    onSinceMs_ = clock_.monotonicMs();
}

void Timer::off()
{
    if (!on_) return;
    accumulatedMs_ = elapsedMs(clock_.monotonicMs());
    on_ = false;
}

std::uint64_t Timer::elapsedMs(std::uint64_t nowMs) const
{
    return accumulatedMs_ + (nowMs > onSinceMs_ ? nowMs - onSinceMs_ : 0);
}

std::uint64_t Timer::nextDeadlineMs() const
{
    const std::uint64_t now = clock_.monotonicMs();
    // Without a timer to serve, wake once a second anyway: a headless host's
    // clock then still moves on steadily.
    if (!on_ || !handler_ || inHandler_) return now + TimerIntervalMs;
    const std::uint64_t elapsed = elapsedMs(now);
    return now + (elapsed < TimerIntervalMs ? TimerIntervalMs - elapsed : 0);
}

bool Timer::serve()
{
    if (!on_ || !handler_ || inHandler_) return false;
    const std::uint64_t now = clock_.monotonicMs();
    const std::uint64_t elapsed = elapsedMs(now);
    if (elapsed < TimerIntervalMs) return false;
    // Seconds missed while the program did not poll are one event, as
    // BASIC's event trap keeps only one pending; the phase stays.
    accumulatedMs_ = elapsed % TimerIntervalMs;
    onSinceMs_ = now;
    struct InHandler {
        bool& flag;
        explicit InHandler(bool& f) : flag(f) { flag = true; }
        ~InHandler() { flag = false; }
    } inHandler(inHandler_);
    handler_();
    return true;
}

}  // namespace kit
