// SPDX-License-Identifier: GPL-2.0-or-later
// The sound file as the player sees it: a name, its bytes, and the three
// things it takes from them: the rate at offset 24, the bits per sample at
// offset 34, and the samples from offset 44 to the end.
//
// Nothing else of the WAV format is looked at: no tags, no format code, no
// channel count, no chunk lengths. A stereo file plays as one stream of
// alternating left and right samples; trailing chunks play as samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The file's name from the player's first parameter: ".wav" is appended
// when it holds no dot anywhere, directory parts included. The name is used
// whole, however long: cutting it would open another file.
std::string soundFileName(std::string_view parameter);

inline constexpr int StatusCannotOpen = 1;
inline constexpr int StatusNoBlock = 2;

// An open sound file, read from its start on. The host opens it.
class SoundFileReader {
public:
    virtual ~SoundFileReader() = default;
    // The file's length in bytes, as it was when it was opened.
    virtual std::uint64_t length() const = 0;
    // Reads up to into.size() bytes at the current position and moves on by
    // as many; 0 at the end of the file or on a read error.
    virtual std::size_t read(std::span<std::uint8_t> into) = 0;
};

// Where the player's files come from.
class SoundFiles {
public:
    virtual ~SoundFiles() = default;
    // nullptr when the file cannot be opened, or is no regular file (a
    // folder, a device, a FIFO that would wait for a writer).
    virtual std::unique_ptr<SoundFileReader> open(const std::string& name) = 0;
};

inline constexpr std::size_t HeaderBytes = 44;
inline constexpr std::size_t ReadChunkBytes = 50000;
// The data is held a piece at a time: a whole number of chunks, and of
// samples of any depth.
inline constexpr std::size_t PieceBytes = 20 * ReadChunkBytes;
// No sound the player takes longer than a day to play is played.
inline constexpr std::uint64_t LongestSoundSeconds = 24 * 60 * 60;

// Reads the header: the first HeaderBytes of the file, or as many as there
// are before a read brings nothing.
std::vector<std::uint8_t> readHeader(SoundFileReader& file);

// The samples of an open file, from just after its header up to the length
// it had when it was opened, read as they are played, a piece at a time, in
// 50000-byte chunks until a read brings nothing. Should the file shrink
// meanwhile, the rest is zeros; should it grow, nothing past that length is
// read.
class SoundData {
public:
    // Sets aside the piece; std::bad_alloc when it cannot be had.
    SoundData(SoundFileReader& file, std::uint64_t dataBytes);
    // The next piece of the data: PieceBytes, the last one less; empty
    // after the last.
    std::span<const std::uint8_t> next();

private:
    SoundFileReader& file_;
    std::uint64_t left_;
    bool ended_ = false;
    std::vector<std::uint8_t> piece_;
};

// A sound file in memory, read as an open one.
class MemoryReader final : public SoundFileReader {
public:
    explicit MemoryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t length() const override { return bytes_.size(); }
    std::size_t read(std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

struct SoundHeader {
    std::uint16_t rateHz;  // the low 16 bits of the 32-bit field
    std::uint8_t bitsPerSample;
};

// file must hold at least HeaderBytes.
SoundHeader readSoundHeader(std::span<const std::uint8_t> file);

// Whether a file of length bytes whose first bytes are header can be
// played: StatusNoBlock when it is empty, longer than a 32-bit count,
// shorter than its header, has a rate of 0 or would play for longer than
// LongestSoundSeconds; 0 otherwise. header holds the first HeaderBytes of
// the file, or all of it when it is shorter.
int soundFileStatus(std::span<const std::uint8_t> header, std::uint64_t length);

// Bytes one sample takes: 2 for 16 and 12 bits, 1 for anything else.
inline std::size_t sampleBytes(std::uint8_t bitsPerSample)
{
    return bitsPerSample == 16 || bitsPerSample == 12 ? 2 : 1;
}

// The sample at data, 0 to 255: the high byte of a 16-bit sample unchanged
// (no sign flip), bits 4 to 11 of a 12-bit one, the byte itself otherwise.
// data holds sampleBytes(bitsPerSample) bytes.
inline std::uint8_t sampleValue(const std::uint8_t* data, std::uint8_t bitsPerSample)
{
    if (bitsPerSample == 16) return data[1];
    if (bitsPerSample == 12) return static_cast<std::uint8_t>((data[0] >> 4) + 16 * (data[1] % 16));
    return data[0];
}

}  // namespace player
