// The model computes in the x87's 80-bit extended format: 64-bit mantissa, rounding to
// nearest, ties to even. On x86-64 `Extended` is the hardware's own `long double`; on every
// other machine it is our software implementation of the same format (soft_extended.h),
// equal bit for bit. Code of the model uses only what this header offers, so that it
// compiles to the same arithmetic on both.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && !defined(RAUMWOGEN_SOFT_EXTENDED)
#include <cmath>
#include <cstdio>
#else
#include "sim/soft_extended.h"
#endif

namespace raumwogen {

/// The two fields of an 80-bit value: sign and biased exponent (15 bits), and the 64-bit
/// mantissa with its explicit integer bit.
struct TExtendedBits {
  std::uint16_t SignExponent = 0;
  std::uint64_t Mantissa = 0;
};

#if defined(__x86_64__) && !defined(RAUMWOGEN_SOFT_EXTENDED)

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit mantissa");
static_assert(LDBL_MANT_DIG == 64, "long double must have a 64-bit mantissa");
static_assert(std::numeric_limits<long double>::is_iec559, "long double must be IEEE-style");

using Extended = long double;

/// The value with these fields.
inline Extended ExtendedFromBits(TExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.Mantissa, 8);
  std::memcpy(bytes + 8, &bits.SignExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

/// The fields of a value.
inline TExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  TExtendedBits bits;
  std::memcpy(&bits.Mantissa, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

/// The nearest integer, halves to even, as lrintl gives it (LONG_MIN where it does not fit).
inline long RoundToLong(Extended value) {
  return std::lrintl(value);
}

/// The value rounded to the nearest double (halves to even).
inline double ToDouble(Extended value) {
  return double(value);
}

/// Writes the value as printf's %La does; returns what snprintf returns.
inline int FormatHex(char* buffer, std::size_t size, Extended value) {
  return std::snprintf(buffer, size, "%La", value);
}

#endif

}  // namespace raumwogen
