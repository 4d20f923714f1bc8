// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a PCX picture drawn anywhere: the picture lands only inside
// its own rectangle on the screen, leaves palette indices 0..15, and never
// writes beside the framebuffer.
//
// Input: y and x as 16-bit little-endian signed numbers (x counts 8-pixel
// columns, as drawPicture takes it), the mode byte, then the picture file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "kit/Framebuffer.h"
#include "kit/Picture.h"

namespace {

constexpr std::size_t ParameterBytes = 5;
constexpr std::size_t GuardBytes = 4096;
constexpr std::uint8_t GuardByte = 0xA5;

void require(bool condition)
{
    if (!condition) std::abort();
}

int signedWord(const std::uint8_t* at)
{
    return static_cast<std::int16_t>(at[0] | at[1] << 8);
}

int word(std::span<const std::uint8_t> pcx, std::size_t at)
{
    return pcx[at] | pcx[at + 1] << 8;
}

// The screen with untouchable memory on either side of it.
struct GuardedScreen {
    std::array<std::uint8_t, GuardBytes> before;
    kit::Framebuffer fb;
    std::array<std::uint8_t, GuardBytes> after;
};

bool untouched(const std::array<std::uint8_t, GuardBytes>& guard)
{
    return std::all_of(guard.begin(), guard.end(), [](std::uint8_t b) { return b == GuardByte; });
}

// Every pixel a different index, so that any change shows.
const kit::Framebuffer& pattern()
{
    static const kit::Framebuffer screen = [] {
        kit::Framebuffer fb;
        for (int y = 0; y < kit::Framebuffer::Height; ++y) {
            for (int x = 0; x < kit::Framebuffer::Width; ++x) fb.set(x, y, (x * 7 + y * 3) % 16);
        }
        return fb;
    }();
    return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < ParameterBytes) return 0;
    const int y = signedWord(data);
    const int x = signedWord(data + 2);
    const int mode = data[4];
    const std::span<const std::uint8_t> pcx(data + ParameterBytes, size - ParameterBytes);

    static GuardedScreen screen;
    screen.before.fill(GuardByte);
    screen.after.fill(GuardByte);
    screen.fb = pattern();
    const kit::Palette palette = screen.fb.palette();

    const bool isPicture = kit::drawPicture(screen.fb, y, x, pcx, mode);

    require(untouched(screen.before) && untouched(screen.after));
    const auto pixels = screen.fb.pixels();
    // Eight pixels at a time: every index below 16 leaves the high nibbles clear.
    std::uint64_t allBits = 0;
    for (std::size_t at = 0; at < pixels.size(); at += sizeof allBits) {
        std::uint64_t eight;
        std::memcpy(&eight, pixels.data() + at, sizeof eight);
        allBits |= eight;
    }
    require((allBits & 0xF0F0F0F0F0F0F0F0u) == 0);
    if (!(isPicture && (mode & 128))) require(screen.fb.palette() == palette);

    // Outside the rectangle that the header's corners give, nothing changes.
    long top = 0, bottom = -1, left = 0, right = -1;
    if (isPicture) {
        top = y;
        bottom = y + static_cast<long>(word(pcx, 10)) - word(pcx, 6);
        left = 8L * x;
        right = left + static_cast<long>(word(pcx, 8)) - word(pcx, 4);
    }
    const auto before = pattern().pixels();
    const auto same = [&](std::size_t from, std::size_t to) {
        return to <= from || std::memcmp(before.data() + from, pixels.data() + from, to - from) == 0;
    };
    constexpr long Width = kit::Framebuffer::Width;
    for (long row = 0; row < kit::Framebuffer::Height; ++row) {
        const long start = row * Width;
        if (row < top || row > bottom) {
            require(same(start, start + Width));
        } else {
            require(same(start, start + std::clamp(left, 0L, Width)));
            require(same(start + std::clamp(right + 1, 0L, Width), start + Width));
        }
    }
    return 0;
}
