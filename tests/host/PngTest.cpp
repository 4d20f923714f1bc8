// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "host/common/Png.h"
#include "tests/support/FileBytes.h"

namespace host {
namespace {

using tests::bytesOf;

// A small inflate for stored and fixed-Huffman blocks, the only kinds the
// writer may produce; anything else fails the test.
class Inflater {
public:
    // Keeps a view of the stream, not a copy, so the bytes must outlive the object. The shortest
    // length allowed is two header bytes plus four of checksum.
    explicit Inflater(std::span<const std::uint8_t> zlib) : in_(zlib)
    {
        // The two header bytes, read as one big-endian number, must be a multiple of 31, and the
        // low four bits of the first must be 8, for deflate. 78h 9Ch passes: 0x789C is 30876, or
        // 31 times 996.
        if (zlib.size() < 6 || (zlib[0] << 8 | zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) fail("bad zlib header");
        at_ = 2;
    }

    // Can be called once per object, since the read position and the output are not reset. Blocks
    // are decoded until one is marked as the last, and then the checksum must match and end the
    // stream.
    std::vector<std::uint8_t> inflate()
    {
        bool last = false;
        while (!last) {
            // Each block starts with one bit that marks the last block, followed by two bits for
            // its type.
            last = bits(1);
            const unsigned type = bits(2);
            if (type == 0)
                stored();
            else if (type == 1)
                fixed();
            else
                fail("block type other than stored or fixed");
        }
        if (bitCount_ % 8 != 0) bits(8 - bitCount_ % 8);
        std::uint32_t adler = 0;
        // The checksum is stored with its high byte first. It is read in whole bytes, from the one
        // after the byte that supplied the last bits.
        for (int i = 0; i < 4; ++i) adler = adler << 8 | byte();
        if (adler != adler32(out_)) fail("adler32 mismatch");
        if (at_ != in_.size()) fail("bytes after the stream");
        return out_;
    }

private:
    // Being noreturn, it can end symbol() without a return value there. The exception leaves the
    // test body, which GoogleTest counts as a failure.
    [[noreturn]] static void fail(const char* why) { throw std::runtime_error(why); }

    std::uint8_t byte()
    {
        if (at_ >= in_.size()) fail("stream ends early");
        return in_[at_++];
    }
    // Hands out the bits of a byte from the lowest up and fetches a new byte when the count
    // reaches a multiple of 8.
    unsigned bit()
    {
        if (bitCount_ % 8 == 0) current_ = byte();
        const unsigned b = (current_ >> (bitCount_ % 8)) & 1;
        ++bitCount_;
        return b;
    }
    // For plain numbers, where the first bit read is the lowest: 1 then 0 gives 1. A count of 0
    // reads nothing and gives 0, which the codes without extra bits rely on.
    unsigned bits(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) value |= bit() << i;
        return value;
    }
    // For Huffman codes, where the first bit read is the highest: 1 then 0 gives 2.
    unsigned huffman(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) value = value << 1 | bit();
        return value;
    }

    void stored()
    {
        if (bitCount_ % 8 != 0) bits(8 - bitCount_ % 8);
        const unsigned length = byte() | byte() << 8;
        const unsigned complement = byte() | byte() << 8;
        // The second number must be the first with all 16 bits flipped, so a length of 5 needs
        // FFFAh.
        if ((length ^ 0xFFFF) != complement) fail("stored length check");
        for (unsigned i = 0; i < length; ++i) out_.push_back(byte());
        bitCount_ = 0;
    }

    // Reads one code of the fixed table, which has 7, 8 or 9 bits. No code is the start of a
    // longer one, so it can test the short range first and add a bit each time. The letter a, 61h,
    // has the 8-bit code 91h, and 91h minus 30h is 61h again.
    unsigned symbol()
    {
        unsigned code = huffman(7);
        if (code <= 0x17) return 256 + code;
        code = code << 1 | bit();
        if (code >= 0x30 && code <= 0xBF) return code - 0x30;
        if (code >= 0xC0 && code <= 0xC7) return 280 + code - 0xC0;
        code = code << 1 | bit();
        if (code >= 0x190) return 144 + code - 0x190;
        fail("bad literal code");
    }

    void fixed()
    {
        static constexpr std::array<unsigned, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<unsigned, 30> distanceBase{
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        for (;;) {
            const unsigned s = symbol();
            if (s < 256) {
                out_.push_back(static_cast<std::uint8_t>(s));
                continue;
            }
            if (s == 256) return;
            // The fixed table can also yield 286 and 287, which stand for no length and would
            // index past the end of lengthBase.
            if (s > 285) fail("bad length symbol");
            const unsigned li = s - 257;
            // From the ninth length symbol on, each group of four has one extra bit more than the
            // last, and the final symbol, for 258, has none. Symbol 266 gives li 9: one extra bit
            // on a base of 13, so 13 or 14.
            const int lengthExtra = li < 8 || li == 28 ? 0 : static_cast<int>(li / 4 - 1);
            const unsigned length = lengthBase[li] + bits(lengthExtra);
            // Distance codes have five bits in a fixed block and are read high bit first like the
            // other codes, though the extra bits after them are not.
            const unsigned di = huffman(5);
            if (di >= 30) fail("bad distance symbol");
            // Here the extra bits grow with each pair: di 10 has four on a base of 33, which
            // covers 33 to 48.
            const int distanceExtra = di < 4 ? 0 : static_cast<int>(di / 2 - 1);
            const unsigned distance = distanceBase[di] + bits(distanceExtra);
            if (distance > out_.size() || distance > 32768) fail("distance before the start");
            // Copied byte by byte because a match may overlap its own output. With distance 1 and
            // length 5 the last byte is repeated five times, each copy reading the one just
            // written.
            for (unsigned i = 0; i < length; ++i) out_.push_back(out_[out_.size() - distance]);
        }
    }

    std::span<const std::uint8_t> in_;
    // Index of the next byte to fetch. The byte that bit() is working on, current_, already lies
    // behind it.
    std::size_t at_ = 0;
    std::uint8_t current_ = 0;
    std::size_t bitCount_ = 0;
    std::vector<std::uint8_t> out_;
};

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

std::vector<Chunk> chunksOf(std::span<const std::uint8_t> png)
{
    constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin()))
        throw std::runtime_error("signature");
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        // The CRC covers the four type bytes and the data but not the length in front of them.
        const auto typeAndData = png.subspan(at + 4, 4 + length);
        if (crc32(typeAndData) != bigEndian(png, at + 8 + length)) throw std::runtime_error("chunk crc");
        chunks.push_back({std::string(typeAndData.begin(), typeAndData.begin() + 4),
                          std::vector<std::uint8_t>(typeAndData.begin() + 4, typeAndData.end())});
        // A chunk takes 12 bytes besides its data: four each for length, type and CRC.
        at += 12 + length;
    }
    return chunks;
}

TEST(Checksums, MatchTheirPublishedCheckValues)
{
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32(bytesOf("")), 0u);
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(adler32(bytesOf("")), 1u);
}

TEST(ZlibCompress, RoundTripsDataOfEveryShape)
{
    std::vector<std::vector<std::uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    inputs.push_back(std::vector<std::uint8_t>(100000, 7));  // runs longer than one match
    std::vector<std::uint8_t> noisy(70000);
    std::uint32_t state = 12345;
    // A fixed seed makes the bytes the same in each run. The top byte is used because the low bits
    // of such a generator repeat after a short period.
    for (auto& b : noisy) b = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 24);
    inputs.push_back(noisy);  // hardly a match, matches further back than the window
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 321; ++x) rows.push_back(static_cast<std::uint8_t>((x * 7 + y / 50) % 256));
    }
    inputs.push_back(rows);  // each row repeats the one above
    for (const auto& input : inputs) {
        const std::vector<std::uint8_t> stream = zlibCompress(input, 321);
        EXPECT_EQ(Inflater(stream).inflate(), input) << "size " << input.size();
    }
    // The round trip alone would also pass with stored blocks, so these limits prove that matches
    // are found. For the rows, 64200 bytes must shrink below 3210.
    EXPECT_LT(zlibCompress(inputs[2], 321).size(), 1000u);
    EXPECT_LT(zlibCompress(rows, 321).size(), rows.size() / 20);
}

TEST(IndexedPng, DecodesBackToTheFramesIndicesAndPalette)
{
    kit::Framebuffer frame;
    kit::Palette palette = kit::EgaPalette;
    // An entry that differs from the default palette shows that the colours come from the frame.
    palette[3] = {0x12, 0x34, 0x56};
    frame.setPalette(palette);
    for (int y = 0; y < kit::Framebuffer::Height; ++y) {
        for (int x = 0; x < kit::Framebuffer::Width; ++x) frame.set(x, y, (x / 8 + y / 14) % 16);
    }
    // The pattern is made of blocks 8 pixels wide, so both pixels of a byte are equal in it. This
    // pixel was 7 like its neighbour, and as 15 it shows that the left pixel goes into the high
    // half.
    frame.set(639, 349, 15);

    const std::vector<std::uint8_t> png = encodeFramePng(frame);
    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[2].type, "IDAT");
    EXPECT_EQ(chunks[3].type, "IEND");
    const std::vector<std::uint8_t> header{0, 0, 2, 128, 0, 0, 1, 94, 4, 3, 0, 0, 0};  // 640 x 350, 4 bits, indexed
    EXPECT_EQ(chunks[0].data, header);
    ASSERT_EQ(chunks[1].data.size(), 48u);
    for (int i = 0; i < 16; ++i) {
        const kit::Rgb entry{chunks[1].data[i * 3], chunks[1].data[i * 3 + 1], chunks[1].data[i * 3 + 2]};
        EXPECT_EQ(entry, palette[i]) << i;
    }

    const std::vector<std::uint8_t> raw = Inflater(chunks[2].data).inflate();
    ASSERT_EQ(raw.size(), 350u * 321u);
    for (int y = 0; y < kit::Framebuffer::Height; ++y) {
        ASSERT_EQ(raw[y * 321], 0) << "filter of row " << y;
        for (int x = 0; x < kit::Framebuffer::Width; ++x) {
            // Each row has one filter byte and then two pixels per byte. Pixel 5 is the low half
            // of the third byte after the filter.
            const std::uint8_t packed = raw[y * 321 + 1 + x / 2];
            const int index = x % 2 == 0 ? packed >> 4 : packed & 15;
            ASSERT_EQ(index, frame.at(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(encodeFramePng(frame), png) << "the same frame gives the same bytes";
}

TEST(IndexedPng, UsesEightBitsForLargerPalettes)
{
    const std::vector<std::uint8_t> indices{0, 200, 17, 255, 3, 99};
    const std::vector<kit::Rgb> palette(256, kit::Rgb{1, 2, 3});
    const std::vector<Chunk> chunks = chunksOf(encodeIndexedPng(3, 2, indices, palette));
    // The bit depth follows the width and height, which take four bytes each.
    EXPECT_EQ(chunks[0].data[8], 8);
    EXPECT_EQ(chunks[1].data.size(), 768u);
    // With one byte per pixel, each row of three indices still gets its own filter byte, 0, in
    // front.
    EXPECT_EQ(Inflater(chunks[2].data).inflate(), (std::vector<std::uint8_t>{0, 0, 200, 17, 0, 255, 3, 99}));
}

}  // namespace
}  // namespace host
