// SPDX-License-Identifier: GPL-2.0-or-later
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "host/common/SharpScaling.h"

namespace host {
namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 350;
constexpr std::uint32_t Black = 0xFF000000u;
constexpr std::uint32_t White = 0xFFFFFFFFu;

struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The frame, made by pixel(x, y), drawn at width x height.
template <class Pixel>
Picture draw(int width, int height, Pixel pixel)
{
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    SharpScaler scaler;
    scaler.draw(
        FrameWidth, FrameHeight,
        [&](int y, std::span<std::uint32_t> row) {
            for (int x = 0; x < FrameWidth; ++x) row[static_cast<std::size_t>(x)] = pixel(x, y);
        },
        width, height, picture.pixels, width);
    return picture;
}

// How much of each one-pixel stripe (black, white, black, ...) a line of
// screen pixels shows, read from the pixels alone: a pure pixel counts 1 to
// its stripe, a blended one by its share to the two stripes it lies
// between. Empty when the line does not show the stripes in order, each
// edge with at most one blended pixel.
std::vector<double> stripeShares(const std::vector<std::uint32_t>& line, int stripes)
{
    std::vector<double> shares(static_cast<std::size_t>(stripes));
    const auto level = [](int stripe) { return stripe % 2 == 0 ? 0.0 : 255.0; };
    int stripe = 0;
    for (const std::uint32_t pixel : line) {
        const double value = pixel & 0xFF;
        if (value == level(stripe)) {
            shares[static_cast<std::size_t>(stripe)] += 1;
            continue;
        }
        if (++stripe >= stripes) return {};
        if (value == level(stripe)) {
            shares[static_cast<std::size_t>(stripe)] += 1;
            continue;
        }
        // Blended with the stripe before: its share is how far the value lies from this stripe's level.
        const double before = std::abs(value - level(stripe)) / 255.0;
        shares[static_cast<std::size_t>(stripe - 1)] += before;
        shares[static_cast<std::size_t>(stripe)] += 1 - before;
    }
    if (stripe != stripes - 1) return {};
    return shares;
}

TEST(SharpScaling, EveryFramePixelCoversTheSameShareOfTheScreenAtUnevenSizes)
{
    struct Size {
        int width;
        int height;
    };
    // 1200 x 900: each frame pixel 1.875 columns wide and 2.57 rows tall,
    // where nearest-pixel scaling draws columns 1 or 2 wide and rows 2 or 3.
    for (const Size size : {Size{1200, 900}, Size{1000, 750}, Size{1440, 1080}}) {
        const Picture columns = draw(size.width, size.height, [](int x, int) { return x % 2 ? White : Black; });
        const Picture rows = draw(size.width, size.height, [](int, int y) { return y % 2 ? White : Black; });
        std::vector<std::uint32_t> row, column;
        for (int x = 0; x < size.width; ++x) row.push_back(columns.at(x, size.height / 2));
        for (int y = 0; y < size.height; ++y) column.push_back(rows.at(size.width / 3, y));
        struct Line {
            const char* name;
            std::vector<double> shares;
            double scale;
        };
        for (const Line& line : {Line{"columns", stripeShares(row, FrameWidth), double(size.width) / FrameWidth},
                                 Line{"rows", stripeShares(column, FrameHeight), double(size.height) / FrameHeight}}) {
            ASSERT_FALSE(line.shares.empty()) << size.width << " x " << size.height << ": the " << line.name
                                              << " are not shown in order with one blended pixel at most between two";
            for (std::size_t i = 0; i < line.shares.size(); ++i) {
                EXPECT_NEAR(line.shares[i], line.scale, 0.5)
                    << size.width << " x " << size.height << ": frame " << line.name << " " << i;
            }
        }
    }
}

TEST(SharpScaling, WholeMultiplesRepeatEachFramePixel)
{
    const auto pixel = [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 7919 + y * 31); };
    for (const int times : {1, 2, 3}) {
        const Picture picture = draw(FrameWidth * times, FrameHeight * times, pixel);
        int differing = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) differing += picture.at(x, y) != pixel(x / times, y / times);
        }
        EXPECT_EQ(differing, 0) << times << " x";
    }
}

TEST(SharpScaling, BlendsEachByteOnItsOwn)
{
    EXPECT_EQ(blendPixels(0xFF0080FFu, 0x00FF8000u, 0), 0xFF0080FFu);
    EXPECT_EQ(blendPixels(0xFF0080FFu, 0x00FF8000u, 256), 0x00FF8000u);
    EXPECT_EQ(blendPixels(0xFF0080FFu, 0x00FF8000u, 128), 0x7F7F807Fu);
}

}  // namespace
}  // namespace host
