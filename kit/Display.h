// SPDX-License-Identifier: GPL-2.0-or-later
// The door to the screen: what the EGA adapter and the BIOS video services
// were to the original.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

class Framebuffer;

// BIOS video modes the program uses.
enum class VideoMode : std::uint8_t { Text80 = 0x03, Ega640x350 = 0x10 };

// What the mouse driver would draw over the frame.
struct Pointer {
    bool visible = false;
    int x = 0;
    int y = 0;
};

class Display {
public:
    virtual ~Display() = default;

    // False when there is no colour display at all.
    virtual bool hasColourDisplay() = 0;
    virtual void setVideoMode(VideoMode mode) = 0;
    // Shows the frame with the pointer over it; called only when the frame
    // or the pointer changed.
    virtual void present(const Framebuffer& frame, Pointer pointer) = 0;
    // One line written in text mode (CP437), ended by a line break.
    virtual void writeTextLine(std::string_view cp437Line) = 0;
    // The title of the program's own window (CP437), for a display that has
    // one; given before the graphics mode is set.
    virtual void setWindowTitle(std::string_view /*cp437Title*/) {}
};

}  // namespace kit
