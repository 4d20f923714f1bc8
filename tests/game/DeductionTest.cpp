// SPDX-License-Identifier: GPL-2.0-or-later
// The help's counts against a brute force written from the rules' words:
// every combination of the level scored against each row by the smaller of
// the two counts of each colour, and the pegs in place.
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "game/Deduction.h"

namespace game {
namespace {

using Row = std::array<int, 5>;  // colour numbers 1..8

// Scores one row independently of the code under test. Right colours include the pegs that are
// also in place, so a solved row has 5 and 5. For hidden 8 7 2 6 3 and tried 1 2 3 4 5 the shared
// colours are 2 and 3, giving two right colours and no right position.
ScoredRow marked(const Row& hidden, const Row& tried)
{
    ScoredRow row{tried, 0, 0};
    for (int colour = 1; colour <= 8; ++colour)
        row.rightColours += static_cast<int>(
            std::min(std::count(hidden.begin(), hidden.end(), colour), std::count(tried.begin(), tried.end(), colour)));
    for (std::size_t p = 0; p < 5; ++p) row.rightPositions += hidden[p] == tried[p] ? 1 : 0;
    return row;
}

// Lists the rows in counting order, the last position running fastest; the check of the example
// relies on this order. Level 2 keeps all 8^5 = 32768 rows, level 1 only those without a repeated
// colour, 8 * 7 * 6 * 5 * 4 = 6720.
std::vector<Row> everyCombination(int level)
{
    std::vector<Row> all;
    Row row{};
    for (row[0] = 1; row[0] <= 8; ++row[0])
        for (row[1] = 1; row[1] <= 8; ++row[1])
            for (row[2] = 1; row[2] <= 8; ++row[2])
                for (row[3] = 1; row[3] <= 8; ++row[3])
                    for (row[4] = 1; row[4] <= 8; ++row[4]) {
                        // Sorting brings equal colours side by side for adjacent_find. It needs a
                        // copy because the elements of row are the loop counters.
                        Row sorted = row;
                        std::sort(sorted.begin(), sorted.end());
                        if (level == 2 || std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
                            all.push_back(row);
                    }
    return all;
}

struct Board {
    int level;
    // Must itself be allowed at the level, since the test expects to find it among the fitting
    // combinations. The tries are not bound by that: level 1 boards also try rows such as 1 1 1 1
    // 1.
    Row hidden;
    std::vector<Row> tries;
};

TEST(Deduction, CountsEqualABruteForceOverEveryCombination)
{
    const std::vector<Board> boards{
        {1, {8, 7, 2, 6, 3}, {}},
        {1, {8, 7, 2, 6, 3}, {{1, 2, 3, 4, 5}}},
        {1, {8, 7, 2, 6, 3}, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}},
        {1, {1, 2, 3, 4, 5}, {{1, 1, 1, 1, 1}, {5, 4, 3, 2, 1}, {6, 7, 8, 6, 7}, {1, 2, 3, 5, 4}}},
        {1,
         {4, 1, 8, 2, 6},
         {{1, 2, 3, 4, 5},
          {2, 3, 4, 5, 6},
          {3, 4, 5, 6, 7},
          {4, 5, 6, 7, 8},
          {5, 6, 7, 8, 1},
          {6, 7, 8, 1, 2},
          {7, 8, 1, 2, 3},
          {8, 1, 2, 3, 4},
          {1, 1, 1, 1, 1},
          {2, 2, 2, 2, 2}}},
        {2, {3, 3, 3, 3, 3}, {}},
        {2, {3, 3, 3, 3, 3}, {{3, 1, 1, 1, 1}}},
        {2, {1, 1, 2, 2, 3}, {{1, 2, 1, 2, 4}, {4, 4, 5, 5, 6}, {7, 7, 8, 8, 1}}},
        {2,
         {8, 7, 2, 6, 3},
         {{1, 1, 2, 2, 3},
          {4, 4, 5, 5, 6},
          {7, 7, 8, 8, 1},
          {1, 2, 3, 4, 5},
          {6, 7, 8, 1, 2},
          {3, 3, 3, 3, 3},
          {4, 5, 6, 7, 8},
          {8, 8, 8, 8, 8},
          {2, 4, 6, 8, 1},
          {5, 5, 1, 1, 7}}},
        // A try repeated scores as before and leaves the count as it was.
        {2, {3, 4, 5, 6, 7}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}},
        {1, {3, 4, 5, 6, 7}, {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}}},
        // Solved on the last row: one combination is left, the hidden one.
        {2, {5, 5, 1, 1, 7}, {{1, 2, 3, 4, 5}, {5, 5, 1, 1, 7}}},
    };
    for (const Board& board : boards) {
        std::vector<ScoredRow> rows;
        for (const Row& tried : board.tries) rows.push_back(marked(board.hidden, tried));
        std::vector<int> expected;
        std::vector<Row> fitting;
        // Pass k uses the first k rows, so expected has one entry more than there are rows and
        // begins with the count before any try. Hidden 3 3 3 3 3 with the try 3 1 1 1 1 gives
        // 32768, then 7585.
        for (std::size_t k = 0; k <= rows.size(); ++k) {
            fitting.clear();
            for (const Row& candidate : everyCombination(board.level)) {
                const bool fits =
                    std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), [&](const ScoredRow& row) {
                        // The candidate takes the place of the hidden row: it remains possible
                        // only if it would have earned exactly the marks that were given.
                        const ScoredRow again = marked(candidate, row.pegs);
                        return again.rightColours == row.rightColours && again.rightPositions == row.rightPositions;
                    });
                if (fits) fitting.push_back(candidate);
            }
            expected.push_back(static_cast<int>(fitting.size()));
        }
        const Deduction deduction = deduce(board.level, rows);
        EXPECT_EQ(deduction.possibleAfter, expected) << "level " << board.level << ", " << rows.size() << " rows";
        // The combination named is one that fits, and the first of them in counting order.
        ASSERT_TRUE(deduction.example.has_value());
        // After the last pass fitting holds what all rows together allow. For the single try 3 1 1
        // 1 1 above, its first entry is 2 1 2 2 2.
        EXPECT_EQ(*deduction.example, fitting.front());
        EXPECT_NE(std::find(fitting.begin(), fitting.end(), board.hidden), fitting.end());
    }
}

TEST(Deduction, BeforeAnyRowEveryCombinationOfTheLevelIsPossible)
{
    // Written as plain numbers, so these checks do not depend on the enumeration above.
    EXPECT_EQ(deduce(1, {}).possibleAfter, std::vector<int>{6720});
    EXPECT_EQ(deduce(2, {}).possibleAfter, std::vector<int>{32768});
    EXPECT_EQ(deduce(1, {}).example, (Row{1, 2, 3, 4, 5}));
    EXPECT_EQ(deduce(2, {}).example, (Row{1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace game
