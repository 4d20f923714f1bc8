// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the fuzzers' starting corpora from the game's own files: the
// delivered data, the scenario scripts and settings files of the tests, the
// copyright screen's encoded lines, and the small hand-made seeds beside
// this file.
//
// Usage: make_fuzz_seeds SOURCE_DIR CORPUS_DIR
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/TextBlock.h"
#include "shell/Texts.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty result, not
// an error.
Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the prefix, then the bytes, replacing any old content; either part may be empty. The
// folder must exist already.
void writeFile(const fs::path& path, std::string_view prefix, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps only the file name, so a corpus is flat: of two sources with the same name, the one copied
// last remains.
void copyInto(const fs::path& corpus, const fs::path& file)
{
    writeFile(corpus / file.filename(), {}, readFile(file));
}

// Looks at the folder itself, not at its subfolders, and passes over a missing folder silently.
// The extension includes its dot and must match in case: ".INI" does not take "a.ini".
void copyMatching(const fs::path& corpus, const fs::path& folder, std::string_view extension)
{
    if (!fs::is_directory(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) copyInto(corpus, entry.path());
    }
}

void copyAll(const fs::path& corpus, const fs::path& folder)
{
    if (!fs::is_directory(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) copyInto(corpus, entry.path());
    }
}

// The picture fuzzer's input starts with y, x (16-bit little-endian) and the mode.
struct Placement {
    std::string_view name;
    // Low byte before high byte: y in the first two, x in the next two, the mode last.
    std::array<char, 5> parameters;
};
// Bytes F6 FF are y = -10 and FD FF are x = -3, which is 24 pixels left of the screen as x counts
// 8-pixel columns. 2C 01 is y = 300, and 70 columns are 560 pixels. The mode 0x80 sets the bit
// with which the picture fuzzer lets the palette change. The char casts are needed because such
// values do not fit a signed char in braces.
constexpr std::array<Placement, 3> Placements{{
    {"top-left", {0, 0, 0, 0, char(0x80)}},
    {"off-top-left", {char(0xF6), char(0xFF), char(0xFD), char(0xFF), 0}},
    {"bottom-right", {char(0x2C), 1, 70, 0, char(0x80)}},
}};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_fuzz_seeds SOURCE_DIR CORPUS_DIR\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path corpora = argv[2];
    const fs::path data = source / "data";
    const fs::path seeds = source / "fuzz" / "seeds";
    // Made before any copying, since writeFile creates no folders. Folders left from an earlier
    // run are accepted, and their other files stay.
    for (std::string_view name : {"settings", "picture", "player", "copyright", "script"}) {
        fs::create_directories(corpora / name);
    }

    copyInto(corpora / "settings", data / "QUINTAR.INI");
    copyInto(corpora / "settings", source / "tests" / "scenarios" / "settings-random.bin");
    copyMatching(corpora / "settings", source / "tests" / "scenarios" / "expected", ".INI");
    copyAll(corpora / "settings", seeds / "settings");

    for (std::string_view name : {"QUINTAR.001", "QUINTAR.002", "QUINTAR.003"}) {
        const Bytes picture = readFile(data / name);
        // The placement name is part of the file name, as in "QUINTAR.001-top-left", so the three
        // seeds of one picture do not overwrite each other.
        for (const Placement& placement : Placements) {
            writeFile(corpora / "picture" / (std::string(name) + "-" + std::string(placement.name)),
                      std::string_view(placement.parameters.data(), placement.parameters.size()), picture);
        }
    }
    copyAll(corpora / "picture", seeds / "picture");

    for (std::string_view name : {"QUINTAR.004", "QUINTAR.005", "QUINTAR.006", "QUINTAR.007", "QUINTAR.008"}) {
        copyInto(corpora / "player", data / name);
    }

    const auto& encodedLines = shell::germanTexts().encodedLines;
    for (std::size_t i = 0; i < encodedLines.size(); ++i) {
        // The first three characters of an encoded line stay out of the seed; substr throws if a
        // line is shorter than that.
        const std::string_view payload = encodedLines[i].substr(3);
        writeFile(corpora / "copyright" / ("line-" + std::to_string(i)), payload, {});
    }

    copyMatching(corpora / "script", source / "tests" / "scenarios", ".script");
    copyAll(corpora / "script", seeds / "script");
    return 0;
}
