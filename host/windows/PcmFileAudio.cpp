// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/PcmFileAudio.h"

#include "host/windows/Utf16.h"
#include "host/windows/WaveOutAudio.h"

namespace host::win32 {

int PcmFileAudio::open()
{
    file_ = FileHandle(CreateFileW(wideFromUtf8(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    return file_.valid() ? WaveOutAudio::RateHz : 0;
}

bool PcmFileAudio::play(std::span<const std::int16_t> samples)
{
    // The machine's own byte order is little-endian, as the file's is.
    const auto bytes = std::as_bytes(samples);
    DWORD written = 0;
    return WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace host::win32
