// SPDX-License-Identifier: GPL-2.0-or-later
// The test host (tests/support/TestHost.h) with the exact clock that the
// kit's own tests need: they look at each poll's decision to sleep or not,
// so a poll costs no time here and a test may set the clock.
//
// The script is a queue of input steps; one pollInput applies the first step
// once the clock has reached its time. waitForEvent moves the clock on to the
// next step or to the deadline, so time passes only while the kit sleeps.
// A kit that polls in circles without sleeping, or sleeps on with nothing left
// to come, is stopped by a ProgramReset instead of hanging the test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/Host.h"
#include "kit/Input.h"
#include "tests/support/TestHost.h"

namespace kit::testing {

class FakeHost : public tests::TestHost {
public:
    using Change = std::function<void(InputState&)>;

    // --- the script ---------------------------------------------------------------
    // The steps added from now on happen at the clock time ms or later.
    FakeHost& at(std::uint64_t ms)
    {
        stepTimeMs_ = ms;
        return *this;
    }
    void step(Change change) { script_.push_back({stepTimeMs_, std::move(change)}); }
    // One step per key.
    void type(std::initializer_list<KeyWord> keys)
    {
        for (const KeyWord key : keys) step([key](InputState& in) { in.keys.push(key); });
    }
    // All keys in one step, as typed while the program was busy.
    void typeAhead(std::vector<KeyWord> keys)
    {
        step([keys](InputState& in) {
            for (const KeyWord key : keys) in.keys.push(key);
        });
    }
    void press(int x, int y, int buttons = LeftButton)
    {
        step([=, this](InputState& in) {
            in.mouse.x = x;
            in.mouse.y = y;
            in.mouse.buttons.hold(buttons, nowMs);
        });
    }
    void release()
    {
        step([this](InputState& in) { in.mouse.buttons.hold(0, nowMs); });
    }
    void click(int x, int y)
    {
        press(x, y);
        release();
    }
    // A finger's tap, as the page reports it.
    void tap(int x, int y)
    {
        step([=, this](InputState& in) {
            in.mouse.x = x;
            in.mouse.y = y;
            in.mouse.finger = true;
            in.mouse.buttons.hold(LeftButton, nowMs);
        });
        release();
    }
    void requestClose()
    {
        step([](InputState& in) { in.closeRequested = true; });
    }
    bool scriptDone() const { return script_.empty(); }

    // --- what the kit did ------------------------------------------------------------
    std::uint64_t nowMs = 0;
    std::vector<std::uint64_t> waitDeadlines;

    // --- the machine ---------------------------------------------------------------------
    bool colourDisplay = true;
    int country = 49;
    DateTime time;
    std::string path = "/games/quintara/QUINTAR";

    bool hasColourDisplay() override { return colourDisplay; }

    int pollInput(InputState& input) override
    {
        if (++pollsSinceWait_ > MaxPollsWithoutWait) throw ProgramReset{};
        if (script_.empty() || script_.front().atMs > nowMs) return 0;
        const Change change = std::move(script_.front().change);
        script_.pop_front();
        change(input);
        return 1;
    }
    void waitForEvent(std::uint64_t deadlineMs) override
    {
        waitDeadlines.push_back(deadlineMs);
        pollsSinceWait_ = 0;
        if (!script_.empty() && script_.front().atMs <= deadlineMs) {
            nowMs = std::max(nowMs, script_.front().atMs);
            idleWaits_ = 0;
            return;
        }
        if (script_.empty() && ++idleWaits_ > MaxIdleWaits) throw ProgramReset{};
        nowMs = std::max(nowMs, deadlineMs);
    }
    std::uint64_t monotonicMs() override { return nowMs; }
    DateTime localTime() override { return time; }
    std::string programPath() override { return path; }
    int countryCode() override { return country; }

private:
    static constexpr int MaxPollsWithoutWait = 100000;
    static constexpr int MaxIdleWaits = 1000;

    struct Step {
        std::uint64_t atMs;
        Change change;
    };
    std::deque<Step> script_;
    std::uint64_t stepTimeMs_ = 0;
    int pollsSinceWait_ = 0;
    int idleWaits_ = 0;
};

}  // namespace kit::testing
