// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/Settings.h"

namespace {

using shell::NumberReading;
using shell::SettingEntry;
using shell::SettingTable;

// Tests how a settings file becomes a table of six lines and goes back to bytes. readNumber is
// checked first, against tables of texts and then against the C library on random ones;
// readSettings uses such numbers for the value of each line. The later tests chain the steps as a
// program would: read a file, perhaps change one line, write it and compare the bytes. The helpers
// bytes and text convert between literals and file content without changing a byte, so control
// characters and line ends reach the reader as written.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}
std::string text(const std::vector<std::uint8_t>& data)
{
    return {data.begin(), data.end()};
}

// In the tables below an overflowing text always goes with number 0, so a case that overflows
// checks both the flag and that no clipped or wrapped value is left.
struct NumberCase {
    std::string_view text;
    std::int16_t number;
    bool overflow;
};

// The fixture holds nothing; it gives the tables a suite to attach to. Each instantiation runs as
// prefix/ReadNumber, so the plain TEST of the same suite name further down stays a suite of its
// own.
class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsAsValRoundedToAnInteger)
{
    const NumberCase& c = GetParam();
    const NumberReading reading = shell::readNumber(c.text);
    EXPECT_EQ(reading.number, c.number) << '"' << c.text << '"';
    EXPECT_EQ(reading.overflow, c.overflow) << '"' << c.text << '"';
}

// Leading blanks, tabs and line feeds are skipped, but a carriage return is not: "\r5" gives 0.
// Reading stops at the first character that cannot continue the number, so "12abc" is 12, "1 2" is
// 1 and "0x10" is 0. A text without a number is 0 and no overflow.
INSTANTIATE_TEST_SUITE_P(Decimal, ReadNumber,
                         testing::Values(NumberCase{"1", 1, false}, NumberCase{"  \t\n7", 7, false},
                                         NumberCase{"-12", -12, false}, NumberCase{"+3", 3, false},
                                         NumberCase{"12abc", 12, false}, NumberCase{"1 2", 1, false},
                                         NumberCase{"5.", 5, false}, NumberCase{"007", 7, false},
                                         NumberCase{"", 0, false}, NumberCase{"ABC", 0, false},
                                         NumberCase{"- 5", 0, false}, NumberCase{".", 0, false},
                                         NumberCase{"0x10", 0, false}, NumberCase{"\r5", 0, false}));

INSTANTIATE_TEST_SUITE_P(HalvesToEven, ReadNumber,
                         testing::Values(NumberCase{"0.5", 0, false}, NumberCase{"1.5", 2, false},
                                         NumberCase{"2.5", 2, false}, NumberCase{"3.5", 4, false},
                                         NumberCase{"-2.5", -2, false}, NumberCase{"-3.5", -4, false},
                                         NumberCase{".5", 0, false}, NumberCase{"2.51", 3, false},
                                         NumberCase{"2.49", 2, false}));

// D marks an exponent as E does. An exponent mark without digits is ignored, so "1E+" is 1. The
// scaling comes before the rounding: 25E-1 is 2.5 and rounds to 2. Too small a value is plain 0,
// while 1E400 and 4E4, which is 40000, overflow.
INSTANTIATE_TEST_SUITE_P(Exponents, ReadNumber,
                         testing::Values(NumberCase{"1E3", 1000, false}, NumberCase{"1D2", 100, false},
                                         NumberCase{"1e2", 100, false}, NumberCase{"25E-1", 2, false},
                                         NumberCase{"1E+2", 100, false}, NumberCase{"1E", 1, false},
                                         NumberCase{"1E+", 1, false}, NumberCase{"1E-400", 0, false},
                                         NumberCase{"1E400", 0, true}, NumberCase{"4E4", 0, true}));

// Four hex digits are a 16-bit pattern with a sign: &H8000 is 32768 - 65536 = -32768 and &HFFFF is
// -1. Eight digits are taken as a signed 32-bit pattern, so &HFFFFFFFF is -1 too, while &H10000 is
// 65536 and overflows. A digit outside the radix ends the number, as in &O8 and &H1G.
INSTANTIATE_TEST_SUITE_P(Radix, ReadNumber,
                         testing::Values(NumberCase{"&H10", 16, false}, NumberCase{"&hff", 255, false},
                                         NumberCase{"&H7FFF", 32767, false}, NumberCase{"&H8000", -32768, false},
                                         NumberCase{"&HFFFF", -1, false}, NumberCase{"&HFFFFFFFF", -1, false},
                                         NumberCase{"&H10000", 0, true}, NumberCase{"&H100000000", 0, true},
                                         NumberCase{"&O17", 15, false}, NumberCase{"&O8", 0, false},
                                         NumberCase{"&B101", 5, false}, NumberCase{"&B2", 0, false},
                                         NumberCase{"&H", 0, false}, NumberCase{"&X1", 0, false},
                                         NumberCase{" &H1G", 1, false}));

// The range is checked after rounding. 32767.5 goes to the even 32768 and overflows, while
// -32768.5 goes to the even -32768 and still fits; -32768.6 becomes -32769 and does not.
INSTANTIATE_TEST_SUITE_P(Range, ReadNumber,
                         testing::Values(NumberCase{"32767", 32767, false}, NumberCase{"-32768", -32768, false},
                                         NumberCase{"32767.4", 32767, false}, NumberCase{"32767.5", 0, true},
                                         NumberCase{"-32768.5", -32768, false}, NumberCase{"-32768.6", 0, true},
                                         NumberCase{"32768", 0, true}, NumberCase{"99999999999999999999", 0, true}));

// VAL makes a double of the digits before CINT rounds it: a value closer to
// a half than half the double's spacing there is read as the half itself.
INSTANTIATE_TEST_SUITE_P(
    DoubleRounding, ReadNumber,
    testing::Values(NumberCase{"3.4999999999999999999", 4, false}, NumberCase{"3.49999999999999", 3, false},
                    NumberCase{"2.5000000000000000001", 2, false}, NumberCase{"2.50000000000001", 3, false},
                    NumberCase{"0.49999999999999999", 0, false}, NumberCase{"0.50000000000000001", 0, false},
                    NumberCase{"1.49999999999999999", 2, false}, NumberCase{"32767.499999999999999", 0, true},
                    NumberCase{"-32768.500000000000001", -32768, false}, NumberCase{"0.00000e999999999999", 0, false},
                    NumberCase{"35E-1", 4, false}, NumberCase{"0000.000", 0, false},
                    NumberCase{"12345678901234567890E-15", 12346, false}));

// Exactly half the double's spacing from a half, and a hair beyond it, on
// either side: on the bound the double is the half (ties to its even
// mantissa), beyond it the next double.
INSTANTIATE_TEST_SUITE_P(
    SpacingEdges, ReadNumber,
    testing::Values(
        NumberCase{"0.4999999999999999722444243843710864894092082977294921875", 0, false},
        NumberCase{"0.49999999999999997224442438437108648940920829772949218749999999999999999999999999", 0, false},
        NumberCase{"0.500000000000000055511151231257827021181583404541015625", 0, false},
        NumberCase{"0.50000000000000005551115123125782702118158340454101562500000000000000000000000001", 1, false},
        NumberCase{"1.49999999999999988897769753748434595763683319091796875", 2, false},
        NumberCase{"1.49999999999999988897769753748434595763683319091796874999999999999999999999999999", 1, false},
        NumberCase{"1.50000000000000011102230246251565404236316680908203125", 2, false},
        NumberCase{"1.50000000000000011102230246251565404236316680908203125000000000000000000000000001", 2, false},
        NumberCase{"2.4999999999999997779553950749686919152736663818359375", 2, false},
        NumberCase{"2.49999999999999977795539507496869191527366638183593749999999999999999999999999999", 2, false},
        NumberCase{"2.5000000000000002220446049250313080847263336181640625", 2, false},
        NumberCase{"2.50000000000000022204460492503130808472633361816406250000000000000000000000000001", 3, false},
        NumberCase{"1024.4999999999998863131622783839702606201171875", 1024, false},
        NumberCase{"1024.49999999999988631316227838397026062011718749999999999999999999999999999999999999", 1024,
                   false},
        NumberCase{"1024.5000000000001136868377216160297393798828125", 1024, false},
        NumberCase{"1024.50000000000011368683772161602973937988281250000000000000000000000000000000000001", 1025,
                   false},
        NumberCase{"32767.499999999998181010596454143524169921875", 0, true},
        NumberCase{"32767.49999999999818101059645414352416992187499999999999999999999999999999999999999999", 32767,
                   false},
        NumberCase{"32767.500000000001818989403545856475830078125", 0, true},
        NumberCase{"32767.50000000000181898940354585647583007812500000000000000000000000000000000000000001", 0, true}));

// The C library's conversion, correctly rounded, as the reference for VAL's
// double.
NumberReading byTheDouble(const std::string& text)
{
    // nearbyint follows the current rounding mode, which by default takes ties to the even number,
    // as the reader must. strtod knows neither the D exponent nor the & prefixes, so only plain
    // decimal texts may be passed here.
    const double value = std::nearbyint(std::strtod(text.c_str(), nullptr));
    // The check must come before the cast, since converting a double outside the range of the
    // integer type is undefined. Written as a negation, it also sends NaN to the overflow branch.
    if (!(value >= -32768.0 && value <= 32767.0)) return {0, true};
    return {static_cast<std::int16_t>(value), false};
}

TEST(ReadNumber, AgreesWithTheDoubleNearEveryHalfAndEdge)
{
    // A fixed seed gives the same sequence on each run, so a text that fails once fails again.
    std::mt19937 random(1995);
    // Gives 0 to n - 1; n must be positive.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Up to 29 copies, enough to push the digit that follows beyond what a double can hold.
    const auto repeated = [&](char c) { return std::string(static_cast<std::size_t>(pick(30)), c); };
    for (int n = 0; n < 20000; ++n) {
        // The values lie around powers of two, where the spacing of doubles changes, and reach
        // 32770, past the upper edge. With the sign, 32768 fits when negative and overflows when
        // positive. The 10 must match the number of entries in the array.
        const int whole = std::array{0, 1, 2, 3, 1023, 1024, 4095, 16384, 32767, 32768}[pick(10)] + pick(3);
        std::string text = (pick(2) ? "-" : "") + std::to_string(whole) + ".";
        // Four kinds of fraction: at or just above a half, just below it, anywhere, and a half
        // with a single 1 far behind it. The last also ends in zeros that must not change the
        // value.
        switch (pick(4)) {
            case 0:
                text += "5" + repeated('0') + std::to_string(pick(10));
                break;
            case 1:
                text += "4" + repeated('9') + std::to_string(pick(10));
                break;
            case 2:
                text += std::to_string(random());
                break;
            default:
                text += "5" + repeated('0') + "1" + repeated('0');
                break;
        }
        if (pick(3) == 0) {
            const int shift = pick(6);
            // The same digits written as 0.000ddd times a power of ten.
            std::string digits = text.substr(text[0] == '-');
            // The point is there, as every text was built with one; only the sign had to be cut
            // off before.
            digits.erase(digits.find('.'), 1);
            // The exponent makes up for the added zeros and for the digits before the point:
            // 1024.5 with a shift of 2 becomes 0.0010245E6, since 2 + 4 = 6. The sign is drawn
            // afresh, which does no harm because the expected value is taken from the finished
            // text.
            text = (pick(2) ? "-0." : "0.") + std::string(static_cast<std::size_t>(shift), '0') + digits + "E" +
                   std::to_string(shift + static_cast<int>(std::to_string(whole).size()));
        }
        const NumberReading expected = byTheDouble(text);
        const NumberReading reading = shell::readNumber(text);
        // ASSERT ends the test at the first mismatch instead of reporting thousands of related
        // ones.
        ASSERT_EQ(reading.number, expected.number) << text;
        ASSERT_EQ(reading.overflow, expected.overflow) << text;
    }
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores, as GoogleTest requires.
struct FileCase {
    const char* name;
    std::string_view file;
    std::vector<SettingEntry> lines;  // the lines read; the rest stay empty
    bool overflow = false;
};

class ReadSettings : public testing::TestWithParam<FileCase> {};

TEST_P(ReadSettings, FillsTheTableLineByLine)
{
    const FileCase& c = GetParam();
    const shell::SettingsReading reading = shell::readSettings(bytes(c.file));
    SettingTable expected;
    // The array counts from 0, while line(k) in the tests below counts from 1. The entries beyond
    // the case's list stay default-made, so a line read where the file has none fails the
    // comparison.
    for (std::size_t i = 0; i < c.lines.size(); ++i) expected.lines[i] = c.lines[i];
    EXPECT_EQ(reading.table, expected);
    EXPECT_EQ(reading.overflow, c.overflow);
}

// The key text keeps its "=", and every further copy of it is cut from the line: "A=A=A=5" leaves
// "5", but "A=B=5" leaves "B=5", which reads as 0. "ABC" gets the key "ABC=", which the line does
// not contain, so the whole line stays as the value. CR, LF and CR LF each end one line, hence the
// empty line in "\r\r\n". Ctrl-Z drops the rest, as does the seventh line. An overflow sets the
// flag, but reading goes on.
INSTANTIATE_TEST_SUITE_P(
    Edges, ReadSettings,
    testing::Values(
        FileCase{"FourLines",
                 "SOUNDS=1\r\nCURSOR=2\r\nGLOW=3\r\nKEY=1\r\n",
                 {{"SOUNDS=", "1", 1}, {"CURSOR=", "2", 2}, {"GLOW=", "3", 3}, {"KEY=", "1", 1}}},
        FileCase{"Empty", "", {}}, FileCase{"NoLineEnd", "SOUNDS=1", {{"SOUNDS=", "1", 1}}},
        FileCase{"EmptyLine", "\r\nB=2", {{"=", "", 0}, {"B=", "2", 2}}},
        FileCase{"NoEqualsSign", "ABC\r\n", {{"ABC=", "ABC", 0}}},
        FileCase{"KeyRepeated", "A=A=A=5\r\n", {{"A=", "5", 5}}},
        FileCase{"OnlyTheFirstEqualsSign", "A=B=5\r\n", {{"A=", "B=5", 0}}},
        FileCase{"BlanksAroundEqualsSign", "KEY = 2\r\n", {{"KEY =", " 2", 2}}},
        FileCase{"OutOfDialogRange", "A=9\r\n", {{"A=", "9", 9}}},
        FileCase{"SevenLines",
                 "1=1\r\n2=2\r\n3=3\r\n4=4\r\n5=5\r\n6=6\r\n7=7\r\n",
                 {{"1=", "1", 1}, {"2=", "2", 2}, {"3=", "3", 3}, {"4=", "4", 4}, {"5=", "5", 5}, {"6=", "6", 6}}},
        FileCase{"LoneCrEndsALine", "A=1\rB=2", {{"A=", "1", 1}, {"B=", "2", 2}}},
        FileCase{"LoneLfEndsALine", "A=1\nB=2\r\n", {{"A=", "1", 1}, {"B=", "2", 2}}},
        FileCase{"LfAfterLineEndIsAnEmptyLine", "A=1\r\n\nB=2", {{"A=", "1", 1}, {"=", "", 0}, {"B=", "2", 2}}},
        FileCase{"CrBeforeCrLf", "A=1\r\r\nB=2", {{"A=", "1", 1}, {"=", "", 0}, {"B=", "2", 2}}},
        FileCase{"CtrlZEndsTheFile", "A=1\x1A\r\nB=2\r\n", {{"A=", "1", 1}}},
        FileCase{"CtrlZFirst",
                 "\x1A"
                 "A=1\r\n",
                 {}},
        FileCase{"OverflowKeepsZeroAndGoesOn", "A=40000\r\nB=2\r\n", {{"A=", "40000", 0}, {"B=", "2", 2}}, true}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// A file saved by a Linux editor reads as its DOS form and is written back
// with CR LF.
TEST(ReadSettings, LfLineEndsReadAsCrLf)
{
    for (const std::string_view crLfFile : {
             std::string_view("SOUNDS=2\r\nCURSOR=2\r\nGLOW=3\r\nKEY=2\r\n"),
             std::string_view("SOUNDS=1\r\nCURSOR=1\r\nGLOW=5\r\nKEY=1\r\nR1=0\r\nR2=0\r\n"),
             std::string_view("SOUNDS=1\r\nCURSOR=1\r\nGLOW=5\r\nKEY=1\r\nR1=0\r\nR2=0\r\nEXTRA=9\r\n"),
             std::string_view("S=1\r\n\r\nG= 4\r\nABC\r\n"),
             std::string_view("S=1\r\nC=2"),
             std::string_view("S=1\r\nC=2\r\n\x1A"),
         }) {
        std::string lfFile;
        for (char c : crLfFile) {
            // In these files each CR stands before an LF, so dropping them all leaves exactly the
            // LF form.
            if (c != '\r') lfFile += c;
        }
        const shell::SettingsReading crLf = shell::readSettings(bytes(crLfFile));
        const shell::SettingsReading lf = shell::readSettings(bytes(lfFile));
        EXPECT_EQ(lf.table, crLf.table) << lfFile;
        EXPECT_EQ(text(shell::writeSettings(lf.table)), text(shell::writeSettings(crLf.table))) << lfFile;
    }
}

TEST(WriteSettings, WritesSixLinesOfKeyAndValue)
{
    // The table has six lines whatever the file had, so the two missing ones are written as bare
    // line ends.
    const std::string_view fourLines = "SOUNDS=1\r\nCURSOR=2\r\nGLOW=3\r\nKEY=1\r\n";
    EXPECT_EQ(text(shell::writeSettings(shell::readSettings(bytes(fourLines)).table)),
              std::string(fourLines) + "\r\n\r\n");

    // Values are written from their text, not their number: "&H10" does not become 16, and blanks
    // and bytes such as 0xFF survive.
    const std::string_view sixLines = "A=1\r\n B = 2 \r\nABC=ABC\r\n=\r\nX=&H10\r\nY=\x01\xFF\r\n";
    EXPECT_EQ(text(shell::writeSettings(shell::readSettings(bytes(sixLines)).table)), sixLines);

    // A line without "=" comes back with one; a repeated key is gone.
    EXPECT_EQ(text(shell::writeSettings(shell::readSettings(bytes("ABC\r\nA=A=5\r\n")).table)),
              "ABC=ABC\r\nA=5\r\n\r\n\r\n\r\n\r\n");
}

TEST(ChangeSetting, StoresTheChoiceAndOneForACancelledList)
{
    struct Case {
        int item;
        std::int16_t number;
        std::string_view valueText;
    };
    for (const Case& c : {Case{0, 1, "1"}, Case{1, 1, "1"}, Case{2, 2, "2"}, Case{5, 5, "5"}}) {
        SettingTable table = shell::readSettings(bytes("S=&H2 \r\nCURSOR=0\r\n")).table;
        shell::changeSetting(table, 2, c.item);
        EXPECT_EQ(table.line(2), (SettingEntry{"CURSOR=", std::string(c.valueText), c.number})) << c.item;
        EXPECT_EQ(table.line(1), (SettingEntry{"S=", "&H2 ", 2}));
    }
}

TEST(ChangeSetting, ALineTheFileLackedIsWrittenAsTheBareNumber)
{
    SettingTable table = shell::readSettings(bytes("SOUNDS=1\r\n")).table;
    shell::changeSetting(table, 4, 2);
    EXPECT_EQ(text(shell::writeSettings(table)), "SOUNDS=1\r\n\r\n\r\n2\r\n\r\n\r\n");
}

TEST(DeliveredSettingsFile, HoldsTheFourUsedSettingsInRangeAndComesBackUnchanged)
{
    const SettingTable table = shell::readSettings(bytes(shell::deliveredSettingsFile())).table;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(table.line(k).number, 1) << k;
        // The text is checked besides the number, as "&H1" or " 1" would also read as 1.
        EXPECT_EQ(table.line(k).valueText, "1") << k;
    }
    for (int k = 5; k <= 6; ++k) EXPECT_NE(table.line(k).keyText, "=") << "line " << k << " has a key of its own";
    // This also pins the file's shape: with fewer than six lines the writer would add line ends,
    // and with more it would drop lines.
    EXPECT_EQ(text(shell::writeSettings(table)), shell::deliveredSettingsFile());
}

// Whatever the file holds: at most six lines, each read back the same after writing.
void expectStableThroughWriting(const std::vector<std::uint8_t>& file)
{
    const shell::SettingsReading first = shell::readSettings(file);
    // The two readings are compared, not the bytes, because the first pass may drop repeated keys,
    // a seventh line or what follows a Ctrl-Z.
    const shell::SettingsReading second = shell::readSettings(shell::writeSettings(first.table));
    for (int k = 1; k <= 6; ++k) {
        if (first.table.line(k).keyText.empty()) continue;  // not in the file: comes back as "="
        EXPECT_EQ(second.table.line(k), first.table.line(k)) << k;
    }
}

TEST(ReadSettings, TakesAnyBytes)
{
    std::mt19937 random(1995);
    // Drawn as int and cast later, since the standard does not allow a byte type as the type of
    // this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    // Length 0 is included; such a file has no lines, so the check passes over all six.
    std::uniform_int_distribution<int> length(0, 400);
    for (int n = 0; n < 200; ++n) {
        std::vector<std::uint8_t> file(static_cast<std::size_t>(length(random)));
        for (auto& b : file) b = static_cast<std::uint8_t>(byte(random));
        expectStableThroughWriting(file);
    }
}

TEST(ReadSettings, TakesAMegabyteLine)
{
    const std::string digits(1 << 20, '7');
    const shell::SettingsReading digitsRead = shell::readSettings(bytes("SOUNDS=" + digits + "\r\nB=2\r\n"));
    // The number overflows, yet the digits are kept whole and the next line is still read.
    EXPECT_TRUE(digitsRead.overflow);
    EXPECT_EQ(digitsRead.table.line(1), (SettingEntry{"SOUNDS=", digits, 0}));
    EXPECT_EQ(digitsRead.table.line(2).number, 2);

    std::string repeatedKey;
    // 524288 copies make a line of one megabyte. The first is the key and the others are cut,
    // leaving "4". Moving the rest of the line at each cut would copy about 2^38 bytes in all, so
    // slow removal shows as a test that hardly ends.
    for (int i = 0; i < (1 << 19); ++i) repeatedKey += "A=";
    const shell::SettingsReading keysRead = shell::readSettings(bytes(repeatedKey + "4"));
    EXPECT_EQ(keysRead.table.line(1), (SettingEntry{"A=", "4", 4}));

    // Without "=" the line serves as both key and value, so it is written as two megabytes and
    // must read back to the same entry.
    expectStableThroughWriting(bytes(std::string(1 << 20, 'x')));
}

}  // namespace
