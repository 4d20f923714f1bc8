// The sound file as the player sees it: a name, a block of bytes, and the
// three things it takes from them: the rate at offset 24, the bits per
// sample at offset 34, and the samples from offset 44 to the end.
//
// Nothing else of the WAV format is looked at: no tags, no format code, no
// channel count, no chunk lengths. A stereo file plays as one stream of
// alternating left and right samples; trailing chunks play as samples.
#pragma once

#include <cstddef>
#include <cstdint>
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

struct LoadedFile {
    int status = 0;  // 0, StatusCannotOpen or StatusNoBlock
    std::vector<std::uint8_t> bytes;
};

// Opens the file read-only, takes its length as a 32-bit count, sets aside a
// block of exactly that size and reads it in 50000-byte chunks until a read
// brings nothing. A directory cannot be opened; an empty file, or one whose
// length does not fit 32 bits or a block, has no block. Should the file
// shrink while being read, the rest of the block stays zero.
LoadedFile loadSoundFile(const std::string& name);

inline constexpr std::size_t HeaderBytes = 44;
inline constexpr std::size_t ReadChunkBytes = 50000;

struct SoundHeader {
    std::uint16_t rateHz;  // the low 16 bits of the 32-bit field
    std::uint8_t bitsPerSample;
};

// file must hold at least HeaderBytes.
SoundHeader readSoundHeader(std::span<const std::uint8_t> file);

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
