// A load killed at any point keeps the database whole: reopened it passes the
// integrity check and equals the state before the load (killed inside it) or
// after it (killed once it returned), and the load run again completes.
#include <QDir>
#include <QProcess>
#include <QTest>

#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "tests/support/AmbienteRiferimento.h"
#include "tests/support/NomeCaso.h"

namespace {

// Picks the input files, the child's argument and the list of tables compared; the child takes the
// word "piani" for the first and treats other words as the second.
enum class Carico { Piani, Operatori };

// One way to kill the load. An entry of kCasi sets just one of trigger, `dopo` and `copia`, and
// that choice also decides which state the test accepts afterwards.
struct Caso {
  const char* nome;
  Carico carico;
  QString trigger;  // where uccidi() runs; empty: see `dopo` and `copia`
  bool dopo;        // killed right after the load returned
  bool copia;       // killed by the test as soon as the safety copy appears
};

// The tables put into the snapshots. A change in a table left out of this list would go unnoticed
// by the comparisons.
const QStringList kPiani = {QStringLiteral("Piani_Macrocorsi"), QStringLiteral("Macrocorsi_Spese"),
                            QStringLiteral("Piani_Comuni")};
// Domande is here because the bodies load updates its rows too: one case kills the load on such an
// update.
const QStringList kOperatori = {QStringLiteral("CorsiOper"),    QStringLiteral("PromotoriSostenitori_Oper"),
                                QStringLiteral("Operatori"),    QStringLiteral("CorsiCompo"),
                                QStringLiteral("CorsiSediOcc"), QStringLiteral("CorsiSediOccUtil"),
                                QStringLiteral("Domande")};

QString riga(const QStringList& c) { return RigaTesto(c); }

class CrashTest : public AmbienteRiferimento, public ::testing::WithParamInterface<Caso> {
 protected:
  // Plans da..a, 10 courses each with 4 cost items, 5 municipalities a plan.
  void scriviPiani(int da, int a) {
    // Ids are computed from the plan number, so a second call over a wider range repeats the
    // earlier plans unchanged and adds new ones.
    QStringList piani, corsi, spese, comuni;
    for (int i = da; i <= a; ++i) {
      const QString p = QString::number(900000 + i);
      piani << riga({p,   "P", "", p,  "A", "12", "PF", "2018", "1",          "5",   "2018",       "1", "Piano", "A",
                     "1", "1", "", "", "",  "",   "1",  "PROT", "10/01/2018", "903", "15/01/2018", "0", "001"});
      for (int c = 0; c < 10; ++c) {
        // A step of 100 a plan leaves room for the ten courses without clashes. Plan 6, course 3
        // gives 9000000 + 600 + 3 = 9000603, the id the trigger of PlansKilledMidLoader waits for;
        // changing this formula means changing that trigger.
        const QString k = QString::number(9000000 + i * 100 + c);
        corsi << riga({k,      "M", "",      p,   "A", "12", "C", "2018", "1", "5",
                       "2018", "1", "Corso", "A", "1", "1",  "1", "1",    "1", "120"});
        for (int s = 1; s <= 4; ++s) spese << riga({k, "41", QString::number(s), "0", p, "1,5", "1", "1", "2"});
      }
      // Plan number padded to three digits, then one digit for the municipality: plan 8 with m = 4
      // gives 0084.
      for (int m = 0; m < 5; ++m) comuni << riga({p, QStringLiteral("%1%2").arg(i, 3, 10, QChar('0')).arg(m)});
    }
    scrivi(QStringLiteral("Piani.txt"), piani);
    scrivi(QStringLiteral("Macrocorsi.txt"), corsi);
    scrivi(QStringLiteral("Macrocorsi_Spese.txt"), spese);
    scrivi(QStringLiteral("Piani_Comuni.txt"), comuni);
  }
  // Twenty bodies with five components each. Only `nome` differs between the two loads, so the
  // second one changes existing rows instead of adding bodies.
  void scriviOperatori(const QString& nome) {
    QStringList oper, compo, occ, util;
    for (int b = 0; b < 20; ++b) {
      // Groups go round A to D while codes run from 100 to 119: b = 2 gives C 102. The Domande
      // rows of the test (A 100, B 101) and the trigger on group C rely on this.
      const QString g = QString(QChar(u'A' + b % 4)), c = QString::number(100 + b);
      oper << riga({g, c, nome, "01", "CF", "Rossi", "Vellaro", "VL", "01011970", "VL", "1", "1999", "15"});
      for (int s = 1; s <= 5; ++s)
        compo << riga({g, c, QString::number(s), s == 1 ? "SL" : "SO", nome, "001001", "10100", "Via", "0301", "0301/1",
                       "0301", "0301/2", "0", "", "", "15"});
      // The last field here and the first field of the next row carry the same number, b + 1,
      // which ties a body to its seat.
      util << riga({g, c, "1", QString::number(b + 1)});
      occ << riga({QString::number(b + 1), nome, "Via", "001001", "10100", "0301", "1", "", "", "0"});
    }
    scrivi(QStringLiteral("oper.tx1"), oper);
    scrivi(QStringLiteral("compo.tx1"), compo);
    scrivi(QStringLiteral("sediocc.tx1"), occ);
    scrivi(QStringLiteral("sediutil.tx1"), util);
  }
  void scriviInput(Carico carico, bool prima) {
    // Plans 1 to 4 first, then 1 to 8. Plan 6, where one trigger strikes, is therefore new in the
    // second load.
    if (carico == Carico::Piani)
      scriviPiani(1, prima ? 4 : 8);
    else
      scriviOperatori(prima ? QStringLiteral("Ente installato") : QStringLiteral("Ente aggiornato"));
  }
  // Runs the child on the program folder; the process as it ended.
  void esegui(Carico carico, bool dopo, bool uccidiAllaCopia, QProcess& figlio) {
    // The test lets go of the database before the child starts; callers must run riapri() before
    // they use db() again.
    ChiudiBaseDati();
    QStringList argomenti = {cartella.path(), carico == Carico::Piani ? "piani" : "operatori"};
    if (dopo) argomenti << QStringLiteral("dopo");
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Killed once the safety copy is made: the child stops itself at the
    // first connection it opens after the copy is there, and is killed
    // there, once the system shows it stopped.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (uccidiAllaCopia) ambiente.insert(QStringLiteral("FIGLIO_FERMA_SE"), database() + QStringLiteral("_BAK"));
    figlio.setProcessEnvironment(ambiente);
    figlio.start(QStringLiteral(QB_FIGLIO), argomenti);
    // ASSERT macros need a function returning void, so the process is handed back through a
    // reference. A failure here leaves esegui() only, not the calling test.
    ASSERT_TRUE(figlio.waitForStarted(10000));
    if (uccidiAllaCopia) {
      // Polls while events run. The state is the field after the closing bracket of the process
      // name, so ") T " means stopped. A child that already ended also ends the wait, instead of
      // using up the 60 seconds.
      const bool fermo = QTest::qWaitFor(
          [&] {
            QFile stato(QStringLiteral("/proc/%1/stat").arg(figlio.processId()));
            return figlio.state() != QProcess::Running ||
                   (stato.open(QIODevice::ReadOnly) && stato.readAll().contains(") T "));
          },
          60000);
      EXPECT_TRUE(fermo) << "the load neither stopped nor ended within 60 s";
      // SIGKILL ends a stopped process too, so the child needs no waking and runs nothing more.
      figlio.kill();
    }
    ASSERT_TRUE(figlio.waitForFinished(60000));
  }
  // ApriBaseDati attaches the data environment too.
  void riapri() { ApriBaseDati(); }
};

// Loads once to the end, takes a snapshot, kills a second load, takes another, then reruns that
// load to its end. What the killed load left can be judged only at the bottom, once the rerun has
// shown the state after.
TEST_P(CrashTest, KilledLoadLeavesBeforeOrAfterAndARerunCompletes) {
  const Caso& c = GetParam();
  const QStringList& tabelle = c.carico == Carico::Piani ? kPiani : kOperatori;
  // An earlier load: the state before.
  scriviInput(c.carico, true);
  {
    QProcess primo;
    esegui(c.carico, false, false, primo);
    ASSERT_EQ(primo.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(primo.exitCode(), 0);
  }
  riapri();
  if (c.carico == Carico::Operatori) {
    // Two rows for bodies the first load has just installed; without them the load would have no
    // Domande rows to update and that trigger would not fire.
    db().execute(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Componente, DomandaStampata) "
                       "VALUES (1, 'A', 100, 1, 0), (2, 'B', 101, 1, -1)"));
  }
  const QStringList prima = istantanea(tabelle);
  // The trigger is stored in the database, so the child meets it on its own connection. Created
  // after the first load and the snapshot, it can strike only the second load.
  if (!c.trigger.isEmpty()) db().execute(c.trigger);

  scriviInput(c.carico, false);
  QProcess figlio;
  esegui(c.carico, c.dopo, c.copia, figlio);
  EXPECT_EQ(figlio.exitStatus(), QProcess::CrashExit) << "the load was not killed";

  riapri();
  EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  const QStringList trovato = istantanea(tabelle);
  // Must go before the rerun, which would otherwise die at the same row. IF EXISTS covers the
  // cases that made no trigger.
  db().execute(QStringLiteral("DROP TRIGGER IF EXISTS uccisore"));

  // The load again, to its end: the state after.
  scriviInput(c.carico, false);
  QProcess ancora;
  esegui(c.carico, false, false, ancora);
  EXPECT_EQ(ancora.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(ancora.exitCode(), 0) << "the rerun completes";
  riapri();
  const QStringList dopo = istantanea(tabelle);
  // If both inputs led to the same rows, the comparisons below would prove nothing.
  EXPECT_NE(dopo, prima);
  // A load that returned must have left its result, and one killed by a trigger must have left
  // nothing. With the safety copy the kill falls at a connection opening, not at a chosen row, so
  // either state is accepted, but no mixture.
  if (c.dopo) {
    EXPECT_EQ(trovato, dopo);
  } else if (c.copia) {
    EXPECT_TRUE(trovato == prima || trovato == dopo) << "neither before nor after";
  } else {
    EXPECT_EQ(trovato, prima) << "killed inside the transaction";
  }
  // A killed load may leave its copy behind; the completed rerun must leave none.
  EXPECT_FALSE(QFile::exists(database() + QStringLiteral("_BAK")));
}

// Trigger texts depend on the generated data: 9000603 is a course of plan 6, 'C' one of the four
// body groups. The array must stay above the instantiation, which reads it during static
// initialisation.
const Caso kCasi[] = {
    {"PlansKilledMidLoader", Carico::Piani,
     "CREATE TRIGGER uccisore AFTER INSERT ON Macrocorsi_Spese WHEN NEW.IdAttivita = 9000603 BEGIN SELECT uccidi(); "
     "END",
     false, false},
    {"PlansKilledInThePropagation", Carico::Piani,
     "CREATE TRIGGER uccisore BEFORE UPDATE OF CodAreaTerr ON Piani_Macrocorsi BEGIN SELECT uccidi(); END", false,
     false},
    {"PlansKilledDuringTheSafetyCopy", Carico::Piani, {}, false, true},
    {"PlansKilledAfterTheCommit", Carico::Piani, {}, true, false},
    {"BodiesKilledMidStep", Carico::Operatori,
     "CREATE TRIGGER uccisore AFTER UPDATE ON CorsiCompo WHEN NEW.GrupOpe = 'C' BEGIN SELECT uccidi(); END", false,
     false},
    {"BodiesKilledInTheDomande", Carico::Operatori,
     "CREATE TRIGGER uccisore AFTER UPDATE ON Domande BEGIN SELECT uccidi(); END", false, false},
    {"BodiesKilledAfterTheCommit", Carico::Operatori, {}, true, false},
};

using nome_caso::PrintTo;

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Crash, CrashTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
