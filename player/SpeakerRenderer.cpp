// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/SpeakerRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "player/FloatRow.h"

namespace player {

namespace {

using Taps = FloatRow<SpeakerRenderer::KernelTaps>;

// Cutoff as a share of the output rate, and the Kaiser window's shape.
constexpr double CutoffPerRate = 0.38;
constexpr double KaiserBeta = 9.0;
// Integration steps per kernel phase when the step is tabulated.
constexpr int StepsPerPhase = 16;

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; term > 1e-17 * sum; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The windowed sinc at t samples from its centre; windowAtCentre is
// besselI0(KaiserBeta), the same for every t.
double impulse(double t, double halfWidth, double windowAtCentre)
{
    const double x = t / halfWidth;
    if (std::abs(x) >= 1.0) return 0.0;
    const double window = besselI0(KaiserBeta * std::sqrt(1.0 - x * x)) / windowAtCentre;
    const double arg = 2.0 * CutoffPerRate * t;
    const double sinc = arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
    return 2.0 * CutoffPerRate * sinc * window;
}

// Row p holds the step's deviation from the ideal step at taps −HalfTaps to
// HalfTaps − 1 for a change p/KernelPhases of a sample before the tap, and
// the difference to row p + 1 for the interpolation.
struct KernelTable {
    static constexpr int Taps = SpeakerRenderer::KernelTaps;
    static constexpr int Phases = SpeakerRenderer::KernelPhases;
    alignas(64) std::array<std::array<float, Taps>, Phases + 1> residual;
    alignas(64) std::array<std::array<float, Taps>, Phases> slope;

    KernelTable()
    {
        // The step response on a fine grid over the kernel's width, by the
        // trapezoid rule, scaled to end at exactly 1.
        constexpr int half = Taps / 2;
        constexpr int stepsPerSample = Phases * StepsPerPhase;
        constexpr int gridPoints = Taps * stepsPerSample + 1;
        // The grid points lie on multiples of a power of two, so the one at
        // −t is exactly the negated one at t, and the impulse is even: each
        // value is worked out once for both halves.
        const double dt = 1.0 / stepsPerSample;
        const double windowAtCentre = besselI0(KaiserBeta);
        std::vector<double> pulse(gridPoints);
        for (int i = 0; i <= gridPoints / 2; ++i) {
            pulse[i] = impulse(-half + i * dt, half, windowAtCentre);
            pulse[gridPoints - 1 - i] = pulse[i];
        }
        std::vector<double> step(gridPoints, 0.0);
        for (int i = 1; i < gridPoints; ++i) step[i] = step[i - 1] + 0.5 * (pulse[i - 1] + pulse[i]) * dt;
        const double total = step.back();
        for (int p = 0; p <= Phases; ++p) {
            for (int j = 0; j < Taps; ++j) {
                const double ideal = j >= half ? 1.0 : 0.0;
                residual[p][j] = static_cast<float>(step[(j * Phases + p) * StepsPerPhase] / total - ideal);
            }
        }
        for (int p = 0; p < Phases; ++p) {
            for (int j = 0; j < Taps; ++j) slope[p][j] = residual[p + 1][j] - residual[p][j];
        }
    }
};

// The table does not depend on the output rate: it is made once.
const KernelTable& kernelTable()
{
    static const KernelTable table;
    return table;
}

}  // namespace

SpeakerRenderer::SpeakerRenderer(int outputRateHz)
    : rateHz_(outputRateHz), pending_(DropSlice + 2 * KernelTaps, 0.0f), levelChange_(pending_.size(), 0.0f)
{
    kernelTable();
}

std::int64_t SpeakerRenderer::firstSampleAtOrAfter(Clocks time) const
{
    return (time * rateHz_ + TimerClockHz - 1) / TimerClockHz;
}

void SpeakerRenderer::giveOutBefore(std::int64_t sample, std::vector<float>& out)
{
    if (groupFirst_ != NoGroup && sample > groupFirst_) layDownGroup();
    for (; nextOut_ < sample; ++nextOut_) {
        const auto i = static_cast<std::size_t>(nextOut_ - bufferStart_);
        if (i == pending_.size()) makeRoomFor(nextOut_ + KernelTaps);
        const auto slot = static_cast<std::size_t>(nextOut_ - bufferStart_);
        level_ += levelChange_[slot];
        out.push_back(level_ + pending_[slot]);
    }
}

void SpeakerRenderer::makeRoomFor(std::int64_t lastSample)
{
    if (lastSample - bufferStart_ < static_cast<std::int64_t>(pending_.size())) return;
    // Everything before nextOut_ has been given out; keep the rest.
    const auto drop = static_cast<std::size_t>(nextOut_ - bufferStart_);
    const auto keep = pending_.size() - drop;
    std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(drop), pending_.end(), pending_.begin());
    std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(keep), pending_.end(), 0.0f);
    std::copy(levelChange_.begin() + static_cast<std::ptrdiff_t>(drop), levelChange_.end(), levelChange_.begin());
    std::fill(levelChange_.begin() + static_cast<std::ptrdiff_t>(keep), levelChange_.end(), 0.0f);
    bufferStart_ = nextOut_;
}

void SpeakerRenderer::addToggles(std::span<const Clocks> toggleTimes, std::vector<float>& out)
{
    const KernelTable& kernel = kernelTable();
    // Summed in a local, all taps at once, held in registers.
    Taps sum(groupSum_.data(), elementAligned);
    float levelSum = groupLevel_;
    bool rising = nextRising_;
    for (const Clocks time : toggleTimes) {
        // Output sample first + HalfTaps is the first one at or after the
        // change; the change reaches from first to first + KernelTaps − 1.
        // Worked out afresh for each change rather than followed from the
        // last one: the divisions are by a constant, so multiplications, and
        // no change waits for the one before.
        const std::int64_t first = firstSampleAtOrAfter(time);
        if (first != groupFirst_) {
            sum.copy_to(groupSum_.data(), elementAligned);
            groupLevel_ = levelSum;
            giveOutBefore(first, out);
            makeRoomFor(first + KernelTaps);
            sum = 0.0f;
            levelSum = 0.0f;
            groupFirst_ = first;
        }

        // How far the change lies before that sample, in clocks × rate,
        // then in kernel phases and a remainder between two phases.
        // Below TimerClockHz × KernelPhases, under 2^29, the lead divides
        // in 32 bits.
        constexpr auto clockHz = static_cast<std::uint32_t>(TimerClockHz);
        const auto lead = static_cast<std::uint32_t>(first * TimerClockHz - time * rateHz_);
        const std::uint32_t phaseScaled = lead * KernelPhases;
        const std::uint32_t phase = phaseScaled / clockHz;
        const float between = static_cast<float>(phaseScaled % clockHz) * (1.0f / TimerClockHz);

        // A fall is the rise negated, and rounding is symmetric: the sign
        // taken out of the terms gives the same sum to the bit.
        const float sign = rising ? 1.0f : -1.0f;
        const Taps residual(kernel.residual[phase].data(), vectorAligned);
        const Taps slope(kernel.slope[phase].data(), vectorAligned);
        sum += sign * (residual + between * slope);
        levelSum += sign;
        rising = !rising;
    }
    nextRising_ = rising;
    sum.copy_to(groupSum_.data(), elementAligned);
    groupLevel_ = levelSum;
}

void SpeakerRenderer::layDownGroup()
{
    float* target = pending_.data() + (groupFirst_ - bufferStart_);
    const Taps laidDown = Taps(target, elementAligned) + Taps(groupSum_.data(), elementAligned);
    laidDown.copy_to(target, elementAligned);
    levelChange_[static_cast<std::size_t>(groupFirst_ - bufferStart_ + HalfTaps)] += groupLevel_;
    groupSum_.fill(0.0f);
    groupLevel_ = 0.0f;
    groupFirst_ = NoGroup;
}

void SpeakerRenderer::settle(Clocks time, std::vector<float>& out)
{
    giveOutBefore(firstSampleAtOrAfter(time), out);
}

}  // namespace player
