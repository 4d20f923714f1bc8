// Start-up, the main menu loop and the exit sequence of the game program.
#include "shell/Startup.h"

#include <optional>
#include <string>

#include "game/GameFlow.h"
#include "kit/Cp437.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "shell/Copyright.h"
#include "shell/DecimalText.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"
#include "shell/Sounds.h"

namespace shell {

namespace {

using namespace std::literals;

// Alt+X as the kit's key read returns it: NUL and scan code 45.
constexpr std::string_view AltXKey = "\0\x2D"sv;

std::string upperCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string makeCopyrightNotice(int year)
{
    return "(C) " + zeroPadded(year, 4) + " DIE QUINTARA-AUTOREN";
}

void readSettingsFile(Program& program)
{
    const std::optional<std::vector<std::uint8_t>> file =
        program.kit.host().readFile(program.location.ProgramStem + ".INI");
    if (!file) {
        // Without a file of its own the game starts from the file it was delivered with.
        recordError(program, ErrorNumber::FileNotFound);
        const std::string_view delivered = deliveredSettingsFile();
        program.settings =
            readSettings({reinterpret_cast<const std::uint8_t*>(delivered.data()), delivered.size()}).table;
        return;
    }
    SettingsReading reading = readSettings(*file);
    if (reading.overflow) recordError(program, ErrorNumber::Overflow);
    program.settings = std::move(reading.table);
}

bool displayFails(Program& program)
{
    kit::Kit& kit = program.kit;
    const bool monochrome =
        kit.monochromeTest() == -1 || program.SwitchText.find("/M") != std::string::npos || kit.videoMode() == 7;
    return kit.adapterTest() < 0 || monochrome;
}

void drawTitleScreen(Program& program)
{
    kit::Kit& kit = program.kit;
    kit::Framebuffer& screen = kit.screen();
    kit.setExitKeys(AltXKey);
    kit.exitKeysOn();
    if (const auto picture = kit.host().readFile(program.location.ProgramStem + ".001")) {
        kit::drawPicture(screen, 0, 2, *picture, 192);
    } else {
        recordError(program, ErrorNumber::FileNotFound);
    }
    kit.windows().setShadow(true, 8, 8);
    kit::drawTitleBar(screen, 6, 20, "Q U I N T A R A    V E R S I O N   2 . 0");
    kit::drawLine(screen, 0, 13, 639, 13, 0);
    kit::drawLine(screen, 0, 28, 639, 28, 0);
    kit::fillBox(screen, 0, 341, 639, 349, 11);
    const kit::DateTime now = kit.host().localTime();
    const std::string date = zeroPadded(now.day, 2) + "." + zeroPadded(now.month, 2) + "." + zeroPadded(now.year, 4);
    std::string dateLine = " ";
    dateLine += upperCase(kit.weekdayName());
    dateLine += ", ";
    dateLine += date;
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, dateLine);
    kit::drawPixelText(screen, 342, 0, 9, 3, 8, std::string(47, ' ') + program.copyrightNotice);
    kit::drawLine(screen, 0, 340, 639, 340, 0);
}

[[noreturn]] void runMainMenuLoop(Program& program)
{
    kit::Kit& kit = program.kit;
    for (;;) {
        if (program.MenuNumber == program.ExitMenu && program.ItemNumber == program.ExitItem) {
            enterExitSequence(program);
        }
        kit.pointerOn();
        kit.menuBar(program.menus.bar, 3, 0, 14, 3, program.MenuNumber, program.ItemNumber);
        kit.pointerOff();
        program.ItemRowBase = static_cast<std::int16_t>(program.ItemNumber + 4);
        if (kit.readExitKey() == AltXKey) enterExitSequence(program);
        switch (program.MenuNumber) {
            case 0:
                // Esc left the bar: it opens again at the menu that was open.
                program.MenuNumber = static_cast<std::int16_t>(kit.lastOpenMenu());
                break;
            case 1:
                game::handleGameMenu(program, program.ItemNumber);
                break;
            case 2:
                handleProgramMenu(program, program.ItemNumber);
                break;
            default:
                break;
        }
    }
}

// The DOS original skipped the settings on the floppy drives A: and B:; a
// path without a drive letter always has a place to write them.
bool maySaveSettings(std::string_view programDir)
{
    const bool hasDriveLetter = programDir.size() >= 2 && programDir[1] == ':';
    return !hasDriveLetter || static_cast<unsigned char>(programDir[0]) > 'B';
}

int runExitSequence(Program& program)
{
    kit::Kit& kit = program.kit;
    program.RecordedError = 0;
    if (maySaveSettings(program.location.ProgramDir)) {
        // Written as a whole or not at all, so a failed write keeps the old file.
        if (!kit.host().replaceFile(program.location.ProgramStem + ".INI", writeSettings(program.settings))) {
            recordError(program, ErrorNumber::PathFileAccessError);
        }
    }
    kit.windows().close(0);
    kit.setTextMode();
    playSound(program, program.location.ProgramName + ".005");
    return 0;
}

// Start-up in its fixed order; returns the exit status when the display check fails.
std::optional<int> startUp(Program& program)
{
    kit::Kit& kit = program.kit;
    kit::Host& host = kit.host();
    kit.setTimerHandler([&program] { game::CursorTick(program); });
    kit.timerOn();
    const kit::DateTime now = host.localTime();
    program.game.random.seed(static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
    kit.windows().setStyle({7, 0, 11, 1});
    kit.startKeyboardKit();
    program.SwitchText = makeSwitchText(host.commandTail());
    program.location = makeProgramLocation(kit.programPath());
    program.copyrightNotice = makeCopyrightNotice(now.year);
    program.TextBlock = prepareTextBlock();
    readSettingsFile(program);
    program.RemarkTable = game::fillRemarkTable();
    if (displayFails(program)) {
        host.writeTextLine(kit::cp437FromUtf8("KEINE EGA- ODER VGA-COLORKARTE ERKANNT..."));
        return 1;
    }
    kit.startGraphics();
    kit.mouseReset();
    kit::clearScreen(kit.screen(), 0);
    drawTitleScreen(program);
    playSound(program, program.location.ProgramName + ".004");
    defineMenus(program);
    return std::nullopt;
}

}  // namespace

void enterExitSequence(Program&)
{
    throw ExitRequested{};
}

int runQuintara(kit::Kit& kit)
{
    // Errors are values from here on: each step records its own in
    // RecordedError and the program carries on with the next.
    Program program(kit);
    try {
        if (const std::optional<int> status = startUp(program)) return *status;
        runMainMenuLoop(program);
    } catch (const ExitRequested&) {
    } catch (const kit::CloseRequested&) {
        // Closing the window leaves like Alt+X, from wherever the program was.
    }
    return runExitSequence(program);
}

}  // namespace shell
