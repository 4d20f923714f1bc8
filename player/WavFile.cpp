#include "player/WavFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

}  // namespace

std::string soundFileName(std::string_view parameter)
{
    std::string name(parameter);
    if (name.find('.') == std::string::npos) name += ".wav";
    return name;
}

LoadedFile loadSoundFile(const std::string& name)
{
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) return failed(StatusCannotOpen);

    std::filebuf file;
    if (!file.open(name, std::ios::in | std::ios::binary)) return failed(StatusCannotOpen);

    const auto end = file.pubseekoff(0, std::ios::end, std::ios::in);
    if (end < 0) return failed(StatusCannotOpen);
    const auto length = static_cast<std::uintmax_t>(static_cast<std::streamoff>(end));
    if (length == 0 || length > std::numeric_limits<std::uint32_t>::max()) return failed(StatusNoBlock);
    if (file.pubseekoff(0, std::ios::beg, std::ios::in) != 0) return failed(StatusCannotOpen);

    LoadedFile loaded;
    try {
        loaded.bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return failed(StatusNoBlock);
    } catch (const std::length_error&) {
        return failed(StatusNoBlock);
    }

    // A file that grew since its length was taken must not run past the block.
    std::size_t position = 0;
    while (position < loaded.bytes.size()) {
        const std::size_t wanted = std::min(ReadChunkBytes, loaded.bytes.size() - position);
        // A read error reads as nothing, which ends the loading as end of file does.
        const std::streamsize got =
            file.sgetn(reinterpret_cast<char*>(loaded.bytes.data() + position), static_cast<std::streamsize>(wanted));
        if (got <= 0) break;
        position += static_cast<std::size_t>(got);
    }
    return loaded;
}

SoundHeader readSoundHeader(std::span<const std::uint8_t> file)
{
    return {.rateHz = static_cast<std::uint16_t>(file[24] | file[25] << 8), .bitsPerSample = file[34]};
}

}  // namespace player
