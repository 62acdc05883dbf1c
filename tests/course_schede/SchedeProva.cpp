#include "tests/course_schede/SchedeProva.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

#include "app/course/SchedeFigli.h"

namespace {
// The lists of tabs 0 and 1 as their fillers would leave them for the fixture.
void registraListe() {
  static bool fatto = false;
  if (fatto) return;
  fatto = true;
  RegistraSchedeFigli();
  RegistraEstensioneCorsi([](Corsi& f) {
    auto riempi = [&f](const char* filler, const char* combo, QStringList voci) {
      f.registraAzione(QString::fromLatin1(filler), [&f, combo, voci] {
        auto* c = qobject_cast<QComboBox*>(f.controllo(QString::fromLatin1(combo)));
        QSignalBlocker b(c);
        c->clear();
        c->addItems(voci);
      });
    };
    riempi("IniAsse", "cmbAsse", {"E  ASSE E"});
    riempi("IniMisura", "cmbMisura", {"1  MISURA UNO"});
    riempi("IniAzione", "cmbAzione", {"2  AZIONE DUE"});
    riempi("IniCert", "cmbCert", {"2  FREQUENZA E PROFITTO"});
    riempi("IniCmbArea", "cmbArea", {"7  AREA SETTE"});
    riempi("IniCmbSottoArea", "cmbSottoArea", {"", "72  SOTTOAREA DUE"});
    riempi("IniCmbFinalita", "cmbFinalita", {"", "FINALITA TRE"});
  });
}
}  // namespace

void Fotografa(QWidget& w, const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  QDir().mkpath(cartella);
  w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void SchedeProva::SetUp() {
  EdizioniProva::SetUp();
  registraListe();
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
  if (f) {
    f->hide();
    f.reset();
  }
  EdizioniProva::TearDown();
}

std::unique_ptr<Corsi> SchedeProva::apri() {
  auto w = std::make_unique<Corsi>();
  // The estimate's boxes live on tabs of their own: stand-ins holding what
  // a valid edition shows, where the window has none.
  const VistaTabella valida = VistaValida();
  for (auto it = valida.testi.cbegin(); it != valida.testi.cend(); ++it) {
    if (w->controllo(it.key())) continue;
    QWidget* s = it.key().startsWith(QLatin1String("lbl"))
                     ? static_cast<QWidget*>(CreaControllo<QLabel>(w->pagina(5), it.key(), it.value()))
                     : static_cast<QWidget*>(CreaControllo<QLineEdit>(w->pagina(5), it.key(), it.value()));
    s->hide();
  }
  EXPECT_TRUE(w->Form_Load());
  w->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w->editor().var.PrimaAttivazione; }));
  return w;
}
