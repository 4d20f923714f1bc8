// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/WavFile.h"

#include <algorithm>
#include <limits>

namespace player {

namespace {

// Reads until into is full or a read brings nothing; returns the bytes read.
std::size_t readChunks(SoundFileReader& file, std::span<std::uint8_t> into)
{
    std::size_t position = 0;
    while (position < into.size()) {
        // A short read doesn't end the loop, since the next pass asks for the rest; only a read of
        // 0 bytes does.
        const std::size_t wanted = std::min(ReadChunkBytes, into.size() - position);
        const std::size_t got = file.read(into.subspan(position, wanted));
        if (got == 0) break;
        position += got;
    }
    return position;
}

}  // namespace

std::string soundFileName(std::string_view parameter)
{
    std::string name(parameter);
    if (name.find('.') == std::string::npos) name += ".wav";
    return name;
}

int soundFileStatus(std::span<const std::uint8_t> header, std::uint64_t length)
{
    if (length == 0 || length > std::numeric_limits<std::uint32_t>::max()) return StatusNoBlock;
    // The length dates from the opening, while the header holds what was really read, so both are
    // checked before offsets up to 34 are indexed.
    if (length < HeaderBytes || header.size() < HeaderBytes) return StatusNoBlock;
    const SoundHeader sound = readSoundHeader(header);
    if (sound.rateHz == 0) return StatusNoBlock;
    const std::uint64_t samples = (length - HeaderBytes) / sampleBytes(sound.bitsPerSample);
    // Whole seconds, rounded down: at 8000 Hz with 8 bits, 691,200,000 samples make 86400 and are
    // the first count refused.
    if (samples / sound.rateHz >= LongestSoundSeconds) return StatusNoBlock;
    return 0;
}

std::vector<std::uint8_t> readHeader(SoundFileReader& file)
{
    std::vector<std::uint8_t> header(static_cast<std::size_t>(std::min<std::uint64_t>(file.length(), HeaderBytes)));
    header.resize(readChunks(file, header));
    return header;
}

SoundData::SoundData(SoundFileReader& file, std::uint64_t dataBytes)
    : file_(file), left_(dataBytes), piece_(static_cast<std::size_t>(std::min<std::uint64_t>(dataBytes, PieceBytes)))
{
}

std::span<const std::uint8_t> SoundData::next()
{
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(left_, PieceBytes));
    // Counted down by the size asked for, not the bytes got, so the pieces add up to dataBytes
    // even when the file ends early.
    left_ -= size;
    const std::span<std::uint8_t> piece = std::span(piece_).first(size);
    const std::size_t got = ended_ ? 0 : readChunks(file_, piece);
    if (got < size) {
        ended_ = true;
        std::fill(piece.begin() + static_cast<std::ptrdiff_t>(got), piece.end(), 0);
    }
    // A view into piece_, which the following call overwrites.
    return piece;
}

std::size_t MemoryReader::read(std::span<std::uint8_t> into)
{
    // position_ never passes the end, so the subtraction cannot wrap; at the end it gives 0.
    const std::size_t count = std::min(into.size(), bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, into.begin());
    position_ += count;
    return count;
}

SoundHeader readSoundHeader(std::span<const std::uint8_t> file)
{
    // Low byte first: 0x40, 0x1F gives 8000. Bytes 26 and 27 are ignored, so 96000 reads as 30464.
    return {.rateHz = static_cast<std::uint16_t>(file[24] | file[25] << 8), .bitsPerSample = file[34]};
}

}  // namespace player
