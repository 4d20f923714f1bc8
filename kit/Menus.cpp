// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar with its pull-down menus, and the pop-up lists.
//
// Both run on the same input: keys from the keyboard buffer, a click being a
// left-button press followed by its release (where it is released counts),
// and the exit-key list looked at before a key is taken, so that the caller
// can still read an exit key.
#include "kit/Menus.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/Cp437.h"
#include "kit/Graphics.h"
#include "kit/MenuText.h"
#include "kit/Sentence.h"
#include "kit/Text.h"
#include "pc/ScanCodes.h"

namespace kit {

namespace {

constexpr int ScreenColumns = Framebuffer::Width / CellWidth;
constexpr int BarRow = 2;
constexpr int FirstTitleColumn = 3;
// Plain single-line frame with the program's shadow.
constexpr int MenuWindowType = 1;
constexpr char LineCharacter = '\xC4';

constexpr int cellX(int column)
{
    return CellWidth * (column - 1);
}
constexpr int cellY(int row)
{
    return CellHeight * (row - 1);
}
constexpr int columnAt(int x)
{
    return x / CellWidth + 1;
}
constexpr int rowAt(int y)
{
    return y / CellHeight + 1;
}

void fillCells(Framebuffer& fb, int row, int column, int count, int colour)
{
    fillBox(fb, cellX(column), cellY(row), cellX(column + count) - 1, cellY(row + 1) - 1, colour);
}

// Text with its key character, the first of either case, in the key colour.
void drawKeyedText(Framebuffer& fb, int row, int column, std::string_view text, char key, int colour, int keyColour)
{
    drawText(fb, row, column, colour, text);
    const auto at = std::find_if(text.begin(), text.end(), [key](char c) { return asciiUpper(c) == asciiUpper(key); });
    if (at == text.end()) return;
    const int offset = static_cast<int>(at - text.begin());
    drawText(fb, row, column + offset, keyColour, std::string_view(&*at, 1));
}

struct ListColours {
    int background = 0;
    int text = 0;
    int key = 0;
    int highlightBackground = 0;
    int highlightText = 0;
    int disabled = 0;
};

enum class Command { Other, Up, Down, Left, Right, Enter, Escape };

Command commandOf(KeyWord key)
{
    const int character = key & 0xFF;
    if (character == 0x0D) return Command::Enter;
    if (character == 0x1B) return Command::Escape;
    if (character != 0) return Command::Other;
    switch (key >> 8) {
        case pc::scan::Up:
            return Command::Up;
        case pc::scan::Down:
            return Command::Down;
        case pc::scan::Left:
            return Command::Left;
        case pc::scan::Right:
            return Command::Right;
        default:
            return Command::Other;
    }
}

int longestText(const std::vector<MenuEntry>& entries)
{
    std::size_t longest = 0;
    for (const auto& entry : entries) longest = std::max(longest, entry.text.size());
    return static_cast<int>(longest);
}

// The entries of one open list: a pulled-down menu or a pop-up list. Each
// entry fills the interior's width, with one blank before its text.
class ListBox {
public:
    ListBox(Framebuffer& fb, Host& host, const std::vector<MenuEntry>& entries, int frameRow, int frameColumn,
            ListColours colours)
        : fb_(fb),
          host_(host),
          entries_(entries),
          top_(frameRow + 1),
          left_(frameColumn + 1),
          width_(longestText(entries) + 2),
          colours_(colours)
    {
    }

    int lines() const { return static_cast<int>(entries_.size()); }
    int width() const { return width_; }

    // For a screen reader: the entries that can be chosen, and the one lit.
    std::string spokenEntries() const
    {
        std::string spoken;
        for (int n = 1; n <= lines(); ++n) {
            if (!selectable(n)) continue;
            if (!spoken.empty()) spoken += ", ";
            spoken += trimmed(entry(n).text);
        }
        return spoken;
    }
    std::string_view spokenHighlight() const
    {
        return highlighted_ == 0 ? std::string_view{} : trimmed(entry(highlighted_).text);
    }

    void draw(int highlighted)
    {
        highlighted_ = selectableOr(highlighted);
        // The window comes up in the window colour; a list shows its own
        // background up to the frame line.
        fillBox(fb_, cellX(left_ - 1) + 1, cellY(top_ - 1) + 1, cellX(left_ + width_ + 1) - 2,
                cellY(top_ + lines() + 1) - 2, colours_.background);
        for (int n = 1; n <= lines(); ++n) drawEntry(n);
    }

    // Up/Down move the highlight, Enter and an entry's key choose.
    // Returns the chosen entry, else 0.
    int answer(KeyWord key)
    {
        switch (commandOf(key)) {
            case Command::Up:
                highlight(step(-1));
                return 0;
            case Command::Down:
                highlight(step(+1));
                return 0;
            case Command::Enter:
                return highlighted_;
            case Command::Other:
                return entryForKey(static_cast<char>(key & 0xFF));
            default:
                return 0;
        }
    }

    // The entry that can be chosen under the pixel, else 0.
    int selectableAt(int x, int y) const
    {
        const int n = rowAt(y) - top_ + 1;
        const int column = columnAt(x);
        if (x < 0 || y < 0 || column < left_ || column >= left_ + width_ || !selectable(n)) return 0;
        return n;
    }

private:
    bool selectable(int n) const { return n >= 1 && n <= lines() && !entry(n).separator; }
    const MenuEntry& entry(int n) const { return entries_[static_cast<std::size_t>(n - 1)]; }

    int selectableOr(int n) const
    {
        if (selectable(n)) return n;
        for (int first = 1; first <= lines(); ++first) {
            if (selectable(first)) return first;
        }
        return 0;
    }

    // The next entry that can be chosen in the direction, wrapping round.
    int step(int direction) const
    {
        if (highlighted_ == 0) return 0;
        int n = highlighted_;
        do {
            n = (n - 1 + direction + lines()) % lines() + 1;
        } while (!selectable(n));
        return n;
    }

    int entryForKey(char key) const
    {
        for (int n = 1; n <= lines(); ++n) {
            if (selectable(n) && asciiUpper(entry(n).key) == asciiUpper(key)) return n;
        }
        return 0;
    }

    void highlight(int n)
    {
        const int previous = highlighted_;
        highlighted_ = n;
        drawEntry(previous);
        drawEntry(n);
        if (n != previous) host_.announce(spokenHighlight());
    }

    void drawEntry(int n)
    {
        if (n < 1 || n > lines()) return;
        const MenuEntry& e = entry(n);
        const int row = top_ + n - 1;
        const bool lit = n == highlighted_;
        fillCells(fb_, row, left_, width_, lit ? colours_.highlightBackground : colours_.background);
        if (e.separator) {
            const char line = e.text.empty() ? LineCharacter : e.text.front();
            drawText(fb_, row, left_, colours_.disabled, std::string(static_cast<std::size_t>(width_), line));
        } else if (lit) {
            drawText(fb_, row, left_ + 1, colours_.highlightText, e.text);
        } else {
            drawKeyedText(fb_, row, left_ + 1, e.text, e.key, colours_.text, colours_.key);
        }
    }

    Framebuffer& fb_;
    Host& host_;
    const std::vector<MenuEntry>& entries_;
    int top_;
    int left_;
    int width_;
    ListColours colours_;
    int highlighted_ = 0;
};

// The titles on the bar, from column 3 on, `spacing` columns after each.
// A title's highlight takes one blank cell on either side.
class TitleRow {
public:
    TitleRow(Framebuffer& fb, const std::vector<Menu>& menus, ListColours colours, int spacing)
        : fb_(fb), menus_(menus), colours_(colours)
    {
        int column = FirstTitleColumn;
        for (const auto& menu : menus) {
            columns_.push_back(column);
            column += static_cast<int>(menu.title.size()) + spacing;
        }
    }

    int count() const { return static_cast<int>(menus_.size()); }
    int column(int m) const { return columns_[static_cast<std::size_t>(m - 1)]; }

    void draw()
    {
        fillBox(fb_, 0, cellY(BarRow), Framebuffer::Width - 1, cellY(BarRow + 1) - 1, colours_.background);
        for (int m = 1; m <= count(); ++m) drawTitle(m, false);
    }

    void drawTitle(int m, bool lit)
    {
        const std::string_view text = title(m);
        fillCells(fb_, BarRow, column(m) - 1, static_cast<int>(text.size()) + 2,
                  lit ? colours_.highlightBackground : colours_.background);
        if (lit) {
            drawText(fb_, BarRow, column(m), colours_.highlightText, text);
        } else if (!text.empty()) {
            drawKeyedText(fb_, BarRow, column(m), text, text.front(), colours_.text, colours_.key);
        }
    }

    int titleAt(int x, int y) const
    {
        if (x < 0 || y < 0 || rowAt(y) != BarRow) return 0;
        const int c = columnAt(x);
        for (int m = 1; m <= count(); ++m) {
            if (c >= column(m) - 1 && c <= column(m) + static_cast<int>(title(m).size())) return m;
        }
        return 0;
    }

    int titleForKey(char key) const
    {
        for (int m = 1; m <= count(); ++m) {
            if (!title(m).empty() && asciiUpper(title(m).front()) == asciiUpper(key)) return m;
        }
        return 0;
    }

private:
    std::string_view title(int m) const { return menus_[static_cast<std::size_t>(m - 1)].title; }

    Framebuffer& fb_;
    const std::vector<Menu>& menus_;
    ListColours colours_;
    std::vector<int> columns_;
};

}  // namespace

// What the menus act on, taken from the kit's polls.
class MenuKit::Session {
public:
    struct Event {
        enum class Kind { ExitKey, Key, Click } kind;
        KeyWord key = 0;
        int x = 0;
        int y = 0;
    };

    // A button already held when the menu starts gives no click on release,
    // and a quick press of the screen before is no click here.
    explicit Session(MenuKit& kit) : kit_(kit)
    {
        MouseButtons& buttons = kit.poll_.input().mouse.buttons;
        buttons.settle();
        buttons.takePresses(LeftButton);
        buttons.takeReleases(LeftButton);
    }
    // The clicks the menu took end with it: the screen its choice opens
    // sees none of them.
    ~Session() { kit_.poll_.input().mouse.buttons.settle(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Event next()
    {
        for (;;) {
            const bool happened = kit_.poll_.poll();
            if (kit_.keyboard_.exitKeyWaiting()) return {Event::Kind::ExitKey};
            if (const auto key = kit_.keyboard_.takeKey()) return {Event::Kind::Key, *key};
            // Counted, not compared with the last look: a press and its
            // release can come in one poll.
            MouseState& mouse = kit_.poll_.input().mouse;
            pressed_ = pressed_ || mouse.buttons.takePresses(LeftButton) > 0;
            if (mouse.buttons.takeReleases(LeftButton) > 0 && pressed_) {
                pressed_ = (mouse.buttons.held() & LeftButton) != 0;
                return {Event::Kind::Click, 0, mouse.x, mouse.y};
            }
            // The poll does not sleep while a button is held; the menus have
            // nothing to repeat, so they wait for the release here.
            if (!happened && (mouse.buttons.held() & LeftButton) != 0) kit_.poll_.sleepUntilNextEvent();
        }
    }

    // Draws with the mouse pointer hidden, as the mouse driver requires.
    template <class Draw>
    void draw(Draw&& drawing)
    {
        const bool shown = kit_.poll_.pointerVisible();
        kit_.poll_.setPointerVisible(false);
        drawing();
        if (shown) kit_.poll_.setPointerVisible(true);
    }

private:
    MenuKit& kit_;
    bool pressed_ = false;
};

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
                    choice = onClick(event.x, event.y);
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
    std::optional<Choice> onClick(int x, int y)
    {
        if (const int m = titles_.titleAt(x, y)) {
            if (m == open_) {
                closeMenu();
            } else {
                openMenu(m, 0);
            }
        } else if (const int n = list_ ? list_->selectableAt(x, y) : 0) {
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
            list_.emplace(kit_.screen_, kit_.poll_.host(), entries, BarRow + 1, frameColumn, colours_);
            kit_.windows_.open(BarRow + 1, frameColumn, list_->lines(), list_->width(), MenuWindowType, "");
            list_->draw(entry);
            kit_.poll_.host().announce(fillIn(kit_.spokenMenu_, {trimmed(menus_[static_cast<std::size_t>(m - 1)].title),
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

int MenuKit::popupList(int row, int column, int current, std::string_view listText)
{
    const std::vector<Menu> menus = parseMenuText(listText);
    const std::vector<MenuEntry> entries = menus.empty() ? std::vector<MenuEntry>{} : menus.front().entries;
    const ListColours colours{popupColours_.background,         popupColours_.text,         popupColours_.key,
                              menuColours_.highlightBackground, menuColours_.highlightText, menuColours_.disabled};
    Session session(*this);
    ListBox list(screen_, poll_.host(), entries, row, column, colours);
    session.draw([&] {
        windows_.open(row, column, list.lines(), list.width(), MenuWindowType, "");
        list.draw(current);
    });
    poll_.host().announce(fillIn(spokenPopup_, {list.spokenEntries(), list.spokenHighlight()}));
    for (;;) {
        const auto event = session.next();
        switch (event.kind) {
            case Session::Event::Kind::ExitKey:
                return 0;
            case Session::Event::Kind::Click:
                return list.selectableAt(event.x, event.y);
            case Session::Event::Kind::Key:
                if (commandOf(event.key) == Command::Escape) return 0;
                int chosen = 0;
                session.draw([&] { chosen = list.answer(event.key); });
                if (chosen != 0) return chosen;
                break;
        }
    }
}

}  // namespace kit
