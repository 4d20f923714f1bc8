// SPDX-License-Identifier: GPL-2.0-or-later
// The part of the host's door that reaches the files and the environment of
// the machine the program runs on. The window and the scenario runner both
// read and write real files, so they share this one implementation; a host
// with a storage of its own (the browser) implements the door itself.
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
    bool mayWriteFolder(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
    std::string environmentVariable(const std::string& name) override;
};

}  // namespace host
