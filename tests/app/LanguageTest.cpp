// SPDX-License-Identifier: GPL-2.0-or-later
// The language: the settings file's fifth line, and the switches /E and /D
// that choose it at the start and keep the choice.
#include <string>

#include <gtest/gtest.h>

#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using tests::bytes;
using tests::runProgram;
using tests::TestHost;

constexpr std::string_view FourLines = "SOUNDS=2\r\nCURSOR=1\r\nGLOW=1\r\nKEY=1\r\n";
constexpr std::string_view GermanMessage = "text KEINE EGA- ODER VGA-COLORKARTE ERKANNT...\n";
constexpr std::string_view EnglishMessage = "text NO EGA OR VGA COLOUR ADAPTER FOUND...\n";

struct Case {
    std::string_view fifthLine;  // with its line end; empty for a file of four lines
    std::string_view args;
    bool english;
    std::string_view written;  // the fifth and sixth line the exit sequence writes
};

// The message of a run without a colour display tells the language chosen;
// a run to Alt+X the settings file it leaves.
void expectLanguage(const Case& c)
{
    const std::string file = std::string(FourLines) + std::string(c.fifthLine);
    const std::string where = "\"" + std::string(c.fifthLine) + "\" with \"" + std::string(c.args) + "\"";
    const std::string args = c.args.empty() ? "" : "args " + std::string(c.args) + "\n";
    TestHost refused("display none\n" + args);
    refused.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(refused);
    EXPECT_EQ(refused.traced(), c.english ? EnglishMessage : GermanMessage) << where;

    TestHost played(args + "wait 0.5\nkey alt+x\nwait 1\n");
    played.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(played);
    const std::vector<std::uint8_t>& written = played.files["/q/QUINTAR.INI"];
    EXPECT_EQ(std::string(written.begin(), written.end()), std::string(FourLines) + std::string(c.written)) << where;
}

TEST(Language, TheFifthLineChoosesItAndIsWrittenBackAsRead)
{
    for (const Case& c : {
             Case{"SPRACHE=1\r\nRESERVIERT-2=0\r\n", "", false, "SPRACHE=1\r\nRESERVIERT-2=0\r\n"},
             Case{"SPRACHE=2\r\nRESERVIERT-2=0\r\n", "", true, "SPRACHE=2\r\nRESERVIERT-2=0\r\n"},
             Case{"LANGUAGE= 2\r\n", "", true, "LANGUAGE= 2\r\n\r\n"},
             Case{"", "", false, "\r\n\r\n"},
             Case{"SPRACHE=\r\n", "", false, "SPRACHE=\r\n\r\n"},
             Case{"SPRACHE=ENGLISCH\r\n", "", false, "SPRACHE=ENGLISCH\r\n\r\n"},
             Case{"SPRACHE=3\r\n", "", false, "SPRACHE=3\r\n\r\n"},
             Case{"SPRACHE=99999\r\n", "", false, "SPRACHE=99999\r\n\r\n"},
         }) {
        expectLanguage(c);
    }
}

TEST(Language, TheSwitchesChooseItAndKeepTheChoice)
{
    for (const Case& c : {
             Case{"SPRACHE=1\r\n", "/E", true, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "spiel /e", true, "SPRACHE=2\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/D", false, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/E", true, "SPRACHE=2\r\n\r\n"},
             // Of both, the one written last counts.
             Case{"SPRACHE=1\r\n", "/E /D", false, "SPRACHE=1\r\n\r\n"},
             Case{"SPRACHE=1\r\n", "/d;/e", true, "SPRACHE=2\r\n\r\n"},
             // A file without the line gets the bare number, as after a dialog.
             Case{"", "/E", true, "2\r\n\r\n"},
             Case{"SPRACHE=2\r\n", "/X", true, "SPRACHE=2\r\n\r\n"},
         }) {
        expectLanguage(c);
    }
}

TEST(Language, MonochromeStaysRefusedInEitherLanguage)
{
    TestHost host("args /E /M\n");
    host.files["/q/QUINTAR.INI"] = bytes(std::string(FourLines) + "SPRACHE=1\r\n");
    EXPECT_EQ(runProgram(host), 1);
    EXPECT_EQ(host.traced(), EnglishMessage);
    EXPECT_TRUE(host.written.empty());
}

TEST(Language, SixLinesComeBackByteForByte)
{
    const std::string file =
        "SOUNDS=1\r\nCURSOR-DARSTELLUNG=2\r\nCURSOR-LEUCHTDAUER=3\r\nCURSOR-EINZELTASTE=2\r\n"
        "SPRACHE=2\r\nRESERVIERT-2=0\r\n";
    TestHost host("wait 0.5\nkey alt+x\nwait 1\n");
    host.files["/q/QUINTAR.INI"] = bytes(file);
    runProgram(host);
    EXPECT_EQ(host.written, std::vector<std::string>{"/q/QUINTAR.INI"});
    EXPECT_EQ(host.files["/q/QUINTAR.INI"], bytes(file));
}

}  // namespace
