// SPDX-License-Identifier: GPL-2.0-or-later
// The one narrow door between the game and the machine it runs on.
//
// Everything the DOS original took from DOS, the BIOS, the EGA adapter, the
// mouse driver and the timer comes through here: the frame to show, input
// events, the clock, the program's own path, files, the place of the
// player's settings and the playing of sounds. Each host implements it in
// its folder under host/: the SDL2 window (host/sdl-window/), the headless
// scenario host (host/headless/) and the browser (host/web/). Only host/
// talks to the operating system: the kit, the shell, the game and the
// program's spine reach the machine through this interface alone, and the
// speaker player (player/) reads its file through player::SoundFiles and
// hands its sound to player::AudioSink, both given by the host that runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Framebuffer;
struct InputState;

struct DateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday, as the DOS date counts
};

// BIOS video modes the program uses.
enum class VideoMode : std::uint8_t { Text80 = 0x03, Ega640x350 = 0x10 };

// What the mouse driver would draw over the frame.
struct Pointer {
    bool visible = false;
    int x = 0;
    int y = 0;
};

// What a whole-file read found: the bytes, or why there are none.
struct FileContent {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;  // empty unless read
    bool read() const { return status == Status::Read; }
};

// Where the player's settings are read from and written to.
struct SettingsLocation {
    std::vector<std::string> readFrom;  // tried in order; the first one there is read
    std::string writeTo;                // the file the exit sequence writes; empty for none
    std::string folder;                 // made before writing when it is missing; empty for none
};

// Thrown out of an input poll or a pause when the player closes the window:
// the shell answers it with the exit sequence, as for Alt+X.
struct CloseRequested {};

// Thrown when the program is stopped from outside as a reset would stop it:
// nothing more is drawn, played or written.
struct ProgramReset {};

class Host {
public:
    virtual ~Host() = default;

    // Display adapter: false when there is no colour display at all.
    virtual bool hasColourDisplay() = 0;
    virtual void setVideoMode(VideoMode mode) = 0;
    // Shows the frame; called only when the frame or the pointer changed.
    virtual void present(const Framebuffer& frame, Pointer pointer) = 0;
    // One line written in text mode (CP437), ended by a line break.
    virtual void writeTextLine(std::string_view cp437Line) = 0;
    // The title of the program's own window (CP437), for a host that has one;
    // given before the graphics mode is set.
    virtual void setWindowTitle(std::string_view /*cp437Title*/) {}

    // Takes every pending event into the keyboard buffer and mouse state;
    // never waits. Returns the number of events taken.
    virtual int pollInput(InputState& input) = 0;
    // Sleeps until an event is pending or the monotonic clock reaches
    // deadlineMs, whichever comes first; may return early.
    virtual void waitForEvent(std::uint64_t deadlineMs) = 0;
    // Milliseconds of a monotonic clock.
    virtual std::uint64_t monotonicMs() = 0;
    virtual DateTime localTime() = 0;

    // The running program's full path as the operating system gives it.
    virtual std::string programPath() = 0;
    // The command tail: everything after the program name.
    virtual std::string commandTail() = 0;
    // The DOS country code: 49 for Germany.
    virtual int countryCode() = 0;

    // Reads a regular file of at most maxBytes whole. Missing when nothing
    // is there; Unreadable, at once, for a file the player may not read, a
    // folder, a device, a pipe or a file too large for its kind.
    virtual FileContent readFile(const std::string& path, std::size_t maxBytes) = 0;
    // Replaces the file's content as a whole or not at all: a failed write
    // leaves the old file untouched. A file the player may not write, or
    // that is no regular file, is left as it is; a symbolic link the player
    // may trust (not one another user put into a shared folder) is written
    // through, its target replaced and the link kept, any other is left as
    // a file the player may not write. Returns false when nothing was
    // written.
    virtual bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // The settings file at path as the exit sequence would write it now,
    // each time a dialog has changed a setting. A host whose program can be
    // ended without the exit sequence (a page simply closed) keeps it; the
    // desktop writes the file only at exit, as the original did.
    virtual void settingsChanged(const std::string& /*path*/, std::span<const std::uint8_t> /*bytes*/) {}
    // True once after another copy of the program running beside this one
    // (a second tab of the same browser) has stored the settings file: the
    // program then reads it again. Hosts with one copy at a time keep false.
    virtual bool settingsStoredElsewhere() { return false; }
    // Whether a game runs or its end waits for the player: ending the
    // program now would lose it. A host whose program can be ended without
    // the exit sequence (a page closed) asks the player first.
    virtual void gameUnderway(bool /*underway*/) {}
    // In words, what the player now reads on the screen (code page 437):
    // the screen shown, the menu or dialog opened, a peg entered, a row
    // scored, the end of a game. A host that can tell a screen reader does.
    virtual void announce(std::string_view /*sentence*/) {}
    // The language of the texts the player reads (a language tag: "de",
    // "en"), given with the window's title: a host that names it (a page's
    // lang, read by a screen reader's voice) does.
    virtual void languageInForce(std::string_view /*tag*/) {}
    // A file the program will read later in this run (an end screen's
    // picture): a host that fetches its files over a network may start now.
    virtual void expectFile(const std::string& /*path*/) {}

    // Where the settings file named fileName ("QUINTAR.INI") of the program
    // in programDir (with its trailing separator) is read and written: beside
    // the program, or where the machine keeps each player's own settings.
    // Which is the machine's policy; what the file holds is the game's.
    virtual SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) = 0;
    // Creates the folder and any missing folders above it, each open to the
    // player alone. Returns false when the folder is not there afterwards.
    virtual bool makeFolder(const std::string& path) = 0;

    // Plays the sound file at soundPath to its end and waits for it;
    // meanwhile the window stays drawn and input keeps arriving in input.
    // Returns the player's exit status, or nullopt when no player could start.
    virtual std::optional<int> playSound(const std::string& soundPath, InputState& input) = 0;
};

}  // namespace kit
