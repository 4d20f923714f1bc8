// SPDX-License-Identifier: GPL-2.0-or-later
// Build-time tool: takes the CP437 8 x 8 and 8 x 14 glyph tables out of a
// VGA BIOS image and writes them as C++ source for kit/Fonts.h.
//
//   extract_fonts <vgabios.bin> <output.cpp>
//
// The tables sit at different offsets in the ROM variants, so they are found
// by the shape of glyph 01h (the smiling face) and checked against known
// SHA-256 sums: a different ROM must fail the build, not draw other glyphs.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// FIPS 180-4 SHA-256, only as much as checking a table needs.
class Sha256 {
public:
    static std::string hex(std::span<const std::uint8_t> data)
    {
        Sha256 h;
        Bytes message(data.begin(), data.end());
        const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
        message.push_back(0x80);
        while (message.size() % 64 != 56) message.push_back(0);
        for (int shift = 56; shift >= 0; shift -= 8) message.push_back(static_cast<std::uint8_t>(bits >> shift));
        for (std::size_t block = 0; block < message.size(); block += 64) h.compress(&message[block]);

        std::string text;
        char digits[9];
        for (std::uint32_t word : h.state_) {
            std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(word));
            text += digits;
        }
        return text;
    }

private:
    static std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void compress(const std::uint8_t* block)
    {
        static constexpr std::array<std::uint32_t, 64> k = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::array<std::uint32_t, 64> w{};
        for (int i = 0; i < 16; ++i) {
            w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        auto [a, b, c, d, e, f, g, h] = state_;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::array<std::uint32_t, 8> next = {a, b, c, d, e, f, g, h};
        for (int i = 0; i < 8; ++i) state_[i] += next[i];
    }

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

struct FontTable {
    const char* name;
    int glyphHeight;
    Bytes glyph01;  // the rows of glyph 01h, by which the table is found
    std::string_view sha256;
};

// Every place where glyph 01h matches is tried; the one whose whole table has
// the known sum wins.
std::optional<Bytes> findTable(const Bytes& rom, const FontTable& font)
{
    const std::size_t size = 256 * static_cast<std::size_t>(font.glyphHeight);
    for (std::size_t at = font.glyphHeight; at + font.glyph01.size() <= rom.size(); ++at) {
        if (!std::equal(font.glyph01.begin(), font.glyph01.end(), rom.begin() + static_cast<std::ptrdiff_t>(at)))
            continue;
        const std::size_t start = at - font.glyphHeight;
        if (start + size > rom.size()) continue;
        Bytes table(rom.begin() + static_cast<std::ptrdiff_t>(start),
                    rom.begin() + static_cast<std::ptrdiff_t>(start + size));
        if (Sha256::hex(table) == font.sha256) return table;
    }
    return std::nullopt;
}

void writeTable(std::ostream& out, const FontTable& font, const Bytes& table)
{
    out << "std::span<const std::uint8_t, 256 * " << font.glyphHeight << "> " << font.name << "()\n{\n"
        << "    static constexpr std::uint8_t glyphs[256 * " << font.glyphHeight << "] = {";
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i % 16 == 0) out << "\n       ";
        char byte[8];
        std::snprintf(byte, sizeof byte, " 0x%02x,", table[i]);
        out << byte;
    }
    out << "\n    };\n    return std::span<const std::uint8_t, 256 * " << font.glyphHeight << ">(glyphs);\n}\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: extract_fonts <vgabios.bin> <output.cpp>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "extract_fonts: cannot read %s (install Debian's vgabios)\n", argv[1]);
        return 1;
    }
    const Bytes rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const std::array<FontTable, 2> fonts = {{
        {"font8x8",
         8,
         {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E},
         "75c79a7e7fa423dda67ec6d6d76cec86b63f85677726368750c75b0920ddf319"},
        {"font8x14",
         14,
         {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x7E, 0x00, 0x00, 0x00},
         "657ca6588b6bf729f0ed71a3d3c781a465bd30cdfb11eb5fc7e27594c0717ea1"},
    }};

    std::ostringstream source;
    source << "// Generated by tools/extract_fonts from " << argv[1] << "; do not edit.\n"
           << "#include \"kit/Fonts.h\"\n\nnamespace kit {\n\n";
    for (const FontTable& font : fonts) {
        const std::optional<Bytes> table = findTable(rom, font);
        if (!table) {
            std::fprintf(stderr, "extract_fonts: no %s table with SHA-256 %s in %s\n", font.name,
                         std::string(font.sha256).c_str(), argv[1]);
            return 1;
        }
        writeTable(source, font, *table);
    }
    source << "}  // namespace kit\n";

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source.str();
    if (!out.flush()) {
        std::fprintf(stderr, "extract_fonts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
