// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up in its fixed order, up to the title screen and the menus.
#include "app/Startup.h"

#include <optional>
#include <string>
#include <string_view>

#include "kit/Cp437.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "kit/Picture.h"
#include "kit/Sentence.h"
#include "kit/Text.h"
#include "shell/DecimalText.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"
#include "shell/RecordFile.h"
#include "shell/Sounds.h"
#include "shell/TextBlock.h"

namespace app {

namespace {

// The year is padded to four digits, and the holder comes from the text table passed in, so the
// notice is in the language of that table.
std::string makeCopyrightNotice(const shell::TextTable& texts, int year)
{
    return "(C) " + shell::zeroPadded(year, 4) + " " + texts.copyrightHolder;
}

// Tries the places in readFrom in order, and the first file that can be read wins. Each failed
// place records its error and the search goes on. The whole settings table is replaced, so this
// must run before chooseLanguage changes a line in it.
void readSettingsFile(shell::Program& program)
{
    kit::Files& files = program.kit.files();
    kit::SettingsLocation& location = program.settingsLocation;
    location = files.settingsLocation(program.location.ProgramDir, program.location.ProgramName + ".INI");
    for (const std::string& file : location.readFrom) {
        const kit::FileContent content = files.readFile(file, shell::MaxSettingsBytes);
        if (content.read()) {
            shell::SettingsReading reading = shell::readSettings(content.bytes);
            // An overflowing number is recorded as an error, yet the table read is still taken.
            if (reading.overflow) shell::recordError(program, shell::ErrorNumber::Overflow);
            program.settings = std::move(reading.table);
            return;
        }
        if (content.status == kit::FileContent::Status::Unreadable) {
            // A file the player keeps from the game is never overwritten.
            shell::recordError(program, shell::ErrorNumber::PathFileAccessError);
            // runExitSequence writes nothing when writeTo is empty. An unreadable file at another
            // place leaves saving as it was.
            if (file == location.writeTo) location.writeTo.clear();
        } else {
            shell::recordError(program, shell::ErrorNumber::FileNotFound);
        }
    }
    // Without a file to read the game starts from the file it was delivered with.
    const std::string_view delivered = shell::deliveredSettingsFile();
    program.settings =
        shell::readSettings({reinterpret_cast<const std::uint8_t*>(delivered.data()), delivered.size()}).table;
}

// The switch given last of "/E" (English), "/D" (German) and "/L:xx" (the
// edition with the code xx) chooses the edition and keeps the choice in the
// settings; "/L:" with an unknown code, or more than two letters, is no
// choice. The switch text ends in "/", so a code is followed by one.
std::optional<shell::Language> chosenLanguage(std::string_view switches)
{
    // Each match overwrites the one before: in "/D/E/" the first slash gives German, the second
    // English, and the last has nothing after it, so English stays.
    std::optional<shell::Language> chosen;
    for (std::size_t at = switches.find('/'); at != std::string_view::npos; at = switches.find('/', at + 1)) {
        const std::string_view rest = switches.substr(at + 1);
        if (rest.starts_with('E')) chosen = shell::Language::English;
        if (rest.starts_with('D')) chosen = shell::Language::German;
        // In "L:xx/" the closing slash is at index 4; a third letter there fails the test. The
        // size check comes first so that rest[4] exists.
        if (rest.starts_with("L:") && rest.size() > 4 && rest[4] == '/') {
            // An unknown code leaves an earlier choice standing.
            if (const auto coded = shell::languageOfCode(rest.substr(2, 2))) chosen = coded;
        }
    }
    return chosen;
}

void chooseLanguage(shell::Program& program)
{
    if (const auto chosen = chosenLanguage(program.SwitchText)) {
        shell::changeSetting(program.settings, shell::LanguageLine, shell::editionOf(*chosen).settingsNumber);
        shell::noteSettingsChanged(program);
    }
    // Read back from the settings, so a language just switched to and one stored earlier take the
    // same path.
    program.language = shell::languageOf(program.settings);
}

bool displayFails(shell::Program& program)
{
    kit::Kit& kit = program.kit;
    // Any one of three signs is enough: the system's test, the switch "/M", or video mode 7, the
    // PC's monochrome text mode.
    const bool monochrome = kit.system().monochromeTest() == -1 || program.SwitchText.find("/M") != std::string::npos ||
                            kit.system().videoMode() == 7;
    return kit.adapterTest() < 0 || monochrome;
}

void drawTitleScreen(shell::Program& program)
{
    kit::Kit& kit = program.kit;
    kit::Framebuffer& screen = kit.screen();
    kit.keyboard().setExitKeys(kit::AltXKey);
    kit.keyboard().exitKeysOn();
    if (const kit::FileContent picture = kit.files().readFile(
            program.location.ProgramStem + std::string(program.edition().titlePicture), kit::MaxPictureBytes);
        picture.read()) {
        // The column counts in steps of 8 pixels, so 2 means pixel 16. Mode 192 includes the 128
        // bit, with which the picture brings its own palette.
        kit::drawPicture(screen, 0, 2, picture.bytes, 192);
    } else {
        shell::recordError(program, shell::ErrorNumber::FileNotFound);
    }
    kit.windows().setShadow(true, 8, 8);
    kit::drawTitleBar(screen, 6, 20, program.texts().titleBar);
    kit::drawLine(screen, 0, 13, 639, 13, 0);
    kit::drawLine(screen, 0, 28, 639, 28, 0);
    kit::fillBox(screen, 0, 341, 639, 349, 11);
    const kit::DateTime now = kit.clock().localTime();
    // The leading blank sets the date off from the screen's edge; the spoken title gets it
    // trimmed.
    std::string dateLine = " ";
    dateLine += kit::asciiUpper(shell::weekdayName(program.language, kit.start().countryCode(), now.weekday));
    dateLine += ", ";
    dateLine += kit::asciiUpper(shell::dateText(program.language, now.day, now.month, now.year));
    kit.page().announce(kit::fillIn(program.texts().spokenTitle, {kit::trimmed(dateLine)}));
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, dateLine);
    // Drawn from the same corner as the date: 47 blanks bring the notice to column 48. This relies
    // on blanks leaving the pixels beneath them alone.
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, std::string(NoticeColumn - 1, ' ') + program.copyrightNotice);
    kit::drawLine(screen, 0, 340, 639, 340, 0);
}

}  // namespace

std::optional<int> startUp(shell::Program& program, const GameCallbacks& game)
{
    kit::Kit& kit = program.kit;
    // The handler is set before the timer runs, so no tick comes without one.
    kit.timer().setHandler(game.timerTick);
    kit.timer().on();
    const kit::DateTime now = kit.clock().localTime();
    // Seconds since midnight: 13:05:09 gives 46800 + 300 + 9 = 47109.
    game.seedRandom(static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
    kit.windows().setStyle({7, 0, 11, 1});
    kit.keyboard().start();
    // The switches and the program's location come first, because the settings, language and
    // display steps below read them.
    program.SwitchText = shell::makeSwitchText(kit.start().commandTail());
    program.location = shell::makeProgramLocation(kit.system().programPath());
    readSettingsFile(program);
    shell::readRecordFile(program);
    chooseLanguage(program);
    // The notice and the text block are the texts of the language in force,
    // so they follow the settings.
    program.copyrightNotice = makeCopyrightNotice(program.texts(), now.year);
    program.TextBlock = shell::prepareTextBlock(program.texts().encodedLines);
    // The remarks are taken from the texts in force, so the language must be settled by now.
    game.fillRemarkTable();
    // Checked before graphics start, so the message can still go out as a line of text.
    // runQuintara returns the 1 directly, without the exit sequence.
    if (displayFails(program)) {
        kit.display().writeTextLine(program.texts().adapterMessage);
        return 1;
    }
    kit.display().setWindowTitle(program.texts().windowTitle);
    kit.page().languageInForce(program.edition().code);
    kit.page().expectFile(program.location.ProgramStem + std::string(program.edition().solvedPicture));
    kit.page().expectFile(program.location.ProgramStem + std::string(program.edition().lostPicture));
    kit.startGraphics();
    kit.mouse().reset();
    kit::clearScreen(kit.screen(), 0);
    drawTitleScreen(program);
    shell::playSound(program, program.location.ProgramName + ".004");
    // The menu loop draws its bar from these menus, so they must be defined before startUp
    // returns.
    shell::defineMenus(program);
    return std::nullopt;
}

}  // namespace app
