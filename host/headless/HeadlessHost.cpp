// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/HeadlessHost.h"

#include <algorithm>
#include <chrono>

#include "host/common/Png.h"
#include "host/machine/Files.h"
#include "kit/Cp437.h"
#include "kit/Input.h"

namespace host {

// Plays a script to the program from inside its input polls and writes what the program shows or
// sounds to the trace stream and to PNG files. Time is a plain millisecond counter that moves by
// one per poll and jumps ahead while the program waits for an event, so nothing here reads a real
// clock. Polls take the commands in script order, and a wait sets the time before which no further
// command is taken. Once the script is used up and its end time is reached, the next poll throws
// to stop the program.
HeadlessHost::HeadlessHost(Script script, std::string programPath, std::ostream& trace)
    : script_(std::move(script)), programPath_(std::move(programPath)), trace_(trace)
{
}

// A wait taken earlier still holds back the new commands, as the due time is left as it is. The
// span must not view this object's own commands, since the insertion may move them.
void HeadlessHost::append(std::span<const ScriptCommand> commands)
{
    script_.commands.insert(script_.commands.end(), commands.begin(), commands.end());
}

void HeadlessHost::present(const kit::Framebuffer& frame, kit::Pointer)
{
    lastFrame_ = frame;
}

void HeadlessHost::writeTextLine(std::string_view cp437Line)
{
    trace_ << "text " << kit::utf8FromCp437(cp437Line) << '\n' << std::flush;
}

int HeadlessHost::pollInput(kit::InputState& input)
{
    // An empty script ends at the first poll: the clock is 1 and the end time 0. The poll that
    // takes the last command still returns normally, and the exception comes at a later one.
    ++nowMs_;
    if (scriptDone() && nowMs_ >= endMs()) throw kit::ProgramReset{};
    int applied = 0;
    while (nextCommandDue()) {
        const ScriptCommand& command = script_.commands[next_];
        const bool isInput = command.kind != ScriptCommand::Kind::Wait && command.kind != ScriptCommand::Kind::Shot &&
                             command.kind != ScriptCommand::Kind::Windows;
        // What follows an input event waits for the program to take it in:
        // the next key for the next poll, a shot for the frame it caused,
        // a window count for the windows it opened or closed.
        if (applied > 0 && command.kind != ScriptCommand::Kind::Wait) break;
        // Stepping on before the command runs means that a shot that throws is not taken again.
        ++next_;
        switch (command.kind) {
            case ScriptCommand::Kind::Key:
                input.keys.push(command.key);
                break;
            case ScriptCommand::Kind::Move:
                input.mouse.x = command.x;
                input.mouse.y = command.y;
                break;
            case ScriptCommand::Kind::Press:
                input.mouse.buttons.press(command.button, nowMs_);
                break;
            case ScriptCommand::Kind::Release:
                input.mouse.buttons.release(command.button);
                break;
            case ScriptCommand::Kind::Tap:
                input.mouse.x = command.x;
                input.mouse.y = command.y;
                input.mouse.buttons.press(command.button, nowMs_);
                input.mouse.buttons.release(command.button);
                break;
            case ScriptCommand::Kind::Wait:
                // The wait counts from the poll that reaches it. Taken at 10 ms, a wait of 2000
                // holds the next command until 2010.
                dueMs_ = nowMs_ + command.waitMs;
                break;
            case ScriptCommand::Kind::Shot:
                writeShot(command);
                break;
            case ScriptCommand::Kind::Windows:
                trace_ << "windows " << (windowCount_ ? windowCount_() : 0) << '\n' << std::flush;
                break;
        }
        if (isInput) {
            ++applied;
            lastInputMs_ = nowMs_;
        }
    }
    return applied;
}

// The clock never goes back. At 50 ms with a deadline of 300 and a command due at 120 it jumps to
// 120, and the next poll, at 121, applies the command.
void HeadlessHost::waitForEvent(std::uint64_t deadlineMs)
{
    // A command that is already due is applied at the very next poll.
    nowMs_ = std::max(nowMs_, std::min(deadlineMs, scriptDone() ? endMs() : dueMs_));
}

kit::DateTime HeadlessHost::localTime()
{
    using namespace std::chrono;
    const kit::DateTime& start = script_.setup.clock;
    const sys_days startDay{year{start.year} / month{static_cast<unsigned>(start.month)} /
                            day{static_cast<unsigned>(start.day)}};
    // Counting in whole seconds from the start day carries over midnight, month ends and leap
    // days: 23:59:30 plus 45000 ms gives 00:00:15 on the next day. The weekday is worked out from
    // the date, with Sunday as 0.
    const sys_seconds now = startDay + hours{start.hour} + minutes{start.minute} + seconds{start.second} +
                            duration_cast<seconds>(milliseconds{nowMs_});
    const sys_days today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    return kit::DateTime{static_cast<int>(date.year()),
                         static_cast<int>(static_cast<unsigned>(date.month())),
                         static_cast<int>(static_cast<unsigned>(date.day())),
                         static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count()),
                         static_cast<int>(weekday{today}.c_encoding())};
}

std::optional<int> HeadlessHost::playSound(const std::string& soundPath, kit::InputState&)
{
    trace_ << "sound " << soundPath << '\n' << std::flush;
    return 0;
}

void HeadlessHost::writeShot(const ScriptCommand& command)
{
    const std::vector<std::uint8_t> png = encodeFramePng(lastFrame_);
    // A shot never replaces a link, a device or a pipe, nor a protected file.
    if (!host::replaceFile(command.file, png, Links::Refuse)) {
        throw ScriptError(command.line,
                          "cannot write " + command.file + ": a shot makes a new file or replaces a regular one");
    }
}

}  // namespace host
