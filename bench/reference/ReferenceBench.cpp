// The bulk loads of the reference data, each under its safety copy, in a
// program folder with its own settings file and encrypted database:
//  - BM_ScaricoDetermine: 50 plans, 2,000 courses, 20,000 cost items and 3,000
//    municipalities over an earlier download of half of them (target: < 1 s);
//  - BM_CommitPerRiga: 500 cost items, once a commit per row and once in one
//    transaction; counter "rapporto" is how many times slower the first is;
//  - BM_AggiornaDatiOperatori: 150 bodies, 3,000 sites, 1,000 occasional
//    sites, 3,000 uses over an installed copy, with 1,500 Domande of which
//    100 are printed final (target: < 1 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/schema/Schema.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "bench/support/UtenteAssente.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Ui.h"

namespace {

// The user's side: the log question is answered No; any other box is a fault.
// The update asks whether to show its log: the benchmark says No.
class UtenteDelCaricamento : public UtenteAssente {
 public:
  UtenteDelCaricamento() : UtenteAssente("the load") {}
  int messageBox(const ui::MessageBoxCall& c) override {
    // The answer hangs on the wording of the question: a box with other text falls through to the
    // base class.
    if (c.text.contains(QLatin1String("Visualizzare subito il file di log?"))) return ui::vbNo;
    return UtenteAssente::messageBox(c);
  }
};

// A program folder: settings file, database with the schema, CorsiDB open.
class Cartella {
 public:
  // Order matters here: the database and both files are on disk before the process-wide settings
  // point at them, and Inizializza comes last, when all of that is in place.
  Cartella() {
    // The trailing slash lets a bare file name be appended to dir. cartella_ is declared after dir
    // and database but is already built when this body runs.
    dir = cartella_.path() + QLatin1Char('/');
    database = dir + QStringLiteral("QB63ZAL.mdb");
    {
      // The inner block ends this exclusive connection before Inizializza opens the same file.
      auto c = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive, true);
      schema::creaSchema(*c);
    }
    QString ini = QStringLiteral(
                      "[BaseDati]\r\nDatabase=%1\r\nNFileDB=QB63ZAL.mdb\r\n[Installazione]\r\nTipo=Multiutenza\r\n"
                      "PROVIDER=Microsoft.Jet.OLEDB.4.0\r\nVersione=SERVER\r\n[CONNESSIONE]\r\nPWD=\r\n"
                      "NREG=http://127.0.0.1:18080/NREG\r\n[Help]\r\nFILEHELP=QB63ZAL.htm\r\n")
                      .arg(database);
    scrivi(QStringLiteral("QB63ZAL.INI"), ini.toLatin1());
    scrivi(QStringLiteral("QB63ZAL.htm"), "<html></html>");
    // The benchmarks run in one process and share this state, so a fresh value clears whatever the
    // previous folder left before the fields are set.
    Installazione() = StatoInstallazione{};
    Installazione().AppPath = cartella_.path();
    Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
    RilasciaFileINI();
    FileINI().setNomeFile(dir + QStringLiteral("QB63ZAL.INI"));
    Inizializza();
  }
  // The body runs before the members are destroyed, so the database is closed before cartella_
  // deletes the folder that holds it.
  ~Cartella() { ChiudiBaseDati(); }

  // WriteOnly truncates, so a second write under the same name replaces the first. A file that
  // cannot be opened or takes fewer bytes aborts the whole run, since a load over partial data
  // would give a meaningless time.
  void scrivi(const QString& nome, const QByteArray& dati) const {
    QFile f(dir + nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) qFatal("cannot write %s", qPrintable(nome));
  }
  // Every row, the last included, ends in CR LF: rows "a" and "b" become "a\r\nb\r\n", and an
  // empty list gives an empty file. The text goes out in code page 1252, not UTF-8.
  void scrivi(const QString& nome, const QStringList& righe) const {
    QString testo;
    for (const QString& r : righe) testo += r + QStringLiteral("\r\n");
    scrivi(nome, cp1252::encode(testo));
  }
  // The database as it is now, kept aside; and put back (CorsiDB reopened).
  void salva(const QString& nome) {
    // The file is copied only while closed, so the copy is complete. Connection references taken
    // before this call must not be used after it.
    ChiudiBaseDati();
    // QFile::copy refuses to overwrite, so an older copy has to go first.
    QFile::remove(dir + nome);
    if (!QFile::copy(database, dir + nome)) qFatal("cannot copy the database");
    Inizializza();
  }
  void ripristina(const QString& nome) {
    // Same order as salva: close, remove, copy, reopen. References to the old connection end here
    // too, so callers ask DE() again afterwards.
    ChiudiBaseDati();
    QFile::remove(database);
    if (!QFile::copy(dir + nome, database)) qFatal("cannot copy the database back");
    Inizializza();
  }
  // The table name is pasted into the SQL as it is, so pass only fixed names from the code.
  long conta(const char* tabella) {
    return DE()
        .ConnessioneAperta()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella))
        .toLongLong();
  }

  QString dir, database;

 private:
  QTemporaryDir cartella_;
};

// Rows already joined into text lines, one list for each file that scriviPacchetto writes.
struct Pacchetto {
  QStringList piani, corsi, spese, comuni;
};

// Plans `da` to `a` (from 1) with 40 courses each, 10 cost items a course,
// 60 municipalities a plan.
Pacchetto pacchetto(int da, int a) {
  Pacchetto p;
  for (int i = da; i <= a; ++i) {
    const QString piano = QString::number(900000 + i);
    p.piani << RigaTesto({piano,
                          QStringLiteral("P"),
                          QString(),
                          piano,
                          QStringLiteral("A"),
                          QStringLiteral("12"),
                          QStringLiteral("PF-%1").arg(i),
                          QStringLiteral("2018"),
                          QStringLiteral("1"),
                          QStringLiteral("5"),
                          QStringLiteral("2018"),
                          QStringLiteral("1"),
                          QStringLiteral("Piano formativo %1").arg(i),
                          QStringLiteral("A"),
                          QStringLiteral("1"),
                          QStringLiteral("1"),
                          QString(),
                          QString(),
                          QString(),
                          QString(),
                          QStringLiteral("1"),
                          QStringLiteral("PROT"),
                          QStringLiteral("10/01/2018"),
                          QStringLiteral("903"),
                          QStringLiteral("15/01/2018"),
                          QStringLiteral("0"),
                          QStringLiteral("001")});
    for (int c = 0; c < 40; ++c) {
      // Each plan owns a block of 100 numbers and uses 40 of them, so courses never collide: plan
      // 25 runs from 9002500 to 9002539. More than 100 courses a plan would run into the next
      // block.
      const QString corso = QString::number(9000000 + i * 100 + c);
      p.corsi << RigaTesto({corso,
                            QStringLiteral("M"),
                            QString(),
                            piano,
                            QStringLiteral("A"),
                            QStringLiteral("12"),
                            QStringLiteral("C-%1").arg(c),
                            QStringLiteral("2018"),
                            QStringLiteral("1"),
                            QStringLiteral("5"),
                            QStringLiteral("2018"),
                            QStringLiteral("1"),
                            QStringLiteral("Corso %1 del piano %2").arg(c).arg(i),
                            QStringLiteral("A"),
                            QStringLiteral("1"),
                            QStringLiteral("1"),
                            QStringLiteral("1"),
                            QStringLiteral("1"),
                            QStringLiteral("1"),
                            QStringLiteral("120"),
                            QStringLiteral("10"),
                            QStringLiteral("80"),
                            QStringLiteral("L1"),
                            QStringLiteral("0"),
                            QStringLiteral("3"),
                            QStringLiteral("2"),
                            QStringLiteral("5")});
      // Items 1 to 5 carry 41 and items 6 to 10 carry 1. The last field is the product of two
      // others, 150.5 x 120 = 18060, written with a decimal comma while the factor has a point.
      for (int s = 0; s < 10; ++s)
        p.spese << RigaTesto({corso, QString::number(s < 5 ? 41 : 1), QString::number(s + 1), QStringLiteral("0"),
                              piano, QStringLiteral("150.5"), QStringLiteral("120"), QStringLiteral("12"),
                              QStringLiteral("18060,00")});
    }
    // Three digits of plan and three of counter make a six-digit code: plan 7, counter 5 gives
    // 007005. No two plans share a municipality as long as both numbers stay under 1000.
    for (int m = 0; m < 60; ++m)
      p.comuni << RigaTesto(
          {piano, QStringLiteral("%1%2").arg(i, 3, 10, QLatin1Char('0')).arg(m, 3, 10, QLatin1Char('0'))});
  }
  return p;
}

// ScaricoDetermine is given no path: it has to find the package in the program folder under these
// names.
void scriviPacchetto(const Cartella& c, const Pacchetto& p) {
  c.scrivi(QStringLiteral("Piani.txt"), p.piani);
  c.scrivi(QStringLiteral("Macrocorsi.txt"), p.corsi);
  c.scrivi(QStringLiteral("Macrocorsi_Spese.txt"), p.spese);
  c.scrivi(QStringLiteral("Piani_Comuni.txt"), p.comuni);
}

void BM_ScaricoDetermine(benchmark::State& state) {
  UtenteDelCaricamento utente;
  ui::Service* prima = ui::installService(&utente);
  {
    // The inner block destroys the folder, and so closes the database, while utente is still
    // installed to answer any box; only then is the former service put back.
    Cartella c;
    scriviPacchetto(c, pacchetto(1, 25));
    // Half the package: 25 plans, 1,000 courses, 10,000 cost items and 1,500 municipalities. It is
    // loaded once and saved, so every round starts from the same database.
    if (!ScaricoDetermine()) qFatal("the earlier download did not load");
    c.salva(QStringLiteral("meta.mdb"));
    const Pacchetto tutto = pacchetto(1, 50);
    for (auto _ : state) {
      state.PauseTiming();
      c.ripristina(QStringLiteral("meta.mdb"));
      // The files are written again each round, so the timed load does not depend on what the one
      // before left in the folder.
      scriviPacchetto(c, tutto);
      state.ResumeTiming();
      if (!ScaricoDetermine()) qFatal("the download did not load");
      state.PauseTiming();
      // Plans and courses share a table, hence 50 + 2,000 = 2,050. The counts also show that the
      // earlier rows were not doubled: adding 20,000 cost items to the 10,000 already there would
      // give 30,000.
      if (c.conta("Macrocorsi_Spese") != 20000 || c.conta("Piani_Macrocorsi") != 2050 ||
          c.conta("Piani_Comuni") != 3000)
        qFatal("the download did not load everything");
      // The clock must be running when the loop comes round, because the next PauseTiming and the
      // end of the loop both stop it.
      state.ResumeTiming();
    }
  }
  ui::installService(prima);
}
BENCHMARK(BM_ScaricoDetermine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CommitPerRiga(benchmark::State& state) {
  UtenteDelCaricamento utente;
  ui::Service* prima = ui::installService(&utente);
  {
    Cartella c;
    // Five plans give 2,000 cost items. The first 500 are the 400 of plan 1 and those of the first
    // ten courses of plan 2, up to course 9000209.
    QStringList righe = pacchetto(1, 5).spese.mid(0, 500);
    c.scrivi(QStringLiteral("Macrocorsi_Spese.txt"), righe);
    double unaTransazione = 0, perRiga = 0;
    for (auto _ : state) {
      db::Connection& db = DE().ConnessioneAperta();
      // Both passes start from an empty table and insert the same rows. The deletes stay outside
      // the two timers.
      db.execute(QStringLiteral("DELETE FROM Macrocorsi_Spese"));
      QElapsedTimer t;
      t.start();
      {
        // The block closes before the timer is read, so the time includes the commit and the end
        // of the safety copy.
        aggiorna::AggiornamentoProtetto tutto(db);
        if (!CaricaMacrocorsiSpese(db, c.dir + QStringLiteral("Macrocorsi_Spese.txt"),
                                   QStringLiteral("Macrocorsi_Spese")))
          qFatal("the load failed");
        tutto.commit();
      }
      unaTransazione += double(t.nsecsElapsed());
      db.execute(QStringLiteral("DELETE FROM Macrocorsi_Spese"));
      // The same rows, each line committed on its own.
      t.restart();
      // No transaction is open around these calls. The time also includes writing and reading a
      // one-line file for each row, so the ratio measures more than the commits alone.
      for (const QString& r : righe) {
        c.scrivi(QStringLiteral("riga.txt"), QStringList{r});
        if (!CaricaMacrocorsiSpese(db, c.dir + QStringLiteral("riga.txt"), QStringLiteral("Macrocorsi_Spese")))
          qFatal("the load failed");
      }
      perRiga += double(t.nsecsElapsed());
    }
    // Nanoseconds over 1e6 give milliseconds, here averaged per iteration. The ratio below needs
    // no such division, as both sums cover the same iterations: 5 ms against 250 ms gives 50.
    state.counters["una_transazione_ms"] = unaTransazione / 1e6 / double(state.iterations());
    state.counters["commit_per_riga_ms"] = perRiga / 1e6 / double(state.iterations());
    state.counters["rapporto"] = perRiga / unaTransazione;
  }
  ui::installService(prima);
}
// One iteration is enough: the figures to read are the counters, while the benchmark's own time
// lumps both passes and the deletes together.
BENCHMARK(BM_CommitPerRiga)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Returns the bodies and appends sites, occasional sites and uses to the three lists, which the
// caller passes in empty. Only names change with `nome`; the keys stay the same, so a second set
// updates the first.
QStringList righeOperatori(const QString& nome, QStringList& compo, QStringList& occ, QStringList& util) {
  QStringList oper;
  for (int b = 0; b < 150; ++b) {
    // Body 5 is group B, code 105. The codes run from 100 to 249 without repeats, and
    // BM_AggiornaDatiOperatori builds the same pairs for its Domande: change both together.
    const QString g = QString(QChar(u'A' + b % 4)), c = QString::number(100 + b);
    oper << RigaTesto({g, c, nome + QStringLiteral(" %1").arg(b), QStringLiteral("01"),
                       QStringLiteral("800%1").arg(b, 8, 10, QLatin1Char('0')), QStringLiteral("Rossi Mario"),
                       QStringLiteral("Vellaro"), QStringLiteral("VL"), QStringLiteral("01011970"),
                       QStringLiteral("VL"), QStringLiteral("0123456"), QStringLiteral("1999"), QStringLiteral("15")});
    // Site 1 of each body is its single SL, the other 19 are SO; 150 x 20 makes the 3,000 sites.
    for (int s = 1; s <= 20; ++s)
      compo << RigaTesto({g, c, QString::number(s), s == 1 ? QStringLiteral("SL") : QStringLiteral("SO"),
                          QStringLiteral("Sede %1 di %2").arg(s).arg(nome), QStringLiteral("001001"),
                          QStringLiteral("10100"), QStringLiteral("Via Roma %1").arg(s), QStringLiteral("0301"),
                          QStringLiteral("0301/%1").arg(400000 + s), QStringLiteral("0301"),
                          QStringLiteral("0301/%1").arg(500000 + s), QStringLiteral("0"), QString(), QString(),
                          QStringLiteral("15")});
    // The uses walk through the 1,000 occasional sites and start over: body 49 ends on site 1000,
    // body 50 begins again at 1. Each site is thus used three times, and none is named that `occ`
    // lacks.
    for (int u = 0; u < 20; ++u)
      util << RigaTesto({g, c, QString::number(u + 1), QString::number(1 + (b * 20 + u) % 1000)});
  }
  for (int o = 1; o <= 1000; ++o)
    occ << RigaTesto({QString::number(o), QStringLiteral("Sede occasionale %1").arg(o), QStringLiteral("Via Verdi 1"),
                      QStringLiteral("001001"), QStringLiteral("10100"), QStringLiteral("0301"),
                      QStringLiteral("123456"), QString(), QString(), QStringLiteral("0")});
  return oper;
}

void scriviRegistro(const Cartella& c, const QString& nome) {
  QStringList compo, occ, util;
  // This call must come first: it fills the three lists that the next lines write.
  c.scrivi(QStringLiteral("oper.tx1"), righeOperatori(nome, compo, occ, util));
  c.scrivi(QStringLiteral("compo.tx1"), compo);
  c.scrivi(QStringLiteral("sediocc.tx1"), occ);
  c.scrivi(QStringLiteral("sediutil.tx1"), util);
}

void BM_AggiornaDatiOperatori(benchmark::State& state) {
  UtenteDelCaricamento utente;
  ui::Service* prima = ui::installService(&utente);
  {
    Cartella c;
    scriviRegistro(c, QStringLiteral("Ente installato"));
    FileLogAggiornamento = c.dir + QStringLiteral("AggiornaDB.LOG");
    if (!AggiornaDatiOperatori()) qFatal("the installed copy did not load");
    // Good only until salva closes the database below; the check in the loop asks DE() for the new
    // connection.
    db::Connection& db = DE().ConnessioneAperta();
    {
      // One transaction spares 1,500 separate commits. The block also ends the prepared statement
      // before salva closes the database.
      db::Transaction t(db);
      auto domanda = db.prepare(QStringLiteral(
          "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Componente, DomandaStampata) VALUES (?,?,?,1,?)"));
      // Each of the 150 bodies gets ten Domande. Those numbered 10000 to 10099 are marked printed
      // with -1, one for each of the first 100 bodies.
      for (int d = 0; d < 1500; ++d) {
        const int b = d % 150;
        domanda.bindInt(1, 10000 + d)
            .bindText(2, QString(QChar(u'A' + b % 4)))
            .bindInt(3, 100 + b)
            .bindInt(4, d < 100 ? -1 : 0);
        domanda.execute();
      }
      t.commit();
    }
    c.salva(QStringLiteral("installato.mdb"));
    for (auto _ : state) {
      state.PauseTiming();
      c.ripristina(QStringLiteral("installato.mdb"));
      scriviRegistro(c, QStringLiteral("Ente aggiornato"));
      // Each round starts without a log, so none has to add to the text of the round before.
      QFile::remove(FileLogAggiornamento);
      state.ResumeTiming();
      if (!AggiornaDatiOperatori()) qFatal("the update failed");
      state.PauseTiming();
      // 1,500 Domande less the 100 printed final leaves 1,400. The inserts set no DenominazioneOp,
      // so the new name can only come from the update; 1,500 here would mean that locked Domande
      // were changed as well.
      if (DE().ConnessioneAperta()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM Domande WHERE DenominazioneOp LIKE 'Ente aggiornato%'"))
              .toInt() != 1400)
        qFatal("the update did not reach the open Domande");
      state.ResumeTiming();
    }
  }
  ui::installService(prima);
}
BENCHMARK(BM_AggiornaDatiOperatori)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is built, so this must be set before it; no
  // display is then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Built before any benchmark runs and alive until the last has ended. It takes its own options
  // out of argc and argv before the benchmark library reads the rest.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
