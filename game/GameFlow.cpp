// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/GameFlow.h"

#include <string>

#include "game/Board.h"
#include "game/BoardLayout.h"
#include "game/HelpWindow.h"
#include "kit/Sentence.h"
#include "shell/Settings.h"

namespace game {

namespace {

constexpr int CursorDisplayLine = 2;
constexpr int GlowTimeLine = 3;
constexpr int ConfirmKeyLine = 4;

constexpr char Escape = '\x1b';
constexpr char Backspace = '\x08';
// The characters of the two keys that can confirm the cursor's colour (keypad Enter's too).
constexpr int SpaceCharacter = kit::SpaceKey & 0xFF;
constexpr int EnterCharacter = kit::EnterKey & 0xFF;

// The glow countdown lives in the number of settings line 3; its value text keeps the glow time.
void reloadGlowCountdown(GameContext& context)
{
    auto& glow = context.shell.settings().line(GlowTimeLine);
    glow.number = shell::readNumber(glow.valueText).number;
}

// The mouse band of colour n is its swatch's text row: pixel rows 28n + 28 to 28n + 41. A
// finger's band reaches half way across the gaps of one row on either side, to the
// neighbour's: rows 28n + 21 to 28n + 48, so a touch in a gap counts for the nearer swatch.
char bandDigit(int y, bool finger)
{
    const int reach = finger ? kit::CellHeight / 2 : 0;
    for (int n = 1; n <= 8; ++n) {
        const int top = kit::cellTopY(FirstLegendRow + 2 * (n - 1));
        if (top - reach <= y && y < top + kit::CellHeight + reach) return static_cast<char>('0' + n);
    }
    return 0;
}

// Left button alone over the legend's swatch column: a swatch gives its digit, the boxed
// "ABBRUCH" the escape character. Anywhere but on "ABBRUCH" the loop then waits half a
// second, so that a held button enters its colour again about twice a second.
void readLeftClick(GameContext& context)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    if (kit.mouse().read(1) != kit::LeftButton) return;
    const int x = kit.mouse().read(2);
    const int y = kit.mouse().read(3);
    // The swatches' pixel columns 104 to 167.
    if (x < kit::cellLeftX(SwatchColumn) || x >= kit::cellLeftX(SwatchColumn + SwatchWidth)) return;
    if (const char digit = bandDigit(y, kit.mouse().pressedByFinger())) {
        game.keyText = std::string(1, digit);
    } else if (AbortBox.top < y && y <= AbortBox.bottom) {  // below the top line of the box of "ABBRUCH"
        game.keyText = std::string(1, Escape);
        return;
    }
    kit.timer().pause(0.5);
}

// Space or enter, whichever is set, takes the colour the cursor shows. Before
// the cursor has shown a colour, and always with a black cursor, it does nothing.
void applyConfirmKey(GameContext& context)
{
    auto& game = context.state;
    if (!game.cursorColourShown) return;
    const int confirmKey = context.shell.settings().line(ConfirmKeyLine).number;
    if ((game.keyCharacter == SpaceCharacter && confirmKey == 1) ||
        (game.keyCharacter == EnterCharacter && confirmKey == 2)) {
        // The digit of the colour the cursor glows in; the black cursor's is
        // no digit and enters nothing.
        game.keyText = std::string(1, static_cast<char>('0' + colourNumberOf(game.cursorColour)));
    }
}

void enterPeg(GameContext& context, int colourNumber)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    kit.timer().off();
    kit.mouse().pointerOff();
    drawPeg(kit, game, colourNumber);
    const shell::TextTable& texts = context.shell.texts();
    const std::string tryNumber = std::to_string(game.currentRow - FirstTryRow + 1);
    kit.page().announce(
        kit::fillIn(texts.spokenPeg, {tryNumber, std::to_string(game.position), std::to_string(colourNumber)}));
    if (!game.rowColours.empty()) game.rowColours += ' ';
    game.rowColours += std::to_string(colourNumber);
    scorePeg(game.score, game.secret, game.position, colourNumber);
    ++game.position;
    game.currentColumn = static_cast<std::int16_t>(game.currentColumn + PegColumnStep);
    if (game.currentColumn > LastPegColumn) {
        scoreRow(game.score, game.secret);
        drawMarks(kit, game.currentRow, game.score.rightColours, game.score.rightPositions);
        game.scoredRows.push_back({game.score.GuessRow, game.score.rightColours, game.score.rightPositions});
        kit.page().announce(kit::fillIn(texts.spokenRow, {tryNumber, std::to_string(game.score.rightColours),
                                                          std::to_string(game.score.rightPositions)}));
        game.spokenRows.push_back(
            kit::fillIn(texts.spokenBoardRow, {tryNumber, game.rowColours, std::to_string(game.score.rightColours),
                                               std::to_string(game.score.rightPositions)}));
        game.rowColours.clear();
        game.position = 1;
        game.currentColumn = FirstPegColumn;
        ++game.currentRow;
        finishRow(game.score);
    }
    if (game.score.rightPositions < 5 && game.currentRow < LastTryRow) cursorTick(context);
    kit.mouse().pointerOn();
    kit.timer().on();
}

// Backspace takes the row's last peg back while the row is not scored, by
// the peg's own rules: drawn with the timer off, the cursor's tick at once.
void takePegBack(GameContext& context)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    if (game.position == 1) return;
    kit.timer().off();
    kit.mouse().pointerOff();
    --game.position;
    erasePeg(kit, game, game.score.GuessRow[static_cast<std::size_t>(game.position - 1)]);
    unscorePeg(game.score, game.secret, game.position);
    // F4 no longer says its colour among the try's.
    const std::size_t blank = game.rowColours.rfind(' ');
    game.rowColours.erase(blank == std::string::npos ? 0 : blank);
    const shell::TextTable& texts = context.shell.texts();
    kit.page().announce(kit::fillIn(
        texts.spokenPegTakenBack, {std::to_string(game.currentRow - FirstTryRow + 1), std::to_string(game.position)}));
    cursorTick(context);
    kit.mouse().pointerOn();
    kit.timer().on();
}

// The game waits under the rules, the record or the help: no tick makes the
// cursor glow or the marker walk, and no key or click reaches the board
// until the window closes.
template <typename Show>
void showOverTheGame(GameContext& context, Show show)
{
    auto& kit = context.shell.kit();
    kit.timer().off();
    show();
    kit.timer().on();
    context.state.keyText.clear();
}

void answerWindowKey(GameContext& context)
{
    const std::string& key = context.state.keyText;
    if (key == kit::F1Key) showOverTheGame(context, [&] { context.shell.showRules(); });
    if (key == kit::F2Key) showOverTheGame(context, [&] { context.shell.showRecord(); });
    if (key == kit::F3Key) showOverTheGame(context, [&] { showHelp(context); });
}

shell::GameEnd recordedEnd(Outcome outcome)
{
    switch (outcome) {
        case Outcome::Solved:
            return shell::GameEnd::Solved;
        case Outcome::Lost:
            return shell::GameEnd::Lost;
        case Outcome::Aborted:
            break;
    }
    return shell::GameEnd::GivenUp;
}

// F4: every scored try so far, with its colours and counts, and the try
// being entered.
void sayBoard(GameContext& context)
{
    const auto& game = context.state;
    const shell::TextTable& texts = context.shell.texts();
    std::string board;
    for (const std::string& row : game.spokenRows) board += row + " ";
    if (game.spokenRows.empty()) board = texts.spokenBoardEmpty + " ";
    board += kit::fillIn(texts.spokenTryNext, {std::to_string(game.currentRow - FirstTryRow + 1)});
    context.shell.kit().page().announce(board);
}

Outcome runGameLoop(GameContext& context)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    for (;;) {
        if (game.keyText == std::string(1, Escape)) return Outcome::Aborted;
        if (kit.mouse().read(1) == kit::RightButton) return Outcome::Aborted;
        game.keyText = kit.keyboard().readKey();
        answerWindowKey(context);
        if (game.keyText == std::string(1, Backspace)) takePegBack(context);
        if (game.keyText == kit::F4Key) sayBoard(context);
        game.keyCharacter = game.keyText.empty() ? -1 : static_cast<unsigned char>(game.keyText[0]);
        readLeftClick(context);
        applyConfirmKey(context);
        if (game.keyText.size() == 1 && game.keyText[0] > '0' && game.keyText[0] < '9') {
            enterPeg(context, game.keyText[0] - '0');
        }
        if (game.score.rightPositions == 5) return Outcome::Solved;
        if (game.currentRow > LastTryRow) return Outcome::Lost;
    }
}

void endGame(GameContext& context, Outcome outcome)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    const auto& location = context.shell.location();
    game.gameRunning = 0;
    reloadGlowCountdown(context);
    // The record has the game before anything can end the program.
    context.shell.addToRecord(game.level, recordedEnd(outcome), game.currentRow - FirstTryRow, game.helpUsed);
    kit.mouse().pointerOff();
    drawReveal(kit, game.secret, context.shell.texts());
    std::string solution;
    for (const int index : game.secret.index) solution += (solution.empty() ? "" : " ") + std::to_string(index - 7);
    kit.page().announce(kit::fillIn(context.shell.texts().spokenSolution, {solution}));
    // Every game ends with the solution and its sound; the prompt stands under the board.
    context.shell.playSound(location.ProgramName + ".008");
    context.shell.waitForKeyOrClick(24, 14, 1);
    const int tries = game.currentRow - FirstTryRow;
    const RemarkIndex remark = remarkIndex(outcome, tries);
    const auto remarkText = [&](int index) { return context.RemarkTable[static_cast<std::size_t>(index - 1)]; };
    if (outcome == Outcome::Solved) {
        // The solved and lost screens have sounds of their own and their prompt in the box.
        drawSolvedScreen(kit, location.ProgramStem + std::string(context.shell.edition().solvedPicture), tries,
                         remarkText(remark.first), context.shell.texts());
        kit.page().announce(kit::fillIn(context.shell.texts().spokenSolved,
                                        {std::to_string(tries), kit::trimmed(remarkText(remark.first))}));
        context.shell.playSound(location.ProgramName + ".006");
        context.shell.waitForKeyOrClick(19, 15, 0);
    } else if (outcome == Outcome::Lost) {
        drawLostScreen(kit, location.ProgramStem + std::string(context.shell.edition().lostPicture),
                       remarkText(remark.first), remarkText(remark.second));
        kit.page().announce(kit::fillIn(context.shell.texts().spokenLost, {kit::trimmed(remarkText(remark.first)),
                                                                           kit::trimmed(remarkText(remark.second))}));
        context.shell.playSound(location.ProgramName + ".007");
        context.shell.waitForKeyOrClick(19, 15, 0);
    }
    game.score.rightColours = 0;
    game.score.rightPositions = 0;
    kit.windows().close(1);
    kit.page().gameUnderway(false);
}

void playGame(GameContext& context, int level)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    drawSecretCode(game.secret, level, game.random);
    game.level = level;
    game.scoredRows.clear();
    game.helpUsed = false;
    drawBoard(kit, context.shell.texts());
    game.currentColumn = FirstPegColumn;
    game.currentRow = FirstTryRow;
    kit.mouse().pointerOn();
    game.keyText.clear();
    game.keyCharacter = -1;
    game.cursorColour = 8;
    game.cursorColourShown = false;
    game.position = 1;
    game.rowColours.clear();
    game.spokenRows.clear();
    game.gameRunning = 1;
    kit.page().gameUnderway(true);
    const shell::TextTable& texts = context.shell.texts();
    kit.page().announce(
        kit::fillIn(texts.spokenStart, {std::to_string(level), texts.spokenLevels[level == 1 ? 0 : 1]}));
    cursorTick(context);
    endGame(context, runGameLoop(context));
}

}  // namespace

void handleGameMenu(GameContext& context, int item)
{
    const auto& menus = context.shell.menus();
    switch (item) {
        case 1:  // the two levels
        case 2:
            playGame(context, item);
            break;
        case 4:  // the three cursor setups, below the separator line
            context.shell.choiceDialog(menus.cursorDisplay, shell::SetupDialogColumn, CursorDisplayLine);
            break;
        case 5:
            context.shell.choiceDialog(menus.glowTime, shell::SetupDialogColumn, GlowTimeLine);
            break;
        case 6:
            context.shell.choiceDialog(menus.confirmKey, shell::SetupDialogColumn, ConfirmKeyLine);
            break;
        default:
            break;
    }
}

void cursorTick(GameContext& context)
{
    auto& kit = context.shell.kit();
    auto& game = context.state;
    if (game.gameRunning != 1) return;
    kit.mouse().pointerOff();
    auto& countdown = context.shell.settings().line(GlowTimeLine).number;
    countdown = static_cast<std::int16_t>(countdown - 1);
    if (countdown == 0) {
        if (context.shell.settings().line(CursorDisplayLine).valueText == "2") {
            game.cursorColour = 0;
        } else {
            game.cursorColour = static_cast<std::int16_t>(game.cursorColour + 1);
            if (game.cursorColour > 15) game.cursorColour = 8;
        }
        drawCursor(kit, game, game.cursorColour);
        if (game.cursorColour != 0) game.cursorColourShown = true;
        reloadGlowCountdown(context);
    }
    stepHeaderMarker(kit, game);
    kit.mouse().pointerOn();
}

}  // namespace game
