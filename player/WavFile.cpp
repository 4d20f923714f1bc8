// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/WavFile.h"

#include <algorithm>
#include <limits>
#include <new>

namespace player {

namespace {

LoadedFile failed(int status)
{
    LoadedFile loaded;
    loaded.status = status;
    return loaded;
}

// Reads until into is full or a read brings nothing; returns the bytes read.
std::size_t readChunks(SoundFileReader& file, std::span<std::uint8_t> into)
{
    std::size_t position = 0;
    while (position < into.size()) {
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
    if (length < HeaderBytes || header.size() < HeaderBytes) return StatusNoBlock;
    const SoundHeader sound = readSoundHeader(header);
    if (sound.rateHz == 0) return StatusNoBlock;
    const std::uint64_t samples = (length - HeaderBytes) / sampleBytes(sound.bitsPerSample);
    if (samples / sound.rateHz >= LongestSoundSeconds) return StatusNoBlock;
    return 0;
}

LoadedFile loadSoundFile(SoundFileReader& file)
{
    const std::uint64_t length = file.length();
    // The header alone decides most refusals: nothing more is read for them.
    std::vector<std::uint8_t> header(static_cast<std::size_t>(std::min<std::uint64_t>(length, HeaderBytes)));
    header.resize(readChunks(file, header));
    if (soundFileStatus(header, length) != 0) return failed(StatusNoBlock);

    LoadedFile loaded;
    try {
        loaded.bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return failed(StatusNoBlock);
    } catch (const std::length_error&) {
        return failed(StatusNoBlock);
    }
    std::copy(header.begin(), header.end(), loaded.bytes.begin());
    // A file that grew since its length was taken must not run past the block.
    readChunks(file, std::span(loaded.bytes).subspan(HeaderBytes));
    return loaded;
}

SoundHeader readSoundHeader(std::span<const std::uint8_t> file)
{
    return {.rateHz = static_cast<std::uint16_t>(file[24] | file[25] << 8), .bitsPerSample = file[34]};
}

}  // namespace player
