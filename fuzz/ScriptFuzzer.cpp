// SPDX-License-Identifier: GPL-2.0-or-later
// Any text as a quintara-script scenario: it is read whole or refused with
// a ScriptError naming one of its lines; nothing else may come out of the
// parser, and what it accepts is what the runner can carry out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless/Script.h"
#include "kit/Framebuffer.h"

namespace {

// Aborts instead of throwing, so the fuzzer sees a crash and the catch below cannot swallow a
// failed check.
void require(bool condition)
{
    if (!condition) std::abort();
}

// Checks only the fields that matter for the command's kind; lines is the highest line number the
// text can have.
void checkCommand(const host::ScriptCommand& command, int lines)
{
    using Kind = host::ScriptCommand::Kind;
    require(command.line >= 1 && command.line <= lines);
    switch (command.kind) {
        case Kind::Move:
            require(kit::Framebuffer::contains(command.x, command.y));
            break;
        // A tap needs both a point on the screen and a button, so it falls through to the button
        // check that press and release share.
        case Kind::Tap:
            require(kit::Framebuffer::contains(command.x, command.y));
            [[fallthrough]];
        case Kind::Press:
        case Kind::Release:
            require(command.button == kit::LeftButton || command.button == kit::RightButton ||
                    command.button == kit::MiddleButton);
            break;
        case Kind::Shot:
            require(!command.file.empty());
            break;
        case Kind::Key:
            require(command.key != 0);
            break;
        case Kind::Wait:
        case Kind::Windows:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One more than the newlines: empty text has 1 line, "a\nb" has 2, and a final newline counts
    // an empty last line.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        const host::Script script = host::parseScript(text);
        const kit::DateTime& clock = script.setup.clock;
        // The day is held to 1..31 whatever the month.
        require(clock.month >= 1 && clock.month <= 12 && clock.day >= 1 && clock.day <= 31);
        require(clock.hour >= 0 && clock.hour <= 23 && clock.minute >= 0 && clock.minute <= 59);
        require(clock.second >= 0 && clock.second <= 59 && clock.weekday >= 0 && clock.weekday <= 6);
        int lastLine = 0;
        for (const host::ScriptCommand& command : script.commands) {
            checkCommand(command, lines);
            // Commands keep the order of the text; equal numbers pass too. lastLine starts at 0,
            // below the lowest valid line.
            require(command.line >= lastLine);
            lastLine = command.line;
        }
    } catch (const host::ScriptError& error) {
        // Only ScriptError is caught; any other exception leaves the function and ends the run as
        // a failure.
        require(error.line() >= 1 && error.line() <= lines);
    }
    return 0;
}
