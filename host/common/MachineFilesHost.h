// SPDX-License-Identifier: GPL-2.0-or-later
// The part of the host's door that reaches the files and the environment of
// the machine the program runs on. The window and the scenario runner both
// read and write real files, so they share this one class; each machine
// implements it with its own rule for the place of the settings
// (host/posix/MachineFilesHost.cpp). A host with a storage of its own (the
// browser) implements the door itself.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "kit/Host.h"

namespace host {

class MachineFilesHost : public kit::Host {
public:
    kit::FileContent readFile(const std::string& path, std::size_t maxBytes) override;
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    kit::SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) override;
    bool makeFolder(const std::string& path) override;

protected:
    // The machine as the settings' place is judged from; a test machine
    // answers from memory.
    virtual bool mayWriteFolder(const std::string& path);
    virtual std::string environmentVariable(const std::string& name);
};

}  // namespace host
