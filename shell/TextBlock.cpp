// SPDX-License-Identifier: GPL-2.0-or-later
// The decoder of the copyright screen's encoded text block.
#include "shell/TextBlock.h"

#include <cmath>
#include <string>

namespace shell {

const int TextDivisor = 2;

void decodeTextLine(std::string& s)
{
    std::string decoded;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int a = static_cast<unsigned char>(s[i]);
        const int b = static_cast<unsigned char>(s[i + 1]);
        if (a < ' ') {
            decoded += static_cast<char>(b);
        } else {
            // Halves go to the even neighbour, as BASIC's integer conversion rounds.
            decoded += static_cast<char>(static_cast<int>(std::nearbyint(static_cast<double>(a + b) / TextDivisor)));
        }
    }
    s = std::move(decoded);
}

std::array<std::string, 8> prepareTextBlock(const std::array<std::string_view, 8>& encodedLines)
{
    std::array<std::string, 8> block;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = std::string(encodedLines[i].substr(3));
        decodeTextLine(block[i]);
    }
    return block;
}

}  // namespace shell
