// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/SharpScaling.h"

#include <algorithm>
#include <cstddef>

namespace host {

std::vector<ScaleTap> sharpScaleTaps(int frameLength, int screenLength)
{
    // The frame repeated `whole` times along the line, the smallest whole
    // number that reaches the screen length, is `repeated` pixels long.
    const int whole = (screenLength + frameLength - 1) / frameLength;
    const std::int64_t repeated = static_cast<std::int64_t>(whole) * frameLength;
    std::vector<ScaleTap> taps(static_cast<std::size_t>(screenLength));
    for (int o = 0; o < screenLength; ++o) {
        // The middle of screen pixel o, in pixels of the repeated line,
        // counted from the middle of its first pixel: (2o + 1) * repeated /
        // (2 screenLength) - 1/2, never below 0 as repeated >= screenLength.
        const std::int64_t twice = (2 * o + 1) * repeated - screenLength;
        const std::int64_t at = twice / (2 * screenLength);
        const std::int64_t fraction = twice % (2 * screenLength);
        const int first = static_cast<int>(at / whole);
        const bool edge = (at + 1) % whole == 0 && first + 1 < frameLength;
        // Linear filtering between the two repeated pixels only blends where they differ.
        const int weight = edge ? static_cast<int>((fraction * 256 + screenLength) / (2 * screenLength)) : 0;
        taps[static_cast<std::size_t>(o)] = {first, std::min(weight, 256)};
    }
    return taps;
}

void scaleRow(std::span<const std::uint32_t> frameRow, std::span<const ScaleTap> taps, std::span<std::uint32_t> out)
{
    for (std::size_t x = 0; x < taps.size(); ++x) {
        const ScaleTap tap = taps[x];
        const std::uint32_t first = frameRow[static_cast<std::size_t>(tap.first)];
        out[x] =
            tap.weight == 0 ? first : blendPixels(first, frameRow[static_cast<std::size_t>(tap.first) + 1], tap.weight);
    }
}

void blendRows(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int weight,
               std::span<std::uint32_t> out)
{
    for (std::size_t x = 0; x < out.size(); ++x) out[x] = blendPixels(a[x], b[x], weight);
}

std::span<const std::uint32_t> SharpScaler::scaledRow(int y, const FrameRow& frameRow)
{
    for (std::size_t i = 0; i < scaled_.size(); ++i) {
        if (scaledY_[i] == y) return scaled_[i];
    }
    // Rows are asked for top to bottom: the lower-numbered one is done with.
    const std::size_t slot = scaledY_[0] < scaledY_[1] ? 0 : 1;
    frameRow(y, frameRow_);
    scaleRow(frameRow_, columns_, scaled_[slot]);
    scaledY_[slot] = y;
    return scaled_[slot];
}

void SharpScaler::draw(int frameWidth, int frameHeight, const FrameRow& frameRow, int width, int height,
                       std::span<std::uint32_t> out, int pitch)
{
    if (frameWidth != frameWidth_ || frameHeight != frameHeight_ || width != width_ || height != height_) {
        frameWidth_ = frameWidth;
        frameHeight_ = frameHeight;
        width_ = width;
        height_ = height;
        columns_ = sharpScaleTaps(frameWidth, width);
        rows_ = sharpScaleTaps(frameHeight, height);
        frameRow_.resize(static_cast<std::size_t>(frameWidth));
        for (auto& row : scaled_) row.resize(static_cast<std::size_t>(width));
    }
    // A new frame: nothing scaled yet.
    scaledY_ = {-1, -1};
    for (int y = 0; y < height; ++y) {
        const ScaleTap tap = rows_[static_cast<std::size_t>(y)];
        const std::span<std::uint32_t> target =
            out.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), static_cast<std::size_t>(width));
        const std::span<const std::uint32_t> first = scaledRow(tap.first, frameRow);
        if (tap.weight == 0) {
            std::copy(first.begin(), first.end(), target.begin());
        } else {
            // The first row stays in its slot: the second takes the other.
            blendRows(first, scaledRow(tap.first + 1, frameRow), tap.weight, target);
        }
    }
}

}  // namespace host
