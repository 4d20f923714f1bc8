// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player's sound files on Windows: a regular file on a disk,
// opened read-only; a folder, a device such as NUL or a pipe is none.
#pragma once

#include "player/WavFile.h"

namespace host::win32 {

class WindowsSoundFiles final : public player::SoundFiles {
public:
    std::unique_ptr<player::SoundFileReader> open(const std::string& name) override;
};

}  // namespace host::win32
