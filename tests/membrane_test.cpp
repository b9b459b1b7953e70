// The membrane, its time step and the masses, checked bit for bit.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "test_support.h"

namespace raumwogen {
namespace {

// Drives the global membrane one step or frame at a time and compares node heights and velocities
// with values worked out beside it. The expected expressions repeat the step's grouping and order
// of operations, because a different grouping may round differently in the last bit. The tests
// share the global net, time step, coupling and mass state, so the fixture sets these afresh
// before each test. Small cases isolate one term of the force, then a plain reference step is run
// against the real one on scrambled nets. With 91 nodes a side the centre is node 46, and the
// literals 46, 92, 11 and 81 below depend on that.
constexpr int N = 91;

class MembraneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshModel();
    // The reference step has the coupling 40 and the restoring factor 10 written in as literals,
    // so a change here must be made there too.
    TimeStep = BaseTimeStep * 1.5L;
    Coupling = 40.0L;
    // A step holds two nodes at the mass value. At 0 these agree with a flat net, so tests that
    // displace a single node elsewhere see no second disturbance.
    MassValue = 0;
  }
};

TEST_F(MembraneTest, ResetPutsEveryNodeAtRestOnTheGrid) {
  Net(30, 40).Z = 5;
  Net(30, 40).V = -3;
  Net(46, 51).V = 1e10L;
  ResetNet();
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      // Spacing is 8 with node 46 at the origin: node 1 lies at (1 - 46) * 8 = -360 and node 91 at
      // +360.
      ASSERT_BITS(Net(I, J).X, (I - 46) * 8.0L);
      ASSERT_BITS(Net(I, J).Y, (J - 46) * 8.0L);
      ASSERT_BITS(Net(I, J).Z, 0.0L);
      ASSERT_BITS(Net(I, J).V, 0.0L);
    }
  }
  EXPECT_BITS(Net(1, 1).X, -360.0L);
  EXPECT_BITS(Net(91, 1).X, 360.0L);
  EXPECT_BITS(Net(1, 91).Y, 360.0L);
}

TEST_F(MembraneTest, SpareCapacityStaysZero) {
  Net(46, 46).Z = 100;
  // A disturbance spreads one node a step, so from node 46 it needs 45 steps to reach the rim; 50
  // steps give it time to press against the edge of the used area.
  for (int step = 0; step < 50; ++step)
    StepNet();
  ResetNet();
  for (int J = 1; J <= NetCapacity; ++J) {
    for (int I = 1; I <= NetCapacity; ++I) {
      if (I <= N && J <= N) continue;
      for (const TNet* net : {&Net, &NetCopy, &NetRotated}) {
        const TNode& node = (*net)(I, J);
        // X and Y are checked as well, so a reset that laid its grid over the whole capacity would
        // fail here.
        ASSERT_TRUE(node.X == 0 && node.Y == 0 && node.Z == 0 && node.V == 0) << I << "," << J;
      }
    }
  }
}

// At rest the restoring term is -10 * 0 = -0 and the coupling term +0; their sum is +0, so the
// zeros keep their sign.
TEST_F(MembraneTest, NetAtRestStaysExactlyAtRest) {
  for (int step = 0; step < 10; ++step)
    StepNet();
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      ASSERT_BITS(Net(I, J).Z, 0.0L);
      ASSERT_BITS(Net(I, J).V, 0.0L);
    }
  }
}

TEST_F(MembraneTest, FlatRaisedNetFallsBackEverywhereAlike) {
  MassValue = 10;  // the mass nodes are held where the whole net is
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I)
      Net(I, J).Z = 10;
  }
  StepNet();
  // On a flat net the neighbours' sum cancels exactly against the node's own share, 4 * 10 inside,
  // 3 * 10 on an edge, 2 * 10 in a corner. Velocity starts at 0, so damping adds nothing and only
  // the restoring pull is left.
  const long double v = (-Restoring * 10) * TimeStep;
  const long double z = v * TimeStep + 10;
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      ASSERT_BITS(Net(I, J).V, v) << I << "," << J;
      ASSERT_BITS(Net(I, J).Z, z) << I << "," << J;
    }
  }
}

// A single displaced node pulls back by Restoring + m·Coupling and lifts its neighbours.
TEST_F(MembraneTest, SingleDisplacedNodeByClass) {
  struct TRow {
    const char* Name;
    int I, J, Neighbours;
    long double Damping;
  };
  const TRow rows[] = {
      {"interior", 30, 60, 4, 0}, {"border band", 5, 30, 4, 2}, {"damping disc", 46, 46, 4, 16},
      {"corner 1,1", 1, 1, 2, 2}, {"corner N,1", N, 1, 2, 2},   {"edge 1,J", 1, 40, 3, 2},
      {"edge I,N", 70, N, 3, 2},
  };
  // This is 9.5, a value with few bits, so products such as 4 * 9.5 = 38 are exact.
  const long double z = 0x1.3p+3L;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    ResetNet();
    Net(row.I, row.J).Z = z;
    StepNet();
    // The node's neighbours are at 0, hence the 0 as their sum. For an interior node the force is
    // -95 + (0 - 38) * 40 = -1615.
    const long double v = ((-Restoring) * z + (0 - row.Neighbours * z) * Coupling) * TimeStep;
    EXPECT_BITS(Net(row.I, row.J).V, v);
    EXPECT_BITS(Net(row.I, row.J).Z, v * TimeStep + z);
    // A neighbour at height 0 has no pull of its own, so its lift is 9.5 * 40 = 380 times the time
    // step whatever its own number of neighbours.
    const long double lift = (z * Coupling) * TimeStep;
    int moved = 0;
    for (int J = 1; J <= N; ++J) {
      for (int I = 1; I <= N; ++I) {
        if (I == row.I && J == row.J) continue;
        // Distance is counted along the grid, so diagonal nodes fall to the branch below and must
        // not have moved.
        if (std::abs(I - row.I) + std::abs(J - row.J) == 1) {
          EXPECT_BITS(Net(I, J).V, lift);
          EXPECT_BITS(Net(I, J).Z, lift * TimeStep);
          ++moved;
        } else if (Net(I, J).Z != 0 || Net(I, J).V != 0) {
          ADD_FAILURE() << "node " << I << "," << J << " moved";
        }
      }
    }
    // The count comes from the grid's geometry and confirms the table's figure: 4 inside, 3 on an
    // edge, 2 in a corner.
    EXPECT_EQ(moved, row.Neighbours);
  }
}

// A node moving through the flat net is slowed by its class's damping only.
TEST_F(MembraneTest, MovingNodeIsDampedByItsClass) {
  struct TRow {
    const char* Name;
    int I, J;
    long double Damping;
  };
  // The rows sit on both sides of each limit. Row 10 is still in the band and 11 is free; 6,3 from
  // the centre gives 36 + 9 = 45, under 49 and in the disc, while 7,0 gives 49 and 5,5 gives 50,
  // both outside.
  const TRow rows[] = {
      {"rim corner", N, N, 2},
      {"rim edge", 1, 30, 2},
      {"border band", 30, 10, 2},
      {"border band inner edge", 82, 50, 2},
      {"first free row", 30, 11, 0},
      {"free interior", 20, 70, 0},
      {"disc centre", 46, 46, 16},
      {"disc edge 6,3", 52, 49, 16},
      {"outside disc, 7 away", 46, 53, 0},
      {"outside disc 5,5", 51, 51, 0},
  };
  const long double v = -0x1.8p+4L;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    ResetNet();
    Net(row.I, row.J).V = v;
    StepNet();
    // Heights are all 0, so only damping acts. With v = -24 and damping 2 the force is 0 + 48,
    // against the motion.
    const long double expected = (0.0L - row.Damping * v) * TimeStep + v;
    EXPECT_BITS(Net(row.I, row.J).V, expected);
    EXPECT_BITS(Net(row.I, row.J).Z, expected * TimeStep);
    // Coupling reads heights from the snapshot, where the moving node is still at 0, so its
    // neighbours stay still for this step.
    for (auto [di, dj] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int I = row.I + di, J = row.J + dj;
      if (I < 1 || I > N || J < 1 || J > N) continue;
      EXPECT_BITS(Net(I, J).Z, 0.0L);
      EXPECT_BITS(Net(I, J).V, 0.0L);
    }
  }
}

// A plain, independent statement of one step: every node's neighbours in their order
// of summation, the damping rules, the masses held between snapshot and update. Nodes
// are visited backwards to show that the order of visits does not matter.
void ReferenceStep(const std::vector<std::pair<int, int>>& massNodes, long double mass) {
  // The snapshot must come before the masses are placed: neighbours then see a mass node's old
  // height and feel the new one a step later.
  const TNet copy = Net;
  for (auto [I, J] : massNodes) {
    Net(I, J).Z = mass;
    Net(I, J).V = 0;
  }
  for (int J = N; J >= 1; --J) {
    for (int I = N; I >= 1; --I) {
      std::vector<std::pair<int, int>> around;
      if (I == 1 && J == 1)
        around = {{2, 1}, {1, 2}};
      else if (I == 1 && J == N)
        around = {{1, N - 1}, {2, N}};
      else if (I == N && J == 1)
        around = {{N - 1, 1}, {N, 2}};
      else if (I == N && J == N)
        around = {{N - 1, N}, {N, N - 1}};
      else if (I == 1)
        around = {{2, J}, {1, J - 1}, {1, J + 1}};
      else if (I == N)
        around = {{N - 1, J}, {N, J - 1}, {N, J + 1}};
      else if (J == 1)
        around = {{I, 2}, {I - 1, 1}, {I + 1, 1}};
      else if (J == N)
        around = {{I, N - 1}, {I - 1, N}, {I + 1, N}};
      else
        around = {{I - 1, J}, {I + 1, J}, {I, J - 1}, {I, J + 1}};
      // Adding long doubles in another order can round differently, so the first entry and the
      // sequence of each list above matter.
      long double S = copy(around[0].first, around[0].second).Z;
      for (std::size_t n = 1; n < around.size(); ++n)
        S = S + copy(around[n].first, around[n].second).Z;
      long double D = (I < 11 || I > 81 || J < 11 || J > 81) ? 2.0L : 0.0L;
      // The disc reaches from 40 to 52 and never meets the border band, so this replaces a 0, not
      // a 2.
      if ((I - 46) * (I - 46) + (J - 46) * (J - 46) < 49) D = 16;
      TNode& node = Net(I, J);
      const long double m = (long double)around.size();
      // The node's own height and velocity come from the live net, where masses are already
      // placed, while S comes from the snapshot.
      const long double A = ((-10.0L) * node.Z + (S - m * node.Z) * 40.0L) - D * node.V;
      node.V = A * TimeStep + node.V;
      // The height uses the velocity just updated, so these two lines cannot change places.
      node.Z = node.V * TimeStep + node.Z;
    }
  }
}

void ScrambleNet(std::uint64_t seed) {
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      // The shift leaves 53 bits; taking off 2^52 and dividing by 2^46 gives heights from -64 to
      // just under 64. The velocity's divisor 2^44 gives -256 to just under 256. Both are exact in
      // a long double.
      Net(I, J).Z = (long double)(std::int64_t(seed >> 11) - (1ll << 52)) / (1ll << 46);
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      Net(I, J).V = (long double)(std::int64_t(seed >> 11) - (1ll << 52)) / (1ll << 44);
    }
  }
}

TEST_F(MembraneTest, StepMatchesThePlainStatementBitForBit) {
  MassValue = 80;
  for (bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "masses orbiting" : "masses resting");
    MassesMoving = moving;
    ScrambleNet(moving ? 7 : 3);
    TNet expected = Net;
    for (int step = 0; step < 20; ++step) {
      SimTime = step * 0.37L;
      std::vector<std::pair<int, int>> massNodes = {{46, 41}, {46, 51}};
      if (moving) {
        // The phase is 4 * SimTime. At step 1 it is 1.48, so 5 * sin rounds to 5 and 5 * cos to 0:
        // the masses stand at 51,46 and 41,46.
        const long double phase = (800 * 0.005L) * SimTime;
        const int s = int(std::lrintl(5 * std::sin(phase)));
        const int c = int(std::lrintl(5 * std::cos(phase)));
        massNodes = {{46 + s, 46 + c}, {46 - s, 46 - c}};
      }
      // The reference step works on the global net, so the expected state is swapped in for it and
      // out again before the real step. Each state thus carries its own history through the 20
      // steps.
      std::swap(expected, Net);
      ReferenceStep(massNodes, MassValue);
      std::swap(expected, Net);
      StepNet();
    }
    for (int J = 1; J <= N; ++J) {
      for (int I = 1; I <= N; ++I) {
        ASSERT_BITS(Net(I, J).Z, expected(I, J).Z) << I << "," << J;
        ASSERT_BITS(Net(I, J).V, expected(I, J).V) << I << "," << J;
      }
    }
  }
}

// Right after a reset the masses act on their own nodes only; their neighbours feel
// them one step later, through the snapshot.
TEST_F(MembraneTest, RestingMassesFirstAndSecondFrame) {
  Settings.MassPosition = 80;
  RunFrame();
  const long double dt = 0.0115L * 1.5L;
  // The force is -800 - 320 * 40 = -13600, and times 0.01725 that is -234.6.
  const long double v = ((-10.0L) * 80 + (0 - 4 * 80.0L) * 40) * dt;
  const long double z = v * dt + 80;
  // Plain decimals guard the formula itself, which the bit comparison below takes as given.
  EXPECT_NEAR(double(v), -234.6, 1e-9);
  EXPECT_NEAR(double(z), 75.95315, 1e-9);
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      const bool mass = I == 46 && (J == 41 || J == 51);
      ASSERT_BITS(Net(I, J).V, mass ? v : 0.0L) << I << "," << J;
      ASSERT_BITS(Net(I, J).Z, mass ? z : 0.0L) << I << "," << J;
    }
  }
  RunFrame();
  // The mass is set back to 80 at rest before the update and its neighbours were still at 0 in the
  // snapshot, so the second frame repeats the first one's result.
  EXPECT_BITS(Net(46, 41).V, v);
  EXPECT_BITS(Net(46, 51).Z, z);
  const long double lift = (z * 40) * dt;
  for (auto [I, J] : {std::pair{46, 42}, {46, 40}, {45, 41}, {47, 51}}) {
    EXPECT_BITS(Net(I, J).V, lift);
    EXPECT_BITS(Net(I, J).Z, lift * dt);
  }
  EXPECT_NEAR(double(lift), 52.4076735, 1e-7);
  EXPECT_NEAR(double(lift * dt), 0.904032367875, 1e-9);
}

TEST_F(MembraneTest, OrbitVisitsFortyNodesAndMass2MirrorsMass1) {
  const std::vector<std::pair<int, int>> firstHalf = {
      {46, 51}, {47, 51}, {48, 51}, {48, 50}, {49, 50}, {50, 50}, {50, 49},
      {50, 48}, {51, 48}, {51, 47}, {51, 46}, {51, 45}, {51, 44}, {50, 44},
      {50, 43}, {50, 42}, {49, 42}, {48, 42}, {48, 41}, {47, 41}};
  std::vector<std::pair<int, int>> expected = firstHalf;
  for (auto [I, J] : firstHalf)
    expected.push_back({92 - I, 92 - J});
  expected.push_back({46, 51});

  MassesMoving = true;
  MassValue = 77;
  std::vector<std::pair<int, int>> visited;
  const long double turn = 2 * 3.14159265358979323846L / (800 * 0.005L);
  // One step turns the masses by 2π / 4000, under a hundredth of a node's width along the orbit,
  // fine enough to meet each listed node in turn.
  for (int n = 0; n <= 4000; ++n) {
    // Without the reset, nodes held at earlier steps would still read 77 and be counted.
    ResetNet();
    SimTime = turn * n / 4000;
    PlaceMasses();
    std::vector<std::pair<int, int>> held;
    for (int J = 41; J <= 51; ++J) {
      for (int I = 41; I <= 51; ++I) {
        if (Net(I, J).Z == 77) held.push_back({I, J});
      }
    }
    ASSERT_EQ(held.size(), 2u) << "at step " << n;
    const std::pair<int, int> mass1 = {
        46 + int(std::lrintl(5 * std::sin((800 * 0.005L) * SimTime))),
        46 + int(std::lrintl(5 * std::cos((800 * 0.005L) * SimTime)))};
    const std::pair<int, int> mass2 = {92 - mass1.first, 92 - mass1.second};
    // The scan goes by J, then I, so either mass may be found first.
    ASSERT_TRUE((held[0] == mass1 && held[1] == mass2) || (held[0] == mass2 && held[1] == mass1));
    if (visited.empty() || visited.back() != mass1) visited.push_back(mass1);
  }
  EXPECT_EQ(visited, expected);
  EXPECT_BITS(OrbitSpeed, 800 * 0.005L);
}

TEST_F(MembraneTest, PlacementWritesOnlyTheTwoMassNodes) {
  ScrambleNet(11);
  const TNet before = Net;
  MassValue = 140;
  MassesMoving = true;
  SimTime = 1000.25L;
  PlaceMasses();
  int changed = 0;
  for (int J = 1; J <= NetCapacity; ++J) {
    for (int I = 1; I <= NetCapacity; ++I) {
      const TNode &now = Net(I, J), &was = before(I, J);
      EXPECT_BITS(now.X, was.X);
      EXPECT_BITS(now.Y, was.Y);
      // Scrambled heights stay below 64 in size, so a node set to 140 is sure to count as changed.
      if (!SameBits(now.Z, was.Z) || !SameBits(now.V, was.V)) {
        ++changed;
        EXPECT_BITS(now.Z, 140.0L);
        EXPECT_BITS(now.V, 0.0L);
        EXPECT_FALSE(std::signbit(now.V));
      }
    }
  }
  EXPECT_EQ(changed, 2);
}

}  // namespace
}  // namespace raumwogen
