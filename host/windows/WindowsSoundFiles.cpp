// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/WindowsSoundFiles.h"

#include <algorithm>

#include "host/windows/RegularFiles.h"

namespace host::win32 {
namespace {

// Reads through a handle that open() has already checked, from the file's current position onward;
// the length is the one measured at opening and is not refreshed.
class FileReader final : public player::SoundFileReader {
public:
    FileReader(FileHandle file, std::uint64_t length) : file_(std::move(file)), length_(length) {}

    std::uint64_t length() const override { return length_; }
    std::size_t read(std::span<std::uint8_t> into) override
    {
        DWORD got = 0;
        // ReadFile counts in a 32-bit DWORD, so a span above 1 GiB is cut to 1 GiB and comes back
        // as a short read.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1 << 30));
        // A failed read gives 0, just as the end of the file does.
        return ReadFile(file_.get(), into.data(), wanted, &got, nullptr) ? got : 0;
    }

private:
    FileHandle file_;
    std::uint64_t length_;
};

}  // namespace

std::unique_ptr<player::SoundFileReader> WindowsSoundFiles::open(const std::string& name)
{
    FileHandle file = openRegularFile(name);
    LARGE_INTEGER size{};
    // The size is asked only of a valid handle; either failure yields no reader.
    if (!file.valid() || !GetFileSizeEx(file.get(), &size)) return nullptr;
    return std::make_unique<FileReader>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace host::win32
