// The extended operations through pairs of doubles, and the node update built on them,
// against the x87: wherever they claim a result, it must be the hardware's.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "numeric/extended_pairs.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "sim/time_step_doubles.h"
#include "test_support.h"

namespace raumwogen {
namespace {

// The model's time step without the cross grid.
const long double BaseStep = 0xb.c6a7ef9db22d0e5p-10L;

// Zeros, the ends of what the pairs take and values beyond them.
const long double Extremes[] = {0.0L,      -0.0L,    1.0L,      -3.0L,       0x1p-400L,
                                0x1p-401L, 0x1p399L, 0x1p400L,  0x1p-16400L, 1e-320L,
                                INFINITY,  NAN,      0x1p-899L, 0x1p-64L};

// `count` cases, or as many times more as RAUMWOGEN_SWEEP asks beyond the default run's
// 200 000 (scripts/extended-sweep).
int Cases(int count) {
  const char* sweep = std::getenv("RAUMWOGEN_SWEEP");
  const long long pairs = sweep ? std::atoll(sweep) : 0;
  return pairs > 200000 ? int(count * (pairs / 200000)) : count;
}

// Whether the doubles proved `result`; when they did, it must be `formula`.
bool Expect(bool proven, long double result, long double formula, const char* what, long double a,
            long double b) {
  if (!proven) return false;
  EXPECT_BITS(result, formula) << what << " of " << Hex(a) << " and " << Hex(b);
  return true;
}

long double ValueOf(TPair pair) {
  return (long double)pair.High + pair.Low;
}

bool CheckSum(long double a, long double b) {
  TRoundedSum sum;
  const bool proven = SumRounded(PairOf(a), PairOf(b), sum);
  if (proven) {
    EXPECT_BITS(ExtendedFromBits(BitsOf(sum)), ValueOf(sum.Pair));
    EXPECT_TRUE(SoftTakesAsNormal(BitsOf(sum))) << Hex(a) << " + " << Hex(b);
  }
  return Expect(proven, ValueOf(sum.Pair), a + b, "sum", a, b);
}

bool CheckTimesTen(long double a) {
  TPair ten, forty;
  // A value out of the pairs' range (NaN) is handed on as NaN, for the next sum to refuse.
  const bool tenProven = TimesTwoPowers(PairOf(a), 8, 2, ten) && !std::isnan(ten.High);
  const bool fortyProven = TimesTwoPowers(PairOf(a), 32, 8, forty) && !std::isnan(forty.High);
  return Expect(tenProven, ValueOf(ten), 10 * a, "10 ×", 10, a) &
         Expect(fortyProven, ValueOf(forty), 40 * a, "40 ×", 40, a);
}

bool CheckProduct(long double a, long double b) {
  TSplitValue t;
  if (!SplitValue(b, t)) return false;
  TPair product;
  const bool proven = ProductRounded(PairOf(a), t, product);
  return Expect(proven, ValueOf(product), a * b, "product", a, b);
}

// Sums in general position and with exponents far apart, built on and beside the midpoints
// of the extended grid, sums that cancel, sums at powers of two, and values to refuse.
TEST(ExtendedPairs, SumsGiveTheExtendedSumOrGiveWay) {
  std::mt19937_64 random(20261219);
  int general = 0;
  const int cases = Cases(300000);
  for (int n = 0; n < cases; ++n) {
    const long double a = RandomExtended(random, -30, 10);
    const int exponent = std::ilogb(a), spread = int(random() % 80);
    const long double b = RandomExtended(random, exponent - spread, exponent - spread);
    general += CheckSum(a, b) && spread < 37;  // ilogb(b) is one less
    // b a half unit of a's grid, or a little more or less: on a midpoint, or beside one.
    const long double off = std::ldexp((long double)(random() % 64), -int(random() % 64));
    const long double half = std::ldexp(1 + off * 0x1p-63L, exponent - 64 - int(random() % 2));
    CheckSum(a, half);
    CheckSum(a, -half);
    CheckSum(-half, a);
    // Cancellation, down to nothing.
    CheckSum(a, -a * (1 + std::ldexp((long double)(random() % 1000), -int(random() % 70))));
    CheckSum(a, -a);
    // Just below and above a power of two.
    const long double power = std::ldexp(1.0L, int(random() % 40) - 20);
    const long double unit = std::ldexp(power, -63);
    CheckSum(power, -unit * (1 + random() % 4096) * 0.5L);
    CheckSum(power - unit * (1 + random() % 4096), unit * (random() % 8192) * 0.5L);
  }
  EXPECT_GT(general, cases / 80 * 37 * 99 / 100);  // of those 37 places apart at most
  // Sums one unit of the small operand's grid beside a midpoint of the large one's, the
  // small operand 39 to 63 places down: beyond 42 places the rest of the sum is no double,
  // and rounded as one it would be the midpoint itself.
  for (int n = 0; n < cases / 15; ++n) {
    const int spread = 39 + n % 25;
    const long double x = 1.5L + std::ldexp((long double)(random() % 2048), -63);
    const long double m = (long double)((random() | 1) % (std::uint64_t(1) << (64 - spread)) |
                                        std::uint64_t(1) << (63 - spread));
    const long double y = std::ldexp(m, -64);
    const long double unit = std::ldexp(1.0L, std::ilogb(y) - 63);
    CheckSum(x, y + unit);
    CheckSum(x, y - unit);
    CheckSum(-x, -(y + unit));
  }
  for (const long double a : Extremes)
    for (const long double b : Extremes) {
      CheckSum(a, b);
      CheckSum(a, 1.5L);
    }
}

// 10·a and 40·a in general position, at powers of two and refused values.
TEST(ExtendedPairs, ProductsWithTenAndFortyGiveTheExtendedOrGiveWay) {
  std::mt19937_64 random(20261220);
  int general = 0;
  const int cases = Cases(200000);
  for (int n = 0; n < cases; ++n) {
    general += CheckTimesTen(RandomExtended(random, -60, 60));
    // Products just below, on and above a power of two.
    const long double power = std::ldexp(1.0L, int(random() % 40) - 20);
    const long double off = std::ldexp((long double)(random() % 64) - 32, -62);
    CheckTimesTen(power / 10 * (1 + off));
    CheckTimesTen(power / 40 * (1 + off));
    CheckTimesTen(power * (1 + off));
  }
  EXPECT_GT(general, cases / 100 * 99);
  for (const long double a : Extremes)
    CheckTimesTen(a);
}

// A multiplier as two powers of two: only the sums that TimesTwoPowers takes, big above
// small and at most 2^20 times it.
TEST(ExtendedPairs, TwoPowersOfAMultiplier) {
  const struct {
    const char* Name;
    int Value;
    double Big, Small;
  } cases[] = {
      {"ten", 10, 8, 2},
      {"forty", 40, 32, 8},
      {"three", 3, 2, 1},
      {"twelve", 12, 8, 4},
      {"apart by 2^20", (1 << 20) + 1, 1 << 20, 1},
      {"apart by 2^21", (1 << 21) + 1, 0, 0},
      {"a power of two alone", 16, 0, 0},
      {"one", 1, 0, 0},
      {"three powers of two", 7, 0, 0},
      {"eleven", 11, 0, 0},
      {"zero", 0, 0, 0},
      {"negative", -10, 0, 0},
  };
  for (const auto& c : cases) {
    const TTwoPowers parts = TwoPowersOf(c.Value);
    EXPECT_EQ(parts.Big, c.Big) << c.Name;
    EXPECT_EQ(parts.Small, c.Small) << c.Name;
  }
}

// Products of two extended values, and of an extended and a double built to lie on a
// midpoint of the extended grid or up to 2^15 units of 2^-116 off it (the doubles' own
// errors are of that size), just below and above powers of two, and refused values.
TEST(ExtendedPairs, ProductsGiveTheExtendedProductOrGiveWay) {
  std::mt19937_64 random(20261221);
  int general = 0;
  const int cases = Cases(200000);
  for (int n = 0; n < cases; ++n) {
    general += CheckProduct(RandomExtended(random, -40, 20), RandomExtended(random, -10, 2));
    general += CheckProduct(RandomExtended(random, -40, 20), BaseStep);
    const double x = double(RandomExtended(random, -10, 4));
    const std::int64_t offset = std::int64_t(random() % 65537) - 32768;
    CheckProduct(NearMidpoint(random, x, n % 4 ? offset : 0), x);
    CheckProduct(x, NearMidpoint(random, x, n % 8 ? offset % 64 : 0));
    // A factor just below 1 times a power of two: the product lies below the double's
    // binade, where the extended grid is twice as fine.
    const long double justBelowOne = 1 - std::ldexp((long double)(1 + random() % 2000), -64);
    CheckProduct(justBelowOne, std::ldexp(1.0L, int(random() % 20) - 10));
    // Products a few units of the finer grid below or above a power of two.
    const long double power = std::ldexp(1.0L, int(random() % 20) - 10);
    const long double nearPower = power / BaseStep;
    const long double unit = std::ldexp(1.0L, std::ilogb(nearPower) - 63);
    CheckProduct(nearPower + unit * (int(random() % 17) - 8), BaseStep);
  }
  EXPECT_GT(general, cases / 100 * 2 * 99);
  for (const long double a : Extremes)
    for (const long double b : Extremes)
      CheckProduct(a, b);
}

// The split of a double takes exactly the magnitudes from 2^-400 up to below 2^400, and
// zeros.
TEST(ExtendedPairs, SplitsKeepToTheirRange) {
  const struct {
    double Value;
    bool Splits;
  } doubles[] = {{0.0, true},      {-0.0, true},
                 {0x1p-400, true}, {-std::nextafter(0x1p-400, 0.0), false},
                 {0x1p400, false}, {-std::nextafter(0x1p400, 0.0), true},
                 {1e-300, false},  {INFINITY, false},
                 {NAN, false},     {-0x1.fffffffffffffp-1, true}};
  for (const auto& row : doubles) {
    TSplitValue parts;
    EXPECT_EQ(SplitDouble(row.Value, parts), row.Splits) << row.Value;
    if (row.Splits) {
      EXPECT_EQ(parts.Upper + parts.Lower, row.Value) << row.Value;
    }
  }
}

// The comparison of an integer below 2^52 with a limit up to 2^52, for a double and in the lanes of
// a vector (where it goes through doubles), against the integers' own.
TEST(ExtendedPairs, LanesCompareIntegersBelow2To52) {
  const std::uint64_t top = std::uint64_t(1) << 52;
  const struct {
    std::uint64_t Bits, Limit;
  } rows[] = {{0, 0},
              {0, 1},
              {5, 6},
              {6, 6},
              {7, 6},
              {top - 1, top},
              {3, top},
              {top - 1, top - 1},
              {top - 2, top - 1},
              {top - 1, 0},
              {top / 2, 7},
              {top / 2 + 1, top / 2}};
  for (const auto& row : rows) {
    const bool expected = row.Bits >= row.Limit;
    EXPECT_EQ(LanesAtLeast(row.Bits, row.Limit), expected) << row.Bits << " >= " << row.Limit;
    for (const std::uint64_t other : {std::uint64_t(0), top - 1, row.Bits ^ 1}) {
      const auto lanes = LanesAtLeast(TBits2{row.Bits, other}, row.Limit);
      EXPECT_EQ(Lane(lanes, 0), expected) << row.Bits << " >= " << row.Limit << " beside " << other;
      EXPECT_EQ(Lane(lanes, 1), other >= row.Limit) << other << " >= " << row.Limit;
    }
  }
}

// The pairs of extended values from their fields, two at once and one at a time, against
// the hardware: High the nearest double and Low the exact rest for zeros and magnitudes from
// 2^-400 up to below 2^400, NaN in both for every other value.
TEST(ExtendedPairs, PairsFromTheFieldsInLanes) {
  const struct {
    const char* Name;
    long double Value;
  } rows[] = {
      {"one", 1.0L},
      {"minus three", -3.0L},
      {"zero", 0.0L},
      {"minus zero", -0.0L},
      {"smallest taken", 0x1p-400L},
      {"just below the smallest", 0x1.fffffffffffffffep-401L},
      {"just below 2^400, rounding up to it", 0x1.fffffffffffffffep399L},
      {"2^400", 0x1p400L},
      {"a tie rounding down to even", 0x1.00000000000008p0L},
      {"a tie rounding up to even", -0x1.00000000000018p3L},
      {"above a tie", 0x1.0000000000000802p0L},
      {"below a tie", -0x1.00000000000007fep0L},
      {"all ones, rounding into the next binade", -0x1.fffffffffffffffep-7L},
      {"denormal", 0x1p-16400L},
      {"infinity", INFINITY},
      {"NaN", NAN},
  };
  const auto bitsOf = [](double x) { return __builtin_bit_cast(std::uint64_t, x); };
  const auto check = [&bitsOf](long double value, TPair pair) {
    const long double magnitude = std::fabs(value);
    if (!(value == 0 || (magnitude >= 0x1p-400L && magnitude < 0x1p400L))) {
      EXPECT_TRUE(std::isnan(pair.High) && std::isnan(pair.Low)) << Hex(value);
      return;
    }
    const double high = double(value);
    EXPECT_EQ(bitsOf(pair.High), bitsOf(high)) << Hex(value);
    EXPECT_EQ(bitsOf(pair.Low), bitsOf(double(value - high))) << Hex(value);
  };
  const auto checkLanes = [&check](long double first, long double second) {
    const TExtendedBits a = BitsOf(first), b = BitsOf(second);
    const TPairOf<TDouble2> lanes =
        PairsOfFields(TBits2{a.SignExponent, b.SignExponent}, TBits2{a.Mantissa, b.Mantissa});
    check(first, {lanes.High[0], lanes.Low[0]});
    check(second, {lanes.High[1], lanes.Low[1]});
    check(first, PairsOfFields(std::uint64_t(a.SignExponent), a.Mantissa));
  };
  for (const auto& row : rows)
    for (const auto& other : rows) {
      SCOPED_TRACE(std::string(row.Name) + " beside " + other.Name);
      checkLanes(row.Value, other.Value);
    }
  std::mt19937_64 random(20261218);
  for (int n = 0, cases = Cases(200000); n < cases; ++n)
    checkLanes(RandomExtended(random, -402, 401), RandomExtended(random, -20, 20));
}

// Calls `visit` every 40th frame of 400 with the masses orbiting, with and without the
// cross grid.
void ForMovingNets(const std::function<void()>& visit) {
  for (const bool crossGrid : {true, false}) {
    StartFreshModel();
    MassesMoving = true;
    Settings.CrossGrid = crossGrid;
    for (int frame = 1; frame <= 400; ++frame) {
      RunFrame();
      if (frame % 40 == 0) visit();
    }
  }
}

// UpdateRowThroughDoubles against UpdateNode: on every inner row of moving nets, with and
// without the cross grid's time step, under each damping; and on rows of random nodes. One
// node at a time and two at once, on runs of an odd and an even count of nodes.
class NodeThroughDoubles : public ::testing::Test {
 protected:
  void SetUp() override { StartFreshModel(); }

  // Three rows of displacements and the middle row's velocities, columns 0 … 90.
  struct TRows {
    long double Z[3][NetCapacity] = {}, V[NetCapacity] = {};
  };

  // The middle row's nodes first … last through doubles, D lanes at a time.
  template <class D>
  static void Update(const TRows& rows, long double damping, int first, int last,
                     TNode (&nodes)[NetCapacity], bool (&proven)[NetCapacity]) {
    TSplitValue timeStep;
    ASSERT_TRUE(SplitValue(TimeStep, timeStep));
    static TPairRow snapshot[3];
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 91; ++i)
        snapshot[r].Set(i, PairOf(rows.Z[r][i]));
    for (int i = 0; i < 91; ++i) {
      nodes[i].Z = rows.Z[1][i];
      nodes[i].V = rows.V[i];
      proven[i] = false;
    }
    UpdateRowThroughDoubles<D>(snapshot, nodes, first, last, double(damping), timeStep, Held,
                               proven);
  }

  // How many of the middle row's nodes 1 … 89 the doubles proved, of `offered` to them;
  // where they did, the bits must be the formula's, and the others must be left alone. Two
  // lanes at a time must give what one gives, node for node.
  static int Check(const TRows& rows, long double damping, int& offered) {
    static TNode nodes[NetCapacity], pairwise[NetCapacity];
    static bool proven[NetCapacity], pairwiseProven[NetCapacity];
    int count = 0;
    Damping = damping;
    for (const auto& [first, last] : {std::pair{1, 89}, std::pair{2, 89}}) {
      Update<double>(rows, damping, first, last, nodes, proven);
      Update<TDouble2>(rows, damping, first, last, pairwise, pairwiseProven);
      offered += last - first + 1 - 2;
      for (int i = 0; i < 91; ++i) {
        EXPECT_EQ(pairwiseProven[i], proven[i]) << "node " << i;
        EXPECT_BITS(pairwise[i].Z, nodes[i].Z);
        EXPECT_BITS(pairwise[i].V, nodes[i].V);
        TNode formula;
        formula.Z = rows.Z[1][i];
        formula.V = rows.V[i];
        if (!proven[i]) {
          // Left alone.
          EXPECT_BITS(nodes[i].Z, formula.Z);
          EXPECT_BITS(nodes[i].V, formula.V);
          continue;
        }
        EXPECT_TRUE(i >= first && i <= last && i != Held[0] && i != Held[1]);
        ++count;
        UpdateNode(formula, ((rows.Z[1][i - 1] + rows.Z[1][i + 1]) + rows.Z[0][i]) + rows.Z[2][i],
                   4);
        EXPECT_BITS(nodes[i].Z, formula.Z) << "Z " << Hex(rows.Z[1][i]) << ", V " << Hex(rows.V[i]);
        EXPECT_BITS(nodes[i].V, formula.V) << "Z " << Hex(rows.Z[1][i]) << ", V " << Hex(rows.V[i]);
      }
    }
    return count;
  }

  // Two nodes are held for the formula.
  static constexpr int Held[2] = {10, 80};
};

TEST_F(NodeThroughDoubles, GivesTheFormulasNodeOrGivesWay) {
  const long double dampings[] = {0, 2, 16};
  static TRows rows;
  int nodes = 0, proven = 0;
  ForMovingNets([&] {
    for (int J = 2; J < NodeCount; ++J) {
      for (int i = 0; i < 91; ++i) {
        for (int r = 0; r < 3; ++r)
          rows.Z[r][i] = Net(i + 1, J - 1 + r).Z;
        rows.V[i] = Net(i + 1, J).V;
      }
      for (const long double damping : dampings)
        proven += Check(rows, damping, nodes);
    }
  });
  // The first frames' wave front has zeros and tiny values, which give way.
  EXPECT_GT(proven, nodes * 9 / 10);

  // Rows of random nodes at scales from 2^-30 to 2^10, with some neighbours equal, and with
  // held masses (V = 0) among them.
  std::mt19937_64 random(20261222);
  for (int n = 0; n < 1200; ++n) {
    for (int i = 0; i < 91; ++i) {
      const int scale = int(random() % 40) - 30;
      for (int r = 0; r < 3; ++r)
        rows.Z[r][i] = RandomExtended(random, scale - 3, scale + 1);
      if (random() % 5 == 0) rows.Z[0][i] = rows.Z[1][i];
      rows.V[i] = random() % 50 ? RandomExtended(random, scale - 6, scale + 6) : 0;
    }
    Check(rows, dampings[n % 3], nodes);
  }
}

// UpdateRimNodeThroughDoubles against UpdateNode: the rim of moving nets, with and without
// the cross grid's time step, and random nodes with two or three neighbours.
bool CheckRimNode(const long double (&neighbours)[3], int m, long double Z, long double V) {
  TSplitValue timeStep;
  if (!SplitValue(TimeStep, timeStep)) return false;
  TPair pairs[3];
  for (int k = 0; k < m; ++k)
    pairs[k] = PairOf(neighbours[k]);
  TNode node, formula;
  node.Z = formula.Z = Z;
  node.V = formula.V = V;
  Damping = 2;
  long double S = neighbours[0] + neighbours[1];
  if (m == 3) S = S + neighbours[2];
  UpdateNode(formula, S, m);
  if (!UpdateRimNodeThroughDoubles(pairs, m, PairOf(Z), 2, timeStep, node)) {
    EXPECT_BITS(node.Z, Z);  // left alone
    EXPECT_BITS(node.V, V);
    return false;
  }
  EXPECT_BITS(node.Z, formula.Z) << "m " << m << ", Z " << Hex(Z) << ", V " << Hex(V);
  EXPECT_BITS(node.V, formula.V) << "m " << m << ", Z " << Hex(Z) << ", V " << Hex(V);
  return true;
}

TEST(RimThroughDoubles, GivesTheFormulasNodeOrGivesWay) {
  int nodes = 0, proven = 0;
  ForMovingNets([&] {
    const int N = NodeCount;
    const auto z = [](int I, int J) { return static_cast<long double>(Net(I, J).Z); };
    for (int k = 2; k < N; ++k) {
      const long double edges[4][3] = {{z(2, k), z(1, k - 1), z(1, k + 1)},
                                       {z(N - 1, k), z(N, k - 1), z(N, k + 1)},
                                       {z(k, 2), z(k - 1, 1), z(k + 1, 1)},
                                       {z(k, N - 1), z(k - 1, N), z(k + 1, N)}};
      const TNode* at[4] = {&Net(1, k), &Net(N, k), &Net(k, 1), &Net(k, N)};
      for (int e = 0; e < 4; ++e) {
        proven += CheckRimNode(edges[e], 3, at[e]->Z, at[e]->V);
        ++nodes;
      }
    }
    const long double corner[3] = {z(2, 1), z(1, 2), 0};
    proven += CheckRimNode(corner, 2, Net(1, 1).Z, Net(1, 1).V);
    ++nodes;
  });
  EXPECT_GT(proven, nodes * 8 / 10);

  std::mt19937_64 random(20261217);
  for (int n = 0; n < Cases(20000); ++n) {
    const int scale = int(random() % 40) - 30;
    long double neighbours[3];
    for (long double& value : neighbours)
      value = RandomExtended(random, scale - 3, scale + 1);
    const long double Z =
        random() % 7 ? RandomExtended(random, scale - 3, scale + 1) : neighbours[0];
    CheckRimNode(neighbours, 2 + int(n % 2), Z, RandomExtended(random, scale - 6, scale + 6));
  }
}

}  // namespace
}  // namespace raumwogen
