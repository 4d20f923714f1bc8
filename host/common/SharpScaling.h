// SPDX-License-Identifier: GPL-2.0-or-later
// The frame enlarged sharply to any size: each frame pixel first repeated a
// whole number of times (the smallest that reaches the size), the result
// then brought to the size by linear filtering. Every frame pixel so covers
// the same number of screen pixels, with at most one blended screen pixel
// at each edge, where plain nearest-pixel scaling at an uneven size draws
// some pixels one screen pixel wider than others. At a whole multiple the
// result is exactly the repeated frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace host {

// Where one screen pixel along a line takes its colour: frame pixel first,
// blended with first + 1 by weight / 256 (weight 0: first alone).
struct ScaleTap {
    int first = 0;
    int weight = 0;
};

// The taps of the screen pixels 0 .. screenLength - 1 showing frame pixels
// 0 .. frameLength - 1 (screenLength >= frameLength >= 1).
std::vector<ScaleTap> sharpScaleTaps(int frameLength, int screenLength);

// a blended with b by weight / 256, each of the four bytes on its own.
inline std::uint32_t blendPixels(std::uint32_t a, std::uint32_t b, int weight)
{
    const auto w = static_cast<std::uint32_t>(weight);
    const std::uint32_t redBlue = ((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8;
    const std::uint32_t alphaGreen = ((a >> 8 & 0x00FF00FFu) * (256 - w) + (b >> 8 & 0x00FF00FFu) * w) >> 8;
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0x00FF00FFu) << 8;
}

// One frame row (its pixels in the host's 32-bit format) brought to the
// screen width of the taps.
void scaleRow(std::span<const std::uint32_t> frameRow, std::span<const ScaleTap> taps, std::span<std::uint32_t> out);

// Two screen-wide rows blended by weight / 256 into out.
void blendRows(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int weight,
               std::span<std::uint32_t> out);

// Draws frames sharply scaled, keeping the taps of the last size.
class SharpScaler {
public:
    // Writes a frame of frameWidth x frameHeight pixels to the width x height
    // pixels of out, rows pitch pixels apart; frameRow(y, row) fills row with
    // frame row y in the host's pixel format.
    using FrameRow = std::function<void(int y, std::span<std::uint32_t> row)>;
    void draw(int frameWidth, int frameHeight, const FrameRow& frameRow, int width, int height,
              std::span<std::uint32_t> out, int pitch);

private:
    std::span<const std::uint32_t> scaledRow(int y, const FrameRow& frameRow);

    int frameWidth_ = 0, frameHeight_ = 0, width_ = 0, height_ = 0;
    std::vector<ScaleTap> columns_;
    std::vector<ScaleTap> rows_;
    std::vector<std::uint32_t> frameRow_;
    // The frame rows last scaled to the width, and which they are.
    std::array<std::vector<std::uint32_t>, 2> scaled_;
    std::array<int, 2> scaledY_{-1, -1};
};

}  // namespace host
