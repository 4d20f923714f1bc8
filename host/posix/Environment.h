// SPDX-License-Identifier: GPL-2.0-or-later
// The process's environment variables, for every host.
#pragma once

#include <string_view>

namespace host {

// The variable's value; empty when it is not set.
std::string_view environmentVariable(const char* name);

}  // namespace host
