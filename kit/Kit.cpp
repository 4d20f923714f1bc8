// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Kit.h"

#include "kit/Graphics.h"

namespace kit {

Kit::Kit(Host doors) : host_(doors), page_(doors.page ? *doors.page : noPage_) {}

void Kit::startGraphics()
{
    system_.setVideoMode(VideoMode::Ega640x350);
    // A mode switch reloads the adapter's default palette and blanks the screen.
    screen_.setPalette(EgaPalette);
    clearScreen(screen_, 0);
    mouse_.reset();
}

void Kit::setTextMode()
{
    system_.setVideoMode(VideoMode::Text80);
}

int Kit::adapterTest()
{
    return host_.display.hasColourDisplay() ? 0 : -1;
}

std::optional<int> Kit::playSound(const std::string& soundPath)
{
    poll_.presentIfChanged();
    return host_.sound.playSound(soundPath, poll_.input());
}

}  // namespace kit
