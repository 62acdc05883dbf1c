/*
 * Seeds the database for the tests of the edition's tabs and opens the editions window on it.
 * SetUp lets the base fixture prepare first, then registers the child tabs and inserts the rows in
 * one transaction, so a window built later by apri finds both. Tests keep that window in f, and
 * TearDown destroys it before the base fixture is taken down. The picture helper stands apart and
 * does nothing until a folder is named.
 */
#include "tests/course_schede/SchedeProva.h"

#include <QTest>

#include "app/course/SchedeFigli.h"

void Fotografa(QWidget& w, const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  QDir().mkpath(cartella);
  w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void SchedeProva::SetUp() {
  FinestraCorsiProva::SetUp();
  RegistraSchedeFigli();
  db::Transaction t(c());
  for (const char* riga : {
           "INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('001', 'VELLARO', 'VL'), ('050', 'LONTANA', 'LT')",
           "INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('001010', 'VELLARO', '001'), "
           "('050001', 'LONTANO', '050')",
           "INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, CodFisc) VALUES ('A', 5, 'ALFA SRL', "
           "'01234567890'), ('C', 77, 'L''ORTO SNC', 'ALF98765432'), ('D', 9, 'ZETA SPA', '99999999999')",
           "INSERT INTO Componenti (GrupOpe, Operatore, Componente, Denominazione, CodComune, Indirizzo) VALUES "
           "('A', 5, 1, 'SEDE ALFA', '001010', 'VIA UNO 1'), ('C', 77, 1, 'SEDE ORTO', '001010', 'VIA DUE 2'), "
           "('C', 77, 2, 'MAGAZZINO ORTO', '050001', 'VIA TRE 3'), ('D', 9, 1, 'SEDE ZETA', '050001', 'VIA 4')",
           "INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, DimAzienda) "
           "VALUES (500, 'A', 5, 'B', 123, 'P'), (500, 'C', 77, 'B', 123, 'M'), (500, 'D', 9, 'B', 123, 'G')",
           "INSERT INTO SottoVociSpesa (VoceSpesa, SottoVoceSpesa, Descrizione, Delega) VALUES "
           "('A', '1', 'DOCENZA', 'S'), ('A', '2', 'TUTORAGGIO', 'N'), ('B', '1', 'PROGETTAZIONE', 'S')",
       })
    c().execute(QString::fromUtf8(riga));
  t.commit();
}

void SchedeProva::TearDown() {
  // f is null when a test never opened a window.
  if (f) {
    f->hide();
    f.reset();
  }
  FinestraCorsiProva::TearDown();
}

std::unique_ptr<Corsi> SchedeProva::apri() {
  auto w = std::make_unique<Corsi>();
  // A failed load is recorded but does not stop here: ASSERT cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(w->Form_Load());
  w->show();
  // The first activation completes in the event loop after show, so the flag is awaited before a
  // test touches the window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w->editor().var.PrimaAttivazione; }));
  return w;
}
