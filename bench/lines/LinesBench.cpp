// Throughput of the line codec: split a 51-field line into Campi and write it
// back, the work every loader and the transmission file do per record.
// Goal: at least 1,000,000 lines per second.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "app/foundation/Righe.h"

namespace {

QStringList Righe51(int quante) {
  QStringList righe;
  for (int r = 0; r < quante; ++r) {
    QStringList v;
    for (int i = 0; i < kNumCampi; ++i) {
      switch (i % 5) {
        case 0:
          v << QString::number(r * 7 + i);
          break;
        case 1:
          v << QStringLiteral("Via Roma, %1").arg(r % 300);
          break;
        case 2:
          v << QString();
          break;
        case 3:
          v << QStringLiteral("12/03/2018");
          break;
        default:
          v << QStringLiteral("DENOMINAZIONE SRL %1").arg(i);
          break;
      }
    }
    righe << RigaTesto(v);
  }
  return righe;
}

void BM_SeparaCampiRigaTesto(benchmark::State& state) {
  const QStringList righe = Righe51(1024);
  qsizetype i = 0, byte = 0;
  for (auto _ : state) {
    const QString& riga = righe[i++ & 1023];
    SeparaCampi(riga);
    QString indietro = RigaTesto(Campi, kNumCampi);
    benchmark::DoNotOptimize(indietro);
    byte += riga.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(byte);
}
BENCHMARK(BM_SeparaCampiRigaTesto);

void BM_SeparaCampi(benchmark::State& state) {
  const QStringList righe = Righe51(1024);
  qsizetype i = 0;
  for (auto _ : state) {
    SeparaCampi(righe[i++ & 1023]);
    benchmark::DoNotOptimize(Campi[50]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeparaCampi);

}  // namespace

BENCHMARK_MAIN();
