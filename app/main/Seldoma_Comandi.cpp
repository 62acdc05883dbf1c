/*
 * Carries out confirm, cancel, delete and insert of a Domanda without knowing the window. The
 * caller passes the highlighted row or the chosen body, plus callbacks for the wait panel, the
 * grid refresh and the dialogs, and most callbacks are tested before use so that they may be
 * empty. Contesto().NumDoma holds the current Domanda, and RendiCorrente is the step through which
 * these functions change it. Database work runs inside RiprovaOTermina, with the messages outside
 * it. The bool answers tell the caller whether the operation went through or, for cancel, whether
 * the window may close.
 */
#include "app/main/Seldoma_Comandi.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Inizializza.h"
#include "app/main/StatoMain.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitolo = QStringLiteral("Selezione Domanda");

db::Connection& Base() { return DE().ConnessioneAperta(); }

// Switches panel and pointer together, then lets the pending events run, so that the panel is
// painted or gone before the next blocking step or message.
void Attesa(const PassiSeldoma& p, bool si) {
  if (p.Attesa) p.Attesa(si);
  ui::WaitCursor(si);
  ui::DoEvents();
}

// A null or empty value means that no row is highlighted. A zero is not empty: its text is "0".
bool Vuota(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().isEmpty(); }

}  // namespace

void RendiCorrente(long numDoma) { SalvaVarINI(numDoma); }

bool ConfermaDomanda(const RigaEvidenziata& r) {
  // An empty grid and a grid without a highlighted row get different messages, so the row count is
  // tested before the number.
  if (!r.CiSonoRighe) {
    ui::MsgBox(QStringLiteral("E' necessario inserire una domanda"), ui::vbCritical, kTitolo);
    return false;
  }
  if (Vuota(r.NumDoma)) {
    ui::MsgBox(QStringLiteral("E' necessario selezionare una domanda"), ui::vbCritical, kTitolo);
    return false;
  }
  RendiCorrente(long(r.NumDoma.toLongLong()));
  return true;
}

// True means that the window may close: either a Domanda is current, or the user chose No, which
// is to end the program. Yes gives false and the selection goes on.
bool AnnullaSelezione() {
  if (Contesto().NumDoma != 0) return true;
  return ui::MsgBox(QStringLiteral("E' necessario selezionare una domanda. Premere SI' per selezionarla ora oppure NO "
                                   "per terminare l'applicativo"),
                    ui::vbYesNo + ui::vbExclamation, kTitolo) == ui::vbNo;
}

bool EliminaDomandaEvidenziata(const RigaEvidenziata& r, const PassiSeldoma& p) {
  const QString titolo = QStringLiteral("Elimina Domanda");
  if (!r.CiSonoRighe) {
    ui::MsgBox(QStringLiteral("Nessuna riga da eliminare."), ui::vbInformation, titolo);
    return false;
  }
  if (Vuota(r.NumDoma)) {
    ui::MsgBox(QStringLiteral("Selezionare una domanda da eliminare."), ui::vbInformation, titolo);
    return false;
  }
  const long numDoma = long(r.NumDoma.toLongLong());
  if (ui::MsgBox(
          QStringLiteral("Confermi la cancellazione della domanda n. ") + r.NumDoma.toString() + QStringLiteral(" ?"),
          ui::vbOKCancel + ui::vbInformation) != ui::vbOK)
    return false;
  bool stampata = false;
  // The printed state is read from the database and not from the grid, whose rows may be older
  // than a print made at another station.
  RiprovaOTermina(QStringLiteral("cmdElimina_Click"), [&] { stampata = DomandaStampataSuBase(Base(), numDoma); });
  if (stampata) {
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo. Non è possibile cancellarla"), ui::vbCritical,
               titolo);
    return false;
  }
  // Deleting the current Domanda needs a second confirmation. The flag is also kept for the end,
  // where it decides whether another one must become current.
  const bool corrente = numDoma == Contesto().NumDoma;
  if (corrente &&
      ui::MsgBox(QStringLiteral("Si sta cercando di cancellare la domanda attualmente selezionata.") + kCrLf +
                     QStringLiteral(
                         "Se si procede verrà selezionata automaticamente un'altra domanda per lo stesso operatore.") +
                     kCrLf + QStringLiteral("Continuare?"),
                 ui::vbOKCancel + ui::vbExclamation, QStringLiteral("Elimina Proposta")) != ui::vbOK)
    return false;

  Attesa(p, true);
  bool cera = true;
  RiprovaOTermina(QStringLiteral("cmdElimina_Click"), [&] { cera = EliminaDomanda(Base(), numDoma); });
  // False from EliminaDomanda means the record was already gone. The wait display is lifted for
  // the message and put back, and the refresh below still runs, so the vanished row leaves the
  // grid and the function answers true.
  if (!cera) {
    Attesa(p, false);
    ui::MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "),
               ui::vbExclamation, QStringLiteral("Accesso concorrente"));
    Attesa(p, true);
  }
  // Stays 0, meaning no current Domanda, when there is no refresh callback or when the list is
  // left without a row.
  long prima = 0;
  if (p.AggiornaGriglia) prima = p.AggiornaGriglia();
  // The deleted Domanda leaves nothing of itself in the context or in the
  // settings file: another one of the list becomes current, or none.
  if (corrente) RendiCorrente(prima);
  Attesa(p, false);
  return true;
}

bool InserisciNuovaDomanda(const CorpoScelto& corpo, const PassiInserimento& p) {
  StatoMain& v = VariabiliMain();
  // The common way out of a refusal: the wait display ends before the message is shown, and the
  // false result lets each check return in one statement.
  auto fine = [&](const QString& testo, int stile, const QString& titolo) {
    Attesa(p, false);
    ui::MsgBox(testo, stile, titolo);
    return false;
  };
  Attesa(p, true);
  // A body without legal seat gets no Domanda: refused before the server is
  // asked for a number.
  bool sede = false;
  RiprovaOTermina(QString(), [&] { sede = HaSedeLegale(Base(), corpo.Gruppo, corpo.Operatore); });
  if (!sede)
    return fine(QStringLiteral("Nessun Componente di tipo SEDE LEGALE trovato nella base dati per l'Operatore "
                               "presentatore della domanda selezionata.") +
                    kCrLf + QStringLiteral("E' pertanto impossibile inserire la domanda."),
                ui::vbCritical, QString());

  // The results of an earlier insert are cleared before each question, so a missing callback or a
  // cancelled dialog counts as no choice and not as the former one.
  v.RegistrazioneOttenuta = false;
  General().IdPiano = 0;
  if (p.ScegliPiano) General().IdPiano = p.ScegliPiano();
  if (General().IdPiano == 0)
    return fine(QStringLiteral("Non è stato selezionato alcun Piano formativo. Impossibile procedere"),
                ui::vbInformation, QStringLiteral("Selezione Piano non effettuata."));
  // Runs only once the plan is stored in General().IdPiano. The phase it gives is then passed to
  // the choice of the sub-phase, so the order plan, phase, sub-phase must be kept.
  RiprovaOTermina(QString(), [&] { v.Fase = FasePiano(); });

  v.Sottofase = 0;
  if (p.ScegliSottofase) v.Sottofase = p.ScegliSottofase(v.Fase);
  if (v.Sottofase == 0)
    return fine(QStringLiteral("Non è stata selezionata la sottofase per la domanda. Impossibile procedere"),
                ui::vbInformation, QStringLiteral("Selezione sotto fase non effettuata."));

  NuovaDomanda nuova;
  nuova.GrupOpe = corpo.Gruppo;
  nuova.Operatore = corpo.Operatore;
  nuova.IdPiano = General().IdPiano;
  nuova.Fase = v.Fase;
  nuova.Sottofase = v.Sottofase;
  nuova.CodAreaTerr = QStringLiteral("0");
  // Only a created Domanda changes the context.
  v.RegistrazioneOttenuta = p.RegistraDomanda && p.RegistraDomanda(nuova);
  ui::DoEvents();
  if (!v.RegistrazioneOttenuta) {
    return fine(QStringLiteral("Ritiro del numero di registrazione nuova domanda dal server ") +
                    Installazione().Server + QStringLiteral(" non riuscito.") + kCrLf +
                    QStringLiteral("E' pertanto impossibile inserire la domanda."),
                ui::vbCritical, QString());
  }
  // The registration answers only success or failure; the number of the new Domanda is taken from
  // the context. It is saved before the refresh, which looks for the current Domanda in the grid.
  RendiCorrente(Contesto().NumDoma);
  if (p.AggiornaGriglia) p.AggiornaGriglia();
  Attesa(p, false);
  ui::MsgBox(QStringLiteral("Domanda inserita correttamente e selezionata."), ui::vbInformation);
  return true;
}
