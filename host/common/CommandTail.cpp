// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/CommandTail.h"

namespace host {

// Starts at argument 1 and puts a blank before each later one; no arguments give an empty tail.
std::string commandTailOf(int argc, const char* const* argv)
{
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

}  // namespace host
