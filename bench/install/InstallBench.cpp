// A whole first installation of a large region: the 37 decoding tables (8,000
// municipalities), 150 training bodies with 3,000 sites, 1,000 occasional
// sites and 3,000 uses, from files beside the program into a fresh encrypted
// database. The selection window closes at once: the user's waits are not
// measured. Counter "righe/s": table rows read, split, converted and stored.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/Righe.h"
#include "app/foundation/schema/Schema.h"
#include "bench/support/UtenteAssente.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Ui.h"

namespace {

// The user's side of the installation: no window waits, no box is expected.

struct File {
  // The name as it stands in the folder, without a path: the benchmark puts its own directory in
  // front of it when it writes the file out.
  QString nome;
  QByteArray dati;
};

// The shipped tables with Comuni grown to 8,000 rows, and the registry files.
std::vector<File> generaDati(long& righe) {
  // Everything is built in memory, so the benchmark can write the same bytes into a new folder on
  // each pass without generating them again.
  std::vector<File> out;
  righe = 0;
  const QDir tabelle(QStringLiteral(QB_SOURCE_DIR "/data/tables"));
  for (const QString& nome : tabelle.entryList(QDir::Files)) {
    // The shipped list is left out because a generated one of the same name is added further down.
    if (nome == QLatin1String("Comuni.txt")) continue;
    QFile f(tabelle.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(nome));
    File file{nome, f.readAll()};
    // The first line is a heading and not a row, hence the minus one: a heading and three rows,
    // each ended by CRLF, count 4 - 1 = 3. Files with another extension are copied too but add
    // nothing to the count.
    if (nome.endsWith(QLatin1String(".txt"))) righe += file.dati.count("\r\n") - 1;
    out.push_back(std::move(file));
  }
  const char* province[] = {"001", "002", "003", "004", "005", "006", "096", "103"};
  // Adds one generated file, encoded in code page 1252, and counts its rows. An empty heading
  // writes no line at all, and a heading that is written is not counted, in step with the count
  // for the shipped tables.
  auto scrivi = [&](const QString& nome, const QString& intestazione, const QStringList& linee) {
    QString testo = intestazione.isEmpty() ? QString() : intestazione + QStringLiteral("\r\n");
    for (const QString& l : linee) testo += l + QStringLiteral("\r\n");
    out.push_back({nome, cp1252::encode(testo)});
    righe += linee.size();
  };
  QStringList comuni;
  // Six-character codes, unique: province and a progressive of three digits
  // cover 1,000 per province; the rest take a letter in the fourth place.
  for (int i = 0; i < 8000; ++i) {
    const QString prov = QLatin1String(province[i % 8]);
    // The remainder picks the province and the quotient numbers the municipality within it: i = 0
    // gives 001000, i = 8 gives 001001 and i = 7999 gives 103999. The sites below name 001001, so
    // that row has to stay among the generated ones.
    const int n = i / 8;
    const QString codice =
        n < 1000 ? prov + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))
                 : prov.left(2) + QChar(u'A' + n / 1000) + QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0'));
    comuni << RigaTesto({codice, QStringLiteral("Comune di prova numero %1").arg(i), prov,
                         QStringLiteral("%1").arg(10000 + i), QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')),
                         QString::number(i % 4 + 1)});
  }
  scrivi(QStringLiteral("Comuni.txt"), QStringLiteral("INSTALLAZIONE"), comuni);

  QStringList oper, compo, occ, util;
  // The number 100 + b differs for each body, so group and number together are unique although the
  // groups repeat every four. Each body gets 20 sites, the first SL and the others SO, and 20
  // uses: 150 * 20 = 3,000 of both.
  for (int b = 0; b < 150; ++b) {
    const QString g = QString(QChar(u'A' + b % 4)), c = QString::number(100 + b);
    oper << RigaTesto({g, c, QStringLiteral("Ente di formazione di prova %1").arg(b), QStringLiteral("01"),
                       QStringLiteral("800%1").arg(b, 8, 10, QLatin1Char('0')), QStringLiteral("Rossi Mario"),
                       QStringLiteral("Vellaro"), QStringLiteral("VL"), QStringLiteral("01011970"),
                       QStringLiteral("VL"), QStringLiteral("0123456"), QStringLiteral("1999"), QStringLiteral("15")});
    for (int s = 1; s <= 20; ++s)
      compo << RigaTesto({g, c, QString::number(s), s == 1 ? QStringLiteral("SL") : QStringLiteral("SO"),
                          QStringLiteral("Sede %1 dell'ente %2").arg(s).arg(b), QStringLiteral("001001"),
                          QStringLiteral("10100"), QStringLiteral("Via Roma %1").arg(s), QStringLiteral("0301"),
                          QStringLiteral("0301/%1").arg(400000 + s), QStringLiteral("0301"),
                          QStringLiteral("0301/%1").arg(500000 + s), QStringLiteral("0"), QString(), QString(),
                          QStringLiteral("15")});
    // The site number wraps to stay within the 1,000 occasional sites generated below: b = 49, u =
    // 19 gives 1 + 999 = 1000, and b = 50, u = 0 starts again from 1. Each site is thus used three
    // times, by different bodies.
    for (int u = 0; u < 20; ++u)
      util << RigaTesto({g, c, QString::number(u + 1), QString::number(1 + (b * 20 + u) % 1000)});
  }
  for (int o = 1; o <= 1000; ++o)
    occ << RigaTesto({QString::number(o), QStringLiteral("Sede occasionale %1").arg(o), QStringLiteral("Via Verdi 1"),
                      QStringLiteral("001001"), QStringLiteral("10100"), QStringLiteral("0301"),
                      QStringLiteral("123456"), QString(), QString(), QStringLiteral("0")});
  scrivi(QStringLiteral("oper.tx1"), {}, oper);
  scrivi(QStringLiteral("compo.tx1"), {}, compo);
  scrivi(QStringLiteral("sediocc.tx1"), {}, occ);
  scrivi(QStringLiteral("sediutil.tx1"), {}, util);
  return out;
}

void BM_PrimaInstallazione(benchmark::State& state) {
  UtenteAssente utente{"the installation"};
  // The previous service is kept and put back at the end, since utente lives only as long as this
  // function.
  ui::Service* prima = ui::installService(&utente);
  long righe = 0;
  const std::vector<File> dati = generaDati(righe);
  long caricate = 0;
  for (auto _ : state) {
    // The folder, the files, the empty database and its schema are prepared off the clock. A new
    // folder on each pass makes every installation a first one.
    state.PauseTiming();
    QTemporaryDir cartella;
    const QString dir = cartella.path() + QLatin1Char('/');
    for (const File& f : dati) {
      QFile out(dir + f.nome);
      if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write");
      out.write(f.dati);
    }
    auto db = db::Connection::open(dir + QStringLiteral("QB63ZAL.mdb"), QStringLiteral("QB63ZAL"),
                                   db::OpenMode::Exclusive, true);
    schema::creaSchema(*db);
    // The program folder and the folder handed to the installation are the same one, with its
    // final slash: file names are appended to it directly.
    Installazione().CartellaProgramma = dir;
    AvanzamentoCaricamento avanzamento;
    state.ResumeTiming();

    // The one call meant to be timed.
    InstallaBaseDati(*db, dir, avanzamento);

    state.PauseTiming();
    // Checked off the clock: a load that stopped halfway would otherwise pass for a fast one. The
    // expected numbers come from generaDati, 8,000 municipalities and 150 * 20 uses, and must
    // change along with it.
    if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt() != 8000 ||
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiSediOccUtil")).toInt() != 3000)
      qFatal("the installation did not load everything");
    caricate += righe;
    db.reset();
    // The clock has to run again before the pass ends, because the next one opens with
    // PauseTiming.
    state.ResumeTiming();
  }
  state.counters["righe"] = double(righe);
  // The library divides the total of all passes by the measured time, which is wall time because
  // of UseRealTime.
  state.counters["righe/s"] = benchmark::Counter(double(caricate), benchmark::Counter::kIsRate);
  ui::installService(prima);
}
BENCHMARK(BM_PrimaInstallazione)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication is built, which is when Qt chooses its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
