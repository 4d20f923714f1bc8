// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/SoundFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Reads a sound file through a POSIX descriptor. SoundFiles::open checks that the name leads to a
// regular file and hands the descriptor to a FileReader, which owns it from then on and closes it
// when destroyed. Copying is ruled out because two readers would close the same descriptor.
class FileReader final : public player::SoundFileReader {
public:
    FileReader(int descriptor, std::uint64_t length) : descriptor_(descriptor), length_(length) {}
    ~FileReader() override { ::close(descriptor_); }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    std::uint64_t length() const override { return length_; }
    std::size_t read(std::span<std::uint8_t> into) override
    {
        for (;;) {
            const ssize_t got = ::read(descriptor_, into.data(), into.size());
            if (got >= 0) return static_cast<std::size_t>(got);
            // A read interrupted by a signal is tried again; any other error returns 0, which the
            // caller cannot tell from the end of the file.
            if (errno != EINTR) return 0;
        }
    }

private:
    int descriptor_;
    std::uint64_t length_;
};

}  // namespace

std::unique_ptr<player::SoundFileReader> SoundFiles::open(const std::string& name)
{
    // O_NONBLOCK keeps a FIFO from holding the open until a writer comes; a
    // regular file reads as it would without it.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    // Asks about the open descriptor, not the name, so the file checked is the one read later,
    // even if the name is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // The length is the size at this moment; a file that changes afterwards may yield more or
    // fewer bytes.
    return std::make_unique<FileReader>(descriptor, static_cast<std::uint64_t>(status.st_size));
}

}  // namespace host
