// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Sentence.h"

namespace kit {

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    std::string sentence;
    const auto* part = parts.begin();
    for (std::size_t at = 0;;) {
        const std::size_t gap = pattern.find("{}", at);
        // With no gap left the count overshoots and substr clamps it, which adds the pattern's
        // tail.
        sentence += pattern.substr(at, gap - at);
        if (gap == std::string_view::npos) return sentence;
        if (part != parts.end()) sentence += *part++;
        // Only the pattern is searched, so a "{}" inside a part stays as text.
        at = gap + 2;
    }
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // For "  ab " first is 2 and the last non-blank is at 3, so the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kit
