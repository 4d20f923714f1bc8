// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kit/Picture.h"

namespace {

using kit::Framebuffer;
using Bytes = std::vector<std::uint8_t>;

// Builds PCX files in memory and checks what kit::drawPicture makes of them. PcxWriter turns a
// pixel function into a header and encoded lines, and expectedWith lays the same pixels straight
// onto a copy of the screen, so the decoder is compared with a result that never went through the
// file format. The tests cover pixel layouts, clipping, palettes, run lengths, data that is cut
// short and data that is refused. Within a test the screen carries over from case to case, so the
// expected picture must be made before each draw.
enum class Layout { Planes4x1, Plane1x4, Plane1x8 };

// Neighbours in a row differ by 3 or 4 and neighbours in a column by 5, modulo 16, so a shift by
// one pixel shows. Example: column 7, row 1 gives 21 + 5 + 1 = 27, which is colour 11.
int pattern(int column, int row)
{
    return (column * 3 + row * 5 + column / 7) % 16;
}

kit::Palette headerPalette()
{
    kit::Palette palette;
    // The three channels run differently, so swapped bytes show: entry 1 is 16, 254, 5.
    for (int i = 0; i < 16; ++i) palette[i] = {std::uint8_t(i * 16), std::uint8_t(255 - i), std::uint8_t(i * 5)};
    return palette;
}

// Writes a picture the way a paint program does; padding bits and bytes are
// set, so that a reader that shows them gives itself away.
struct PcxWriter {
    // The tests name these fields in designated initialisers, which must follow the order of
    // declaration. Reordering the fields breaks them.
    Layout layout = Layout::Planes4x1;
    int width = 13;
    int height = 5;
    int bytesPerLine = 0;  // 0: as few as the width needs
    bool runLength = true;
    // A plain function pointer, so only lambdas without captures can be given here.
    int (*pixel)(int, int) = pattern;

    // Bytes for one plane of one line, rounded up to whole bytes. The default width of 13 needs 2,
    // 7 or 13 bytes in the three layouts.
    int neededBytes() const
    {
        switch (layout) {
            case Layout::Planes4x1:
                return (width + 7) / 8;
            case Layout::Plane1x4:
                return (width + 1) / 2;
            case Layout::Plane1x8:
                return width;
        }
        return 0;
    }

    Bytes header() const
    {
        Bytes h(128, 0);
        const int lineBytes = bytesPerLine ? bytesPerLine : neededBytes();
        h[0] = 0x0A;
        h[1] = 5;
        h[2] = runLength ? 1 : 0;
        h[3] = layout == Layout::Planes4x1 ? 1 : layout == Layout::Plane1x4 ? 4 : 8;
        // The header stores the last column and row, not the size: width 13 is written as 12. The
        // left and top edges at bytes 4 and 6 stay 0.
        putWord(h, 8, width - 1);
        putWord(h, 10, height - 1);
        const kit::Palette palette = headerPalette();
        for (int i = 0; i < 16; ++i) {
            h[16 + 3 * i] = palette[i].r;
            h[17 + 3 * i] = palette[i].g;
            h[18 + 3 * i] = palette[i].b;
        }
        h[65] = layout == Layout::Planes4x1 ? 4 : 1;
        // Counts the bytes of one plane, so a line of four planes is four times as long in the
        // data.
        putWord(h, 66, lineBytes);
        return h;
    }

    Bytes line(int row) const
    {
        const int lineBytes = bytesPerLine ? bytesPerLine : neededBytes();
        const int planes = layout == Layout::Planes4x1 ? 4 : 1;
        // Starts with all bits set. The loop below overwrites just the pixels' own bits, which
        // leaves the padding set.
        Bytes bytes(static_cast<std::size_t>(planes * lineBytes), 0xFF);
        for (int c = 0; c < width; ++c) {
            const int index = pixel(c, row);
            switch (layout) {
                case Layout::Planes4x1:
                    for (int p = 0; p < 4; ++p) {
                        std::uint8_t& byte = bytes[p * lineBytes + c / 8];
                        // The leftmost pixel is the highest bit: column 9 is bit 40h of byte 1 in
                        // its plane.
                        const int bit = 0x80 >> (c % 8);
                        // Plane p holds bit p of the colour. Colour 5 sets the pixel's bit in
                        // planes 0 and 2 and clears it in 1 and 3.
                        byte = (index >> p) & 1 ? byte | bit : byte & ~bit;
                    }
                    break;
                case Layout::Plane1x4: {
                    std::uint8_t& byte = bytes[c / 2];
                    // Even columns take the high half of the byte. With an odd width the low half
                    // of the last one stays Fh as padding.
                    byte = c % 2 == 0 ? (byte & 0x0F) | index << 4 : (byte & 0xF0) | index;
                    break;
                }
                case Layout::Plane1x8:
                    bytes[c] = static_cast<std::uint8_t>(index);
                    break;
            }
        }
        return bytes;
    }

    Bytes data() const
    {
        Bytes out;
        for (int row = 0; row < height; ++row) {
            // Each line is encoded by itself, so a run may cross from one plane into the next but
            // not into the next row.
            const Bytes bytes = line(row);
            if (!runLength) {
                out.insert(out.end(), bytes.begin(), bytes.end());
                continue;
            }
            for (std::size_t at = 0; at < bytes.size();) {
                std::size_t run = 1;
                while (at + run < bytes.size() && run < 63 && bytes[at + run] == bytes[at]) ++run;
                // A byte from C0h up would be read as a run count, so even a single one gets a
                // count before it: FFh becomes C1h FFh. The count has six bits, hence the limit of
                // 63; 70 equal bytes FFh become FFh FFh C7h FFh.
                if (run > 1 || bytes[at] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
                out.push_back(bytes[at]);
                at += run;
            }
        }
        return out;
    }

    Bytes file() const
    {
        Bytes out = header();
        const Bytes body = data();
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static void putWord(Bytes& bytes, std::size_t at, int value)
    {
        // Low byte first. The largest value that fits is 65535, which as a last column stands for
        // a width of 65536.
        bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
    }
};

class PictureTest : public ::testing::Test {
protected:
    PictureTest()
    {
        for (int y = 0; y < Framebuffer::Height; ++y) {
            // The background changes from pixel to pixel, so most stray writes outside the picture
            // show up.
            for (int x = 0; x < Framebuffer::Width; ++x) fb.set(x, y, (x + 2 * y) % 16);
        }
    }

    // The background with the picture's first `rows` rows laid on at
    // (8 * x, y), clipped as the screen clips.
    Framebuffer expectedWith(const PcxWriter& picture, int y, int x, int rows) const
    {
        // Works on a copy and leaves the test's screen as it is. Pixels off the screen are passed
        // to set() too, which drops them.
        Framebuffer expected = fb;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < picture.width; ++c) expected.set(8 * x + c, y + r, picture.pixel(c, r));
        }
        return expected;
    }

    // Must be declared before fb, which is bound to what it points to.
    std::unique_ptr<Framebuffer> screen = std::make_unique<Framebuffer>();
    Framebuffer& fb = *screen;
};

bool samePixels(const Framebuffer& a, const Framebuffer& b)
{
    // Compares the pixels only. Tests that care about the palette check it separately.
    return std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
}

TEST_F(PictureTest, DrawsEachLayoutWithAndWithoutPadding)
{
    struct Case {
        const char* what;
        Layout layout;
        int bytesPerLine;
        bool runLength;
    };
    const Case cases[] = {
        {"4 planes", Layout::Planes4x1, 0, true},
        {"4 planes, padded lines", Layout::Planes4x1, 6, true},
        {"4 planes, not compressed", Layout::Planes4x1, 3, false},
        {"4-bit pixels", Layout::Plane1x4, 0, true},
        {"4-bit pixels, padded lines", Layout::Plane1x4, 10, true},
        {"8-bit pixels", Layout::Plane1x8, 0, true},
        {"8-bit pixels, padded lines", Layout::Plane1x8, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcxWriter picture{.layout = c.layout, .bytesPerLine = c.bytesPerLine, .runLength = c.runLength};
        const Framebuffer expected = expectedWith(picture, 10, 1, picture.height);
        // The place is given as y in pixels and x in steps of 8 pixels, so this picture starts at
        // pixel column 8.
        EXPECT_TRUE(kit::drawPicture(fb, 10, 1, picture.file(), 0));
        EXPECT_TRUE(samePixels(fb, expected));
        EXPECT_EQ(fb.palette(), kit::EgaPalette);
    }
}

TEST_F(PictureTest, ClipsAtEveryEdgeOfTheScreen)
{
    struct Case {
        int y, x;
    };
    // The picture is 32 by 20 pixels. At y 340, x 78 it starts at column 624, so 16 columns and 10
    // rows are visible; at y -3 its first three rows are lost, and at x -1 its first 8 columns.
    // The last two places lie wholly off the screen, where the call still returns true and draws
    // nothing.
    const Case cases[] = {{0, 2}, {340, 78}, {345, 0}, {-3, 10}, {100, -1}, {349, 79}, {350, 10}, {20, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << ", x " << c.x);
        PcxWriter picture{.width = 32, .height = 20};
        const Framebuffer expected = expectedWith(picture, c.y, c.x, picture.height);
        EXPECT_TRUE(kit::drawPicture(fb, c.y, c.x, picture.file(), 0));
        EXPECT_TRUE(samePixels(fb, expected));
    }
}

TEST_F(PictureTest, ModeBit7TakesThePalette)
{
    struct Case {
        int mode;
        Layout layout;
        bool endPalette;
        bool takesPalette;
    };
    const Case cases[] = {
        {0, Layout::Planes4x1, false, false},  {64, Layout::Planes4x1, false, false},
        {128, Layout::Planes4x1, false, true}, {192, Layout::Plane1x4, false, true},
        {128, Layout::Plane1x8, false, true},  {128, Layout::Plane1x8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.endPalette ? ", palette at the end" : ""));
        // An earlier case may have changed the palette, so each one starts again from the standard
        // colours.
        fb.setPalette(kit::EgaPalette);
        PcxWriter picture{.layout = c.layout};
        Bytes file = picture.file();
        kit::Palette wanted = headerPalette();
        if (c.endPalette) {
            // The marker byte and 256 colours of three bytes follow the picture data. The palette
            // at the end then wins over the one in the header, and its first 16 entries are used.
            file.push_back(0x0C);
            for (int i = 0; i < 256; ++i) file.insert(file.end(), {std::uint8_t(i), std::uint8_t(i / 2), 7});
            for (int i = 0; i < 16; ++i) wanted[i] = {std::uint8_t(i), std::uint8_t(i / 2), 7};
        }
        const Framebuffer expected = expectedWith(picture, 0, 0, picture.height);
        EXPECT_TRUE(kit::drawPicture(fb, 0, 0, file, c.mode));
        EXPECT_EQ(fb.palette(), c.takesPalette ? wanted : kit::EgaPalette);
        // The palette changes the colours only; the pixel numbers are the same in every mode.
        EXPECT_TRUE(samePixels(fb, expected));
    }
}

TEST_F(PictureTest, DecodesRunsAsWritten)
{
    struct Case {
        const char* what;
        PcxWriter picture;
        Bytes data;
    };
    const Case cases[] = {
        // 4 x 3 pixels of 4 bits, two bytes a line: one run of 21h covers the
        // first two lines, a run of length 0 yields nothing, and C1h C3h is a
        // single byte that looks like a run.
        {"short runs across lines",
         {.layout = Layout::Plane1x4,
          .width = 4,
          .height = 3,
          .pixel =
              [](int column, int row) {
                  // The four halves of the bytes C3h and 0Fh, which make up the last line.
                  constexpr int last[] = {12, 3, 0, 15};
                  return row < 2 ? (column % 2 == 0 ? 2 : 1) : last[column];
              }},
         {0xC4, 0x21, 0xC0, 0x55, 0xC1, 0xC3, 0x0F}},
        // 100 pixels of 8 bits a line, in runs up to the longest of 63.
        {"long runs",
         {.layout = Layout::Plane1x8,
          .width = 100,
          .height = 2,
          .pixel =
              [](int column, int row) {
                  if (row == 0) return column < 63 ? 7 : 8;
                  // The first line is 63 + 37 = 100 pixels. The second is 36 pixels of 3, one byte
                  // C1h and 63 pixels of 10; C1h is expected as colour 1, so only the low four
                  // bits of an 8-bit pixel count.
                  return column < 36 ? 3 : column == 36 ? 1 : 10;
              }},
         {0xFF, 0x07, 0xE5, 0x08, 0xE4, 0x03, 0xC1, 0xC1, 0xFF, 0x0A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the header alone from the writer, so that the bytes of the case are decoded
        // exactly as they stand.
        Bytes file = c.picture.header();
        file.insert(file.end(), c.data.begin(), c.data.end());
        const Framebuffer expected = expectedWith(c.picture, 5, 3, c.picture.height);
        EXPECT_TRUE(kit::drawPicture(fb, 5, 3, file, 0));
        EXPECT_TRUE(samePixels(fb, expected));
    }
}

TEST_F(PictureTest, CutShortPictureDrawsItsWholeLines)
{
    const PcxWriter plain{.width = 40, .height = 6, .runLength = false};
    const Bytes whole = plain.file();
    // Four planes of 40 / 8 = 5 bytes.
    const std::size_t lineBytes = 4 * 5;
    // In one colour each line is three runs of two bytes.
    const PcxWriter runs{.width = 40, .height = 6, .pixel = [](int, int) { return 9; }};
    // Colour 9 sets planes 0 and 3, so a line is C5h FFh, CAh 00h, C5h FFh: the two empty planes
    // in the middle join into one run of ten.
    const Bytes wholeRuns = runs.file();
    struct Case {
        const char* what;
        const PcxWriter& picture;
        Bytes file;
        int wholeLines;
    };
    const Case cases[] = {
        {"cut in line 3", plain, Bytes(whole.begin(), whole.begin() + 128 + 3 * lineBytes + 7), 3},
        {"cut after line 5", plain, Bytes(whole.begin(), whole.begin() + 128 + 5 * lineBytes), 5},
        {"header only", plain, plain.header(), 0},
        {"cut between run byte and value", runs, Bytes(wholeRuns.begin(), wholeRuns.begin() + 128 + 2 * 6 + 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Framebuffer expected = expectedWith(c.picture, 30, 4, c.wholeLines);
        // Missing lines are no failure: even a header without data returns true and changes
        // nothing.
        EXPECT_TRUE(kit::drawPicture(fb, 30, 4, c.file, 0));
        EXPECT_TRUE(samePixels(fb, expected));
    }
}

TEST_F(PictureTest, AbsurdSizesAreClippedToTheScreen)
{
    // A header claiming 65536 x 65536 pixels with only two lines of data.
    PcxWriter huge{.width = 65536, .height = 65536, .pixel = [](int c, int r) { return (c / 8 + r) % 16; }};
    Bytes file = huge.header();
    for (int row = 0; row < 2; ++row) {
        for (int plane = 0; plane < 4; ++plane) {
            for (int byte = 0; byte < 8192; ++byte) {
                const int index = (byte + row) % 16;
                // Each byte is written as a run of one, since FFh can't stand alone. A line has 4
                // * 8192 bytes and so takes 65536 in the file.
                file.insert(file.end(), {0xC1, std::uint8_t((index >> plane) & 1 ? 0xFF : 0x00)});
            }
        }
    }
    const Framebuffer expected = expectedWith(huge, 0, 0, 2);
    EXPECT_TRUE(kit::drawPicture(fb, 0, 0, file, 0));
    EXPECT_TRUE(samePixels(fb, expected));

    // Lines too short for the width they claim show what they hold.
    PcxWriter narrow{.layout = Layout::Plane1x4, .width = 4, .height = 3};
    Bytes claimsWide = narrow.file();
    // Raises the last column to 65535 while a line still holds two bytes, or four pixels. The
    // pixels after those must stay as they were.
    PcxWriter::putWord(claimsWide, 8, 65535);
    EXPECT_TRUE(kit::drawPicture(fb, 200, 0, claimsWide, 0));
    EXPECT_TRUE(samePixels(fb, [&] {
        Framebuffer e = expected;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) e.set(c, 200 + r, pattern(c, r));
        }
        return e;
    }()));
}

TEST_F(PictureTest, RefusesDataThatIsNoPicture)
{
    const Bytes good = PcxWriter{}.file();
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The changes are made to a picture that is 13 by 5 pixels. Its line length is 2, so clearing
    // byte 66 makes it 0, and a left edge of 200 lies beyond the right edge of 12.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 127)},
        {"wrong maker byte", changed(0, 0x0B)},
        {"unknown encoding", changed(2, 2)},
        {"3 planes", changed(65, 3)},
        {"2 bits per pixel", changed(3, 2)},
        {"no bytes per line", changed(66, 0)},
        {"right edge left of the left", changed(4, 200)},
    };
    const Framebuffer before = fb;
    for (const auto& [what, bytes] : cases) {
        // Mode 128 asks for the palette, so the checks below also show that a refused picture has
        // changed neither colours nor pixels.
        EXPECT_FALSE(kit::drawPicture(fb, 0, 0, bytes, 128)) << what;
        EXPECT_TRUE(samePixels(fb, before)) << what;
        EXPECT_EQ(fb.palette(), kit::EgaPalette) << what;
    }
}

}  // namespace
