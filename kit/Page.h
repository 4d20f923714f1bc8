// SPDX-License-Identifier: GPL-2.0-or-later
// The door that only a program living in a page has: a page can be closed
// without the exit sequence, opened twice beside itself, and read out by a
// screen reader. A host without a page implements none of it; the kit then
// answers these calls itself, as the original would have: nothing is asked,
// nothing changed elsewhere, nothing said.
#pragma once

#include <string>
#include <string_view>

namespace kit {

class Page {
public:
    virtual ~Page() = default;

    // True once after another copy of the program beside this one (a second
    // tab) has stored the settings file: the program then reads it again.
    virtual bool settingsStoredElsewhere() = 0;
    // Whether a game runs or its end waits for the player: leaving now would
    // lose it, so the page asks the player first.
    virtual void gameUnderway(bool underway) = 0;
    // In words, what the player now reads on the screen (code page 437):
    // the screen shown, the menu or dialog opened, a peg entered, a row
    // scored, the end of a game; the page hands it to a screen reader.
    virtual void announce(std::string_view sentence) = 0;
    // The language the player reads (the edition's two-letter code, "de"),
    // given with the window's title: the page's lang, which sets a screen
    // reader's voice.
    virtual void languageInForce(std::string_view code) = 0;
    // A file the program will read later in this run (an end screen's
    // picture): the page fetches it now, so that it is kept for playing
    // offline.
    virtual void expectFile(const std::string& path) = 0;
};

}  // namespace kit
