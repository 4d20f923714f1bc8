// SPDX-License-Identifier: GPL-2.0-or-later
// The one test host of the kit, game and shell tests: the headless host of
// the scenario runner, with its virtual clock and its script, on a machine
// whose files, folders and environment are held in memory, whose sounds and
// frames are recorded, and whose window can be closed at a given moment.
//
// The script is written in the scenario language (docs/scripting.md) or
// built from commands; either way it may be continued before the program
// runs on. Once it has run out, the next poll ends the run with a
// kit::ProgramReset, as in the scenario runner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "kit/Framebuffer.h"
#include "kit/Input.h"

namespace tests {

// The trace lives before the host that writes to it.
struct TraceStream {
    std::ostringstream trace;
};

class TestHost : private TraceStream, public host::HeadlessHost {
public:
    explicit TestHost(std::string_view script = "", std::string programPath = "/q/QUINTAR")
        : HeadlessHost(host::parseScript(script), std::move(programPath), trace)
    {
    }

    // --- the script ---------------------------------------------------------------
    void then(std::string_view scriptLines) { append(host::parseScript(scriptLines).commands); }
    void then(std::span<const host::ScriptCommand> commands) { append(commands); }

    // --- the machine ----------------------------------------------------------------
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> unreadable;  // there, but the player may neither read nor write them
    std::set<std::string> readOnlyFolders;
    std::map<std::string, std::string> environment;
    bool writesFail = false;
    bool playerFails = false;
    std::optional<std::uint64_t> closeAtMs;  // the window's close button

    // --- what the program did --------------------------------------------------------
    std::vector<std::string> written;                       // paths, in the order of writing
    std::vector<std::string> madeFolders;                   // in the order of making
    std::vector<std::string> sounds;                        // the path of each sound played
    std::vector<std::vector<std::uint8_t>> settingsHanded;  // each settings file a dialog handed over
    std::function<void()> onSound;                          // runs at every sound, the screen as it is then
    std::function<void(kit::InputState&)> duringSound;      // what the player does while a sound plays
    std::function<void(const kit::Framebuffer&)> onPresent;
    int presents = 0;
    kit::Framebuffer presented;
    kit::Pointer presentedPointer;
    std::vector<kit::VideoMode> videoModes;

    std::string traced() const { return trace.str(); }

    void setVideoMode(kit::VideoMode mode) override { videoModes.push_back(mode); }
    void present(const kit::Framebuffer& frame, kit::Pointer pointer) override
    {
        HeadlessHost::present(frame, pointer);
        ++presents;
        presented = frame;
        presentedPointer = pointer;
        if (onPresent) onPresent(frame);
    }
    int pollInput(kit::InputState& input) override
    {
        if (closeAtMs && monotonicMs() >= *closeAtMs) {
            input.closeRequested = true;
            closeAtMs.reset();
        }
        return HeadlessHost::pollInput(input);
    }
    kit::FileContent readFile(const std::string& path, std::size_t) override
    {
        if (unreadable.contains(path)) return {kit::FileContent::Status::Unreadable, {}};
        const auto file = files.find(path);
        if (file == files.end()) return {};
        return {kit::FileContent::Status::Read, file->second};
    }
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        if (writesFail || unreadable.contains(path)) return false;
        written.push_back(path);
        files[path].assign(bytes.begin(), bytes.end());
        return true;
    }
    void settingsChanged(const std::string&, std::span<const std::uint8_t> bytes) override
    {
        settingsHanded.emplace_back(bytes.begin(), bytes.end());
    }
    bool mayWriteFolder(const std::string& path) override { return !readOnlyFolders.contains(path); }
    bool makeFolder(const std::string& path) override
    {
        madeFolders.push_back(path);
        return true;
    }
    std::string environmentVariable(const std::string& name) override
    {
        const auto value = environment.find(name);
        return value == environment.end() ? "" : value->second;
    }
    std::optional<int> playSound(const std::string& soundPath, kit::InputState& input) override
    {
        sounds.push_back(soundPath);
        if (onSound) onSound();
        if (duringSound) duringSound(input);
        if (playerFails) return std::nullopt;
        return 0;
    }
};

inline std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

}  // namespace tests
