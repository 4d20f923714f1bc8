// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up in its fixed order, up to the title screen and the menus.
#include "app/Startup.h"

#include <string>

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

std::string makeCopyrightNotice(const shell::TextTable& texts, int year)
{
    return "(C) " + shell::zeroPadded(year, 4) + " " + texts.copyrightHolder;
}

void readSettingsFile(shell::Program& program)
{
    kit::Files& files = program.kit.files();
    kit::SettingsLocation& location = program.settingsLocation;
    location = files.settingsLocation(program.location.ProgramDir, program.location.ProgramName + ".INI");
    for (const std::string& file : location.readFrom) {
        const kit::FileContent content = files.readFile(file, shell::MaxSettingsBytes);
        if (content.read()) {
            shell::SettingsReading reading = shell::readSettings(content.bytes);
            if (reading.overflow) shell::recordError(program, shell::ErrorNumber::Overflow);
            program.settings = std::move(reading.table);
            return;
        }
        if (content.status == kit::FileContent::Status::Unreadable) {
            // A file the player keeps from the game is never overwritten.
            shell::recordError(program, shell::ErrorNumber::PathFileAccessError);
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

// "/E" and "/D" choose English or German and keep the choice in the
// settings; of the two, the one written last counts.
void chooseLanguage(shell::Program& program)
{
    const std::size_t english = program.SwitchText.rfind("/E");
    const std::size_t german = program.SwitchText.rfind("/D");
    if (english != std::string::npos || german != std::string::npos) {
        const bool toEnglish = german == std::string::npos || (english != std::string::npos && english > german);
        shell::changeSetting(program.settings, shell::LanguageLine, toEnglish ? 2 : 1);
        shell::noteSettingsChanged(program);
    }
    program.language = shell::languageOf(program.settings);
}

bool displayFails(shell::Program& program)
{
    kit::Kit& kit = program.kit;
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
    if (const kit::FileContent picture =
            kit.files().readFile(program.location.ProgramStem + program.texts().titlePicture, kit::MaxPictureBytes);
        picture.read()) {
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
    const std::string date =
        shell::zeroPadded(now.day, 2) + "." + shell::zeroPadded(now.month, 2) + "." + shell::zeroPadded(now.year, 4);
    std::string dateLine = " ";
    dateLine += kit::asciiUpper(shell::weekdayName(program.language, kit.start().countryCode(), now.weekday));
    dateLine += ", ";
    dateLine += date;
    kit.page().announce(kit::fillIn(program.texts().spokenTitle, {kit::trimmed(dateLine)}));
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, dateLine);
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, std::string(NoticeColumn - 1, ' ') + program.copyrightNotice);
    kit::drawLine(screen, 0, 340, 639, 340, 0);
}

}  // namespace

std::optional<int> startUp(shell::Program& program, const GameCallbacks& game)
{
    kit::Kit& kit = program.kit;
    kit.timer().setHandler(game.timerTick);
    kit.timer().on();
    const kit::DateTime now = kit.clock().localTime();
    game.seedRandom(static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
    kit.windows().setStyle({7, 0, 11, 1});
    kit.keyboard().start();
    program.SwitchText = shell::makeSwitchText(kit.start().commandTail());
    program.location = shell::makeProgramLocation(kit.system().programPath());
    readSettingsFile(program);
    shell::readRecordFile(program);
    chooseLanguage(program);
    // The notice and the text block are the texts of the language in force,
    // so they follow the settings.
    program.copyrightNotice = makeCopyrightNotice(program.texts(), now.year);
    program.TextBlock = shell::prepareTextBlock(program.texts().encodedLines);
    game.fillRemarkTable();
    if (displayFails(program)) {
        kit.display().writeTextLine(program.texts().adapterMessage);
        return 1;
    }
    kit.display().setWindowTitle(program.texts().windowTitle);
    kit.startGraphics();
    kit.mouse().reset();
    kit::clearScreen(kit.screen(), 0);
    drawTitleScreen(program);
    shell::playSound(program, program.location.ProgramName + ".004");
    shell::defineMenus(program);
    return std::nullopt;
}

}  // namespace app
