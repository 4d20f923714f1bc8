// SPDX-License-Identifier: GPL-2.0-or-later
// The help at F3 must answer at once: the count of the combinations still
// possible for boards of either level with no row up to nineteen rows
// scored. Rows of one colour each rule out little, so the later rows still
// meet many candidates.
#include <algorithm>
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/Deduction.h"

namespace {

// Rows of one colour, scored against hidden: both counts are how often the colour is hidden.
std::vector<game::ScoredRow> slowRows(const std::array<int, 5>& hidden, int count)
{
    std::vector<game::ScoredRow> rows;
    for (int k = 0; k < count; ++k) {
        const int colour = 1 + k % 8;
        const int marks = static_cast<int>(std::count(hidden.begin(), hidden.end(), colour));
        rows.push_back({{colour, colour, colour, colour, colour}, marks, marks});
    }
    return rows;
}

void deduce(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::array<int, 5> hidden = level == 1 ? std::array{1, 2, 3, 4, 5} : std::array{1, 1, 2, 2, 3};
    const std::vector<game::ScoredRow> rows = slowRows(hidden, static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(game::deduce(level, rows));
}

}  // namespace

// The slowest boards: tries that rule out the fewest combinations a row
// can and leave each later row the most to score. A try repeated scores as
// before and costs nothing, so these are nineteen different tries of the
// colours 1 and 2 alone, none of them hidden (all marks 0): after the first
// (1 1 1 1 1) every later one keeps the 7776 combinations of the other six
// colours. Level 1 has the same with a combination hiding neither colour.
void deduceSlowestBoard(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    std::vector<game::ScoredRow> rows;
    for (int n = 0; n < 32 && rows.size() < 19; ++n) {
        game::ScoredRow row;
        for (std::size_t p = 0; p < 5; ++p) row.pegs[p] = 1 + ((n >> p) & 1);
        rows.push_back(row);
    }
    for (auto _ : state) benchmark::DoNotOptimize(game::deduce(level, rows));
}

BENCHMARK(deduce)->ArgsProduct({{1, 2}, {0, 1, 10, 19}})->Unit(benchmark::kMillisecond);
BENCHMARK(deduceSlowestBoard)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
