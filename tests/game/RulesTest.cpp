// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Rules.h"

namespace game {
namespace {

using Row = std::array<int, 5>;  // colour numbers 1..8

// Builds a hidden combination from colour numbers. The code stores palette indices, 7 above the
// colour number, so {1, 2, 3, 4, 5} becomes 8, 9, 10, 11, 12 and colour 8 becomes 15.
SecretCode hiddenRow(const Row& colours)
{
    SecretCode code;
    std::transform(colours.begin(), colours.end(), code.index.begin(), [](int n) { return n + 7; });
    return code;
}

// Plays one whole try on a fresh Score: the five pegs go in from left to right, then scoreRow runs
// once the row is complete. finishRow is not called, so the counts are still there for the caller
// to check.
Score scoreTry(const Row& hidden, const Row& tried)
{
    const SecretCode code = hiddenRow(hidden);
    Score score;
    // Positions count from 1 in scorePeg but from 0 in the array, hence the p - 1.
    for (int p = 1; p <= 5; ++p) scorePeg(score, code, p, tried[static_cast<std::size_t>(p - 1)]);
    scoreRow(score, code);
    return score;
}

// Both rows hold colour numbers 1 to 8. rightColours includes the pegs that are also in the right
// position, so it is never below rightPositions.
struct ScoringCase {
    Row hidden;
    Row tried;
    int rightColours;
    int rightPositions;
};

TEST(Scoring, CountsRightColoursAndRightPositions)
{
    // In the second case colours 1 and 2 occur twice on both sides, giving 2 + 2 = 4 right
    // colours, while the 3 and the 4 find no partner; positions 1 and 4 agree, giving 2. In {1, 1,
    // 1, 2, 2} against {2, 2, 2, 1, 1} the pairs are min(3, 2) + min(2, 3) = 4, with no position
    // in common.
    const std::vector<ScoringCase> cases = {
        {{1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, 1, 1},  // one hidden 1 pairs with one tried 1 only
        {{1, 1, 2, 2, 3}, {1, 2, 1, 2, 4}, 4, 2},  // repeats on both sides
        {{3, 3, 3, 3, 3}, {3, 1, 1, 1, 1}, 1, 1}, {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, 5, 1},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 5, 5},  // the right positions count as right colours too
        {{8, 8, 8, 8, 8}, {8, 8, 8, 8, 8}, 5, 5}, {{1, 2, 3, 4, 5}, {6, 7, 8, 6, 7}, 0, 0},
        {{1, 1, 1, 2, 2}, {2, 2, 2, 1, 1}, 4, 0}, {{7, 6, 5, 4, 3}, {3, 7, 6, 5, 4}, 5, 0},
    };
    for (const auto& c : cases) {
        const Score score = scoreTry(c.hidden, c.tried);
        EXPECT_EQ(score.rightColours, c.rightColours) << "try " << ::testing::PrintToString(c.tried);
        EXPECT_EQ(score.rightPositions, c.rightPositions) << "try " << ::testing::PrintToString(c.tried);
    }
}

TEST(Scoring, RandomPairsMatchTheSumOfMinimumsDefinition)
{
    // The fixed seed makes a failing pair come up again on the next run with the same standard
    // library.
    std::mt19937 pick(20261222);
    std::uniform_int_distribution<int> colour(1, 8);
    for (int pair = 0; pair < 500; ++pair) {
        Row hidden, tried;
        for (auto& n : hidden) n = colour(pick);
        for (auto& n : tried) n = colour(pick);
        int expectedColours = 0;
        // A colour pairs as often as the side with fewer of it allows, so three hidden against one
        // tried adds 1, and a colour absent from either side adds 0.
        for (int n = 1; n <= 8; ++n) {
            expectedColours +=
                std::min(std::count(hidden.begin(), hidden.end(), n), std::count(tried.begin(), tried.end(), n));
        }
        int expectedPositions = 0;
        for (std::size_t p = 0; p < 5; ++p) expectedPositions += hidden[p] == tried[p];

        const Score score = scoreTry(hidden, tried);
        ASSERT_EQ(score.rightColours, expectedColours)
            << ::testing::PrintToString(hidden) << " vs " << ::testing::PrintToString(tried);
        ASSERT_EQ(score.rightPositions, expectedPositions)
            << ::testing::PrintToString(hidden) << " vs " << ::testing::PrintToString(tried);
    }
}

// The guess row keeps colour numbers as they were entered, not palette indices: the 8 stays 8 and
// does not become 15.
TEST(Scoring, PegsAreRecordedInTheGuessRow)
{
    const Score score = scoreTry({1, 2, 3, 4, 5}, {8, 6, 3, 1, 2});
    EXPECT_EQ(score.GuessRow, (std::array<int, 5>{8, 6, 3, 1, 2}));
}

TEST(Scoring, FinishRowResetsTheCountsUnlessTheRowIsSolved)
{
    // Four of the five pegs are right here, so both counts stand at 4 before finishRow and the
    // zeros afterwards come from the reset.
    Score missed = scoreTry({1, 2, 3, 4, 5}, {1, 2, 3, 4, 6});
    finishRow(missed);
    EXPECT_EQ(missed.rightColours, 0);
    EXPECT_EQ(missed.rightPositions, 0);

    Score solved = scoreTry({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    finishRow(solved);
    EXPECT_EQ(solved.rightColours, 5);
    EXPECT_EQ(solved.rightPositions, 5);
}

TEST(Scoring, ANewTryAfterFinishRowStartsFromZero)
{
    const SecretCode code = hiddenRow({1, 2, 3, 4, 5});
    Score score;
    // The first try is 1, 2, 3, 4, 1, which leaves both counts at 4 without solving the row. The
    // second try, all 6, matches nothing, so anything carried over from the first would show up as
    // a count above zero.
    for (int p = 1; p <= 5; ++p) scorePeg(score, code, p, p == 5 ? 1 : p);
    scoreRow(score, code);
    finishRow(score);
    for (int p = 1; p <= 5; ++p) scorePeg(score, code, p, 6);
    scoreRow(score, code);
    EXPECT_EQ(score.rightColours, 0);
    EXPECT_EQ(score.rightPositions, 0);
}

// Seeds once and then draws all games from the same source, as successive games of one run.
// Seeding inside the loop would give the same combination every time.
std::vector<SecretCode> drawGames(std::uint32_t seed, int level, int games)
{
    RandomSource random;
    random.seed(seed);
    std::vector<SecretCode> codes(static_cast<std::size_t>(games));
    for (auto& code : codes) drawSecretCode(code, level, random);
    return codes;
}

TEST(SecretCode, LevelOneNeverRepeatsAColour)
{
    // Collects the indices of all 5000 games, to show that avoiding repeats still leaves all eight
    // colours in use.
    std::set<int> seen;
    for (const auto& code : drawGames(43210, 1, 5000)) {
        const std::set<int> distinct(code.index.begin(), code.index.end());
        ASSERT_EQ(distinct.size(), 5u) << ::testing::PrintToString(code.index);
        seen.insert(distinct.begin(), distinct.end());
    }
    EXPECT_EQ(seen, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(SecretCode, LevelTwoCanHideFiveEqualColours)
{
    // 8 of the 8^5 combinations are five alike: about one game in 4096.
    const auto codes = drawGames(777, 2, 100000);
    const auto fiveAlike = std::count_if(codes.begin(), codes.end(), [](const SecretCode& code) {
        return std::all_of(code.index.begin(), code.index.end(), [&](int i) { return i == code.index[0]; });
    });
    // At that rate 100000 games should hold about 24 such combinations, so finding none would
    // point to repeats being suppressed.
    EXPECT_GT(fiveAlike, 0);
    for (const auto& code : codes) {
        for (const int index : code.index) ASSERT_TRUE(index >= 8 && index <= 15) << index;
    }
}

// Each level-2 position takes one draw, and game after game continues the same sequence.
TEST(SecretCode, GamesOfOneRunContinueOneSequence)
{
    // Two sources with equal seeds run side by side, one through drawSecretCode and one drawn
    // directly. An extra draw or a reseed between games would put them out of step for the rest of
    // the 250 draws.
    RandomSource games, draws;
    games.seed(5000);
    draws.seed(5000);
    for (int game = 0; game < 50; ++game) {
        SecretCode code;
        drawSecretCode(code, 2, games);
        for (const int index : code.index) ASSERT_EQ(index, draws.draw());
    }
}

TEST(RandomSource, EverySecondOfTheDayStartsADifferentSequence)
{
    // The set drops duplicates, so two seconds with the same first value would leave it smaller
    // than 86400. Different first values are enough to prove the sequences differ.
    std::set<double> firstValues;
    RandomSource random;
    for (std::uint32_t second = 0; second < 24 * 60 * 60; ++second) {
        random.seed(second);
        firstValues.insert(random.next());
    }
    EXPECT_EQ(firstValues.size(), 24u * 60 * 60);
}

TEST(RandomSource, DrawsAreUniformOverTheEightPegColours)
{
    RandomSource random;
    random.seed(1);
    // Sixteen slots let the palette index serve as the subscript directly; slots 0 to 7 stay
    // unused.
    std::array<int, 16> counts{};
    for (int i = 0; i < 80000; ++i) {
        const int index = random.draw();
        // Must come before the count: an index outside the array would otherwise be written to.
        ASSERT_TRUE(index >= 8 && index <= 15) << index;
        ++counts[static_cast<std::size_t>(index)];
    }
    for (int index = 8; index <= 15; ++index) {
        // 80000 draws over eight colours average 10000 apiece. The standard deviation is about 94,
        // so a margin of 500 leaves ample room for chance but still catches a skewed generator.
        EXPECT_NEAR(counts[static_cast<std::size_t>(index)], 10000, 500) << "index " << index;
    }
}

TEST(Remarks, IndexFollowsTheOutcome)
{
    struct Case {
        Outcome outcome;
        int tries;
        int first;
        int second;
    };
    const std::vector<Case> cases = {
        {Outcome::Solved, 1, 1, 0},  {Outcome::Solved, 7, 7, 0},  {Outcome::Solved, 20, 20, 0},
        {Outcome::Lost, 20, 21, 22}, {Outcome::Aborted, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const RemarkIndex remark = remarkIndex(c.outcome, c.tries);
        EXPECT_EQ(remark.first, c.first) << "tries " << c.tries;
        EXPECT_EQ(remark.second, c.second) << "tries " << c.tries;
    }
}

TEST(Remarks, TableHoldsTheTextsInCodePage437)
{
    // Remark numbers count from 1 and the table from 0, so table[0] is the remark for a game
    // solved on the first try, and table[20] and table[21] are the two lines for a lost one.
    const RemarkTable table = fillRemarkTable(shell::germanTexts());
    // The literal is split after \x9A because a hex escape takes in every hex digit that follows,
    // and the C of the next piece would become part of it.
    EXPECT_EQ(table[0],
              "DAS WAR WOHL MEHR GL\x9A"
              "CK ALS VERSTAND !!!");
    EXPECT_EQ(table[6],
              "DIE SIEBEN IST F\x9A"
              "R MANCHE EINE GL\x9A"
              "CKSZAHL.");
    // No split is needed here, as the letters after these escapes, S, T and N, are not hex digits.
    EXPECT_EQ(table[11], "DAS L\x8ESST SICH JA NOCH SEHEN.");
    EXPECT_EQ(table[17], "H\x8ETTE RUHIG EIN WENIG BESSER SEIN K\x99NNEN...");
    EXPECT_EQ(table[19], "DAS WAR IN LETZTER SEKUNDE, NAJA NOCH EIN TROSTPREIS.");
    EXPECT_EQ(table[20], "LEIDER VERLOREN, DIE 20 VERSUCHE WAREN WOHL ZU WENIG,");
    EXPECT_EQ(table[21], "VIELLEICHT LAG ES AN ZU SCHLECHTER KONZENTRATION !!!");
}

}  // namespace
}  // namespace game
