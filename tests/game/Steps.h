// SPDX-License-Identifier: GPL-2.0-or-later
// The player's steps in the game tests, as commands of the test host's
// script: each is due a given time after the step before was taken in.
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless/Script.h"
#include "kit/Input.h"

namespace game::testing {

using Step = std::vector<host::ScriptCommand>;

inline host::ScriptCommand waitCommand(std::uint64_t ms)
{
    host::ScriptCommand wait;
    wait.kind = host::ScriptCommand::Kind::Wait;
    wait.waitMs = ms;
    return wait;
}

inline Step key(kit::KeyWord word, std::uint64_t afterMs = 300)
{
    host::ScriptCommand key;
    key.key = word;
    return {waitCommand(afterMs), key};
}
inline Step typed(char c, std::uint64_t afterMs = 300)
{
    return key(static_cast<kit::KeyWord>(c), afterMs);
}
// The mouse at (x, y) with exactly these buttons held.
inline Step mouse(int buttons, int x, int y, std::uint64_t afterMs = 300)
{
    host::ScriptCommand move;
    move.kind = host::ScriptCommand::Kind::Move;
    move.x = x;
    move.y = y;
    host::ScriptCommand buttonChange;
    buttonChange.kind = buttons != 0 ? host::ScriptCommand::Kind::Press : host::ScriptCommand::Kind::Release;
    buttonChange.button = buttons != 0 ? buttons : kit::LeftButton | kit::RightButton | kit::MiddleButton;
    return {waitCommand(afterMs), move, buttonChange};
}

}  // namespace game::testing
