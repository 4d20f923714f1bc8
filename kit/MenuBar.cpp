// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar with its pull-down menus.
#include <optional>
#include <string_view>
#include <vector>

#include "kit/ListBox.h"
#include "kit/MenuCells.h"
#include "kit/MenuSession.h"
#include "kit/MenuText.h"
#include "kit/Menus.h"
#include "kit/Sentence.h"
#include "kit/TitleRow.h"

namespace kit {

using namespace menus;

// The menu bar while it runs: either no menu is pulled down or one is, and
// each kind of event has its own function, which returns the choice once
// the bar is left.
class MenuKit::MenuBar {
public:
    struct Choice {
        int menu = 0;
        int item = 0;
    };

    MenuBar(MenuKit& kit, std::string_view menuText, const ListColours& colours, int spacing)
        : kit_(kit),
          menus_(parseMenuText(menuText)),
          colours_(colours),
          session_(kit),
          titles_(kit.screen_, menus_, colours, spacing)
    {
    }

    Choice run(int menu, int item)
    {
        session_.draw([&] { titles_.draw(); });
        if (menu >= 1 && menu <= titles_.count()) openMenu(menu, item);
        for (;;) {
            const Session::Event event = session_.next();
            std::optional<Choice> choice;
            switch (event.kind) {
                case Session::Event::Kind::ExitKey:
                    choice = leave(0, 0);
                    break;
                case Session::Event::Kind::Click:
                    choice = onClick(event.x, event.y, event.finger);
                    break;
                case Session::Event::Kind::Key:
                    choice = onKey(event.key);
                    break;
            }
            if (choice) return *choice;
        }
    }

private:
    // A title opens its menu or closes it again, an entry is chosen, and a
    // click anywhere else closes the open menu.
    std::optional<Choice> onClick(int x, int y, bool finger)
    {
        if (const int m = titles_.titleAt(x, y)) {
            if (m == open_) {
                closeMenu();
            } else {
                openMenu(m, 0);
            }
        } else if (const int n = list_ ? list_->selectableAt(x, y, finger) : 0) {
            return leave(open_, n);
        } else {
            closeMenu();
        }
        return std::nullopt;
    }

    std::optional<Choice> onKey(KeyWord key)
    {
        for (const auto& [helpKey, show] : kit_.helpKeys_) {
            if (key != helpKey) continue;
            show();
            return std::nullopt;
        }
        const Command command = commandOf(key);
        if (command == Command::Escape) return leave(0, 0);
        if (titles_.count() == 0) return std::nullopt;
        return open_ == 0 ? onKeyOnBar(command, key) : onKeyInMenu(command, key);
    }

    // With no menu pulled down, Enter, Down and Right open the first menu,
    // Left the last, and a title's key its own.
    std::optional<Choice> onKeyOnBar(Command command, KeyWord key)
    {
        if (command == Command::Enter || command == Command::Down || command == Command::Right) {
            openMenu(1, 0);
        } else if (command == Command::Left) {
            openMenu(titles_.count(), 0);
        } else if (command == Command::Other) {
            openMenuForKey(key);
        }
        return std::nullopt;
    }

    // In a pulled-down menu, Left and Right go to the neighbouring menu; the
    // list takes the other keys, and a key no entry has may open another menu.
    std::optional<Choice> onKeyInMenu(Command command, KeyWord key)
    {
        if (command == Command::Left || command == Command::Right) {
            openMenu(neighbour(command == Command::Left ? -1 : +1), 0);
            return std::nullopt;
        }
        int chosen = 0;
        if (list_) session_.draw([&] { chosen = list_->answer(key); });
        if (chosen != 0) return leave(open_, chosen);
        if (command == Command::Other) openMenuForKey(key);
        return std::nullopt;
    }

    void openMenuForKey(KeyWord key)
    {
        if (const int m = titles_.titleForKey(static_cast<char>(key & 0xFF))) openMenu(m, 0);
    }

    void openMenu(int m, int entry)
    {
        if (m == open_) return;
        closeMenu();
        open_ = m;
        const auto& entries = menus_[static_cast<std::size_t>(m - 1)].entries;
        session_.draw([&] {
            titles_.drawTitle(m, true);
            if (entries.empty()) return;
            const int frameColumn = std::min(titles_.column(m) - 1, ScreenColumns - 1 - (longestText(entries) + 2));
            list_.emplace(kit_.screen_, kit_.page_, entries, BarRow + 1, frameColumn, colours_);
            kit_.windows_.open(BarRow + 1, frameColumn, list_->lines(), list_->width(), MenuWindowType, "");
            list_->draw(entry);
            kit_.page_.announce(fillIn(kit_.spokenMenu_, {trimmed(menus_[static_cast<std::size_t>(m - 1)].title),
                                                          list_->spokenEntries(), list_->spokenHighlight()}));
        });
    }

    void closeMenu()
    {
        if (open_ == 0) return;
        session_.draw([&] {
            if (list_) kit_.windows_.close(1);
            titles_.drawTitle(open_, false);
        });
        list_.reset();
        open_ = 0;
    }

    Choice leave(int m, int i)
    {
        kit_.lastOpenMenu_ = open_;
        closeMenu();
        return {m, i};
    }

    // The neighbouring menu, wrapping round.
    int neighbour(int direction) const { return (open_ - 1 + direction + titles_.count()) % titles_.count() + 1; }

    MenuKit& kit_;
    const std::vector<Menu> menus_;
    const ListColours colours_;
    Session session_;
    TitleRow titles_;
    std::optional<ListBox> list_;
    int open_ = 0;
};

void MenuKit::menuBar(std::string_view menuText, int background, int text, int keyColour, int spacing,
                      std::int16_t& menu, std::int16_t& item)
{
    const ListColours colours{
        background,           text, keyColour, menuColours_.highlightBackground, menuColours_.highlightText,
        menuColours_.disabled};
    const MenuBar::Choice choice = MenuBar(*this, menuText, colours, spacing).run(menu, item);
    menu = static_cast<std::int16_t>(choice.menu);
    item = static_cast<std::int16_t>(choice.item);
}

}  // namespace kit
