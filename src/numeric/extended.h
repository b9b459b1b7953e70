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

#include "numeric/soft_extended.h"  // TExtendedBits and the hex text, on both sides
#if defined(__x86_64__) && !defined(RAUMWOGEN_SOFT_EXTENDED)
#include <cmath>
#include <cstdio>
#endif

namespace raumwogen {

#if defined(__x86_64__) && !defined(RAUMWOGEN_SOFT_EXTENDED)

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit mantissa");
static_assert(LDBL_MANT_DIG == 64, "long double must have a 64-bit mantissa");
static_assert(std::numeric_limits<long double>::is_iec559, "long double must be IEEE-style");

using Extended = long double;
/// Whether Extended is the hardware's type.
constexpr bool ExtendedIsHardware = true;

/// The value with these fields.
inline Extended ExtendedFromBits(TExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.Mantissa, 8);
  std::memcpy(bytes + 8, &bits.SignExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

/// The value with the fields of a normal value (exponent 1 … 7FFE, integer bit set).
inline Extended ExtendedFromNormalBits(TExtendedBits bits) {
  return ExtendedFromBits(bits);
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

/// The nearest integer, halves to even, within the range of 32 bits: the nearer end beyond
/// it and for infinities, 0 for NaN.
inline std::int32_t RoundToInt32(Extended value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  if (value != value) return 0;
  return std::int32_t(std::lrintl(value));
}

/// The value rounded to the nearest double (halves to even).
inline double ToDouble(Extended value) {
  return double(value);
}

/// For 0 and magnitudes from 2^-400 up to below 2^400: value = high + low, high the nearest
/// double (halves to even), low exact; false for every other value.
inline bool SplitToDoubles(Extended value, double& high, double& low) {
  const long double magnitude = std::fabs(value);
  if (value != 0 && !(magnitude >= 0x1p-400L && magnitude < 0x1p400L)) return false;
  high = double(value);
  low = double(value - high);  // at most 11 bits, exact
  return true;
}

/// Writes the value as printf's %La does; returns what snprintf returns.
inline int FormatHex(char* buffer, std::size_t size, Extended value) {
  return std::snprintf(buffer, size, "%La", value);
}

/// Writes the value in decimal with 21 significant digits, as printf's %.21Lg does: enough
/// for strtold to read back the same value. Returns what snprintf returns.
inline int FormatDecimal(char* buffer, std::size_t size, Extended value) {
  return std::snprintf(buffer, size, "%.21Lg", value);
}

/// Reads back exactly what FormatHex writes; false, leaving `value` alone, otherwise.
inline bool ParseHex(const char* text, Extended& value) {
  TExtendedBits bits;
  if (!ParseExtendedHex(text, bits)) return false;
  value = ExtendedFromBits(bits);
  return true;
}

#else

// A program may hold translation units of both kinds (the tests compare them), so what
// would have the same signature on both sides gets a name of its own.
inline namespace soft {

using Extended = TSoftExtended;
/// Whether Extended is the hardware's type.
constexpr bool ExtendedIsHardware = false;

/// The value with these fields.
constexpr Extended ExtendedFromBits(TExtendedBits bits) {
  return TSoftExtended::FromBits(bits);
}

/// The value with the fields of a normal value (exponent 1 … 7FFE, integer bit set), which
/// the software type then need not classify.
constexpr Extended ExtendedFromNormalBits(TExtendedBits bits) {
  return TSoftExtended::FromNormalBits(bits);
}

/// The fields of a value.
constexpr TExtendedBits BitsOf(Extended value) {
  return value.Bits();
}

// RoundToLong, RoundToInt32, ToDouble, FormatHex, FormatDecimal and ParseHex come with
// soft_extended.h.

}  // namespace soft

#endif

}  // namespace raumwogen
