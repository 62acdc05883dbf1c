// Moving among the editions of the window's set: every move validates and
// stores the edition shown first, then shows the new one.
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "platform/ui/Ui.h"

void EditorEdizioni::mossaConCursore(const QString& mossa) {
  ui::WaitCursor(true);
  Naviga(mossa);
  ui::WaitCursor(false);
}

void EditorEdizioni::Naviga(const QString& mossa) {
  var.Modificato = true;
  // A Domanda printed final cannot change: the move neither validates nor
  // stores, which would rewrite the edition's computed columns.
  if (!Contesto().DomandaStampata) {
    if (!VerifCorso() || chiusa_) return;
    if (AggQuery() != EsitoScrittura::Scritto) return;
  }
  var.Modificato = false;
  ContestoCorsi& cc = ContestoCorso();
  const int ultimo = insieme.conta() - 1;
  if (mossa == QLatin1String("Primo")) {
    insieme.primo();
    NavPrimo();
  } else if (mossa == QLatin1String("Ultimo")) {
    insieme.ultimo();
    NavUltimo();
  } else if (mossa == QLatin1String("Precedente")) {
    const int p = std::max(insieme.posizione() - 1, 0);
    insieme.vaiAPosizione(p);
    if (p == 0)
      NavPrimo();
    else
      NavTutti();
  } else if (mossa == QLatin1String("Successivo")) {
    const int p = std::min(insieme.posizione() + 1, ultimo);
    insieme.vaiAPosizione(p);
    if (p == ultimo)
      NavUltimo();
    else
      NavTutti();
  } else if (mossa == QLatin1String("Vai")) {
    const QString corsoPrima = cc.Corso, filtroPrima = cc.FiltroCorso;
    cc.Corso = cc.CorsoSelezionato;
    cc.FiltroCorso = FiltroCorsoDi(cc.Corso);
    insieme.rileggi(connessione());
    // A code outside the set (another macro-course of the site, or deleted
    // meanwhile) keeps the edition shown.
    if (!insieme.vaiA(cc.Corso)) {
      cc.Corso = corsoPrima;
      cc.FiltroCorso = filtroPrima;
      if (!insieme.vaiA(cc.Corso)) insieme.primo();
    }
    PosizionaCorso();
  }
  if (insieme.vuoto()) {
    statoVuoto();
  } else {
    AggControl();
  }
  var.Modificato = false;
  w_.ridisegna();
}

void EditorEdizioni::cmdVai_Click() {
  ui::WaitCursor(true);
  ContestoCorsi& cc = ContestoCorso();
  cc.CorsoSelezionato = insieme.codiceCorrente();
  w_.mostraElenco();
  ui::WaitCursor(false);
  if (!chiusa_ && insieme.codiceCorrente() != cc.CorsoSelezionato) Naviga(QStringLiteral("Vai"));
}

void EditorEdizioni::PosizionaCorso() {
  if (!CountCorsi(connessione()) || insieme.conta() < 2) {
    NavNessuno();
    return;
  }
  if (insieme.posizione() <= 0)
    NavPrimo();
  else if (insieme.posizione() >= insieme.conta() - 1)
    NavUltimo();
  else
    NavTutti();
}
