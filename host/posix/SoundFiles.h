// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player's sound files, opened and read through the operating
// system.
#pragma once

#include "player/WavFile.h"

namespace host {

// Opens read-only and never waits: a FIFO without a writer, a device or a
// folder given as the sound file is no regular file and cannot be opened.
class SoundFiles final : public player::SoundFiles {
public:
    std::unique_ptr<player::SoundFileReader> open(const std::string& name) override;
};

}  // namespace host
