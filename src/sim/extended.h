// The model computes in the x87's 80-bit extended format: 64-bit mantissa, rounding
// to nearest, ties to even. Everything here depends on that, so check it at compile time.
#pragma once

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit mantissa");
static_assert(LDBL_MANT_DIG == 64, "long double must have a 64-bit mantissa");
static_assert(std::numeric_limits<long double>::is_iec559, "long double must be IEEE-style");
