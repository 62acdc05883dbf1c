// The record of the edition shown: its load into the controls (AggControl),
// its store (AggQuery), the class of its commissioning companies, and the
// validation with the window's own sources.
#include <optional>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/PassoDati.h"
#include "app/foundation/RigaDiComando.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// The "DEBUG" switch repeats a failing step after an empty box; a step that
// keeps failing gets its ordinary handling after this many repeats.
constexpr int kRipetizioniDebug = 3;
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool ChiediAnomaliaCorso(const QString& titolo) {
  return ui::MsgBox(QStringLiteral("Il corso che si sta cercando di visualizzare presenta delle anomalie.") + kCrLf +
                        QStringLiteral("E' possibile che il precedente tentativo di salvataggio non sia andato a buon "
                                       "fine.") +
                        kCrLf +
                        QStringLiteral("Si consiglia di eliminare il corso in questione, quindi reinserirlo al "
                                       "successivo avvio.") +
                        kCrLf + QStringLiteral("Eliminare il corso?"),
                    ui::vbYesNo + ui::vbCritical + ui::vbDefaultButton1, titolo) == ui::vbYes;
}

void EditorEdizioni::eliminaEdTermina() {
  try {
    EliminaEdizione(connessione(), ChiaveDi(ContestoCorso().Corso));
  } catch (const VbError& e) {
    // The program ends anyway; the edition stays whole for the next start.
    ErroreImprevisto(e.number, e.description, QStringLiteral("AggControl"));
  }
  ui::End(1);
}

int EditorEdizioni::TipoCommittenti() { return ::TipoCommittenti(connessione(), ChiaveDi(ContestoCorso().Corso)); }

void EditorEdizioni::AggControl() {
  ContestoCorsi& cc = ContestoCorso();
  ScritturaPreventivo preventivo(*this);
  ui::WaitCursor(true);
  cc.FiltroCorso = FiltroCorsoDi(cc.Corso);
  size_t passo = 0;
  bool rigaLetta = false;
  std::optional<int> classe;  // read once by the load, kept for the exit
  db::Row riga;
  for (;;) {
    try {
      if (!rigaLetta) {
        // No row to show is no broken edition: nothing is offered for deletion.
        if (var.CercaCorso && !insieme.vaiA(cc.Corso)) vb::raise(db::code::NoCurrentRow);
        riga = insieme.corrente();
        if (!var.CercaCorso) {
          cc.Corso = vb::CStr(riga.value(QStringLiteral("Corso")));
          cc.FiltroCorso = FiltroCorsoDi(cc.Corso);
        }
        rigaLetta = true;
      }
      CaricaCampi(
          v_, riga,
          [this, &classe] {
            classe = TipoCommittenti();
            return *classe;
          },
          passo, &passo);
      break;
    } catch (const VbError& e) {
      ui::WaitCursor(false);
      if (rigaLetta && ChiediAnomaliaCorso()) eliminaEdTermina();
      if (ErroreImprevisto(e.number, e.description, QStringLiteral("AggControl")) != ui::vbRetry) ui::End(1);
      ui::WaitCursor(true);
    }
  }
  var.CercaCorso = false;
  // A total changed after the load's own split (the pre-fill of an empty
  // estimate) is split now.
  preventivo.fine();
  ricordaMostrati(classe ? *classe : TipoCommittenti());
  ui::WaitCursor(false);
}

void EditorEdizioni::ricordaMostrati(int classe) { mostrati_ = ValoriDaConfrontare(v_, classe); }

EsitoScrittura EditorEdizioni::AggQuery() {
  bool reinserisci = false;
  int ripetizioniDebug = 0;
  for (;;) {
    ui::WaitCursor(true);
    ui::DoEvents();
    const bool nuova = var.InInserimento;
    try {
      QString corso = v_.testo(QStringLiteral("lblCorso"));
      // A new edition takes a fresh code on every attempt, so that a retry
      // never writes over a row another station stored meanwhile.
      if (nuova) RiprovaOTermina(QStringLiteral("ProgrCorso"), [&] { corso = ProgrCorso(connessione()); });
      const ChiaveEdizione chiave = ChiaveDi(corso);
      // Every value is converted before anything is written: a box that does
      // not convert leaves the database as it was.
      const int classe = ::TipoCommittenti(connessione(), chiave);
      auto valori = ValoriDaSalvare(v_, classe);
      for (auto& [colonna, valore] : valori)
        if (colonna == QLatin1String("Corso")) valore = corso;
      ScriviEdizione(connessione(), valori, nuova || reinserisci, chiave);
      if (nuova) v_.impostaTesto(QStringLiteral("lblCorso"), corso);
      ricordaMostrati(classe);
      insieme.rileggi(connessione());
      insieme.vaiA(corso);
      var.InInserimento = false;
      ui::WaitCursor(false);
      ui::DoEvents();
      if (reinserisci)
        ui::MsgBox(QString::fromUtf8(accesso::kCorsoReinserito), ui::vbOKOnly + ui::vbInformation,
                   QString::fromUtf8(accesso::kTitolo));
      return EsitoScrittura::Scritto;
    } catch (const VbError& e) {
      ui::WaitCursor(false);
      if (RigaDiComando().Debug && ripetizioniDebug < kRipetizioniDebug) {
        ++ripetizioniDebug;
        ui::MsgBox(QString(), ui::vbOKOnly);
        continue;
      }
      if (dati::Classifica(e, dati::Operazione::Salvataggio) == dati::Esito::RigaSparita && !nuova && !reinserisci) {
        if (ui::MsgBox(accesso::DomandaReinserimento(), ui::vbYesNo + ui::vbExclamation,
                       QString::fromUtf8(accesso::kTitolo)) == ui::vbYes) {
          reinserisci = true;
          continue;
        }
        insieme.rileggi(connessione());
        if (insieme.vuoto())
          statoVuoto();
        else
          AggControl();
        return EsitoScrittura::NonScritto;
      }
      const int risposta = accesso::ErroreAggiornamento(e, QStringLiteral("AggQuery - Accesso concorrente"));
      if (risposta == ui::vbRetry) continue;
      chiudiFinestra();
      return EsitoScrittura::FinestraChiusa;
    }
  }
}

bool EditorEdizioni::VerifCorso() {
  ContestoCorsi& cc = ContestoCorso();
  FontiVerificaBase fonti(connessione(), ChiaveDi(cc.Corso), [this] {
    if (caricaParametriSpesa) {
      const ParametriSpesa p = caricaParametriSpesa();
      var.ParametroA1 = p.A1;
      var.ParametroA2 = p.A2;
      var.ParametroC1 = p.C1;
      var.ParametroC2 = p.C2;
    }
    return ParametriSpesa{var.ParametroA1, var.ParametroA2, var.ParametroC1, var.ParametroC2};
  });
  AzioniVerifica azioni;
  azioni.ripristinaDatiMacrocorso = [this] { RipristinaDatiMacrocorso(); };
  azioni.eliminaEChiudi = [this] {
    RiprovaOTermina(QStringLiteral("VerifCorso"),
                    [this] { EliminaEdizione(connessione(), ChiaveDi(ContestoCorso().Corso)); });
    chiudiFinestra();
  };
  return ::VerifCorso(v_, fonti, var.InInserimento, azioni);
}
