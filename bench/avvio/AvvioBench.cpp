// Cold start of the real executable to its main window, with a Domanda of
// 100 course editions current: a trial program folder laid out by
// scripts/prepare-trial.sh, installed (stand-alone, server version), the
// Domanda loaded into its database and named in the settings file. Ten
// starts, each a new process, timed from just before the process is started
// to the first paint of the main window (the qbcronometro plugin writes that
// moment, with the Domanda the window shows). Goal: a median under 150 ms,
// printed beside the figures as met or MISSED. The peak resident memory of
// each start at that moment is reported beside it.
//
//   bench_avvio [starts] [--benchmark_repetitions=N]     (default 10 starts, N times)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/foundation/DE.h"
#include "bench/support/Domanda100.h"
#include "bench/support/Ripetizioni.h"
#include "platform/db/Db.h"

namespace {

// The start-up goal: the median start to the main window, in milliseconds.
constexpr double kObiettivoMs = 150;

const QString kSorgenti = QStringLiteral(QB_SOURCE_DIR);
const QString kBuild = QStringLiteral(QB_BINARY_DIR);

qint64 Adesso() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int Fallisci(const QString& perche) {
  std::fprintf(stderr, "bench_avvio: %s\n", qPrintable(perche));
  return 1;
}

// The installed settings file: the database of the folder, the Domanda current.
bool ScriviImpostazioni(const QString& cartella) {
  QFile modello(kSorgenti + QStringLiteral("/data/trial/QB63ZAL.INI.in"));
  QFile ini(cartella + QStringLiteral("/QB63ZAL.INI"));
  if (!modello.open(QIODevice::ReadOnly) || !ini.open(QIODevice::WriteOnly)) return false;
  QByteArray testo = modello.readAll();
  testo.replace("Database=\n", "Database=" + QFile::encodeName(cartella) + "/QB63ZAL.mdb\n");
  testo.replace("NFileDB=\n", "NFileDB=QB63ZAL.mdb\n");
  testo.replace("NumDoma=0\n", "NumDoma=" + QByteArray::number(qlonglong(domanda100::kNumDoma)) + '\n');
  testo.replace("Tipo=\n", "Tipo=StandAlone\n");
  testo.replace("Versione=\n", "Versione=SERVER\n");
  testo.replace("\n", "\r\n");
  return ini.write(testo) == testo.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int partenze = RunDaFare(argc, argv, 10);
  QTemporaryDir tmp;
  const QString cartella = tmp.filePath(QStringLiteral("trial"));
  QDir().mkpath(cartella);
  if (!ScriviImpostazioni(cartella)) return Fallisci(QStringLiteral("settings file not written"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("home/.config")));
  env.insert(QStringLiteral("QB63ZAL_CONTROL_REGISTRY"), tmp.filePath(QStringLiteral("controls.json")));
  QProcess prepara;
  prepara.setProcessEnvironment(env);
  prepara.setProcessChannelMode(QProcess::MergedChannels);
  prepara.start(QStringLiteral("bash"), {kSorgenti + QStringLiteral("/scripts/prepare-trial.sh"), kBuild, cartella});
  if (!prepara.waitForFinished(120000) || prepara.exitCode() != 0)
    return Fallisci(QStringLiteral("trial folder not prepared: ") + QString::fromLocal8Bit(prepara.readAll()));
  // The decoding tables count as loaded: this start is not the first.
  QFile::remove(cartella + QStringLiteral("/installa.tab"));
  try {
    auto c = db::Connection::open(cartella + QStringLiteral("/QB63ZAL.mdb"), QString::fromLatin1(kPasswordBaseDati),
                                  db::OpenMode::Exclusive);
    domanda100::Carica(*c, kSorgenti + QStringLiteral("/tests/fixtures/print-domanda.sql"));
  } catch (const std::exception& e) {
    return Fallisci(QStringLiteral("Domanda not loaded: ") + QString::fromUtf8(e.what()));
  }

  const QString registro = tmp.filePath(QStringLiteral("cronometro.txt"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_PLUGIN_PATH"), kBuild + QStringLiteral("/bench/avvio/plugins"));
  env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qbcronometro"));
  env.insert(QStringLiteral("QB_CRONOMETRO"), registro);
  std::vector<double> tempi;
  std::vector<long> memorie;
  for (int n = 1; n <= partenze; ++n) {
    QFile::remove(registro);
    QProcess programma;
    programma.setProcessEnvironment(env);
    programma.setWorkingDirectory(cartella);
    programma.setProcessChannelMode(QProcess::MergedChannels);
    const qint64 inizio = Adesso();
    programma.start(cartella + QStringLiteral("/QB63ZAL"), {});
    if (!programma.waitForFinished(60000)) {
      programma.kill();
      programma.waitForFinished(5000);
      return Fallisci(QStringLiteral("start %1 did not end").arg(n));
    }
    QFile f(registro);
    const QByteArray riga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    const QList<QByteArray> campi = riga.split(' ');
    if (campi.size() != 4 || campi[0] != "mostrata" || campi[3].toLong() != domanda100::kNumDoma)
      return Fallisci(QStringLiteral("start %1: main window not shown (%2; exit %3)\n%4")
                          .arg(n)
                          .arg(QString::fromUtf8(riga))
                          .arg(programma.exitCode())
                          .arg(QString::fromLocal8Bit(programma.readAll())));
    tempi.push_back(double(campi[1].toLongLong() - inizio) / 1e6);
    memorie.push_back(campi[2].toLong());
    std::printf("start %2d: %7.1f ms to the main window, peak resident %ld kB\n", n, tempi.back(), memorie.back());
  }
  std::vector<double> ordinati = tempi;
  std::sort(ordinati.begin(), ordinati.end());
  const size_t m = ordinati.size();
  const double mediana = m % 2 ? ordinati[m / 2] : (ordinati[m / 2 - 1] + ordinati[m / 2]) / 2;
  std::printf("median of %zu starts: %.1f ms (min %.1f, max %.1f); goal under %.0f ms: %s\n", m, mediana,
              ordinati.front(), ordinati.back(), kObiettivoMs, mediana < kObiettivoMs ? "met" : "MISSED");
  std::printf("peak resident memory at the main window: %ld kB\n", *std::max_element(memorie.begin(), memorie.end()));
  return 0;
}
