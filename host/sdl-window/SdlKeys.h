// SPDX-License-Identifier: GPL-2.0-or-later
// SDL's key events as keys of the PC keyboard (host/common/KeyWords.h does the rest).
#pragma once

#include <cstdint>

#include <SDL.h>

#include "host/common/KeyWords.h"

namespace host {

// The PC keyboard's key at this position; scan code 0 for keys it does not have.
PcKey pcKeyFromSdl(SDL_Scancode key);

// SDL's modifier bits as KeyModifier bits.
unsigned keyModifiersFromSdl(std::uint16_t modifiers);

}  // namespace host
