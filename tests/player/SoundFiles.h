// SPDX-License-Identifier: GPL-2.0-or-later
// Small WAV files, and sound files in memory, for the player's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "player/WavFile.h"

namespace player::testing {

// The standard 44-byte PCM header followed by data.
inline std::vector<std::uint8_t> wavFile(std::uint32_t rateHz, std::uint16_t bitsPerSample,
                                         std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> file(44 + data.size(), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    const std::uint16_t blockAlign = bitsPerSample > 8 ? 2 : 1;
    std::copy_n("RIFF", 4, file.begin());
    put32(4, static_cast<std::uint32_t>(36 + data.size()));
    std::copy_n("WAVEfmt ", 8, file.begin() + 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rateHz);
    put32(28, rateHz * blockAlign);
    put16(32, blockAlign);
    put16(34, bitsPerSample);
    std::copy_n("data", 4, file.begin() + 36);
    put32(40, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), file.begin() + 44);
    return file;
}

// Sound files held in memory, opened by name as the host opens real ones.
// Each reader counts the bytes it has handed out.
class MemoryFiles final : public SoundFiles {
public:
    void add(const std::string& name, std::vector<std::uint8_t> bytes) { files_[name] = std::move(bytes); }
    // A file whose length is said to be length, of which only header exists:
    // reading beyond it brings zeros.
    void addSparse(const std::string& name, std::vector<std::uint8_t> header, std::uint64_t length)
    {
        sparse_[name] = {std::move(header), length};
    }

    std::unique_ptr<SoundFileReader> open(const std::string& name) override
    {
        ++opened;
        if (const auto file = files_.find(name); file != files_.end())
            return std::make_unique<Reader>(file->second, file->second.size(), bytesRead);
        if (const auto file = sparse_.find(name); file != sparse_.end())
            return std::make_unique<Reader>(file->second.first, file->second.second, bytesRead);
        return nullptr;
    }

    int opened = 0;
    std::uint64_t bytesRead = 0;

private:
    class Reader final : public SoundFileReader {
    public:
        Reader(const std::vector<std::uint8_t>& bytes, std::uint64_t length, std::uint64_t& bytesRead)
            : bytes_(bytes), length_(length), bytesRead_(bytesRead)
        {
        }
        std::uint64_t length() const override { return length_; }
        std::size_t read(std::span<std::uint8_t> into) override
        {
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), length_ - position_));
            for (std::size_t i = 0; i < count; ++i) {
                into[i] = position_ + i < bytes_.size() ? bytes_[static_cast<std::size_t>(position_ + i)] : 0;
            }
            position_ += count;
            bytesRead_ += count;
            return count;
        }

    private:
        const std::vector<std::uint8_t>& bytes_;
        std::uint64_t length_;
        std::uint64_t position_ = 0;
        std::uint64_t& bytesRead_;
    };

    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<std::string, std::pair<std::vector<std::uint8_t>, std::uint64_t>> sparse_;
};

}  // namespace player::testing
