// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program, from start-up to its exit status, on a test host.
#pragma once

#include "app/Quintara.h"
#include "kit/Kit.h"
#include "tests/support/TestHost.h"

namespace tests {

inline int runProgram(TestHost& host)
{
    kit::Kit kit(host);
    return app::runQuintara(kit);
}

}  // namespace tests
