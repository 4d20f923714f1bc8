// SPDX-License-Identifier: GPL-2.0-or-later
// The pop-up lists; the menu bar is in MenuBar.cpp.
#include "kit/Menus.h"

#include <vector>

#include "kit/ListBox.h"
#include "kit/MenuCells.h"
#include "kit/MenuSession.h"
#include "kit/MenuText.h"
#include "kit/Sentence.h"

namespace kit {

using namespace menus;

// An exit key also ends the list with 0 and stays in the buffer for the caller. A click ends it
// with whatever selectableAt finds there, while a key that answer gives 0 for keeps it running.
int MenuKit::popupList(int row, int column, int current, std::string_view listText)
{
    // The parsed texts are views into listText, which must stay alive until the list returns; only
    // the first menu counts.
    const std::vector<Menu> menus = parseMenuText(listText);
    const std::vector<MenuEntry> entries = menus.empty() ? std::vector<MenuEntry>{} : menus.front().entries;
    const ListColours colours{popupColours_.background,         popupColours_.text,         popupColours_.key,
                              menuColours_.highlightBackground, menuColours_.highlightText, menuColours_.disabled};
    // Made before anything is drawn, so that earlier presses choose nothing; each return path runs
    // its destructor.
    Session session(*this);
    ListBox list(screen_, page_, entries, row, column, colours);
    session.draw([&] {
        windows_.open(row, column, list.lines(), list.width(), MenuWindowType, "");
        list.draw(current);
    });
    page_.announce(fillIn(spokenPopup_, {list.spokenEntries(), list.spokenHighlight()}));
    for (;;) {
        const auto event = session.next();
        switch (event.kind) {
            case Session::Event::Kind::ExitKey:
                return 0;
            case Session::Event::Kind::Click:
                return list.selectableAt(event.x, event.y, event.finger);
            case Session::Event::Kind::Key:
                if (commandOf(event.key) == Command::Escape) return 0;
                int chosen = 0;
                // Answering may repaint the highlight, so the pointer is hidden here too.
                session.draw([&] { chosen = list.answer(event.key); });
                if (chosen != 0) return chosen;
                break;
        }
    }
}

}  // namespace kit
