#include "player/SpeakerRenderer.h"

#include <cmath>
#include <numbers>

namespace player {

namespace {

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

// The windowed sinc at t samples from its centre.
double impulse(double t, double halfWidth)
{
    const double x = t / halfWidth;
    if (std::abs(x) >= 1.0) return 0.0;
    const double window = besselI0(KaiserBeta * std::sqrt(1.0 - x * x)) / besselI0(KaiserBeta);
    const double arg = 2.0 * CutoffPerRate * t;
    const double sinc = arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
    return 2.0 * CutoffPerRate * sinc * window;
}

}  // namespace

SpeakerRenderer::SpeakerRenderer(int outputRateHz)
    : rateHz_(outputRateHz), residual_(KernelPhases + 1), residualSlope_(KernelPhases + 1)
{
    // The step response on a fine grid from −HalfTaps to +HalfTaps samples,
    // by the trapezoid rule, scaled to end at exactly 1.
    constexpr int stepsPerSample = KernelPhases * StepsPerPhase;
    constexpr int gridPoints = KernelTaps * stepsPerSample + 1;
    std::vector<double> step(gridPoints, 0.0);
    const double dt = 1.0 / stepsPerSample;
    double previous = impulse(-HalfTaps, HalfTaps);
    for (int i = 1; i < gridPoints; ++i) {
        const double current = impulse(-HalfTaps + i * dt, HalfTaps);
        step[i] = step[i - 1] + 0.5 * (previous + current) * dt;
        previous = current;
    }
    const double total = step.back();

    for (int p = 0; p <= KernelPhases; ++p) {
        for (int j = 0; j < KernelTaps; ++j) {
            const double ideal = j >= HalfTaps ? 1.0 : 0.0;
            residual_[p][j] = static_cast<float>(step[(j * KernelPhases + p) * StepsPerPhase] / total - ideal);
        }
    }
    for (int p = 0; p < KernelPhases; ++p) {
        for (int j = 0; j < KernelTaps; ++j) residualSlope_[p][j] = residual_[p + 1][j] - residual_[p][j];
    }
}

std::int64_t SpeakerRenderer::firstSampleAtOrAfter(Clocks time) const
{
    return (time * rateHz_ + TimerClockHz - 1) / TimerClockHz;
}

void SpeakerRenderer::giveOutBefore(std::int64_t sample, std::vector<float>& out)
{
    for (; nextOut_ < sample; ++nextOut_) {
        const auto slot = static_cast<std::size_t>(nextOut_ % RingSize);
        level_ += levelChange_[slot];
        out.push_back(level_ + pending_[slot]);
        levelChange_[slot] = 0.0f;
        pending_[slot] = 0.0f;
    }
}

void SpeakerRenderer::addToggles(std::span<const Clocks> toggleTimes, std::vector<float>& out)
{
    for (const Clocks time : toggleTimes) {
        // Output sample first + HalfTaps is the first one at or after the
        // change; the change reaches from first to first + KernelTaps − 1.
        const std::int64_t first = firstSampleAtOrAfter(time);
        giveOutBefore(first, out);

        // How far the change lies before that sample, in clocks × rate,
        // then in kernel phases and a remainder between two phases.
        const std::int64_t lead = first * TimerClockHz - time * rateHz_;
        const std::int64_t phaseScaled = lead * KernelPhases;
        const auto phase = static_cast<std::size_t>(phaseScaled / TimerClockHz);
        const float between = static_cast<float>(phaseScaled % TimerClockHz) / static_cast<float>(TimerClockHz);

        const float delta = nextDelta_;
        nextDelta_ = -nextDelta_;
        const float slopeDelta = delta * between;
        const auto& residual = residual_[phase];
        const auto& slope = residualSlope_[phase];
        const auto base = static_cast<std::size_t>(first % RingSize);
        for (std::size_t j = 0; j < KernelTaps; ++j) {
            pending_[(base + j) % RingSize] += delta * residual[j] + slopeDelta * slope[j];
        }
        levelChange_[(base + HalfTaps) % RingSize] += delta;
    }
}

void SpeakerRenderer::settle(Clocks time, std::vector<float>& out)
{
    giveOutBefore(firstSampleAtOrAfter(time), out);
}

}  // namespace player
