// SPDX-License-Identifier: GPL-2.0-or-later
// The 640 x 350 EGA screen as a plain buffer of palette indices 0..15,
// with the 16-entry palette that the last picture has set.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kit {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 16>;

// The text cells of the 80 x 25 grid, in pixels; rows and columns count
// from 1.
inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 14;

// The top left pixel of a text cell, and the cell of a pixel.
constexpr int cellLeftX(int column)
{
    return CellWidth * (column - 1);
}
constexpr int cellTopY(int row)
{
    return CellHeight * (row - 1);
}
constexpr int columnAt(int x)
{
    return x / CellWidth + 1;
}
constexpr int rowAt(int y)
{
    return y / CellHeight + 1;
}

// The standard EGA palette, as the adapter comes up in mode 10h.
inline constexpr Palette EgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

class Framebuffer {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 350;

    Framebuffer() { pixels_.fill(0); }

    static constexpr bool contains(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }

    // Outside the screen reads 0 and writes nothing.
    std::uint8_t at(int x, int y) const { return contains(x, y) ? pixels_[y * Width + x] : 0; }
    void set(int x, int y, int index)
    {
        if (!contains(x, y)) return;
        pixels_[y * Width + x] = static_cast<std::uint8_t>(index & 15);
        ++generation_;
    }

    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Bulk access for the window kit's save and restore; call touch() after writing.
    std::span<std::uint8_t> pixels() { return pixels_; }

    const Palette& palette() const { return palette_; }
    void setPalette(const Palette& palette)
    {
        palette_ = palette;
        ++generation_;
    }

    // Counts changes, so that a frame is presented only when something changed.
    std::uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

private:
    std::array<std::uint8_t, Width * Height> pixels_{};
    Palette palette_ = EgaPalette;
    std::uint64_t generation_ = 0;
};

}  // namespace kit
