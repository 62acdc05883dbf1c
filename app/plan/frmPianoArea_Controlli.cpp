// ControllaSchedaPFA: the card's own data first (blocking, tab 0), then the
// association's structure (warnings, closed by one notice), then the mixed
// sites, which block (tab 1).
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

db::Connection& cn() { return DE().ConnessioneAperta(); }
qlonglong numDoma() { return Contesto().NumDoma; }

const QString kVerificaDati = QStringLiteral("Verifica dati");
const QString kTitoloRT = QStringLiteral("Sezione 1.1.5 - Area del P.F.A.");

void critico(const QString& testo, const QString& titolo) { ui::MsgBox(testo, ui::vbOKOnly + ui::vbCritical, titolo); }

// Counts the card's rows in one table. A table name cannot be a bound parameter, so it is put into
// the text; pass only literals, as controlla does.
qlonglong righeScheda(const char* tabella) {
  return cn()
      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumDoma=? AND PFA=?").arg(QLatin1String(tabella)),
              {numDoma(), Piano().PFA})
      .toLongLong();
}

// Shows the message and builds the refusal that brings tab 0 to the front; the focus stays unset
// unless the caller names a box.
EsitoControllo blocca(const QString& testo, EsitoControllo::Fuoco fuoco = EsitoControllo::Nessuno) {
  critico(testo, kVerificaDati);
  return {false, 0, fuoco};
}

// The first failing check of the card's own data returns at once, so the user sees one such
// message at a time. The association's warnings are gathered instead, and several boxes can follow
// one another.
EsitoControllo controlla(const ValoriControllo& v) {
  if (vb::Trim(v.DenPFA).isEmpty())
    return blocca(QStringLiteral("Indicare la Denominazione del P.F.A."), EsitoControllo::DenPFA);
  if (v.Area == kAreaNessuna) return blocca(QStringLiteral("Indicare l' Area del P.F.A."));
  if (v.Area == kAreaTerritoriale && righeScheda("SchedePFA_Comuni") == 0)
    return blocca(QStringLiteral("Indicare un elenco per l'area Territoriale."));
  if (v.Area == kAreaSettoriale) {
    // No sector has its own message. Four sectors, or two with different section codes, both end
    // in the second one; one to three with the same code pass.
    const qlonglong n = righeScheda("SchedePFA_ATECO");
    if (n == 0) return blocca(QStringLiteral("Indicare un elenco per l'area Settoriale."));
    if (n > 3 || !StessaSezioneATECO(Piano().PFA))
      return blocca(QStringLiteral("Indicare da 1 a 3 Settori che presentano lo stesso codice sezione."));
  }
  if (v.Area == kAreaProfessionale && vb::Trim(v.Professionale).isEmpty())
    return blocca(QStringLiteral("Indicare una descrizione per l'area Professionale."), EsitoControllo::Professionale);

  // Set by the warnings, it only decides whether the closing notice appears. It does not make the
  // card invalid: with warnings alone the function still reaches the last return.
  bool avvisi = false;
  if (ATSDomanda()) {
    if (!UnicoCapofila()) {
      critico(QStringLiteral("E' necessario indicare UNO e UNO SOLO soggetto Capofila"), kTitoloRT);
      avvisi = true;
    }
    if (!EsistonoNonCapofila()) {
      critico(QStringLiteral("E' necessario indicare almeno un Ente oltre la Capofila"), kTitoloRT);
      avvisi = true;
    }
    // SediMisteRT answers true when nothing is mixed, hence the negation. In an association this
    // is only the warning; the same test further down refuses the card.
    if (!SediMisteRT()) {
      critico(QStringLiteral("Non è possibile indicare, per uno stesso soggetto, una sede accreditata e una no."),
              kTitoloRT);
      avvisi = true;
    }
    if (!TipoErogazioneCompleto(numDoma())) {
      ui::MsgBox(QStringLiteral("per ogni componente il R.T. deve essere indicata la tipologia di Erogazione ."),
                 ui::vbOKOnly + ui::vbInformation, QStringLiteral("Verifica struttura R.T."));
      avvisi = true;
    }
  } else if (EsistonoAttuatori()) {
    critico(QStringLiteral("Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di "
                           "Raggruppamento Temporaneo. Non possono essere presenti Soggetti formanti R.T  "),
            kTitoloRT);
    // Members recorded for a Domanda that is not an association block the save and bring tab 1 to
    // the front.
    return {false, 1, EsitoControllo::Nessuno};
  }
  if (avvisi)
    ui::MsgBox(
        QStringLiteral("Fino a quando la situazione non verrà corretta non sarà possibile stampare la domanda "));
  // Runs with or without an association, so an association with mixed sites gets the earlier
  // warning, the notice and then this refusal.
  if (!SediMisteRT()) {
    critico(
        QStringLiteral("Non è possibile indicare, per uno stesso soggetto attuatore, una sede accreditata e una no."),
        QStringLiteral("Sezione 2.2 - Area del P.F.A."));
    return {false, 1, EsitoControllo::Nessuno};
  }
  return {true, -1, EsitoControllo::Nessuno};
}

}  // namespace

EsitoControllo ControllaSchedaPFA(const ValoriControllo& v) {
  try {
    return controlla(v);
  } catch (const VbError& e) {
    // A check that could not run never lets the card through.
    MostraErrorePiano(e);
    return {false, -1, EsitoControllo::Nessuno};
  }
}

// Compares each row with the first. With no row or just one the loop does not run and the answer
// is true, so the caller has to check the empty case itself.
bool StessaSezioneATECO(const QString& PFA) {
  const auto righe =
      cn().query(QStringLiteral("SELECT cod_sezione FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=?"), {numDoma(), PFA});
  for (size_t i = 1; i < righe.size(); ++i)
    if (NonNull_Str(righe[i].value(0)) != NonNull_Str(righe[0].value(0))) return false;
  return true;
}

// True when no body of the Domanda has both a row without a site (Componente 0) and a row with
// one. Rows 0 and 12 for the same body count 1 and give false; rows 12 and 15, or a lone 0, give
// true. The PFA plays no part.
bool SediMisteRT() {
  return cn().scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt a WHERE a.NumDoma=? AND a.Componente=0 "
                                    "AND EXISTS (SELECT 1 FROM CorsiOperAtt b WHERE b.NumDoma=a.NumDoma "
                                    "AND b.Componente>0 AND b.GrupOpe=a.GrupOpe AND b.Operatore=a.Operatore)"),
                     {numDoma()})
             .toLongLong() == 0;
}
