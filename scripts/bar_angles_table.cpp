// Prints src/numeric/bar_angles.inc, the rows of the rotation bars' table: for every bar
// position p = −180 … 180 the angle RotateNet receives, double(p × π ÷ 180), with the C
// library's sinl and cosl of it. The build only compiles the printed rows; to make them
// again, on x86-64 with glibc:
//
//   g++ -std=c++17 -ffp-contract=off -I src scripts/bar_angles_table.cpp -o bar_angles_table
//   ./bar_angles_table > src/numeric/bar_angles.inc

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "view/rotation.h"

namespace {

// The two fields of an 80-bit value, as the table writes them.
void PrintBits(long double value) {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  std::printf("{0x%04x, 0x%016llx}", unsigned(signExponent), (unsigned long long)mantissa);
}

}  // namespace

int main() {
  std::printf(
      "// Made by scripts/bar_angles_table.cpp from glibc's sinl and cosl on x86-64. Make it "
      "again\n// rather than edit it. {angle, sine, cosine}, the last two as {sign and "
      "exponent, mantissa}.\n");
  for (int p = -180; p <= 180; ++p) {
    // As UpdateAngles forms the angle and RotateAndDraw passes it on.
    const long double angle = (long double)p * raumwogen::Pi / 180.0L;
    const double passed = double(angle);
    std::printf("{%+.13a, ", passed);
    PrintBits(std::sin((long double)passed));
    std::printf(", ");
    PrintBits(std::cos((long double)passed));
    std::printf("},  // %d\n", p);
  }
}
