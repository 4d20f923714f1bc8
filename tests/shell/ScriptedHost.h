// The scenario host with its files in memory and its sounds only recorded, and a window that can be closed at a given
// moment.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/Script.h"
#include "kit/Input.h"

namespace shell::testing {

struct Trace {
    std::ostringstream trace;
};

class ScriptedHost : private Trace, public host::HeadlessHost {
public:
    ScriptedHost(std::string_view script, std::string programPath)
        : HeadlessHost(host::parseScript(script), std::move(programPath), trace)
    {
    }

    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> unreadable;  // there, but the player may neither read nor write them
    std::set<std::string> readOnlyFolders;
    std::map<std::string, std::string> environment;
    std::vector<std::string> written;                       // paths, in the order of writing
    std::vector<std::string> madeFolders;                   // in the order of making
    std::vector<std::string> sounds;                        // the path of each sound played
    std::vector<std::vector<std::uint8_t>> settingsHanded;  // each settings file a dialog handed over
    bool writesFail = false;
    bool playerFails = false;
    std::optional<std::uint64_t> closeAtMs;  // the window's close button

    std::string traced() const { return trace.str(); }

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
    std::optional<int> playSound(const std::string& soundPath, kit::InputState&) override
    {
        sounds.push_back(soundPath);
        if (playerFails) return std::nullopt;
        return 0;
    }
};

inline std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

}  // namespace shell::testing
