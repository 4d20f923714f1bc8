// SPDX-License-Identifier: GPL-2.0-or-later
// Any text through the copyright screen's decoder: one character per pair,
// a control character hands on its partner, and pairs decode on their own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/TextBlock.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

std::string decoded(std::string text)
{
    shell::decodeTextLine(text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = decoded(text);

    require(line.size() == size / 2);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (static_cast<unsigned char>(text[2 * i]) < ' ') require(line[i] == text[2 * i + 1]);
    }
    const std::size_t cut = size / 4 * 2;
    require(decoded(text.substr(0, cut)) + decoded(text.substr(cut)) == line);
    return 0;
}
