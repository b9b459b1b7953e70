// The stages of a frame timed with the standard clock, for builds without Google Benchmark
// (WebAssembly under Node.js), and natively beside them: the same stages and the same moving
// membrane as frame_bench.cpp. Prints for each stage the median of five series, µs a call.
// With "paced", only the whole frame as a web page runs it: one frame every 1/60 s, the
// processor idle in between, the median of 300 frames. With "scale S" (first) the picture is
// drawn at S times 800 × 600, as on a screen of S times the pixels.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "moving_net.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {
namespace {

double Scale = 1;

// The moving net, rotated and drawn once, at the picture's scale.
void PrepareDrawnNet(bool crossGrid) {
  PrepareMovingNet(crossGrid);
  SetPictureScale(Scale);
  RotateAndDraw();
}

// Times `stage` alone; `before` runs ahead of each call, untimed.
double MicrosecondsPerCall(const std::function<void()>& stage, const std::function<void()>& before,
                           int calls) {
  using TClock = std::chrono::steady_clock;
  std::vector<double> series;
  for (int s = 0; s < 5; ++s) {
    TClock::duration total{};
    for (int n = 0; n < calls; ++n) {
      if (before) before();
      const TClock::time_point start = TClock::now();
      stage();
      total += TClock::now() - start;
    }
    series.push_back(std::chrono::duration<double, std::micro>(total).count() / calls);
  }
  std::sort(series.begin(), series.end());
  return series[series.size() / 2];
}

// RunFrame once every 1/60 s, sleeping in between: µs a frame, the median of `frames`.
double PacedMicrosecondsPerFrame(int frames) {
  using TClock = std::chrono::steady_clock;
  std::vector<double> times;
  TClock::time_point next = TClock::now();
  for (int n = 0; n < frames; ++n) {
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
    const TClock::time_point start = TClock::now();
    RunFrame();
    times.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Report(const char* name, double microseconds) {
  std::printf("%-28s %9.1f µs\n", name, microseconds);
}

}  // namespace
}  // namespace raumwogen

int main(int argc, char** argv) {
  using namespace raumwogen;
  const int calls = 200;
  if (argc > 2 && std::string(argv[1]) == "scale") {
    Scale = std::stod(argv[2]);
    argc -= 2;
    argv += 2;
    std::printf("the picture at scale %g\n", Scale);
  }
  PrepareDrawnNet(true);
  if (argc > 1 && std::string(argv[1]) == "paced") {
    Report("whole frame, paced at 60 Hz", PacedMicrosecondsPerFrame(300));
    return 0;
  }
  Report("StepNet", MicrosecondsPerCall(StepNet, nullptr, calls));
  UpdateAngles();
  Report("RotateNet",
         MicrosecondsPerCall([] { RotateNet(double(-AngleX), double(AngleY), double(AngleZ)); },
                             nullptr, calls));
  PrepareDrawnNet(true);
  const double zoom = ZoomFactor(Settings.ZoomPosition);
  Report("projection, 8281 nodes",
         MicrosecondsPerCall([zoom] { ProjectNet(zoom); }, nullptr, calls));
  Report("mesh lines, 9940 segments",
         MicrosecondsPerCall([] { DrawMesh(OffscreenBitmap.Canvas, true); }, nullptr, calls));
  // The background is restored after a frame's mesh, as it is in every frame.
  Report("background restore",
         MicrosecondsPerCall([] { OffscreenBitmap.Canvas.Draw(0, 0, *FrameBackground()); }, DrawNet,
                             calls));
  Report("DrawNet, cross grid", MicrosecondsPerCall(DrawNet, nullptr, calls));
  PrepareDrawnNet(true);
  Report("whole frame, cross grid", MicrosecondsPerCall(RunFrame, nullptr, calls));
  return 0;
}
