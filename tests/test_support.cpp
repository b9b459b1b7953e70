/*
 * Prepares the model for the core tests and compares its results bit by bit. A test starts from
 * StartFreshModel, lets the model work, and then checks single values with BitsEqual or the whole
 * state with StateHash, which reads the model's global variables. The random helpers build
 * operands from the caller's generator, so a fixed seed repeats the same values.
 */
#include "test_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "loop/frame_loop.h"
#include "sim/membrane.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

void RotateByFactors(const TNode& p, const long double factors[6], long double out[3]) {
  const long double ca = factors[0], sa = factors[1], cb = factors[2], sb = factors[3];
  const long double cc = factors[4], sc = factors[5];
  // Storing to a volatile double rounds to 53 bits even where the compiler would keep the value in
  // a wider register. The turns go about X, then Y, then Z, each reading the rounded results of
  // the one before.
  volatile double x1 = p.X;
  volatile double y1 = ca * p.Y - sa * p.Z;
  volatile double z1 = sa * p.Y + ca * p.Z;
  volatile double x2 = cb * (long double)x1 + sb * (long double)z1;
  volatile double z2 = cb * (long double)z1 - sb * (long double)x1;
  // The last turn's X and Y stay extended, while out[2] is z2, already rounded to double.
  out[0] = cc * (long double)x2 - sc * (long double)y1;
  out[1] = sc * (long double)x2 + cc * (long double)y1;
  out[2] = z2;
}

const TBitmap& WhitePicture() {
  static const TBitmap picture(800, 600, clWhite);
  return picture;
}

void StartFreshModel() {
  OpenModel(WhitePicture());
}

std::string Hex(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

bool SameBits(long double a, long double b) {
  // Comparing bytes instead of using == keeps +0 and −0 apart and lets a NaN match its own copy.
  return std::memcmp(&a, &b, 10) == 0;
}

bool SoftTakesAsNormal(TExtendedBits bits) {
  const TSoftExtended classified = TSoftExtended::FromBits(bits);
  const TSoftExtended normal = TSoftExtended::FromNormalBits(bits);
  return std::memcmp(&classified, &normal, sizeof normal) == 0;
}

::testing::AssertionResult BitsEqual(const char* actualText, const char* expectedText,
                                     long double actual, long double expected) {
  if (SameBits(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << Hex(actual) << ", expected "
                                       << expectedText << " = " << Hex(expected);
}

namespace {
struct TFnv {
  std::uint64_t Hash = 14695981039346656037ull;
  void Add(const void* data, std::size_t size) {
    const unsigned char* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
      Hash = (Hash ^ byte[i]) * 1099511628211ull;
  }
  // Hashes the ten bytes of the value only; the padding may hold anything and would make equal
  // states differ.
  void Add(long double value) { Add(&value, 10); }
};
}  // namespace

long double RandomExtended(std::mt19937_64& random, int lowExponent, int highExponent) {
  const long double mantissa = (long double)(random() | 0x8000000000000000u) * 0x1p-64L;
  const int exponent = lowExponent + int(random() % unsigned(highExponent - lowExponent + 1));
  return std::ldexp(random() & 1 ? -mantissa : mantissa, exponent);
}

long double NearMidpoint(std::mt19937_64& random, double x, std::int64_t offset) {
  const std::uint64_t mask = (std::uint64_t(1) << 53) - 1;
  std::uint64_t X = 0;
  std::memcpy(&X, &x, sizeof X);
  // The 53-bit significand of x as an integer, with its implicit bit restored; the last bit is
  // forced to 1 because only an odd number has an inverse modulo a power of two.
  X = (X & 0xFFFFFFFFFFFFFu) | (std::uint64_t(1) << 52) | 1;
  std::uint64_t inverse = X;  // Newton's iteration for X⁻¹ modulo 2^64, X odd
  // X is its own inverse modulo 8, so 3 bits are right at the start and each step doubles them: 6,
  // 12, 24, 48, 96. Five steps already cover 64 bits.
  for (int n = 0; n < 6; ++n)
    inverse *= 2 - X * inverse;
  // Solves low · X ≡ 2^52 + offset modulo 2^53; the product is taken before the mask.
  const std::uint64_t low = ((std::uint64_t(1) << 52) + std::uint64_t(offset)) * inverse & mask;
  // The upper 11 bits are random with the top one set. They add multiples of 2^53 to A, so the low
  // bits of A · X stay as chosen.
  const std::uint64_t A = ((random() | 0x8000000000000000u) & ~mask) | low;
  return std::ldexp((long double)A, -64 + int(random() % 3));
}

std::uint64_t StateHash() {
  TFnv fnv;
  fnv.Add(SimTime);
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      fnv.Add(Net(I, J).Z);
      fnv.Add(Net(I, J).V);
      fnv.Add(NetRotated(I, J).X);
      fnv.Add(NetRotated(I, J).Y);
      fnv.Add(NetRotated(I, J).Z);
      fnv.Add(&ScreenPoints(I, J), sizeof(TScreenPoint));
    }
  }
  fnv.Add(OffscreenBitmap.Pixels(),
          sizeof(TPixel) * std::size_t(OffscreenBitmap.Width()) * OffscreenBitmap.Height());
  return fnv.Hash;
}

TPixelSet BluePixelSet(const TBitmap& bitmap) {
  TPixelSet pixels;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.PixelColor(x, y) == clBlue) pixels.insert({x, y});
    }
  }
  return pixels;
}

int BluePixels(const TBitmap& bitmap) {
  int count = 0;
  const TPixel* pixel = bitmap.Pixels();
  for (int n = bitmap.Width() * bitmap.Height(); n > 0; --n)
    count += *pixel++ == PixelOf(clBlue);
  return count;
}

}  // namespace raumwogen
