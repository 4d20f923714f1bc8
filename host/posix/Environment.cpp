// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/Environment.h"

#include <cstdlib>

namespace host {

// Returns a view into the storage getenv hands out, not a copy, so a later change to the
// environment may invalidate it.
std::string_view environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace host
