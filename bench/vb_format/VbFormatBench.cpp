// The grids and the cost estimate write every amount through Format and read
// every box back through CDbl; both run once per cell on each repaint.
#include <benchmark/benchmark.h>

#include "platform/text/VbRuntime.h"

static void FormatAmount(benchmark::State& state) {
  double v = 1234.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vb::Format(v, QStringLiteral("##,##0.00")));
    v += 0.01;
  }
}
BENCHMARK(FormatAmount);

static void FormatDate(benchmark::State& state) {
  const QVariant d(QDate(2018, 6, 29));
  for (auto _ : state) benchmark::DoNotOptimize(vb::Format(d, QStringLiteral("dd/mm/yyyy")));
}
BENCHMARK(FormatDate);

static void ReadItalianAmount(benchmark::State& state) {
  const QString text = QStringLiteral("1.234.567,89");
  for (auto _ : state) benchmark::DoNotOptimize(vb::CDbl(text));
}
BENCHMARK(ReadItalianAmount);

static void LeadingValue(benchmark::State& state) {
  const QString text = QStringLiteral(" 12 345.5abc");
  for (auto _ : state) benchmark::DoNotOptimize(vb::Val(text));
}
BENCHMARK(LeadingValue);

BENCHMARK_MAIN();
