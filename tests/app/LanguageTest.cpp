// SPDX-License-Identifier: GPL-2.0-or-later
// The edition: the settings file's fifth line, and the switches /E, /D and
// /L:xx that choose it at the start and keep the choice.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "kit/Cp437.h"
#include "shell/Editions.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using shell::Language;
using tests::bytes;
using tests::runProgram;
using tests::TestHost;

// Starts the program with varied settings files and command lines and checks which edition it
// speaks and which language line it saves. The two table tests pass each Case to expectLanguage,
// which makes two separate runs from the same file: one refused for want of a display, to read the
// edition's message, and one left with Alt+X, to read the saved file. The last two tests drive a
// TestHost directly, for the monochrome refusal and for a complete file of six lines.
constexpr std::string_view FourLines = "SOUNDS=2\r\nCURSOR=1\r\nGLOW=1\r\nKEY=1\r\n";

// The written text has two line ends in each case, because the exit saves six lines: an absent
// fifth line comes back as "\r\n\r\n", and "SPRACHE=3\r\n" gains an empty sixth.
struct Case {
    std::string_view fifthLine;  // with its line end; empty for a file of four lines
    std::string_view args;
    Language language;
    std::string_view written;  // the fifth and sixth line the exit sequence writes
};

// Builds the trace of a refused run. The table holds its text in code page 437 while the trace is
// compared in UTF-8, so the message is converted first; "text " and the line end belong to the
// trace.
std::string adapterMessage(Language language)
{
    return "text " + kit::utf8FromCp437(shell::textsFor(language).adapterMessage) + "\n";
}

// The message of a run without a colour display tells the edition chosen;
// a run to Alt+X the settings file it leaves.
void expectLanguage(const Case& c)
{
    const std::string file = std::string(FourLines) + std::string(c.fifthLine);
    const std::string where = "\"" + std::string(c.fifthLine) + "\" with \"" + std::string(c.args) + "\"";
    // Without switches the script gets no args line at all.
    const std::string args = c.args.empty() ? "" : "args " + std::string(c.args) + "\n";
    TestHost refused("display none\n" + args);
    refused.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(refused);
    // This shows the edition in force even where the saved line would not: "SPRACHE=8" is kept as
    // it stands although German is spoken.
    EXPECT_EQ(refused.traced(), adapterMessage(c.language)) << where;

    // A fresh host with the same file, so that nothing from the refused run carries over into the
    // saved settings.
    TestHost played(args + "wait 0.5\nkey alt+x\nwait 1\n");
    played.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(played);
    const std::vector<std::uint8_t>& written = played.files["/q/QUINTAR.INI"];
    // The whole file is compared, so a language switch that disturbed one of the first four
    // settings would fail here too.
    EXPECT_EQ(std::string(written.begin(), written.end()), std::string(FourLines) + std::string(c.written)) << where;
}

TEST(Language, TheFifthLineChoosesItAndIsWrittenBackAsRead)
{
    for (const Case& c : {
             // The number alone decides, whatever label stands before it: "LANGUAGE= 2" gives
             // English, "&H7" is read as hexadecimal 7, and 2.6 rounds to 3, French. Without a
             // switch the line is saved as text and not rebuilt from the number, so "2.6" stays
             // "2.6" and a value that falls back to German is not corrected to 1.
             Case{"SPRACHE=1\r\nRESERVIERT-2=0\r\n", "", Language::German, "SPRACHE=1\r\nRESERVIERT-2=0\r\n"},
             Case{"SPRACHE=2\r\nRESERVIERT-2=0\r\n", "", Language::English, "SPRACHE=2\r\nRESERVIERT-2=0\r\n"},
             Case{"SPRACHE=3\r\n", "", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=4\r\n", "", Language::Spanish, "SPRACHE=4\r\n\r\n"},
             Case{"SPRACHE=5\r\n", "", Language::Italian, "SPRACHE=5\r\n\r\n"},
             Case{"SPRACHE=6\r\n", "", Language::Dutch, "SPRACHE=6\r\n\r\n"},
             Case{"SPRACHE=7\r\n", "", Language::Swedish, "SPRACHE=7\r\n\r\n"},
             Case{"LANGUAGE= 2\r\n", "", Language::English, "LANGUAGE= 2\r\n\r\n"},
             Case{"SPRACHE=&H7\r\n", "", Language::Swedish, "SPRACHE=&H7\r\n\r\n"},
             Case{"SPRACHE=2.6\r\n", "", Language::French, "SPRACHE=2.6\r\n\r\n"},
             // Missing, empty, junk, out of the list or out of range: German.
             Case{"", "", Language::German, "\r\n\r\n"},
             Case{"SPRACHE=\r\n", "", Language::German, "SPRACHE=\r\n\r\n"},
             Case{"SPRACHE=ENGLISCH\r\n", "", Language::German, "SPRACHE=ENGLISCH\r\n\r\n"},
             Case{"SPRACHE=FR\r\n", "", Language::German, "SPRACHE=FR\r\n\r\n"},
             Case{"SPRACHE=0\r\n", "", Language::German, "SPRACHE=0\r\n\r\n"},
             Case{"SPRACHE=8\r\n", "", Language::German, "SPRACHE=8\r\n\r\n"},
             Case{"SPRACHE=-3\r\n", "", Language::German, "SPRACHE=-3\r\n\r\n"},
             Case{"SPRACHE=99999\r\n", "", Language::German, "SPRACHE=99999\r\n\r\n"},
         }) {
        expectLanguage(c);
    }
}

TEST(Language, TheSwitchesChooseItAndKeepTheChoice)
{
    for (const Case& c : {
             // A switch replaces the value and keeps the label: "SPRACHE=3" with "/L:sv" is saved
             // as "SPRACHE=7". Blanks and semicolons are gone before the switches are read, so
             // "/d;/e" becomes "/D/E/", where the later E wins, and "/L:S V" becomes "/L:SV/", a
             // valid code. "/L:SVE" is one letter too long and leaves French in force. An unknown
             // code does not cancel an earlier switch either: "/E /L:QQ" stays English.
             Case{"SPRACHE=1\r\n", "/E", Language::English, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "spiel /e", Language::English, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/D", Language::German, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/E", Language::English, "SPRACHE=2\r\n\r\n"},
             // Of several, the one written last counts.
             Case{"SPRACHE=1\r\n", "/E /D", Language::German, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/d;/e", Language::English, "SPRACHE=2\r\n\r\n"},
             // A file without the line gets the bare number, as after a dialog.
             Case{"", "/E", Language::English, "2\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/X", Language::English, "SPRACHE=2\r\n\r\n"},
             // /L: and a code, in either case.
             Case{"SPRACHE=1\r\n", "/L:DE", Language::German, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/L:EN", Language::English, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/L:FR", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/l:es", Language::Spanish, "SPRACHE=4\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/L:It", Language::Italian, "SPRACHE=5\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/l:NL", Language::Dutch, "SPRACHE=6\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/L:sv", Language::Swedish, "SPRACHE=7\r\n\r\n"},
             Case{"SPRACHE=7\r\n", "/L:DE", Language::German, "SPRACHE=1\r\n\r\n"},
             Case{"", "/L:NL", Language::Dutch, "6\r\n\r\n"},
             // An unknown or cut code chooses nothing.
             Case{"SPRACHE=3\r\n", "/L:XX", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/L:", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/L:F", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/LFR", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/L:SVE", Language::French, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "/L:S V", Language::Swedish, "SPRACHE=7\r\n\r\n"},
             // With /E and /D the last one counts; an unknown code does not count.
             Case{"SPRACHE=1\r\n", "/L:FR /E", Language::English, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/E /L:IT", Language::Italian, "SPRACHE=5\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/L:SV /D", Language::German, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/D/L:ES", Language::Spanish, "SPRACHE=4\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/L:FR /L:NL", Language::Dutch, "SPRACHE=6\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/E /L:QQ", Language::English, "SPRACHE=2\r\n\r\n"},
         }) {
        expectLanguage(c);
    }
}

TEST(Language, MonochromeStaysRefusedInEveryEdition)
{
    // The language switch works on either side of "/M". In the last pair the unknown code chooses
    // nothing, so the German comes from the file's "SPRACHE=1".
    for (const auto& [args, language] :
         {std::pair{"/E /M", Language::English}, std::pair{"/M /D", Language::German},
          std::pair{"/L:FR /M", Language::French}, std::pair{"/M/l:sv", Language::Swedish},
          std::pair{"/L:XX /M", Language::German}}) {
        // No keys or waits are needed, as the program ends by itself at the refusal.
        TestHost host("args " + std::string(args) + "\n");
        host.files["/q/QUINTAR.INI"] = bytes(std::string(FourLines) + "SPRACHE=1\r\n");
        EXPECT_EQ(runProgram(host), 1) << args;
        EXPECT_EQ(host.traced(), adapterMessage(language)) << args;
        // A refused run does not save the language its switch has chosen.
        EXPECT_TRUE(host.written.empty()) << args;
    }
}

TEST(Language, SixLinesComeBackByteForByte)
{
    // The labels are longer than in FourLines and the values differ from it, so the test shows
    // that labels are kept as read and not replaced by fixed ones.
    const std::string file =
        "SOUNDS=1\r\nCURSOR-DARSTELLUNG=2\r\nCURSOR-LEUCHTDAUER=3\r\nCURSOR-EINZELTASTE=2\r\n"
        "SPRACHE=2\r\nRESERVIERT-2=0\r\n";
    TestHost host("wait 0.5\nkey alt+x\nwait 1\n");
    host.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(host);
    // Without this check the comparison below would also pass if the exit had written nothing,
    // since the expected file equals the one put in.
    EXPECT_EQ(host.written, std::vector<std::string>{"/q/QUINTAR.INI"});
    EXPECT_EQ(host.files["/q/QUINTAR.INI"], bytes(file));
}

}  // namespace
