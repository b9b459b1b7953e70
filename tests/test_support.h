// Shared helpers of the core tests: a fresh model, exact comparisons, state hashes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "numeric/soft_extended.h"

namespace raumwogen {

class TBitmap;
struct TNode;

/// The model as the window has it after creation and first activation: start positions,
/// the net reset, a run started, no frame computed.
void StartFreshModel();

/// The white 800 × 600 background the tests draw on.
const TBitmap& WhitePicture();

/// A long double printed exactly, for failure messages.
std::string Hex(long double value);

/// True when both hold the same 80-bit value (the padding bytes are ignored).
bool SameBits(long double a, long double b);

/// True when the software type takes these fields for a normal value, as the shortcuts that
/// build values with ExtendedFromNormalBits claim.
bool SoftTakesAsNormal(TExtendedBits bits);

/// The predicate formatter behind EXPECT_BITS and ASSERT_BITS.
::testing::AssertionResult BitsEqual(const char* actualText, const char* expectedText,
                                     long double actual, long double expected);

/// RotateNet's formula for one node, written with every "stored as double" step forced
/// through memory: `factors` are cos ax, sin ax, cos ay, sin ay, cos az, sin az.
void RotateByFactors(const TNode& p, const long double factors[6], long double out[3]);

/// A random extended value of either sign with a full mantissa, of magnitude
/// 2^lowExponent … 2^(highExponent + 1).
long double RandomExtended(std::mt19937_64& random, int lowExponent, int highExponent);

/// A factor a whose product with the double x (odd, or its lowest bits are lost) has its low
/// 53 bits 2^52 + offset: for a product of 117 bits the midpoint of the extended grid and
/// `offset` units of 2^-53 of the grid's unit off it (for one of 116 bits a point of the
/// grid itself). Its exponent is −1, 0 or 1 at random.
long double NearMidpoint(std::mt19937_64& random, double x, std::int64_t offset);

/// A 64-bit FNV-1a hash of the state of the net in use (Z and V), SimTime, NetRotated,
/// ScreenPoints and the off-screen picture: changes with any bit of the model.
std::uint64_t StateHash();

/// Number of pure blue pixels in `bitmap`.
int BluePixels(const TBitmap& bitmap);

/// Pixels as (x, y).
using TPixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;
/// The pure blue pixels of `bitmap`.
TPixelSet BluePixelSet(const TBitmap& bitmap);

}  // namespace raumwogen

/// Expects two long doubles to be the same 80-bit value; prints both with %La otherwise.
#define EXPECT_BITS(actual, expected) \
  EXPECT_PRED_FORMAT2(::raumwogen::BitsEqual, (long double)(actual), (long double)(expected))
#define ASSERT_BITS(actual, expected) \
  ASSERT_PRED_FORMAT2(::raumwogen::BitsEqual, (long double)(actual), (long double)(expected))
