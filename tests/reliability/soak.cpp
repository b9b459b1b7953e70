// A long run of the model as a lesson would leave it: the masses orbiting at the highest
// speed and mass, the cross grid switched every 10 000 frames. After every frame each
// value of the net, the rotated net and the time must be finite; the resident memory at
// the end must equal that after the first 1 000 frames; the state hash at the end is
// printed and, with --expect, compared.
//
//   raumwogen_soak [--frames N] [--expect HASH]
#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "sim/membrane.h"
#include "test_support.h"
#include "view/mesh_drawing.h"

namespace raumwogen {
namespace {

constexpr long long ToggleEvery = 10000;
constexpr long long SettledAfter = 1000;

// A field of /proc/self/status in kB, read without touching the heap.
long StatusKilobytes(const char* field) {
  char text[4096];
  const int fd = ::open("/proc/self/status", O_RDONLY);
  if (fd < 0) return -1;
  const ssize_t size = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (size <= 0) return -1;
  text[size] = '\0';
  const char* at = std::strstr(text, field);
  return at ? std::strtol(at + std::strlen(field) + 1, nullptr, 10) : -1;
}

struct TMemory {
  long Resident = -1;  // VmRSS
  long Peak = -1;      // VmHWM
};

TMemory Memory() {
  return {StatusKilobytes("VmRSS:"), StatusKilobytes("VmHWM:")};
}

// The largest displacement and velocity so far, and whether every value of the net, the
// rotated net and the time has been finite after every frame.
struct TExtent {
  long double Z = 0, V = 0;
  bool Finite = true;
};

// A value is finite when its magnitude is at most the largest finite long double; NaN
// fails that comparison as well.
void Measure(TExtent& extent) {
  constexpr long double Largest = std::numeric_limits<long double>::max();
  bool finite = std::fabs(SimTime) <= Largest;
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      const TNode& node = Net(I, J);
      const TNode& rotated = NetRotated(I, J);
      const long double z = std::fabs(node.Z), v = std::fabs(node.V);
      finite = finite & (z <= Largest) & (v <= Largest) & (std::fabs(rotated.X) <= Largest) &
               (std::fabs(rotated.Y) <= Largest) & (std::fabs(rotated.Z) <= Largest);
      if (z > extent.Z) extent.Z = z;
      if (v > extent.V) extent.V = v;
    }
  }
  extent.Finite = extent.Finite && finite;
}

int Soak(long long frames, const char* expected) {
  std::printf(
      "soak: %lld frames, masses orbiting at speed 1000 and mass 140, cross grid "
      "switched every %lld frames\n",
      frames, ToggleEvery);
  std::fflush(stdout);
  // Standard error is unbuffered: glibc formats its lines in a buffer on the stack, deeper
  // than anything a frame uses. A first line now keeps that page out of the comparison.
  std::fprintf(stderr, "soak: %lld frames to go\n", frames);

  StartFreshModel();
  // The start-masses command, then the speed and mass bars to their ends.
  MassesMoving = true;
  Paused = false;
  StartRun();
  SpeedPosition = 1000;
  Settings.MassPosition = 140;

  TExtent extent;
  TMemory settled;
  long long firstNonFinite = -1;
  for (long long frame = 1; frame <= frames; ++frame) {
    if (frame > 1 && (frame - 1) % ToggleEvery == 0) {
      // The check box's click: the tick changes and the present net is drawn at once.
      Settings.CrossGrid = !Settings.CrossGrid;
      DrawNet();
    }
    RunFrame();
    Measure(extent);
    if (!extent.Finite && firstNonFinite < 0) firstNonFinite = frame;
    if (frame == SettledAfter) settled = Memory();
    if (frame % 100000 == 0) std::fprintf(stderr, "soak: %lld frames\n", frame);
  }
  const TMemory last = Memory();
  const std::uint64_t hash = StateHash();

  std::printf("simtime %La\n", SimTime);
  std::printf("largest |Z| %.6Lf, largest |V| %.6Lf\n", extent.Z, extent.V);
  std::printf(
      "resident memory after %lld frames: %ld kB (peak %ld kB); after the last: %ld kB "
      "(peak %ld kB)\n",
      SettledAfter, settled.Resident, settled.Peak, last.Resident, last.Peak);
  std::printf("state hash 0x%016" PRIx64 "\n", hash);

  bool ok = true;
  if (!extent.Finite) {
    std::printf("FAILED: a value is not finite after frame %lld\n", firstNonFinite);
    ok = false;
  }
  if (frames >= SettledAfter &&
      (settled.Resident < 0 || settled.Resident != last.Resident || settled.Peak != last.Peak)) {
    std::printf("FAILED: resident memory changed after the first %lld frames\n", SettledAfter);
    ok = false;
  }
  if (expected && std::strtoull(expected, nullptr, 16) != hash) {
    std::printf("FAILED: state hash 0x%016" PRIx64 ", expected %s\n", hash, expected);
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace raumwogen

int main(int argc, char** argv) {
  long long frames = 1000000;
  const char* expected = nullptr;
  for (int at = 1; at < argc; ++at) {
    const std::string option = argv[at];
    if (option == "--frames" && at + 1 < argc) {
      frames = std::atoll(argv[++at]);
    } else if (option == "--expect" && at + 1 < argc) {
      expected = argv[++at];
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--expect HASH]\n", argv[0]);
      return 2;
    }
  }
  return raumwogen::Soak(frames, expected);
}
