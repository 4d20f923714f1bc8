// A host for tests of the game: a virtual clock, files held in memory, and
// an optional script of input steps.
//
// Each step is due a given time after the previous one was delivered; the
// clock jumps to whatever comes first, a step or the deadline the kit asks to
// sleep until, and creeps on by a millisecond per poll so that polling loops
// see time pass. Sounds are not played, only recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/Input.h"

namespace game::testing {

// Thrown when the script has run out and the program has then idled for a
// minute: ends a test that stops in the middle of a game.
struct ScriptEnded {};

// The mouse as a step leaves it: the buttons held and the pointer's place.
struct MouseStep {
    int buttons = 0;
    int x = 0;
    int y = 0;
};

struct Step {
    std::uint64_t afterMs = 0;
    std::optional<kit::KeyWord> key;
    std::optional<MouseStep> mouse;
};

inline Step key(kit::KeyWord word, std::uint64_t afterMs = 300)
{
    return {afterMs, word, std::nullopt};
}
inline Step typed(char c, std::uint64_t afterMs = 300)
{
    return key(static_cast<kit::KeyWord>(c), afterMs);
}
inline Step mouse(int buttons, int x, int y, std::uint64_t afterMs = 300)
{
    return {afterMs, std::nullopt, MouseStep{buttons, x, y}};
}

class FakeHost : public kit::Host {
public:
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::deque<Step> script;
    std::vector<std::string> soundsPlayed;  // the path of every sound played
    std::function<void()> onSound;          // runs at every sound, the screen as it is then
    std::function<void(const kit::Framebuffer&)> onPresent;
    std::uint64_t nowMs = 0;

    bool hasColourDisplay() override { return true; }
    void setVideoMode(kit::VideoMode) override {}
    void present(const kit::Framebuffer& frame, kit::Pointer) override
    {
        if (onPresent) onPresent(frame);
    }
    void writeTextLine(std::string_view) override {}

    int pollInput(kit::InputState& input) override
    {
        ++nowMs;
        int events = 0;
        while (!script.empty() && nowMs >= dueMs()) {
            const Step& step = script.front();
            if (step.key) input.keys.push(*step.key);
            if (step.mouse) {
                input.mouse.x = step.mouse->x;
                input.mouse.y = step.mouse->y;
                input.mouse.buttons.hold(step.mouse->buttons);
            }
            lastStepMs_ = nowMs;
            script.pop_front();
            ++events;
        }
        return events;
    }
    void waitForEvent(std::uint64_t deadlineMs) override
    {
        if (script.empty() && nowMs > lastStepMs_ + 60000) throw ScriptEnded{};
        const std::uint64_t wake = script.empty() ? deadlineMs : std::min(deadlineMs, dueMs());
        if (wake > nowMs) nowMs = wake;
    }
    std::uint64_t monotonicMs() override { return nowMs; }
    kit::DateTime localTime() override { return {}; }

    std::string programPath() override { return "/q/QUINTAR"; }
    std::string commandTail() override { return ""; }
    int countryCode() override { return 49; }

    kit::FileContent readFile(const std::string& path, std::size_t) override
    {
        const auto file = files.find(path);
        if (file == files.end()) return {};
        return {kit::FileContent::Status::Read, file->second};
    }
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        files[path].assign(bytes.begin(), bytes.end());
        return true;
    }
    bool mayWriteFolder(const std::string&) override { return true; }
    bool makeFolder(const std::string&) override { return true; }
    std::string environmentVariable(const std::string&) override { return {}; }
    std::optional<int> playSound(const std::string& soundPath, kit::InputState&) override
    {
        soundsPlayed.push_back(soundPath);
        if (onSound) onSound();
        return 0;
    }

private:
    std::uint64_t dueMs() const { return lastStepMs_ + script.front().afterMs; }
    std::uint64_t lastStepMs_ = 0;
};

}  // namespace game::testing
