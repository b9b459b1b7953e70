#include "numeric/orbit_trig.h"

#include <cstdint>

namespace raumwogen {

namespace {

using std::uint64_t;

// Argument reduction. With x = M·2^e (M the 64-bit mantissa), x·2/π = n + f for an integer
// n and |f| ≤ 1/2, so x = n·π/2 + f·π/2 and n mod 4 picks the quadrant. Only n mod 4 and f
// are wanted, so the bits of 2/π of weight 2^(2−e) and above can be left out: M·2^e times
// them is a multiple of 4. M times the next 256 bits is formed exactly in integers; its
// low 256 bits are x·2/π mod 4 in fixed point with 254 fraction bits, short of the exact
// value by less than M·2^-254 < 2^-190 for the bits of 2/π beyond them. Near a multiple of
// π/2, f starts with zeros: no extended number below 2^64 has |f| < 2^-69, which leaves at
// least 120 good bits behind them (and 64 would remain even at |f| = 2^-126). Unlike a
// reduction by a few parts of π/2 this holds for every exponent, so no phase is too large.

// The bits of 2/π behind two zero words: word i ≥ 2 is floor(2^(64(i−1)) · 2/π) mod 2^64.
// Enough for the window of the largest exponent, which starts in word 256.
constexpr uint64_t TwoOverPiBits[] = {
    0x0000000000000000, 0x0000000000000000, 0xa2f9836e4e441529, 0xfc2757d1f534ddc0,
    0xdb6295993c439041, 0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c,
    0xfe1deb1cb129a73e, 0xe88235f52ebb4484, 0xe99c7026b45f7e41, 0x3991d639835339f4,
    0x9c845f8bbdf9283b, 0x1ff897ffde05980f, 0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7,
    0x4f463f669e5fea2d, 0x7527bac7ebe5f17b, 0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08,
    0x56033046fc7b6bab, 0xf0cfbc209af4361d, 0xa9e391615ee61b08, 0x6599855f14a06840,
    0x8dffd8804d732731, 0x06061556ca73a8c9, 0x60e27bc08c6b47c4, 0x19c367cddce8092a,
    0x8359c4768b961ca6, 0xddaf44d15719053e, 0xa5ff07053f7e33e8, 0x32c2de4f98327dbb,
    0xc33d26ef6b1e5ef8, 0x9f3a1f35caf27f1d, 0x87f121907c7c246a, 0xfa6ed5772d30433b,
    0x15c614b59d19c3c2, 0xc4ad414d2c5d000c, 0x467d862d71e39ac6, 0x9b0062337cd2b497,
    0xa7b4d55537f63ed7, 0x1810a3fc764d2a9d, 0x64abd770f87c6357, 0xb07ae715175649c0,
    0xd9d63b3884a7cb23, 0x24778ad623545ab9, 0x1f001b0af1dfce19, 0xff319f6a1e666157,
    0x9947fbacd87f7eb7, 0x652289e83260bfe6, 0xcdc4ef09366cd43f, 0x5dd7de16de3b5892,
    0x9bde2822d2e88628, 0x4d58e232cac616e3, 0x08cb7de050c017a7, 0x1df35be01834132e,
    0x6212830148835b8e, 0xf57fb0adf2e91e43, 0x4a48d36710d8ddaa, 0x425faece616aa428,
    0x0ab499d3f2a6067f, 0x775c83c2a3883c61, 0x78738a5a8cafbdd7, 0x6f63a62dcbbff4ef,
    0x818d67c12645ca55, 0x36d9cad2a8288d61, 0xc277c9121426049b, 0x4612c459c444c5c8,
    0x91b24df31700ad43, 0xd4e5492910d5fdfc, 0xbe00cc941eeece70, 0xf53e1380f1ecc3e7,
    0xb328f8c79405933e, 0x71c1b3092ef3450b, 0x9c12887b20ab9fb5, 0x2ec292472f327b6d,
    0x550c90a7721fe76b, 0x96cb314a1679e279, 0x4189dff49794e884, 0xe6e29731996bed88,
    0x365f5f0efdbbb49a, 0x486ca46742727132, 0x5d8db8159f09e5bc, 0x25318d3974f71c05,
    0x30010c0d68084b58, 0xee2c90aa4702e774, 0x24d6bda67df77248, 0x6eef169fa6948ef6,
    0x91b45153d1f20acf, 0x3398207e4bf56863, 0xb25f3edd035d407f, 0x8985295255c06437,
    0x10d86d324832754c, 0x5bd4714e6e5445c1, 0x090b69f52ad56614, 0x9d072750045ddb3b,
    0xb4c576ea17f9877d, 0x6b49ba271d296996, 0xacccc65414ad6ae2, 0x9089d98850722cbe,
    0xa4049407777030f3, 0x27fc00a871ea49c2, 0x663de06483dd9797, 0x3fa3fd94438c860d,
    0xde41319d39928c70, 0xdde7b7173bdf082b, 0x3715a0805c93805a, 0x921110d8e80faf80,
    0x6c4bffdb0f903876, 0x185915a562bbcb61, 0xb989c7bd401004f2, 0xd2277549f6b6ebbb,
    0x22dbaa140a2f2689, 0x768364333b091a94, 0x0eaa3a51c2a31dae, 0xedaf12265c4dc26d,
    0x9c7a2d9756c0833f, 0x03f6f0098c402b99, 0x316d07b43915200c, 0x5bc3d8c492f54bad,
    0xc6a5ca4ecd37a736, 0xa9e69492ab6842dd, 0xde6319ef8c76528b, 0x6837dbfcaba1ae31,
    0x15dfa1ae00dafb0c, 0x664d64b705ed3065, 0x29bf56573aff47b9, 0xf96af3be75df9328,
    0x3080abf68c6615cb, 0x040622fa1de4d9a4, 0xb33d8f1b5709cd36, 0xe9424ea4be13b523,
    0x331aaaf0a8654fa5, 0xc1d20f3f0bcd785b, 0x76f923048b7b7217, 0x8953a6c6e26e6f00,
    0xebef584a9bb7dac4, 0xba66aacfcf761d02, 0xd12df1b1c1998c77, 0xadc3da4886a05df7,
    0xf480c62ff0ac9aec, 0xddbc5c3f6dded01f, 0xc790b6db2a3a25a3, 0x9aaf009353ad0457,
    0xb6b42d297e804ba7, 0x07da0eaa76a1597b, 0x2a12162db7dcfde5, 0xfafedb89fdbe896c,
    0x76e4fca90670803e, 0x156e85ff87fd073e, 0x2833676186182aea, 0xbd4dafe7b36e6d8f,
    0x3967955bbf3148d7, 0x8416df30432dc735, 0x6125ce70c9b8cb30, 0xfd6cbfa200a4e46c,
    0x05a0dd5a476f21d2, 0x1262845cb9496170, 0xe0566b0152993755, 0x50b7d51ec4f1335f,
    0x6e13e4305da92e85, 0xc3b21d3632a1a4b7, 0x08d4b1ea21f716e4, 0x698f77ff2780030c,
    0x2d408da0cd4f99a5, 0x20d3a2b30a5d2f42, 0xf9b4cbda11d0be7d, 0xc1db9bbd17ab81a2,
    0xca5c6a0817552e55, 0x0027f0147f8607e1, 0x640b148d4196debe, 0x872afddab6256b34,
    0x897bfef3059ebfb9, 0x4f6a68a82a4a5ac4, 0x4fbcf82d985ad795, 0xc7f48d4d0da63a20,
    0x5f57a4b13f149538, 0x800120cc86dd71b6, 0xdec9f560bf11654d, 0x6b0701acb08cd0c0,
    0xb24855510efb1ec3, 0x72953b06a33540c0, 0x7bdc06cc45e0fa29, 0x4ec8cad641f3e8de,
    0x647cd8649b31bed9, 0xc397a4d45877c5e3, 0x6913daf03c3aba46, 0x18465f7555f5bdd2,
    0xc6926e5d2eaced44, 0x0e423e1c87c461e9, 0xfd29f3d6e7ca7c22, 0x35916fc5e0088dd7,
    0xffe26a6ec6fdb0c1, 0x0893745d7cb2ad6b, 0x9d6ecd7b723e6a11, 0xc6a9cff7df7329ba,
    0xc9b55100b70db2e2, 0x24ba74607de58ad8, 0x742c150d0c188194, 0x667e162901767a9f,
    0xbefdfdef4556367e, 0xd913d9ecb9ba8bfc, 0x97c427a831c36ef1, 0x36c59456a8d8b5a8,
    0xb40ecccf2d891234, 0x576f89562ce3ce99, 0xb920d6aa5e6b9c2a, 0x3ecc5f114a0bfdfb,
    0xf4e16d3b8e2c86e2, 0x84d4e9a9b4fcd1ee, 0xefc9352e61392f44, 0x2138c8d91b0afc81,
    0x6a4afbd81c2f84b4, 0x538c994ecc2254dc, 0x552ad6c6c096190b, 0xb8701a649569605a,
    0x26ee523f0f117f11, 0xb5f4f5cbfc2dbc34, 0xeebc34cc5de8605e, 0xdd9b8e67ef3392b8,
    0x17c99b5861bc57e1, 0xc68351103ed84871, 0xdddd1c2da118af46, 0x2c21d7f359987ad9,
    0xc0549efa864ffc06, 0x56ae79e536228922, 0xad38dc9367aae855, 0x3826829be7caa40d,
    0x51b133990ed7a948, 0x0569f0b265a7887f, 0x974c8836d1f9b392, 0x214a827b21cf98dc,
    0x9f405547dc3a74e1, 0x42eb67df9dfe5fd4, 0x5ea4677b7aacbaa2, 0xf65523882b55ba41,
    0x086e59862a218347, 0x39e6e389d49ee540, 0xfb49e956ffca0f1c, 0x8a59c52bfa94c5c1,
    0xd3cfc50fae5adb86, 0xc5476243853b8621, 0x94792c8761107b4c, 0x2a1a2c8012bf4390,
    0x2688893c78e4c4a8, 0x7bdbe5c23ac4eaf4, 0x268a67f7bf920d2b, 0xa365b1933d0b7cbd,
    0xdc51a463dd27dde1, 0x6919949a9529a828, 0xce68b4ed09209f44, 0xca984e638270237c,
    0x7e32b90f8ef5a7e7, 0x561408f1212a9db5, 0x4d7e6f5119a5abf9, 0xb5d6df8261dd9602,
    0x36169f3ac4a1a283, 0x6ded727a8d39a9b8, 0x825c326b5b2746ed, 0x34007700d255f4fc,
    0x4d59018071e0e13f,
};
constexpr int TwoOverPiWords = sizeof TwoOverPiBits / sizeof TwoOverPiBits[0];
static_assert((16383 - 63 + 126) / 64 + 4 < TwoOverPiWords, "2/π too short");

// π/2 = PiOver2Hi + PiOver2Lo, to 2^-130.
const Extended PiOver2Hi = ExtendedFromBits({0x3fff, 0xc90fdaa22168c235});
const Extended PiOver2Lo = ExtendedFromBits({0xbfbd, 0xece675d1fc8f8cbb});

// Below this, sin x rounds to x and cos x to 1: x³/6 is under half an ulp of x, and x²/2
// under half an ulp of 1.
const Extended TinyArgument = 0x1p-32;
// Below this (the double below π/4) no reduction is needed.
const Extended QuarterPi = 0x1.921fb54442d18p-1;
// Splits an extended number into two halves of 32 bits (Veltkamp): 2^32 + 1.
const Extended SplitFactor = 4294967297.0;

// (−1)^i / (2i+5)! for i = 0 … 7, the sine's series behind h − h³/6, each rounded to
// nearest.
const Extended SinSeries[] = {
    ExtendedFromBits({0x3ff8, 0x8888888888888889}), ExtendedFromBits({0xbff2, 0xd00d00d00d00d00d}),
    ExtendedFromBits({0x3fec, 0xb8ef1d2ab6399c7d}), ExtendedFromBits({0xbfe5, 0xd7322b3faa271c7f}),
    ExtendedFromBits({0x3fde, 0xb092309d43684be5}), ExtendedFromBits({0xbfd6, 0xd73f9f399dc0f88f}),
    ExtendedFromBits({0x3fce, 0xca963b81856a5359}), ExtendedFromBits({0xbfc6, 0x97a4da340a0ab926}),
};
// (−1)^i / (2i+4)! for i = 0 … 8, the cosine's series behind 1 − h²/2.
const Extended CosSeries[] = {
    ExtendedFromBits({0x3ffa, 0xaaaaaaaaaaaaaaab}), ExtendedFromBits({0xbff5, 0xb60b60b60b60b60b}),
    ExtendedFromBits({0x3fef, 0xd00d00d00d00d00d}), ExtendedFromBits({0xbfe9, 0x93f27dbbc4fae397}),
    ExtendedFromBits({0x3fe2, 0x8f76c77fc6c4bdaa}), ExtendedFromBits({0xbfda, 0xc9cba54603e4e906}),
    ExtendedFromBits({0x3fd2, 0xd73f9f399dc0f88f}), ExtendedFromBits({0xbfca, 0xb413c31dcbecbbde}),
    ExtendedFromBits({0x3fc1, 0xf2a15d201011283d}),
};

// s + e = a + b exactly, for |a| ≥ |b|.
inline void FastTwoSum(Extended a, Extended b, Extended& s, Extended& e) {
  s = a + b;
  e = b - (s - a);
}

// p + e = a · b exactly (Dekker): the halves' products need no rounding.
inline void TwoProduct(Extended a, Extended b, Extended& p, Extended& e) {
  const Extended ta = SplitFactor * a, tb = SplitFactor * b;
  const Extended aHi = ta - (ta - a), bHi = tb - (tb - b);
  const Extended aLo = a - aHi, bLo = b - bHi;
  p = a * b;
  e = ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo;
}

// hi·2^64 + lo = a · b.
void MultiplyWide(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
  const uint64_t aLo = a & 0xffffffff, aHi = a >> 32, bLo = b & 0xffffffff, bHi = b >> 32;
  const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const uint64_t middle = (ll >> 32) + (lh & 0xffffffff) + (hl & 0xffffffff);
  lo = (middle << 32) | (ll & 0xffffffff);
  hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

// A 256-bit number, least significant word first.
using TWide = uint64_t[4];

// Adds value · 2^(64·index) to p, dropping the carry out of the top.
void AddAt(TWide& p, int index, uint64_t value) {
  for (int i = index; i < 4 && value != 0; ++i) {
    p[i] += value;
    value = p[i] < value ? 1 : 0;
  }
}

// The 64 bits of p from bit `first` on, counting from the top bit as 0; zeros beyond.
uint64_t BitsFrom(const TWide& p, int first) {
  if (first >= 256) return 0;
  const int word = 3 - first / 64, shift = first % 64;
  const uint64_t low = word > 0 ? p[word - 1] : 0;
  return shift == 0 ? p[word] : (p[word] << shift) | (low >> (64 - shift));
}

// Leading zero bits of a nonzero word.
int LeadingZeros(uint64_t v) {
  int zeros = 0;
  for (int step = 32; step > 0; step /= 2) {
    if ((v >> (64 - step)) == 0) {
      v <<= step;
      zeros += step;
    }
  }
  return zeros;
}

// m · 2^(top − 63): the value m has when its top bit weighs 2^top.
Extended FromMantissa(uint64_t m, int top) {
  if (m == 0) return 0;
  const int zeros = LeadingZeros(m);
  return ExtendedFromBits({std::uint16_t(16383 + top - zeros), m << zeros});
}

// x = quadrant·π/2 + hi + lo (mod 2π), |hi + lo| ≤ π/4, for x ≥ 1/2 and finite.
struct TReduced {
  Extended Hi = 0;
  Extended Lo = 0;
  int Quadrant = 0;
};

TReduced Reduce(TExtendedBits x) {
  const int e = (x.SignExponent & 0x7fff) - 16383 - 63;
  // The window of 2/π from the bit of weight 2^(1−e) (bit e + 126 of the table), least
  // significant word first.
  TWide window;
  const int first = e + 126, word = first / 64, shift = first % 64;
  for (int i = 0; i < 4; ++i) {
    const uint64_t high = TwoOverPiBits[word + i], low = TwoOverPiBits[word + i + 1];
    window[3 - i] = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
  }
  TWide p = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    uint64_t hi, lo;
    MultiplyWide(x.Mantissa, window[i], hi, lo);
    AddAt(p, i, lo);
    if (i < 3) AddAt(p, i + 1, hi);
  }

  TReduced r;
  r.Quadrant = int(p[3] >> 62);
  p[3] &= ~uint64_t(0) >> 2;
  const bool negative = (p[3] >> 61) != 0;
  if (negative) {  // f ≥ 1/2: the next multiple of π/2 is nearer, at 1 − f
    ++r.Quadrant;
    for (uint64_t& w : p)
      w = ~w;
    AddAt(p, 0, 1);
    p[3] &= ~uint64_t(0) >> 2;
  }
  r.Quadrant &= 3;
  int zeros = 0;
  for (int i = 3; i >= 0 && p[i] == 0; --i)
    zeros += 64;
  if (zeros == 256) return r;
  zeros += LeadingZeros(p[3 - zeros / 64]);

  // The fraction's bit at position t from the top weighs 2^(1−t); its leading 128 bits
  // make fHi + fLo, which times π/2 is the remainder.
  const Extended fHi = FromMantissa(BitsFrom(p, zeros), 1 - zeros);
  const Extended fLo = FromMantissa(BitsFrom(p, zeros + 64), -63 - zeros);
  Extended product, error;
  TwoProduct(fHi, PiOver2Hi, product, error);
  FastTwoSum(product, error + (fHi * PiOver2Lo + fLo * PiOver2Hi), r.Hi, r.Lo);
  if (negative) {
    r.Hi = -r.Hi;
    r.Lo = -r.Lo;
  }
  return r;
}

// sin(h + l) for |h| ≤ π/4 and |l| ≤ ulp(h), given z + zl = h² exactly:
//   sin(h + l) = h − h³/6 + h⁵·(1/5! − h²/7! + … − h¹⁴/19!) + l·(1 − h²/2),
// the series cut where the next term is below 2^-72. h − h³/6 is carried with twice the
// precision, so little but the last rounding reaches the result.
Extended SinKernel(Extended h, Extended l, Extended z, Extended zl) {
  Extended cube, cubeLow;
  TwoProduct(h, z, cube, cubeLow);
  cubeLow = cubeLow + h * zl;
  const Extended sixth = cube / 6;
  Extended six, sixLow;
  TwoProduct(sixth, 6, six, sixLow);
  const Extended sixthLow = (((cube - six) - sixLow) + cubeLow) / 6;
  Extended lead, leadLow;
  FastTwoSum(h, -sixth, lead, leadLow);
  constexpr int n = sizeof SinSeries / sizeof SinSeries[0];
  Extended series = SinSeries[n - 1];
  for (int i = n - 2; i >= 0; --i)
    series = series * z + SinSeries[i];
  const Extended tail = cube * z * series;
  return lead + (((leadLow - sixthLow) + (l - l * z * 0.5)) + tail);
}

// cos(h + l) likewise:
//   cos(h + l) = 1 − h²/2 + h⁴·(1/4! − h²/6! + … + h¹⁶/20!) − l·h,
// with 1 − h²/2 carried with twice the precision.
Extended CosKernel(Extended h, Extended l, Extended z, Extended zl) {
  Extended lead, leadLow;
  FastTwoSum(1, -(z * 0.5), lead, leadLow);
  constexpr int n = sizeof CosSeries / sizeof CosSeries[0];
  Extended series = CosSeries[n - 1];
  for (int i = n - 2; i >= 0; --i)
    series = series * z + CosSeries[i];
  const Extended tail = z * z * series;
  return lead + (((leadLow - zl * 0.5) - l * h) + tail);
}

}  // namespace

void SinCos(Extended x, Extended& s, Extended& c) {
  const TExtendedBits bits = BitsOf(x);
  if ((bits.SignExponent & 0x7fff) == 0x7fff) {
    s = c = x - x;
    return;
  }
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  const Extended a = negative ? -x : x;
  if (a < TinyArgument) {
    s = x;
    c = 1;
    return;
  }
  TReduced r;
  if (a < QuarterPi) {
    r.Hi = a;
  } else {
    r = Reduce(BitsOf(a));
  }
  Extended z, zl;
  TwoProduct(r.Hi, r.Hi, z, zl);
  const Extended sine = SinKernel(r.Hi, r.Lo, z, zl);
  const Extended cosine = CosKernel(r.Hi, r.Lo, z, zl);
  switch (r.Quadrant) {
    case 0:
      s = sine;
      c = cosine;
      break;
    case 1:
      s = cosine;
      c = -sine;
      break;
    case 2:
      s = -sine;
      c = -cosine;
      break;
    default:
      s = -cosine;
      c = sine;
      break;
  }
  if (negative) s = -s;
}

}  // namespace raumwogen
