// The stages of a frame and the whole frame, on a membrane in motion at the default view.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "sim/membrane.h"
#include "sim/orbit_trig.h"
#include "sim/time_step.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {
namespace {

// The model after a few hundred frames of orbiting masses, so every node is in motion.
void PrepareMovingNet(bool crossGrid) {
  static const TBitmap white(800, 600, clWhite);
  OpenModel(white);
  MassesMoving = true;
  for (int n = 0; n < 300; ++n)
    RunFrame();
  Settings.CrossGrid = crossGrid;
}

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

// The parts of DrawNet on their own: the background copy, the projection, the lines.
void BM_DrawBackground(benchmark::State& state) {
  PrepareMovingNet(true);
  for (auto _ : state) {
    state.PauseTiming();
    DrawNet();  // the rows the mesh covers need restoring
    state.ResumeTiming();
    OffscreenBitmap.Canvas.Draw(0, 0, *BackgroundPicture);
    benchmark::ClobberMemory();
  }
  state.SetLabel("after a frame of the mesh");
}
BENCHMARK(BM_DrawBackground);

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

void BM_MeshLines(benchmark::State& state) {
  PrepareMovingNet(true);
  RotateAndDraw();
  for (auto _ : state) {
    DrawMesh(OffscreenBitmap.Canvas, true);
    benchmark::ClobberMemory();
  }
  state.SetLabel("9940 segments");
}
BENCHMARK(BM_MeshLines);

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

}  // namespace
}  // namespace raumwogen

BENCHMARK_MAIN();
