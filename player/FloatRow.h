// SPDX-License-Identifier: GPL-2.0-or-later
// A row of floats added and scaled as one value, lane by lane.
//
// <experimental/simd> where the standard library has it in full; else a
// plain array the compiler vectorises itself (libc++ declares simd's
// arithmetic but does not define it). Each lane is rounded alike either
// way, so both give the same sums to the bit.
#pragma once

#include <array>
#include <cstddef>

#if __has_include(<experimental/simd>)
#include <experimental/simd>
#endif

namespace player {

#if defined(__cpp_lib_experimental_parallel_simd)

template <std::size_t N>
using FloatRow = std::experimental::fixed_size_simd<float, N>;
inline constexpr auto elementAligned = std::experimental::element_aligned;
inline constexpr auto vectorAligned = std::experimental::vector_aligned;

#else

struct ElementAlignedTag {};
struct VectorAlignedTag {};
inline constexpr ElementAlignedTag elementAligned{};
inline constexpr VectorAlignedTag vectorAligned{};

template <std::size_t N>
class FloatRow {
public:
    FloatRow() = default;
    FloatRow(float all) { lanes_.fill(all); }
    template <class Alignment>
    FloatRow(const float* from, Alignment)
    {
        for (std::size_t i = 0; i < N; ++i) lanes_[i] = from[i];
    }
    template <class Alignment>
    void copy_to(float* to, Alignment) const
    {
        for (std::size_t i = 0; i < N; ++i) to[i] = lanes_[i];
    }

    FloatRow& operator+=(const FloatRow& other)
    {
        for (std::size_t i = 0; i < N; ++i) lanes_[i] += other.lanes_[i];
        return *this;
    }
    friend FloatRow operator+(FloatRow a, const FloatRow& b) { return a += b; }
    friend FloatRow operator*(float factor, FloatRow row)
    {
        for (float& lane : row.lanes_) lane = factor * lane;
        return row;
    }

private:
    std::array<float, N> lanes_{};
};

#endif

}  // namespace player
