// The concurrent-access pattern: which question or box each failure of a save
// or delete brings, and what the window is told to do after each answer.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "app/parties/AccessoConcorrente.h"
#include "app/parties/frmAziendeInteressate_Dati.h"
#include "platform/db/Db.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/DbTestSupport.h"

namespace {

// Drives SalvaConAccessoConcorrente and EliminaConAccessoConcorrente through their failures and
// checks the boxes, the outcome and how often each step ran. The first tests need no database:
// SalvaFinto throws prepared errors in place of a save, and ScopedUi gives the scripted answers,
// which have to be queued before the call. The DueStazioni tests repeat the main cases on a real
// file, where a Peer process deletes, changes or locks the row first. In both halves a
// SalvataggioConcorrente carries the steps as functions, and the steps left empty change which way
// a failure goes.
const QString kTitolo = QStringLiteral("Accesso concorrente");

// The kind RowGone is what leads to the re-insert question. The code shows up in the text only
// when the error box is used instead, as -2147217864.
db::Error rigaSparita() {
  return db::Error(db::ErrorKind::RowGone, db::code::RowToUpdateGone, QStringLiteral("Riga eliminata"));
}
// Stands for a lock held by someone else. Its code is the -2147467259 that the error box prints
// after "Errore".
db::Error bloccata() {
  return db::Error(db::ErrorKind::Busy, db::code::GenericFailure, QStringLiteral("Tabella bloccata"));
}

// A save that fails with the given errors, one per call, then succeeds.
struct SalvaFinto {
  // Used up from the front, one per call. With two errors, calls 1 and 2 throw and call 3
  // succeeds.
  std::vector<db::Error> errori;
  int chiamate = 0;
  void operator()() {
    // Counted before the throw, so failed calls are included.
    ++chiamate;
    if (!errori.empty()) {
      // Copied out first, because erase would leave a reference to the front element dangling.
      db::Error e = errori.front();
      errori.erase(errori.begin());
      throw e;
    }
  }
};

struct Caso {
  const char* nome;
  std::vector<db::Error> errori;
  // In the order in which they must appear; an empty list means the save goes through without a
  // word.
  std::vector<ScriptedUi::ExpectedBox> boxes;
  EsitoSalvataggio esito;
  int salvataggi;  // calls of the save (the re-insert not counted)
  int reinserimenti;
  // Calls of MostraArchivio, the step that shows the stored data again after the user declines the
  // re-insert.
  int riletture;
};

class Salvataggio : public ::testing::TestWithParam<Caso> {};

TEST_P(Salvataggio, OgniErroreHaLaSuaDomandaEIlSuoEsito) {
  const Caso& caso = GetParam();
  ScopedUi ui;
  for (const auto& b : caso.boxes) ui->expectBox(b.title, b.answer, b.textPart);
  SalvaFinto salva{caso.errori};
  int reinserimenti = 0, riletture = 0;
  SalvataggioConcorrente s;
  // Passed by reference: std::function would otherwise keep its own copy, and salva.chiamate would
  // stay 0 here.
  s.Salva = std::ref(salva);
  s.Reinserisci = [&] { ++reinserimenti; };
  s.MostraArchivio = [&] { ++riletture; };
  s.AvvisoReinserito = QString::fromUtf8(accesso::kAziendaReinserita);
  EXPECT_EQ(SalvaConAccessoConcorrente(s), caso.esito);
  EXPECT_EQ(salva.chiamate, caso.salvataggi);
  EXPECT_EQ(reinserimenti, caso.reinserimenti);
  EXPECT_EQ(riletture, caso.riletture);
  // The script fixes title, answer and part of the text. The buttons and icon are checked here,
  // with the opening words of each text telling which of the three kinds of box it is.
  for (const auto& box : ui->boxes) {
    int atteso = ui::vbOKOnly + ui::vbInformation;  // the notice
    if (box.text.startsWith(QStringLiteral("Il record che si sta"))) atteso = ui::vbYesNo + ui::vbExclamation;
    if (box.text.startsWith(QStringLiteral("Errore "))) atteso = ui::vbRetryCancel + ui::vbExclamation;
    EXPECT_EQ(box.style, atteso) << box.text.toStdString();
  }
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Read a row by following the calls. In bloccataRiprova the first save throws, Retry runs it again
// and the second succeeds: two saves, no re-insert, no reading again. In rigaSparitaSi the save
// runs once and the re-insert once, with the notice as second box.
INSTANTIATE_TEST_SUITE_P(
    AccessoConcorrente, Salvataggio,
    ::testing::Values(
        Caso{"riuscito", {}, {}, EsitoSalvataggio::Salvato, 1, 0, 0},
        Caso{"rigaSparitaSi",
             {rigaSparita()},
             {{kTitolo, ui::vbYes, "cancellato da un altro operatore.\r\nReinserire il record?"},
              {kTitolo, ui::vbOK, "Azienda reinserita."}},
             EsitoSalvataggio::Reinserito,
             1,
             1,
             0},
        Caso{"rigaSparitaNo",
             {rigaSparita()},
             {{kTitolo, ui::vbNo, "Reinserire il record?"}},
             EsitoSalvataggio::Riletto,
             1,
             0,
             1},
        Caso{"bloccataRiprova",
             {bloccata()},
             {{kTitolo, ui::vbRetry,
               "Errore -2147467259\r\nTabella bloccata\r\n\r\nSi è verificato un errore inaspettato durante "
               "l'aggiornamento del record.\r\nScegliere riprova per cercare di ripetere l'operazione, altrimenti "
               "annullare."}},
             EsitoSalvataggio::Salvato,
             2,
             0,
             0},
        Caso{"bloccataAnnulla",
             {bloccata()},
             {{kTitolo, ui::vbCancel, "Tabella bloccata"}},
             EsitoSalvataggio::Annullato,
             1,
             0,
             0}),
    [](const auto& info) { return std::string(info.param.nome); });

// With Debug on, the first failure shows only the error's description and the save is tried again.
// The second failure gets the usual box, where Cancel ends it, so two errors are needed and two
// calls are counted.
TEST(AccessoConcorrente, SottoDebugLaDescrizioneNudaUnaVoltaSolaPoiComeSenza) {
  ScopedUi ui;
  RigaDiComando().Debug = true;
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("Tabella bloccata"));
  ui->expectBox(kTitolo, ui::vbCancel, QStringLiteral("Errore -2147467259"));
  SalvaFinto salva{{bloccata(), bloccata()}};
  SalvataggioConcorrente s;
  s.Salva = std::ref(salva);
  EXPECT_EQ(SalvaConAccessoConcorrente(s), EsitoSalvataggio::Annullato);
  EXPECT_EQ(salva.chiamate, 2);
  ASSERT_EQ(ui->boxes.size(), 2u);
  // An exact comparison, since expectBox matches only a part and would also accept the long text
  // that contains this description.
  EXPECT_EQ(ui->boxes[0].text, QStringLiteral("Tabella bloccata"));
  RigaDiComando() = StatoRigaDiComando{};
}

TEST(AccessoConcorrente, UnaRigaSparitaSenzaReinserimentoVaAlRiquadroDiErrore) {
  // An insert has no row to lose: its users give no re-insert step.
  ScopedUi ui;
  // The title comes from TitoloErrore, and the number is the code of the vanished row. No
  // re-insert question is scripted, although the error is the same as in rigaSparitaSi.
  ui->expectBox(QStringLiteral("InsNewStrum - Accesso concorrente"), ui::vbCancel, QStringLiteral("-2147217864"));
  SalvaFinto salva{{rigaSparita()}};
  SalvataggioConcorrente s;
  s.Salva = std::ref(salva);
  s.TitoloErrore = QStringLiteral("InsNewStrum - Accesso concorrente");
  EXPECT_EQ(SalvaConAccessoConcorrente(s), EsitoSalvataggio::Annullato);
}

// Retry after a failed re-insert repeats the re-insert and not the save. salva has only one error
// to throw, so a second save would succeed and give Salvato; the outcome Reinserito with two calls
// of reinserisci rules that out.
TEST(AccessoConcorrente, UnReinserimentoCheFallisceHaIlSuoRiquadro) {
  ScopedUi ui;
  ui->expectBox(kTitolo, ui::vbYes, QStringLiteral("Reinserire il record?"));
  ui->expectBox(kTitolo, ui::vbRetry, QStringLiteral("Tabella bloccata"));
  ui->expectBox(kTitolo, ui::vbOK, QStringLiteral("Componente reinserito."));
  SalvaFinto salva{{rigaSparita()}};
  SalvaFinto reinserisci{{bloccata()}};
  SalvataggioConcorrente s;
  s.Salva = std::ref(salva);
  s.Reinserisci = std::ref(reinserisci);
  s.AvvisoReinserito = QString::fromUtf8(accesso::kComponenteReinserito);
  EXPECT_EQ(SalvaConAccessoConcorrente(s), EsitoSalvataggio::Reinserito);
  EXPECT_EQ(reinserisci.chiamate, 2);
}

TEST(AccessoConcorrente, LaGestioneDellaFinestraPrecedeIlRiquadro) {
  ScopedUi ui;
  SalvaFinto salva{{db::Error(db::ErrorKind::DuplicateKey, db::code::GenericFailure, QStringLiteral("dup"))}};
  SalvataggioConcorrente s;
  s.Salva = std::ref(salva);
  // Returning true claims the error: the outcome is Gestito and no box is scripted. The cast gives
  // null for a VbError that is not a db::Error, and such an error is then left to the usual
  // handling.
  s.GestisciAltro = [](const VbError& e) {
    const auto* d = dynamic_cast<const db::Error*>(&e);
    return d && d->kind == db::ErrorKind::DuplicateKey;
  };
  EXPECT_EQ(SalvaConAccessoConcorrente(s), EsitoSalvataggio::Gestito);
}

// A row already gone counts as deleted: the user gets a notice and the call returns normally, so
// the caller can go on. The flag changes only the wording, another operator or another station.
TEST(AccessoConcorrente, EliminazioneDiUnaRigaGiaSparita) {
  for (bool altroOperatore : {false, true}) {
    SCOPED_TRACE(altroOperatore);
    ScopedUi ui;
    ui->expectBox(kTitolo, ui::vbOK,
                  altroOperatore ? QStringLiteral("già stato cancellato da un altro operatore. ")
                                 : QStringLiteral("già stato cancellato da un'altra postazione. "));
    int dopo = 0;
    EliminaConAccessoConcorrente([] { throw VbError(db::code::NoCurrentRow, QStringLiteral("Nessun record")); },
                                 altroOperatore);
    ++dopo;  // the caller goes on as after a delete
    EXPECT_EQ(dopo, 1);
    EXPECT_EQ(ui->boxes.at(0).style, ui::vbOKOnly + ui::vbExclamation);
  }
}

// The third argument is the title of the box. Retry runs the delete again, and Cancel ends the
// program instead of returning to the caller.
TEST(AccessoConcorrente, EliminazioneCheFallisceAltrimentiRiprovaOTermina) {
  ScopedUi ui;
  ui->expectBox(QStringLiteral("cmdElimina_Click"), ui::vbRetry,
                QStringLiteral("Si è verificato un errore imprevisto,"));
  int tentativi = 0;
  EliminaConAccessoConcorrente(
      [&] {
        // The increment comes after the comparison, so only the first attempt throws and the count
        // ends at 2.
        if (tentativi++ == 0) throw bloccata();
      },
      false, QStringLiteral("cmdElimina_Click"));
  EXPECT_EQ(tentativi, 2);
  ui->expectBox(QStringLiteral("cmdElimina_Click"), ui::vbCancel);
  EXPECT_TRUE(expectProgramEnd([] {
                EliminaConAccessoConcorrente([] { throw bloccata(); }, false, QStringLiteral("cmdElimina_Click"));
              }).has_value());
}

// ---------------------------------------------------------------------------
// Two stations on one file: the other station is a second process.

class DueStazioni : public ArchivioParti {
 protected:
  // NumAddetti is 40 here while the stored row has 12, so reading the row back tells whether the
  // save took place.
  SchedaAzienda schedaB202() {
    SchedaAzienda s;
    s.CodAnagOper = QStringLiteral("B202");
    s.GrupOpeAzienda = QStringLiteral("B");
    s.OperatoreAzienda = QStringLiteral("202");
    s.Ateco = QStringLiteral("16.23 - FABBRICAZIONE");
    s.NumAddetti = QStringLiteral("40");
    s.Dimensione = QStringLiteral("P");
    s.TipoSoggetto = QStringLiteral("5 - Professionista");
    s.FineEsercizio = QStringLiteral("31/12");
    s.FormaGiuridica = QStringLiteral("SR - SOCIETA' A RESPONSABILITA' LIMITATA");
    return s;
  }
  const ChiaveAzienda chiave{7, QStringLiteral("B"), 202};
  SalvataggioConcorrente salvataggio(const SchedaAzienda& s) {
    SalvataggioConcorrente sc;
    // The card is captured by value because the returned object outlives the argument, which the
    // tests pass as a temporary. With a key ScriviAzienda updates that row.
    sc.Salva = [s, this] { ScriviAzienda(s, chiave); };
    // Without a key the same card is written as a new row, which is what a vanished row needs.
    sc.Reinserisci = [s] { ScriviAzienda(s, std::nullopt); };
    sc.MostraArchivio = [] {};
    sc.AvvisoReinserito = QString::fromUtf8(accesso::kAziendaReinserita);
    return sc;
  }
  // One text per row with the columns joined by a bar, as in 40|P. The list is empty when the row
  // is gone.
  QStringList b202() {
    return righe(
        QStringLiteral("SELECT NumAddetti, DimAzienda FROM CorsiOperAziende WHERE NumDoma=7 "
                       "AND GrupOpeAzienda='B' AND OperatoreAzienda=202"));
  }
};

TEST_F(DueStazioni, LAltraEliminaLAziendaMostrataIlSalvataggioChiedeDiReinserirla) {
  // Yes comes first, and its re-insert puts back the row that the other station deletes in the
  // second round.
  for (int risposta : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(risposta);
    Peer altra;
    ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                          {QStringLiteral("DELETE FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='B' "
                                          "AND OperatoreAzienda=202")}),
              QStringLiteral("ready"));
    altra.finish();
    ui->expectBox(QStringLiteral("Accesso concorrente"), risposta, QStringLiteral("Reinserire il record?"));
    if (risposta == ui::vbYes) ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, "Azienda reinserita.");
    const EsitoSalvataggio esito = SalvaConAccessoConcorrente(salvataggio(schedaB202()));
    if (risposta == ui::vbYes) {
      EXPECT_EQ(esito, EsitoSalvataggio::Reinserito);
      EXPECT_EQ(b202(), QStringList{"40|P"});
    } else {
      EXPECT_EQ(esito, EsitoSalvataggio::Riletto);
      EXPECT_TRUE(b202().isEmpty());
    }
    ui->boxes.clear();
  }
}

// No box is scripted: the save does not compare the row with what was loaded. The other station's
// 99 is overwritten by 40, and the outcome is a plain Salvato.
TEST_F(DueStazioni, DueSalvataggiDellaStessaRigaVinceIlSecondo) {
  Peer altra;
  ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                        {QStringLiteral("UPDATE CorsiOperAziende SET NumAddetti=99 WHERE NumDoma=7 "
                                        "AND GrupOpeAzienda='B' AND OperatoreAzienda=202")}),
            QStringLiteral("ready"));
  altra.finish();
  EXPECT_EQ(SalvaConAccessoConcorrente(salvataggio(schedaB202())), EsitoSalvataggio::Salvato);
  EXPECT_EQ(b202(), QStringList{"40|P"});
}

TEST_F(DueStazioni, UnBloccoDellAltraDaIlRiquadroRiprovaDopoIlRilascioSalva) {
  // Keeps the wait for the lock short, so that the first attempt soon fails as busy and brings the
  // box.
  c().setBusyTimeout(50);
  Peer altra;
  // BEGIN IMMEDIATE takes SQLite's write lock at once, and the other process holds it until
  // finish() is called.
  ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"), {QStringLiteral("BEGIN IMMEDIATE")}),
            QStringLiteral("ready"));
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbRetry, QStringLiteral("Errore -2147467259"));
  SalvataggioConcorrente sc = salvataggio(schedaB202());
  int tentativi = 0;
  // Copied before sc.Salva is replaced; calling sc.Salva from inside the new function would call
  // itself without end.
  const auto scrivi = sc.Salva;
  sc.Salva = [&] {
    // The count is 0 on the first attempt, which meets the lock, and 1 on the second, which
    // releases it before writing.
    if (tentativi++ == 1) altra.finish();  // the other station lets go while the box is up
    scrivi();
  };
  EXPECT_EQ(SalvaConAccessoConcorrente(sc), EsitoSalvataggio::Salvato);
  EXPECT_EQ(b202(), QStringList{"40|P"});
}

TEST_F(DueStazioni, UnBloccoDellAltraAnnullaNonSalvaNulla) {
  c().setBusyTimeout(50);
  Peer altra;
  ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"), {QStringLiteral("BEGIN IMMEDIATE")}),
            QStringLiteral("ready"));
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbCancel, QStringLiteral("Errore -2147467259"));
  EXPECT_EQ(SalvaConAccessoConcorrente(salvataggio(schedaB202())), EsitoSalvataggio::Annullato);
  altra.finish();
  // Still the 12 of the test data and not the card's 40, so the cancelled save left the row alone.
  EXPECT_EQ(b202(), QStringList{"12|P"});
}

// The other station removes the company's row directly. The delete here then finds it gone and
// gives the notice, yet the dependent rows must be cleared as well.
TEST_F(DueStazioni, LAltraHaGiaEliminatoLAziendaLAvvisoEIFigliSparisconoComunque) {
  Peer altra;
  ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                        {QStringLiteral("DELETE FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A' "
                                        "AND OperatoreAzienda=101")}),
            QStringLiteral("ready"));
  altra.finish();
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, QStringLiteral("un'altra postazione. "));
  EliminaConAccessoConcorrente([] { EliminaAziendaDati({7, QStringLiteral("A"), 101}); });
  // Covers the whole of Domanda 7 and not just company A 101, so no row of that table may be left
  // for it.
  EXPECT_TRUE(righe(QStringLiteral("SELECT * FROM CorsiPropAziende WHERE NumDoma=7")).isEmpty());
}

}  // namespace
