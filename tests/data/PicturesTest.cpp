// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/Framebuffer.h"
#include "kit/Graphics.h"
#include "kit/Picture.h"
#include "shell/Editions.h"
#include "tests/data/DataFiles.h"

namespace {

using data::testing::readDataFile;
using kit::Framebuffer;

struct Area {
    int left, top, right, bottom;  // inclusive
    friend bool operator==(const Area&, const Area&) = default;
};

void PrintTo(const Area& a, std::ostream* os)
{
    *os << "(" << a.left << ", " << a.top << ")-(" << a.right << ", " << a.bottom << ")";
}

struct Shown {
    bool accepted = false;
    Area covered{};
    kit::Palette palette{};
};

// Where a picture lands: drawn over two screens of different colours, the
// pixels it covers agree and all others differ.
Shown showPicture(const std::vector<std::uint8_t>& pcx, int y, int byteColumn, int mode)
{
    Framebuffer dark;
    Framebuffer light;
    kit::clearScreen(light, 15);
    kit::Palette other = kit::EgaPalette;
    other[0] = {1, 2, 3};
    dark.setPalette(other);
    Shown shown;
    shown.accepted =
        kit::drawPicture(dark, y, byteColumn, pcx, mode) && kit::drawPicture(light, y, byteColumn, pcx, mode);
    shown.covered = {Framebuffer::Width, Framebuffer::Height, -1, -1};
    int coveredCount = 0;
    for (int py = 0; py < Framebuffer::Height; ++py) {
        for (int px = 0; px < Framebuffer::Width; ++px) {
            if (dark.at(px, py) != light.at(px, py)) continue;
            ++coveredCount;
            shown.covered = {std::min(shown.covered.left, px), std::min(shown.covered.top, py),
                             std::max(shown.covered.right, px), std::max(shown.covered.bottom, py)};
        }
    }
    const Area& c = shown.covered;
    EXPECT_EQ(coveredCount, (c.right - c.left + 1) * (c.bottom - c.top + 1)) << "the picture covers no rectangle";
    shown.palette = dark.palette();
    return shown;
}

struct PictureCase {
    std::string file;
    int y, byteColumn, mode;
    Area expected;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.file;
}

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

// The title fills the screen from x = 16; the solved and lost pictures sit in
// their box (74, 65)-(564, 284) and end above text row 14 (y 182), where the
// try count, the remark and the prompt are written on the box's own colour.
// Each edition's three pictures.
std::vector<PictureCase> editionPictures()
{
    std::vector<PictureCase> cases;
    for (const shell::Edition& edition : shell::editions()) {
        cases.push_back({"QUINTAR" + std::string(edition.titlePicture), 0, 2, 192, {16, 0, 639, 349}});
        cases.push_back({"QUINTAR" + std::string(edition.solvedPicture), 70, 10, 128, {80, 70, 559, 174}});
        cases.push_back({"QUINTAR" + std::string(edition.lostPicture), 70, 10, 128, {80, 70, 559, 174}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Delivered, PictureFile, ::testing::ValuesIn(editionPictures()),
                         [](const auto& info) { return "Extension" + info.param.file.substr(8); });

TEST_P(PictureFile, IsAFourPlaneEgaPcxWithRunLengthCode)
{
    const auto pcx = readDataFile(GetParam().file);
    ASSERT_GE(pcx.size(), 128u);
    EXPECT_EQ(pcx[0], 0x0A);
    EXPECT_EQ(pcx[1], 5) << "version";
    EXPECT_EQ(pcx[2], 1) << "run-length code";
    EXPECT_EQ(pcx[3], 1) << "bits per pixel";
    EXPECT_EQ(pcx[65], 4) << "planes";
}

TEST_P(PictureFile, DecodesWholeAtItsPlaceWithTheEgaPalette)
{
    const PictureCase& c = GetParam();
    const Shown shown = showPicture(readDataFile(c.file), c.y, c.byteColumn, c.mode);
    ASSERT_TRUE(shown.accepted);
    EXPECT_EQ(shown.covered, c.expected);
    // The palette of the last picture stays in force for the menus and the
    // board, so every picture must bring the standard one.
    EXPECT_EQ(shown.palette, kit::EgaPalette);
}

}  // namespace
