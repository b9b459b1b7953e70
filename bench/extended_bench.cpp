// The software extended type against the hardware's long double: single operations over
// arrays of values like the model's, and the model's step for one node, side by side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/soft_extended.h"

namespace raumwogen {
namespace {

constexpr int Count = 91 * 91;  // one membrane's worth of nodes

// Values of 1e-6 … 1e3 in magnitude, of either sign, with full mantissas.
template <typename T>
std::vector<T> ModelValues(std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::uniform_real_distribution<double> exponent(-6, 3), mantissa(1, 10);
  std::vector<T> values;
  for (int n = 0; n < Count; ++n) {
    const T value = T(mantissa(engine)) * T(std::pow(10.0, exponent(engine))) / T(3);
    values.push_back(engine() & 1 ? -value : value);
  }
  return values;
}

// Time per operation: the counter is the number of operations, as an inverted rate.
void PerOperation(benchmark::State& state, double operationsPerIteration) {
  state.counters["per op"] =
      benchmark::Counter(double(state.iterations()) * operationsPerIteration,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T, typename TOperation>
void RunOperation(benchmark::State& state, TOperation operation) {
  const std::vector<T> a = ModelValues<T>(1), b = ModelValues<T>(2);
  std::vector<T> result(Count);
  for (auto _ : state) {
    for (int n = 0; n < Count; ++n)
      result[n] = operation(a[n], b[n]);
    benchmark::DoNotOptimize(result.data());
    benchmark::ClobberMemory();
  }
  PerOperation(state, Count);
}

template <typename T>
void BM_Add(benchmark::State& state) {
  RunOperation<T>(state, [](T x, T y) { return x + y; });
}
template <typename T>
void BM_Multiply(benchmark::State& state) {
  RunOperation<T>(state, [](T x, T y) { return x * y; });
}
template <typename T>
void BM_Divide(benchmark::State& state) {
  RunOperation<T>(state, [](T x, T y) { return x / y; });
}

// The step of a node: acceleration from displacement Z, neighbours' sum S, spring R,
// coupling K, damping D and velocity V; then velocity and displacement after time step T.
template <typename T>
void RunNodeSteps(benchmark::State& state, std::vector<T> Z, std::vector<T> V,
                  const std::vector<T>& S) {
  const T R = 140, K = 40, D = T(1) / 1000, dT = T(0.0115);
  for (auto _ : state) {
    for (int n = 0; n < Count; ++n) {
      const T A = (-R * Z[n] + (S[n] - 4 * Z[n]) * K) - D * V[n];
      V[n] = A * dT + V[n];
      Z[n] = V[n] * dT + Z[n];
    }
    benchmark::DoNotOptimize(Z.data());
    benchmark::ClobberMemory();
  }
  PerOperation(state, 11.0 * Count);  // ×6, +2, −3 (and a negation) per node
}

template <typename T>
void BM_NodeStep(benchmark::State& state) {
  RunNodeSteps<T>(state, ModelValues<T>(3), ModelValues<T>(4), ModelValues<T>(5));
  state.SetLabel("6 mul, 5 add/sub a node, each depending on the last");
}

// The same on a membrane at rest: every operand zero.
template <typename T>
void BM_NodeStepAtRest(benchmark::State& state) {
  const std::vector<T> zeros(Count);
  RunNodeSteps<T>(state, zeros, zeros, zeros);
}

BENCHMARK_TEMPLATE(BM_Add, long double);
BENCHMARK_TEMPLATE(BM_Add, TSoftExtended);
BENCHMARK_TEMPLATE(BM_Multiply, long double);
BENCHMARK_TEMPLATE(BM_Multiply, TSoftExtended);
BENCHMARK_TEMPLATE(BM_Divide, long double);
BENCHMARK_TEMPLATE(BM_Divide, TSoftExtended);
BENCHMARK_TEMPLATE(BM_NodeStep, long double);
BENCHMARK_TEMPLATE(BM_NodeStep, TSoftExtended);
BENCHMARK_TEMPLATE(BM_NodeStepAtRest, long double);
BENCHMARK_TEMPLATE(BM_NodeStepAtRest, TSoftExtended);

}  // namespace
}  // namespace raumwogen
