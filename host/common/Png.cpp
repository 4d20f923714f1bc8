// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/Png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace host {
namespace {

// Builds an indexed PNG in memory. encodeIndexedPng packs the pixels into rows, zlibCompress turns
// these into a zlib stream, and appendChunk wraps each part with its length and checksum. The
// compressor goes greedily through the bytes, takes the longest of four candidate matches at each
// place and writes either that or one literal through BitWriter. The tables here are deflate's
// own: for each length or distance code, the smallest value it covers and the number of extra bits
// that follow it.
constexpr std::array<std::uint16_t, 29> LengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 258;
constexpr std::size_t Window = 32768;

// Deflate packs bits from the least significant end; Huffman codes go in
// most significant bit first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) put((value >> i) & 1);
    }
    void code(std::uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i) put((value >> i) & 1);
    }
    std::vector<std::uint8_t> finish()
    {
        // The last, partly filled byte goes out with zero bits above the used ones; without this
        // the end of the stream would be lost.
        if (used_ != 0) bytes_.push_back(current_);
        used_ = 0;
        current_ = 0;
        return std::move(bytes_);
    }

private:
    void put(std::uint32_t bit)
    {
        current_ = static_cast<std::uint8_t>(current_ | bit << used_);
        if (++used_ == 8) {
            bytes_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed code of deflate, in four ranges: literal 65 becomes 0x71 in 8 bits, the end mark 256
// becomes seven zero bits.
void writeLiteralOrLength(BitWriter& out, unsigned symbol)
{
    if (symbol < 144)
        out.code(0x30 + symbol, 8);
    else if (symbol < 256)
        out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.code(symbol - 256, 7);
    else
        out.code(0xC0 + symbol - 280, 8);
}

void writeMatch(BitWriter& out, std::size_t length, std::size_t distance)
{
    // Finds the last base not above length. Length 14 gives index 9 (base 13), so symbol 266 and
    // one extra bit of value 1; 258 has a code of its own without extra bits.
    const auto lengthCode = static_cast<std::size_t>(std::upper_bound(LengthBase.begin(), LengthBase.end(), length) -
                                                     LengthBase.begin() - 1);
    writeLiteralOrLength(out, static_cast<unsigned>(257 + lengthCode));
    out.bits(static_cast<std::uint32_t>(length - LengthBase[lengthCode]), LengthExtra[lengthCode]);
    const auto distanceCode = static_cast<std::size_t>(
        std::upper_bound(DistanceBase.begin(), DistanceBase.end(), distance) - DistanceBase.begin() - 1);
    out.code(static_cast<std::uint32_t>(distanceCode), 5);
    out.bits(static_cast<std::uint32_t>(distance - DistanceBase[distanceCode]), DistanceExtra[distanceCode]);
}

std::size_t matchLength(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t distance)
{
    // Distance 0 stands for "no candidate"; one greater than at would reach before the first byte.
    if (distance == 0 || distance > at || distance > Window) return 0;
    const std::size_t limit = std::min(MaxMatch, bytes.size() - at);
    // The source may overlap the bytes being matched: at distance 1 a run of equal bytes matches
    // itself, up to 258 at a time.
    std::size_t length = 0;
    while (length < limit && bytes[at + length] == bytes[at + length - distance]) ++length;
    return length;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& png, std::string_view type, std::span<const std::uint8_t> data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so it starts here.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, crc32(std::span(png).subspan(typeAt)));
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    // Entry n is what eight single-bit steps make of n; the table is built once, on the first
    // call.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint32_t Modulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so they fit the two 16-bit halves of
        // the result. A single byte 1 gives 0x00020002.
        a = (a + byte) % Modulus;
        b = (b + a) % Modulus;
    }
    return b << 16 | a;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, std::size_t rowLength)
{
    BitWriter out;
    out.bits(1, 1);  // final block
    out.bits(1, 2);  // fixed Huffman codes
    constexpr std::size_t HashSize = 1 << 14;
    std::vector<std::size_t> lastSeen(HashSize, SIZE_MAX);
    const auto hashAt = [&](std::size_t at) {
        // Reads three bytes, so callers first check that at + MinMatch lies within the input.
        return (bytes[at] * 2654435761u ^ bytes[at + 1] * 40503u ^ bytes[at + 2]) % HashSize;
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t bestLength = 0, bestDistance = 0;
        std::array<std::size_t, 4> candidates{1, 2, rowLength, 0};
        // Different sequences can share a slot; matchLength compares the real bytes, so a
        // collision costs compression but never correctness.
        if (at + MinMatch <= bytes.size() && lastSeen[hashAt(at)] != SIZE_MAX)
            candidates[3] = at - lastSeen[hashAt(at)];
        for (std::size_t distance : candidates) {
            const std::size_t length = matchLength(bytes, at, distance);
            // On a tie the earlier candidate stays, which favours distances 1 and 2 with their
            // short codes.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        // One or two matching bytes cannot be coded as a match, so a single literal goes out
        // instead; step is therefore 1 only for literals.
        const std::size_t step = bestLength >= MinMatch ? bestLength : 1;
        if (step == 1)
            writeLiteralOrLength(out, bytes[at]);
        else
            writeMatch(out, bestLength, bestDistance);
        // Positions inside a match are recorded too, so that later matches can begin there. This
        // comes after the search, or a place would find itself at distance 0.
        for (std::size_t i = at; i < at + step && i + MinMatch <= bytes.size(); ++i) lastSeen[hashAt(i)] = i;
        at += step;
    }
    writeLiteralOrLength(out, 256);

    std::vector<std::uint8_t> stream{0x78, 0x01};
    const std::vector<std::uint8_t> block = out.finish();
    stream.insert(stream.end(), block.begin(), block.end());
    // Taken over the uncompressed bytes, as zlib requires, not over the block.
    appendBigEndian(stream, adler32(bytes));
    return stream;
}

std::vector<std::uint8_t> encodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                                           std::span<const kit::Rgb> palette)
{
    const int bitDepth = palette.size() <= 16 ? 4 : 8;
    // Rounded up to whole bytes: 5 pixels of 4 bits take 3 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type None
        // indices must hold width * height entries, rows lying end to end without padding.
        const auto row = indices.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                                         static_cast<std::size_t>(width));
        if (bitDepth == 8) {
            raw.insert(raw.end(), row.begin(), row.end());
            continue;
        }
        for (std::size_t x = 0; x < row.size(); x += 2) {
            // The left pixel takes the high four bits; an odd width leaves the last low half 0.
            // The masks keep an index above 15 from spilling into its neighbour.
            const std::uint8_t right = x + 1 < row.size() ? row[x + 1] & 15 : 0;
            raw.push_back(static_cast<std::uint8_t>((row[x] & 15) << 4 | right));
        }
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // Colour type 3 means palette indices; the zeros are the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {static_cast<std::uint8_t>(bitDepth), 3, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (const kit::Rgb& c : palette) colours.insert(colours.end(), {c.r, c.g, c.b});
    appendChunk(png, "PLTE", colours);
    // The row length includes the filter byte, so that this distance reaches the same column one
    // row up; for 640 pixels of 4 bits it is 321.
    appendChunk(png, "IDAT", zlibCompress(raw, rowBytes + 1));
    appendChunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> encodeFramePng(const kit::Framebuffer& frame)
{
    return encodeIndexedPng(kit::Framebuffer::Width, kit::Framebuffer::Height, frame.pixels(), frame.palette());
}

}  // namespace host
