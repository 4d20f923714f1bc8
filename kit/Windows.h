// SPDX-License-Identifier: GPL-2.0-or-later
// Framed windows with shadows that save and give back what they cover.
//
// A window at (row, column) with `lines` x `width` interior cells has its
// frame's top left cell at (row, column) and its bottom right cell at
// (row + lines + 1, column + width + 1). The frame is drawn on the outer
// pixel edge of the frame cells, so the interior plus the inner part of the
// frame cells is free for the caller (the board draws its own bevel there).
// The shadow lies `size` pixels right of and below the frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/Framebuffer.h"

namespace kit {

// The program's window style values: interior 7, frame 0, title text 11, title background 1.
struct WindowStyle {
    int interior = 7;
    int frame = 0;
    int titleText = 11;
    int titleBackground = 1;
};

struct Shadow {
    bool on = false;
    int size = 8;
    int colour = 8;
};

struct WindowRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels, inclusive, shadow included
};

class WindowStack {
public:
    explicit WindowStack(Framebuffer& fb) : fb_(fb) {}

    void setStyle(const WindowStyle& style) { style_ = style; }
    const WindowStyle& style() const { return style_; }
    void setShadow(bool on, int size, int colour) { shadow_ = {on, size, colour}; }

    // Saves what the window and its shadow cover, then draws it. Types 4 and
    // 6 are the board's and the copyright screen's frames; any other type
    // draws a plain single-line frame.
    void open(int row, int column, int lines, int width, int type, std::string_view title);
    // Restores the newest n windows, newest first; 0 closes all.
    void close(int n);
    int depth() const { return static_cast<int>(saved_.size()); }

private:
    struct Saved {
        WindowRect rect;
        std::vector<std::uint8_t> pixels;
    };
    Framebuffer& fb_;
    WindowStyle style_;
    Shadow shadow_;
    std::vector<Saved> saved_;
};

}  // namespace kit
