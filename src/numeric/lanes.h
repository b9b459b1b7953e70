// Doubles one at a time or two to a vector, behind the same names: the sums, products and
// tests of the pairs of doubles take either, and work on each of a vector's lanes as on a
// double. With WebAssembly's SIMD the step's row passes update two nodes at once.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace raumwogen {

// The double's fields.
constexpr std::uint64_t DoubleSign = 0x8000000000000000u, DoubleFraction = 0xFFFFFFFFFFFFFu;
constexpr int DoubleFractionBits = 52;

/// Two doubles in one vector.
typedef double TDouble2 __attribute__((vector_size(16)));
typedef std::uint64_t TBits2 __attribute__((vector_size(16)));

/// What the step's row passes compute with: two nodes at once where the build has
/// WebAssembly's SIMD, one elsewhere (where the vector's lanes would be split into single
/// doubles again).
#if defined(__wasm_simd128__)
using TRowLanes = TDouble2;
#else
using TRowLanes = double;
#endif

/// The nodes a value of D holds at once.
template <class D>
constexpr int LaneCount = sizeof(D) / sizeof(double);

/// The bits of a double, or of each lane of a vector of two.
inline std::uint64_t LaneBits(double value) {
  return __builtin_bit_cast(std::uint64_t, value);
}
inline TBits2 LaneBits(TDouble2 value) {
  return __builtin_bit_cast(TBits2, value);
}

/// The double, or the vector of two, with these bits.
inline double LaneDouble(std::uint64_t bits) {
  return __builtin_bit_cast(double, bits);
}
inline TDouble2 LaneDouble(TBits2 bits) {
  return __builtin_bit_cast(TDouble2, bits);
}

/// |x|, for a double or each lane of a vector.
inline double LaneAbs(double value) {
  return std::fabs(value);
}
inline TDouble2 LaneAbs(TDouble2 value) {
  return LaneDouble(LaneBits(value) & ~DoubleSign);
}

/// What a test of a double (bool) or of a vector (all bits set per lane where it holds)
/// gives.
template <class D>
using TLaneTest = std::conditional_t<std::is_same_v<D, double>, bool, decltype(D() < D())>;

// WebAssembly compares 64-bit lanes as signed integers only, and the compiler turns a signed
// comparison of values it knows to be positive into an unsigned one, which it then takes
// apart lane by lane. So lanes of integers n below 2^52 are compared as the doubles 2^52 + n,
// exact for every such n.

/// Whether `bits` is at least `limit`, for bits below 2^52 and limit at most 2^52.
inline bool LanesAtLeast(std::uint64_t bits, std::uint64_t limit) {
  return bits >= limit;
}
inline TLaneTest<TDouble2> LanesAtLeast(TBits2 bits, std::uint64_t limit) {
  return LaneDouble(bits | 0x4330000000000000u) >= 0x1p52 + double(limit);
}

/// Whether `bits` lies in [low, low + count), for bits below 2^52 and low + count at most 2^52.
inline bool LanesWithin(std::uint64_t bits, std::uint64_t low, std::uint64_t count) {
  return bits - low < count;
}
inline TLaneTest<TDouble2> LanesWithin(TBits2 bits, std::uint64_t low, std::uint64_t count) {
  const TDouble2 value = LaneDouble(bits | 0x4330000000000000u);
  return (value >= 0x1p52 + double(low)) & (value < 0x1p52 + double(low + count));
}

/// `a` where the test holds, `b` elsewhere.
inline std::uint64_t Choose(bool test, std::uint64_t a, std::uint64_t b) {
  return test ? a : b;
}
inline TBits2 Choose(TLaneTest<TDouble2> test, TBits2 a, TBits2 b) {
  const TBits2 mask = TBits2(test);
  return (a & mask) | (b & ~mask);
}

/// The lanes' bits as signed integers.
inline std::int64_t SignedLanes(std::uint64_t bits) {
  return std::int64_t(bits);
}
inline TLaneTest<TDouble2> SignedLanes(TBits2 bits) {
  return TLaneTest<TDouble2>(bits);
}

/// The values from `values` on, one per lane; and stored there.
template <class D>
D LoadLanes(const double* values) {
  D value;
  __builtin_memcpy(&value, values, sizeof value);
  return value;
}
template <class D>
void StoreLanes(double* values, D value) {
  __builtin_memcpy(values, &value, sizeof value);
}

/// Lane j of a value or of a test.
inline double Lane(double value, int) {
  return value;
}
inline double Lane(TDouble2 value, int j) {
  return value[j];
}
inline bool Lane(bool test, int) {
  return test;
}
inline bool Lane(TLaneTest<TDouble2> test, int j) {
  return test[j] != 0;
}

/// Lane j of a test made false.
inline void ClearLane(bool& test, int) {
  test = false;
}
inline void ClearLane(TLaneTest<TDouble2>& test, int j) {
  test[j] = 0;
}

}  // namespace raumwogen
