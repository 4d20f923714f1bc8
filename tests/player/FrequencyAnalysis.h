// SPDX-License-Identifier: GPL-2.0-or-later
// Spectra of rendered sound for the player's tests.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace player::testing {

// Power per bin of a Blackman-Harris windowed block (length a power of 2),
// scaled so that a sine of amplitude A sums to A² / 2 over its bins.
inline std::vector<double> powerSpectrum(std::span<const double> block)
{
    const std::size_t n = block.size();
    std::vector<std::complex<double>> x(n);
    double windowPower = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
        x[i] = block[i] * w;
        windowPower += w * w;
    }
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
                const auto u = x[i + k];
                const auto v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) power[k] = 2.0 * std::norm(x[k]) / (static_cast<double>(n) * windowPower);
    return power;
}

inline double binHz(std::size_t bin, std::size_t blockSize, int rateHz)
{
    return static_cast<double>(bin) * rateHz / static_cast<double>(blockSize);
}

}  // namespace player::testing
