// The classification lists of Corsi (tabs 0 and 1): their fillers, run once
// by the window's load, and the cascade of axis, measure and action down to
// the recipients, and of the area down to its sub-areas. A list is filled
// under a signal blocker and left with no item chosen; choosing the first
// (empty) item of the refilled list is a change of choice, so each step
// passes the change on. Choosing an item marks nothing changed: the handlers
// that would mark it run on typed text only, and these lists take no typing,
// so they stay unwired.
#include <QComboBox>

#include "app/course/CompoResp_Dati.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/ListeEdizione_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }

QComboBox* lista(Corsi& f, const char* nome) { return qobject_cast<QComboBox*>(f.controllo(s(nome))); }

void riempi(Corsi& f, const char* nome, const QStringList& voci) {
  QComboBox* c = lista(f, nome);
  if (!c) return;
  QSignalBlocker blocco(c);
  c->clear();
  c->addItems(voci);
  c->setCurrentIndex(-1);
}

// The code of an axis, measure or action item: the text before its two blanks.
QString codice(Corsi& f, const char* nome) { return CampoDiLista(f.testo(s(nome)), QStringLiteral("  "), 0); }

long numero(const QString& chiave) {
  bool ok = false;
  const long n = chiave.toLong(&ok);
  if (!ok) vb::raise(13);
  return n;
}

// Choosing the empty first item of a refilled list runs its selection handling.
void scegliPrima(Corsi& f, const char* nome) {
  if (QComboBox* c = lista(f, nome); c && c->count() > 0) c->setCurrentIndex(0);
}

db::Connection& conn(Corsi& f) { return f.editor().connessione(); }

void filler(Corsi& f, const char* titolo, std::function<void()> passo) {
  f.registraAzione(s(titolo), [titolo, passo = std::move(passo)] { RiprovaOTermina(s(titolo), passo); });
}
}  // namespace

void InstallaListeCorsi(Corsi& f) {
  filler(f, "IniAsse", [&f] { riempi(f, "cmbAsse", VociAsse(conn(f), Contesto().Prov)); });
  filler(f, "IniMisura", [&f] { riempi(f, "cmbMisura", VociMisura(conn(f), Contesto().Prov, codice(f, "cmbAsse"))); });
  filler(f, "IniAzione", [&f] {
    riempi(f, "cmbAzione", VociAzione(conn(f), Contesto().Prov, codice(f, "cmbAsse"), codice(f, "cmbMisura")));
  });
  filler(f, "IniDesta", [&f] {
    riempi(f, "cmbDest",
           VociDestinatari(conn(f), codice(f, "cmbAsse"), codice(f, "cmbMisura"), codice(f, "cmbAzione")));
  });
  filler(f, "IniCmbArea", [&f] { riempi(f, "cmbArea", VociArea(conn(f))); });
  filler(f, "IniCmbSottoArea",
         [&f] { riempi(f, "cmbSottoArea", VociSottoArea(conn(f), numero(ChiaveDuePrimi(f.testo(s("cmbArea")))))); });
  filler(f, "IniComp",
         [&f] { riempi(f, "cmbCompa", VociComparto(conn(f), numero(ChiaveDuePrimi(f.testo(s("cmbSetto")))))); });
  filler(f, "IniCert", [&f] { riempi(f, "cmbCert", VociCertificazione(conn(f))); });
  // The period list is hidden and read by nothing: with no period for the
  // Domanda's phase it stays empty instead of stopping every opening.
  filler(f, "IniPeriodo", [&f] {
    const ContestoCorsi& cc = ContestoCorso();
    riempi(f, "cmbPeriodo", VociPeriodo(conn(f), Contesto().Prov, cc.FaseEdizioni, cc.SottofaseEdizioni));
    if (QComboBox* c = lista(f, "cmbPeriodo"); c && c->count() > 0) c->setCurrentIndex(0);
  });
  f.registraAzione(s("IniCompoResp"), [&f] {
    RiprovaOTermina(
        s("IniCompoResp"),
        [&f] {
          bool ok = false;
          const long sede = ContestoCorso().SedeInteressata.toLong(&ok);
          riempi(f, "cmbCompoResp", VociCompoResp(conn(f), ok ? sede : 0));
        },
        [](const VbError&) {
          // No edition is shown yet while the lists load: Yes has nothing to
          // delete and only ends the program.
          if (ChiediAnomaliaCorso(QStringLiteral("Anomalia del Corso"))) ui::End(1);
          return false;
        });
  });
  filler(f, "IniCmbFinalita", [&f] { riempi(f, "cmbFinalita", VociFinalita(conn(f))); });

  // Each step runs the filler registered under its name.
  f.collegaCambio(s("cmbAsse"), [&f] {
    f.azione(s("IniMisura"));
    scegliPrima(f, "cmbMisura");
  });
  f.collegaCambio(s("cmbMisura"), [&f] {
    f.azione(s("IniAzione"));
    scegliPrima(f, "cmbAzione");
  });
  f.collegaCambio(s("cmbAzione"), [&f] {
    f.azione(s("IniDesta"));
    scegliPrima(f, "cmbDest");
  });
  f.collegaCambio(s("cmbArea"), [&f] { f.azione(s("IniCmbSottoArea")); });
}
