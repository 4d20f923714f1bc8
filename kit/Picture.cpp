// SPDX-License-Identifier: GPL-2.0-or-later
// 16-colour PCX pictures (ZSoft's format as Paintbrush 3 and later write it).
//
// Header, 128 bytes, little-endian: 0 maker 0Ah, 1 version, 2 encoding
// (1 = run-length, 0 = none), 3 bits per pixel, 4..11 xmin ymin xmax ymax,
// 16..63 the 16-entry palette as RGB bytes, 65 planes, 66 bytes per line and
// plane. Each scan line holds planes x bytesPerLine bytes, plane by plane.
// A byte with its two top bits set repeats the next byte (its low six bits
// times); runs may go on across line ends. Layouts read: 4 planes of 1 bit
// (EGA), 1 plane of 4 bits, and 1 plane of 8 bits holding indices 0..15,
// whose palette then stands at the end of the file behind a 0Ch byte.
#include "kit/Picture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kit {
namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::size_t HeaderPalette = 16;
constexpr std::size_t EndPaletteSize = 1 + 256 * 3;

struct Header {
    bool runLength = true;
    int bitsPerPixel = 0;
    int planes = 0;
    long width = 0;
    long height = 0;
    long bytesPerLine = 0;
};

int word(std::span<const std::uint8_t> data, std::size_t at)
{
    return data[at] | data[at + 1] << 8;
}

std::optional<Header> readHeader(std::span<const std::uint8_t> pcx)
{
    if (pcx.size() < HeaderSize || pcx[0] != 0x0A || pcx[2] > 1) return std::nullopt;
    Header header;
    header.runLength = pcx[2] == 1;
    header.bitsPerPixel = pcx[3];
    header.planes = pcx[65];
    header.width = word(pcx, 8) - word(pcx, 4) + 1L;
    header.height = word(pcx, 10) - word(pcx, 6) + 1L;
    header.bytesPerLine = word(pcx, 66);
    const bool planar = header.planes == 4 && header.bitsPerPixel == 1;
    const bool packed = header.planes == 1 && (header.bitsPerPixel == 4 || header.bitsPerPixel == 8);
    if (!planar && !packed) return std::nullopt;
    if (header.width <= 0 || header.height <= 0 || header.bytesPerLine == 0) return std::nullopt;
    return header;
}

Palette readPalette(std::span<const std::uint8_t> rgb)
{
    Palette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return palette;
}

// Hands out the decoded bytes of the picture data one scan line at a time.
class LineDecoder {
public:
    LineDecoder(std::span<const std::uint8_t> data, bool runLength) : data_(data), runLength_(runLength) {}

    // False when the data ends before the line is whole.
    bool next(std::span<std::uint8_t> line)
    {
        for (std::uint8_t& byte : line) {
            if (repeat_ == 0 && !startRun()) return false;
            byte = value_;
            --repeat_;
        }
        return true;
    }

private:
    // Runs of length 0 yield nothing and are passed over.
    bool startRun()
    {
        while (repeat_ == 0) {
            if (at_ >= data_.size()) return false;
            const std::uint8_t first = data_[at_++];
            if (!runLength_ || (first & 0xC0) != 0xC0) {
                repeat_ = 1;
                value_ = first;
            } else {
                if (at_ >= data_.size()) return false;
                repeat_ = first & 0x3F;
                value_ = data_[at_++];
            }
        }
        return true;
    }

    std::span<const std::uint8_t> data_;
    bool runLength_;
    std::size_t at_ = 0;
    int repeat_ = 0;
    std::uint8_t value_ = 0;
};

std::uint8_t pixelOf(const Header& header, std::span<const std::uint8_t> line, long column)
{
    if (header.planes == 4) {
        std::uint8_t index = 0;
        for (int plane = 0; plane < 4; ++plane) {
            const std::uint8_t byte = line[plane * header.bytesPerLine + column / 8];
            index |= ((byte >> (7 - column % 8)) & 1) << plane;
        }
        return index;
    }
    if (header.bitsPerPixel == 4) return (line[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 15;
    return line[column] & 15;
}

}  // namespace

bool drawPicture(Framebuffer& fb, int y, int x, std::span<const std::uint8_t> pcx, int mode)
{
    const std::optional<Header> header = readHeader(pcx);
    if (!header) return false;

    if (mode & 128) {
        const bool endPalette = header->bitsPerPixel == 8 && pcx.size() >= HeaderSize + EndPaletteSize &&
                                pcx[pcx.size() - EndPaletteSize] == 0x0C;
        fb.setPalette(readPalette(endPalette ? pcx.last(EndPaletteSize - 1) : pcx.subspan(HeaderPalette, 48)));
    }

    // Only what lands on the screen is walked; the picture's own size may
    // be anything the header can say.
    const long left = 8L * x;
    const long pixelsPerLine = header->bytesPerLine * 8 / header->bitsPerPixel;
    const long columns = std::min({header->width, pixelsPerLine, Framebuffer::Width - left});
    const long firstColumn = std::max(0L, -left);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(header->planes * header->bytesPerLine));
    LineDecoder decoder(pcx.subspan(HeaderSize), header->runLength);
    auto pixels = fb.pixels();
    bool drawn = false;
    for (long row = 0; row < header->height && y + row < Framebuffer::Height; ++row) {
        if (!decoder.next(line)) break;
        if (y + row < 0) continue;
        std::uint8_t* target = &pixels[static_cast<std::size_t>(y + row) * Framebuffer::Width];
        for (long column = firstColumn; column < columns; ++column) {
            target[left + column] = pixelOf(*header, line, column);
            drawn = true;
        }
    }
    if (drawn) fb.touch();
    return true;
}

}  // namespace kit
