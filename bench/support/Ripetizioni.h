#pragma once
// How many runs a benchmark that times whole runs by itself (starts of the
// program, rounds of the road) makes: the count given as its first plain
// argument, or its own default, times the N of Google Benchmark's
// "--benchmark_repetitions=N" when that is given too, so that the option every
// benchmark takes asks these for N series as well.
#include <QByteArray>
#include <algorithm>

inline int RunDaFare(int argc, char** argv, int predefinito) {
  int conteggio = 0;
  int ripetizioni = 1;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a.startsWith("--benchmark_repetitions="))
      ripetizioni = std::max(1, a.mid(24).toInt());
    else if (!a.startsWith("-") && conteggio == 0)
      conteggio = std::max(1, a.toInt());
  }
  return (conteggio > 0 ? conteggio : predefinito) * ripetizioni;
}
