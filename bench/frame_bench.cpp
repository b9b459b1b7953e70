// The stages of a frame and the whole frame, on a membrane in motion at the default view.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "moving_net.h"
#include "numeric/orbit_trig.h"
#include "reference_line.h"
#include "render/commands.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/projection.h"
#include "view/rotation.h"

namespace raumwogen {
namespace {

void BM_StepNet(benchmark::State& state) {
  PrepareMovingNet(true);
  for (auto _ : state) {
    StepNet();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StepNet);

void BM_RotateNet(benchmark::State& state) {
  PrepareMovingNet(true);
  UpdateAngles();
  for (auto _ : state) {
    RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotateNet);

void BM_DrawNet(benchmark::State& state) {
  PrepareMovingNet(state.range(0) != 0);
  RotateAndDraw();
  for (auto _ : state) {
    DrawNet();
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "cross grid, 9940 segments" : "lines, 4970 segments");
}
BENCHMARK(BM_DrawNet)->Arg(0)->Arg(1);

// A picture in which no two neighbouring pixels agree, so no restore can take it for one
// colour and fill instead of copying.
const TBitmap& PatternPicture() {
  static TBitmap pattern(800, 600, clWhite);
  static bool painted = false;
  if (!painted) {
    TPixel* pixels = pattern.Pixels();
    for (int n = 0; n < 800 * 600; ++n)
      pixels[n] = PixelOf(TColor(0xFFFFFF - 0x010203 * (n % 64)));
    painted = true;
  }
  return pattern;
}

// The parts of DrawNet on their own: the background copy, the projection, the lines.
// Argument 0: the white background both programs use; 1: a picture of many colours.
void BM_DrawBackground(benchmark::State& state) {
  PrepareMovingNet(true);
  if (state.range(0) != 0) BackgroundPicture = &PatternPicture();
  for (auto _ : state) {
    state.PauseTiming();
    DrawNet();  // what the mesh covers needs restoring
    state.ResumeTiming();
    OffscreenBitmap.Canvas.Draw(0, 0, *BackgroundPicture);
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "after a frame of the mesh, many colours"
                                : "after a frame of the mesh, white");
}
BENCHMARK(BM_DrawBackground)->Arg(0)->Arg(1);

// The restore as it was: every row from the first to the last one drawn on, whole.
void BM_ReferenceBackground(benchmark::State& state) {
  PrepareMovingNet(true);
  if (state.range(0) != 0) BackgroundPicture = &PatternPicture();
  TPixel* const pixels = OffscreenBitmap.Pixels();
  const TPixel* const background = BackgroundPicture->Pixels();
  for (auto _ : state) {
    state.PauseTiming();
    DrawNet();
    const TRect drawn = OffscreenBitmap.Canvas.DrawnArea();
    state.ResumeTiming();
    const std::size_t at = std::size_t(drawn.Top) * 800;
    std::memcpy(pixels + at, background + at,
                sizeof(TPixel) * 800 * std::size_t(drawn.Bottom - drawn.Top));
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "whole rows, many colours" : "whole rows, white");
}
BENCHMARK(BM_ReferenceBackground)->Arg(0)->Arg(1);

void BM_Projection(benchmark::State& state) {
  PrepareMovingNet(true);
  RotateAndDraw();
  const double zoom = ZoomFactor(Settings.ZoomPosition);
  for (auto _ : state) {
    ProjectNet(zoom);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Projection);

// The mesh at the zoom bar's position `state.range(0)`, and the pixels its lines set.
std::int64_t PrepareMesh(benchmark::State& state) {
  PrepareMovingNet(true);
  Settings.ZoomPosition = int(state.range(0));
  RotateAndDraw();
  // Both routines draw the same pixels, or the comparison means nothing.
  static TBitmap scratch(800, 600, clWhite);
  scratch.Canvas.Draw(0, 0, *BackgroundPicture);
  TReferenceLines counter(scratch);
  counter.Pen.Color = clBlue;
  const std::int64_t pixels = ReferenceMesh(counter, true);
  if (std::memcmp(std::as_const(scratch).Pixels(), std::as_const(OffscreenBitmap).Pixels(),
                  sizeof(TPixel) * 800 * 600) != 0) {
    state.SkipWithError("the reference routine draws other pixels");
  }
  return pixels;
}

void ReportPixels(benchmark::State& state, std::int64_t pixels) {
  state.counters["pixels"] = double(pixels);
  state.counters["per_pixel"] = benchmark::Counter(
      double(pixels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("9940 segments, zoom " + std::to_string(state.range(0)));
}

void BM_MeshLines(benchmark::State& state) {
  const std::int64_t pixels = PrepareMesh(state);
  for (auto _ : state) {
    DrawMesh(OffscreenBitmap.Canvas, true);
    benchmark::ClobberMemory();
  }
  ReportPixels(state, pixels);
}
BENCHMARK(BM_MeshLines)->Arg(12)->Arg(5)->Arg(30);

// The same lines through the earlier routine, run beside the present one.
void BM_ReferenceMeshLines(benchmark::State& state) {
  const std::int64_t pixels = PrepareMesh(state);
  TReferenceLines lines(OffscreenBitmap);
  lines.Pen.Color = clBlue;
  for (auto _ : state) {
    ReferenceMesh(lines, true);
    benchmark::ClobberMemory();
  }
  ReportPixels(state, pixels);
}
BENCHMARK(BM_ReferenceMeshLines)->Arg(12)->Arg(5)->Arg(30);

// The picture at `state.range(0)` times 800 × 600, as on a screen of that many times the
// pixels: the mesh's lines that many pixels wide, and the background restored after them.
void BM_MeshLinesAtScale(benchmark::State& state) {
  PrepareMovingNet(true);
  SetPictureScale(double(state.range(0)));
  RotateAndDraw();
  for (auto _ : state) {
    DrawMesh(OffscreenBitmap.Canvas, true);
    benchmark::ClobberMemory();
  }
  state.SetLabel("9940 segments, scale " + std::to_string(state.range(0)));
}
BENCHMARK(BM_MeshLinesAtScale)->Arg(1)->Arg(2)->Arg(3)->Arg(8);

void BM_DrawBackgroundAtScale(benchmark::State& state) {
  PrepareMovingNet(true);
  SetPictureScale(double(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    DrawNet();
    state.ResumeTiming();
    OffscreenBitmap.Canvas.Draw(0, 0, *FrameBackground());
    benchmark::ClobberMemory();
  }
  state.SetLabel("after a frame of the mesh, scale " + std::to_string(state.range(0)));
}
BENCHMARK(BM_DrawBackgroundAtScale)->Arg(1)->Arg(2)->Arg(3)->Arg(8);

// Floors: the 80-bit loads and stores that the step and the rotation cannot avoid, with
// as little arithmetic as keeps them alive. The x87 unit moves 80-bit values slowly.
void BM_FloorStepMemory(benchmark::State& state) {
  PrepareMovingNet(true);
  for (auto _ : state) {
    for (int J = 2; J < NodeCount; ++J) {
      const TNode *above = NetCopy.Row(J - 1), *here = NetCopy.Row(J), *below = NetCopy.Row(J + 1);
      TNode* row = Net.Row(J);
      for (int i = 1; i < NodeCount - 1; ++i) {
        const long double sum = here[i - 1].Z + here[i + 1].Z + above[i].Z + below[i].Z;
        row[i].V = sum + row[i].V;
        row[i].Z = sum + row[i].Z;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel("6 loads, 2 stores of 80 bits per node");
}
BENCHMARK(BM_FloorStepMemory);

void BM_FloorRotationMemory(benchmark::State& state) {
  PrepareMovingNet(true);
  for (auto _ : state) {
    for (int J = 1; J <= NodeCount; ++J) {
      const TNode* from = Net.Row(J);
      TNode* to = NetRotated.Row(J);
      for (int i = 0; i < NodeCount; ++i) {
        const double x = double(from[i].X), y = double(from[i].Y), z = double(from[i].Z);
        to[i].X = x;
        to[i].Y = y;
        to[i].Z = z;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel("3 loads, 3 stores of 80 bits, 3 roundings to double per node");
}
BENCHMARK(BM_FloorRotationMemory);

// The orbit's sine and cosine, SinCos against the C library's sinl and cosl, on the phases
// of speed 800 with the cross grid: of the first 1024 frames, or spread evenly up to 1e8.
std::array<long double, 1024> MakeOrbitPhases(bool spread) {
  std::array<long double, 1024> phases;
  for (int n = 0; n < 1024; ++n) {
    const long frame = spread ? long((n + 1) * (1e8L / (4.0L * 0.01725L) / 1024)) : n;
    phases[n] = (800 * 0.005L) * ((long double)frame * (0.0115L * 1.5L));
  }
  return phases;
}

const std::array<long double, 1024>& OrbitPhases(bool spread) {
  static const std::array<long double, 1024> small = MakeOrbitPhases(false),
                                             large = MakeOrbitPhases(true);
  return spread ? large : small;
}

void BM_OrbitSinCos(benchmark::State& state) {
  const auto& phases = OrbitPhases(state.range(0) != 0);
  unsigned n = 0;
  for (auto _ : state) {
    Extended s, c;
    SinCos(phases[n++ % 1024], s, c);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(c);
  }
  state.SetLabel(state.range(0) ? "phases up to 1e8" : "phases below 71");
}
BENCHMARK(BM_OrbitSinCos)->Arg(0)->Arg(1);

void BM_LibrarySinCos(benchmark::State& state) {
  const auto& phases = OrbitPhases(state.range(0) != 0);
  unsigned n = 0;
  for (auto _ : state) {
    const long double phase = phases[n++ % 1024];
    long double s = std::sin(phase), c = std::cos(phase);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(c);
  }
  state.SetLabel(state.range(0) ? "sinl + cosl, phases up to 1e8" : "sinl + cosl, phases below 71");
}
BENCHMARK(BM_LibrarySinCos)->Arg(0)->Arg(1);

void BM_Frame(benchmark::State& state) {
  PrepareMovingNet(state.range(0) != 0);
  for (auto _ : state) {
    RunFrame();
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "cross grid" : "lines only");
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1);

// A frame without drawing, written the plain way: the whole net copied, every node with
// its own neighbour count and damping test, one projection call per node. The rotation
// is the model's, which is plain already.
void PlainStep() {
  const int N = NodeCount;
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I)
      NetCopy(I, J) = Net(I, J);
  }
  PlaceMasses();
  const int reach = OrbitRadius + DiscReachBeyondOrbit;
  for (int J = 1; J <= N; ++J) {
    for (int I = 1; I <= N; ++I) {
      long double S = 0;
      int m = 0;
      if (I > 1) S += NetCopy(I - 1, J).Z, ++m;
      if (I < N) S += NetCopy(I + 1, J).Z, ++m;
      if (J > 1) S += NetCopy(I, J - 1).Z, ++m;
      if (J < N) S += NetCopy(I, J + 1).Z, ++m;
      const bool border =
          I < VisibleFirst || I > VisibleLast || J < VisibleFirst || J > VisibleLast;
      const bool disc =
          (I - NetCentre) * (I - NetCentre) + (J - NetCentre) * (J - NetCentre) < reach * reach;
      Damping = border ? BorderDamping : disc ? DiscDampingFactor * BorderDamping : 0;
      TNode& node = Net(I, J);
      const long double Z = node.Z, V = node.V;
      const long double A = ((-Restoring) * Z + (S - m * Z) * Coupling) - Damping * V;
      node.V = A * TimeStep + V;
      node.Z = node.V * TimeStep + Z;
    }
  }
}

void BM_PlainUndrawnFrame(benchmark::State& state) {
  PrepareMovingNet(true);
  const double zoom = ZoomFactor(Settings.ZoomPosition);
  for (auto _ : state) {
    PlainStep();
    UpdateAngles();
    RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
    for (int J = 1; J <= NodeCount; ++J) {
      for (int I = 1; I <= NodeCount; ++I) {
        const TNode& node = NetRotated(I, J);
        ScreenPoints(I, J) = Project(node.X, node.Y, node.Z, zoom, 1500);
      }
    }
    SimTime += TimeStep;
    benchmark::ClobberMemory();
  }
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("step, rotation, projection");
}
BENCHMARK(BM_PlainUndrawnFrame);

// What `raumwogen-render start-masses frames 4000` does, in this process.
void BM_ToolFrames(benchmark::State& state) {
  std::vector<TCommand> commands;
  std::string error;
  ParseCommands({"start-masses", "frames", "4000"}, commands, error);
  for (auto _ : state) {
    StartModel();
    RunCommands(commands, error);
    benchmark::ClobberMemory();
  }
  state.counters["per_frame"] = benchmark::Counter(
      4000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("start-masses frames 4000");
}
BENCHMARK(BM_ToolFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace raumwogen

BENCHMARK_MAIN();
