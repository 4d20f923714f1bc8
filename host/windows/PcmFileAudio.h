// SPDX-License-Identifier: GPL-2.0-or-later
// A test output for the speaker player: the samples it would hand to the
// device, written to a file as they come (16-bit little-endian, mono, at
// WaveOutAudio's rate), so a test can hold them against the Linux player's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "host/windows/RegularFiles.h"
#include "player/Player.h"

namespace host::win32 {

class PcmFileAudio final : public player::AudioSink {
public:
    explicit PcmFileAudio(std::string path) : path_(std::move(path)) {}

    // Creates the file anew; 0 when it cannot be written.

    int open() override;
    bool play(std::span<const std::int16_t> samples) override;
    void finish() override {}

private:
    std::string path_;
    FileHandle file_{INVALID_HANDLE_VALUE};
};

}  // namespace host::win32
