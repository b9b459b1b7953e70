#include "numeric/soft_extended.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

namespace {

__extension__ typedef unsigned __int128 TWide;

// A nonnegative integer of any size, 32 bits a word, least significant first.
using TBigInteger = std::vector<std::uint32_t>;

void MultiplyBy(TBigInteger& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& word : number) {
    carry += std::uint64_t(word) * factor;
    word = std::uint32_t(carry);
    carry >>= 32;
  }
  if (carry) number.push_back(std::uint32_t(carry));
}

// The decimal digits of an integer, most significant first.
std::string DecimalDigits(TWide value) {
  char reversed[40];
  int count = 0;
  do {
    reversed[count++] = char('0' + unsigned(value % 10));
    value /= 10;
  } while (value != 0);
  std::string digits;
  while (count > 0)
    digits.push_back(reversed[--count]);
  return digits;
}

std::string DecimalDigits(TBigInteger number) {
  std::string reversed;
  while (!number.empty()) {
    std::uint64_t rest = 0;
    for (std::size_t i = number.size(); i-- > 0;) {
      const std::uint64_t part = rest << 32 | number[i];
      number[i] = std::uint32_t(part / 1000000000u);
      rest = part % 1000000000u;
    }
    while (!number.empty() && number.back() == 0)
      number.pop_back();
    for (int n = 0; n < 9 && (rest != 0 || !number.empty()); ++n, rest /= 10)
      reversed.push_back(char('0' + rest % 10));
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// The exact value mantissa × 2^power (mantissa nonzero) as decimal digits D and a power p
// with value = D × 10^p + a rest below 10^p, and whether that rest is nonzero. D has at
// least 22 digits unless the value is an integer with fewer.
std::string ExactDigits(std::uint64_t mantissa, int power, int& decimalPower, bool& sticky) {
  sticky = false;
  decimalPower = 0;
  if (power >= 0) {
    if (power + 64 - __builtin_clzll(mantissa) <= 128)
      return DecimalDigits(TWide(mantissa) << power);
    TBigInteger number(std::size_t(power / 32) + 3, 0);
    const TWide shifted = TWide(mantissa) << (power % 32);
    for (int i = 0; i < 3; ++i)
      number[std::size_t(power / 32 + i)] = std::uint32_t(shifted >> (32 * i));
    while (number.back() == 0)
      number.pop_back();
    return DecimalDigits(number);
  }
  // mantissa × 2^-k = mantissa × 5^k / 10^k. Only the top 24 or so of that numerator's
  // digits are needed: dividing it by 10^t = 2^t × 5^t leaves mantissa × 5^(k−t) / 2^t,
  // whose quotient is a shift and whose remainder is the bits shifted out.
  const int k = -power;
  const double log10Numerator =
      (63 - __builtin_clzll(mantissa)) * 0.30102999566398120 + k * 0.69897000433601880;
  const int t = log10Numerator > 24 ? int(log10Numerator) - 24 : 0;
  TBigInteger number = {std::uint32_t(mantissa), std::uint32_t(mantissa >> 32)};
  int fives = k - t;
  for (; fives >= 13; fives -= 13)
    MultiplyBy(number, 1220703125u);  // 5^13
  std::uint32_t rest = 1;
  for (; fives > 0; --fives)
    rest *= 5;
  MultiplyBy(number, rest);
  // The quotient by 2^t, and whether any bit below it is set.
  TWide quotient = 0;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const long long bit = 32 * (long long)i - t;  // where this word's lowest bit lands
    const std::uint32_t word = number[i];
    if (bit >= 0) {
      if (bit < 128) quotient |= TWide(word) << bit;
    } else if (bit > -32) {
      quotient |= TWide(word >> -bit);
      sticky |= (word << (32 + bit)) != 0;
    } else {
      sticky |= word != 0;
    }
  }
  decimalPower = t - k;
  return DecimalDigits(quotient);
}

}  // namespace

int FormatExtendedDecimal(char* buffer, std::size_t size, TExtendedBits bits) {
  constexpr int Precision = 21;
  std::string text;
  const bool negative = bits.SignExponent >> 15;
  const int exponent = bits.SignExponent & MaxExponent;
  const std::uint64_t mantissa = bits.Mantissa;
  if (negative) text = "-";
  if ((exponent != 0 && (mantissa >> 63) == 0) ||
      (exponent == MaxExponent && mantissa != IntegerBit)) {
    text += "nan";  // as for the hex text: glibc asks isnan first
  } else if (exponent == MaxExponent) {
    text += "inf";
  } else if (mantissa == 0) {
    text += "0";
  } else {
    int decimalPower = 0;
    bool sticky = false;
    // glibc reads a pseudo-denormal's mantissa without its integer bit, unless nothing
    // else is set.
    const std::uint64_t significand =
        exponent != 0 || mantissa == IntegerBit ? mantissa : mantissa & ~IntegerBit;
    const int power = (exponent != 0 ? exponent : 1) - Bias - 63;
    std::string digits = ExactDigits(significand, power, decimalPower, sticky);
    // The first digit stands for 10^point.
    int point = int(digits.size()) - 1 + decimalPower;
    if (digits.size() > std::size_t(Precision)) {
      // Round to nearest, a tie to the even digit, as printf does in that rounding mode.
      const char first = digits[Precision];
      const bool restZero =
          !sticky && digits.find_first_not_of('0', Precision + 1) == std::string::npos;
      const bool odd = (digits[Precision - 1] - '0') % 2 != 0;
      const bool up = first > '5' || (first == '5' && (!restZero || odd));
      digits.resize(Precision);
      if (up) {
        int at = Precision - 1;
        for (; at >= 0 && digits[std::size_t(at)] == '9'; --at)
          digits[std::size_t(at)] = '0';
        if (at >= 0) {
          ++digits[std::size_t(at)];
        } else {
          digits.insert(digits.begin(), '1');
          digits.pop_back();
          ++point;
        }
      }
    }
    // %g: no trailing zeros, and plain notation for exponents from -4 up to below the
    // precision.
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);
    if (point < -4 || point >= Precision) {
      text += digits[0];
      if (digits.size() > 1) text += "." + digits.substr(1);
      char power10[16];
      std::snprintf(power10, sizeof power10, "e%c%02d", point < 0 ? '-' : '+',
                    point < 0 ? -point : point);
      text += power10;
    } else if (point < 0) {
      text += "0." + std::string(std::size_t(-point - 1), '0') + digits;
    } else {
      if (digits.size() <= std::size_t(point)) digits.resize(std::size_t(point) + 1, '0');
      text += digits.substr(0, std::size_t(point) + 1);
      if (digits.size() > std::size_t(point) + 1)
        text += "." + digits.substr(std::size_t(point) + 1);
    }
  }
  if (size > 0) {
    const std::size_t copied = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = 0;
  }
  return int(text.size());
}

}  // namespace raumwogen
