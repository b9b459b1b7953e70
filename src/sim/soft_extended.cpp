#include "sim/soft_extended.h"

#include <cstring>

namespace raumwogen {

namespace {
constexpr int Bias = 16383;
constexpr int MaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = 0x8000000000000000u;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool SameWord(const char* text, const char* word) {
  for (; *word; ++text, ++word)
    if ((*text | 0x20) != *word) return false;
  return *text == 0;
}
}  // namespace

int FormatExtendedHex(char* buffer, std::size_t size, TExtendedBits bits) {
  char text[40];
  char* out = text;
  const bool negative = bits.SignExponent >> 15;
  const int exponent = bits.SignExponent & MaxExponent;
  const std::uint64_t mantissa = bits.Mantissa;
  if (negative) *out++ = '-';
  // glibc asks isnan first, which (as the x87 compares) also holds for the encodings whose
  // integer bit disagrees with the exponent.
  if ((exponent != 0 && (mantissa >> 63) == 0) ||
      (exponent == MaxExponent && mantissa != IntegerBit)) {
    std::memcpy(out, "nan", 4);
  } else if (exponent == MaxExponent) {
    std::memcpy(out, "inf", 4);
  } else {
    // The leading hex digit is the mantissa's top nibble, integer bit included, so the binary
    // exponent is three less than the value's; denormals all print with the smallest
    // normal exponent, and zero with p+0.
    static const char Digits[] = "0123456789abcdef";
    *out++ = '0';
    *out++ = 'x';
    *out++ = Digits[mantissa >> 60];
    std::uint64_t fraction = mantissa << 4;
    if (fraction != 0) {
      *out++ = '.';
      while (fraction != 0) {
        *out++ = Digits[fraction >> 60];
        fraction <<= 4;
      }
    }
    const int power = exponent != 0 ? exponent - Bias - 3 : mantissa != 0 ? 1 - Bias - 3 : 0;
    *out++ = 'p';
    *out++ = power < 0 ? '-' : '+';
    char reversed[8];
    int count = 0;
    for (unsigned rest = unsigned(power < 0 ? -power : power); count == 0 || rest != 0; rest /= 10)
      reversed[count++] = char('0' + rest % 10);
    while (count > 0)
      *out++ = reversed[--count];
    *out = 0;
  }
  const std::size_t length = std::strlen(text);
  if (size > 0) {
    const std::size_t copied = length < size ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = 0;
  }
  return int(length);
}

bool ParseExtendedHex(const char* text, TExtendedBits& bits) {
  const bool negative = *text == '-';
  if (negative) ++text;
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (SameWord(text, "inf")) {
    bits = TExtendedBits{std::uint16_t(sign | MaxExponent), IntegerBit};
    return true;
  }
  if (SameWord(text, "nan")) {  // the quiet NaN without payload, as the x87 makes it
    bits = TExtendedBits{std::uint16_t(sign | MaxExponent), 0xC000000000000000u};
    return true;
  }
  if (text[0] != '0' || (text[1] | 0x20) != 'x') return false;
  text += 2;

  // The digits as one integer with the binary point `scale` bits from its right end. A digit
  // that no longer fits in 64 bits must be zero, or the value could not be exact.
  std::uint64_t digits = 0;
  int scale = 0, digitCount = 0;
  bool point = false, lost = false;
  for (;; ++text) {
    if (*text == '.' && !point) {
      point = true;
      continue;
    }
    const int digit = HexDigit(*text);
    if (digit < 0) break;
    ++digitCount;
    if (point) scale += 4;
    if (digits >> 60 == 0) {
      digits = digits << 4 | unsigned(digit);
    } else {
      // No room: the digit only moves the point, and must be zero.
      scale -= 4;
      lost |= digit != 0;
    }
  }
  if (digitCount == 0 || (*text | 0x20) != 'p') return false;
  ++text;
  const bool negativePower = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return false;
  long power = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (power < 1000000) power = power * 10 + (*text - '0');
  if (*text != 0) return false;
  if (negativePower) power = -power;

  if (digits == 0) {
    if (lost) return false;
    bits = TExtendedBits{sign, 0};
    return true;
  }
  // Normalize so the leading one is the integer bit; its exponent is then that of the
  // integer's top bit.
  const int lead = __builtin_clzll(digits);
  const long exponent = power - scale + (63 - lead) + Bias;
  if (lost || exponent >= MaxExponent || exponent < 1 - 63) return false;
  std::uint64_t mantissa = digits << lead;
  if (exponent >= 1) {
    bits = TExtendedBits{std::uint16_t(sign | exponent), mantissa};
    return true;
  }
  // A denormal: exact only when no set bit falls off below 2^-16445.
  const int shift = int(1 - exponent);
  if (mantissa << (64 - shift) != 0) return false;
  bits = TExtendedBits{sign, mantissa >> shift};
  return true;
}

}  // namespace raumwogen
