// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/WaveOutAudio.h"

#include <algorithm>
#include <thread>

namespace host::win32 {
namespace {

// How far the clock lets the sound run ahead of its time without a device,
// as a device's buffers would.
constexpr auto ClockAhead = std::chrono::milliseconds(40);

}  // namespace

WaveOutAudio::~WaveOutAudio()
{
    close();
}

int WaveOutAudio::open()
{
    // Taken before a device is tried, since play and finish go by this clock whenever device_
    // stays null.
    clockStart_ = Clock::now();
    if (waveOutGetNumDevs() == 0) return RateHz;
    // Auto-reset, so one wait uses up one signal. Opening the device signals it as well, so a
    // waiter must look at the header flags too.
    bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = RateHz;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = RateHz * 2;
    if (!bufferDone_ || waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0,
                                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        device_ = nullptr;
    }
    return RateHz;
}

bool WaveOutAudio::inUse(std::size_t buffer) const
{
    const DWORD flags = headers_[buffer].dwFlags;
    // A header never sent has no flags and counts as free; a sent one is busy until the driver
    // sets WHDR_DONE.
    return (flags & WHDR_PREPARED) && !(flags & WHDR_DONE);
}

bool WaveOutAudio::waitUntilFree(std::size_t buffer)
{
    while (!stalled_ && inUse(buffer)) {
        // The end of any buffer wakes this wait, so the loop looks again at its own. After a
        // timeout the flags are read once more, in case the buffer finished just then.
        if (WaitForSingleObject(bufferDone_, StallMs) == WAIT_TIMEOUT && inUse(buffer)) stalled_ = true;
    }
    if (headers_[buffer].dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &headers_[buffer], sizeof(WAVEHDR));
    return !stalled_;
}

bool WaveOutAudio::send()
{
    WAVEHDR& header = headers_[current_];
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<LPSTR>(buffers_[current_].data());
    header.dwBufferLength = static_cast<DWORD>(filled_ * sizeof(std::int16_t));
    const bool sent = waveOutPrepareHeader(device_, &header, sizeof header) == MMSYSERR_NOERROR &&
                      waveOutWrite(device_, &header, sizeof header) == MMSYSERR_NOERROR;
    current_ = (current_ + 1) % Buffers;
    filled_ = 0;
    return sent;
}

bool WaveOutAudio::play(std::span<const std::int16_t> samples)
{
    if (!device_) {
        clockSamples_ += samples.size();
        // With 48000 samples so far this is 1000000 microseconds, so the call returns 960 ms after
        // the start. Counting from the start keeps rounding from adding up.
        std::this_thread::sleep_until(clockStart_ + std::chrono::microseconds(clockSamples_ * 1000000 / RateHz) -
                                      ClockAhead);
        return true;
    }
    while (!samples.empty()) {
        // Only the start of a buffer needs the wait; a partly filled one has not been sent yet.
        if (filled_ == 0 && !waitUntilFree(current_)) return false;
        const std::size_t taken = std::min(samples.size(), BufferSamples - filled_);
        std::copy_n(samples.begin(), taken, buffers_[current_].begin() + static_cast<std::ptrdiff_t>(filled_));
        filled_ += taken;
        samples = samples.subspan(taken);
        if (filled_ == BufferSamples && !send()) return false;
    }
    return true;
}

void WaveOutAudio::finish()
{
    if (!device_) {
        std::this_thread::sleep_until(clockStart_ + std::chrono::microseconds(clockSamples_ * 1000000 / RateHz));
        return;
    }
    // A part-filled last buffer goes out at its true length, since send sizes it by filled_.
    if (filled_ > 0 && !stalled_) send();
    for (std::size_t buffer = 0; buffer < Buffers && !stalled_; ++buffer) waitUntilFree(buffer);
}

void WaveOutAudio::close()
{
    if (device_) {
        // Reset hands back the queued buffers, without which their headers could not be unprepared
        // nor the device closed.
        waveOutReset(device_);
        for (WAVEHDR& header : headers_) {
            if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &header, sizeof header);
        }
        waveOutClose(device_);
        device_ = nullptr;
    }
    if (bufferDone_) CloseHandle(bufferDone_);
    bufferDone_ = nullptr;
}

}  // namespace host::win32
