// SPDX-License-Identifier: GPL-2.0-or-later
// The files door (kit/Files.h) on the real files and the environment of the
// machine the program runs on. The windows and the scenario runner all read
// and write real files, so they share this one class; each machine
// implements the rule for the place of the settings itself: POSIX
// (host/posix/MachineFilesHost.cpp) and Windows
// (host/windows/MachineFilesHost.cpp). A host with a storage of its own (the
// browser) implements the door itself.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "host/machine/Files.h"
#include "kit/Files.h"

namespace host {

class MachineFilesHost : public kit::Files {
public:
    kit::FileContent readFile(const std::string& path, std::size_t maxBytes) override
    {
        return host::readFile(path, maxBytes);
    }
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        return host::replaceFile(path, bytes);
    }
    // Each machine's rule for the place of the settings, in its own file
    // (host/posix/, host/windows/), with its environmentVariable below.
    kit::SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) override;
    bool makeFolder(const std::string& path) override { return host::makeFolder(path); }

protected:
    // The machine as the settings' place is judged from; a test machine
    // answers from memory.
    virtual bool mayWriteFolder(const std::string& path) { return host::mayWriteFolder(path); }
    virtual std::string environmentVariable(const std::string& name);
};

}  // namespace host
