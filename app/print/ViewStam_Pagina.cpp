/*
 * Runs the steps around and inside one printed page on the shared word processor: the constructor
 * opens the template, the page methods fill it, and finisci numbers, saves and closes it. All that
 * work goes through passo, which catches VbError and applies the page's PoliticaPagina, so one
 * failed step normally costs only its own result. Once lasciata_ is set, later steps are skipped,
 * the closing ones included.
 */
#include "app/print/ViewStam_Pagina.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "app/foundation/Righe.h"
#include "app/print/StatoStampa.h"
#include "app/print/mdStampa_Word.h"
#include "platform/print/Word.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// Asked for again by each step, because a cancel during the run empties AppWord; the resulting 91
// is then raised inside passo.
print::Word& word() { return print::richiedi(Stampa().AppWord.get()); }

// Without a match the exact path is kept, so the failure shows up in Open.
QString percorsoModello(const QString& nome) {
  const QString esatto = Installazione().CartellaProgramma + nome;
  const QString trovato = TrovaFileSenzaMaiuscole(esatto);
  return trovato.isEmpty() ? esatto : trovato;
}
}  // namespace

QString Testo(const QVariant& v) { return vb::CStr(v); }

QString Unito(const QVariant& v) { return v.isNull() ? QString() : vb::CStr(v); }

QString Formattato(const QVariant& v, const QString& formato) {
  return v.isNull() ? QString() : vb::Format(QVariant(vb::CStr(v)), formato);
}

PaginaStampa::PaginaStampa(StampaInCorso& run, const QString& modello, PoliticaPagina politica, bool invisibilePrima)
    : run_(run), politica_(politica) {
  if (run_.CediEventi) run_.CediEventi();
  // "Annulla", pressed while the events were let through, stops the run here:
  // nothing of this page is compiled and nothing is reported.
  if (run_.StampaInterrotta) throw StampaFermata{};
  // A run may have no window, so the page number is shown only when there is one.
  if (run_.finestra()) run_.finestra()->MostraPagina(QString::number(run_.ContaPagine));
  if (invisibilePrima) passo([] { word().Visible = false; });
  passo([&] { word().Open(percorsoModello(modello)); });
  if (!invisibilePrima) passo([] { word().Visible = false; });
  passo([&] { run_.CompilaIntestazione(Stampa().TipoModello); });
}

// Footer and bookmark removal must come before the save, or the saved page would lack them. Close
// is a step of its own, so a reported save error still lets the document be closed.
void PaginaStampa::finisci() {
  passo([&] { ScriviIntestazione(10, QString::number(run_.ContaPagine), 1, QString()); });
  passo([] { word().ActiveDocument().eliminaSegnalibri(); });
  passo([&] { run_.GeneratorePDF().SaveTmpRTF(Stampa().AppWord.get(), run_.ContaPagine); });
  passo([] { word().Close(); });
  if (lasciata_) return;
  if (Stampa().IntervalloStampa > 0) ui::Sleep(Stampa().IntervalloStampa);
}

// Runs f once, or twice when a retry applies; a second failure is reported. Since f may start
// again from the top, it should not leave half-done changes before a call that can fail.
PaginaStampa::Esito PaginaStampa::passo(const std::function<void()>& f) {
  if (lasciata_) return Esito::Lasciata;
  bool riprovato = false;
  for (;;) {
    try {
      f();
      return Esito::Riuscito;
    } catch (const VbError& e) {
      const long n = e.number;
      using P = PoliticaPagina::ParolaPersa;
      // The word processor gone in a run that goes on: a page that stops the
      // run stops it here, one that leaves leaves silently, and any other
      // page reports it as any failing step.
      if ((n == 91 || n == 462) && politica_.su91 == P::Interrompi) {
        // The flag is set before the throw so that the constructor of a later page would stop as
        // well.
        run_.StampaInterrotta = true;
        throw StampaFermata{};
      }
      if ((n == 91 || n == 462) && politica_.su91 == P::Esci) {
        lasciata_ = true;
        return Esito::Lasciata;
      }
      if (n == 94 && politica_.nullInSilenzio) return Esito::Fallito;
      // One more try after re-attaching, or after the trace box under
      // "DEBUG"; a step that fails again is reported as any other.
      if (!riprovato && n == 3709 && politica_.ricollega3709) {
        riprovato = true;
        if (DE().CorsiDB) RicollegaComandiDE();
        continue;
      }
      if (!riprovato && politica_.riprovaInDebug && RigaDiComando().Debug) {
        riprovato = true;
        ui::MsgBox(QStringLiteral("Resume - err - ") + e.description);
        continue;
      }
      ui::MsgBox(QString::number(n) + QStringLiteral("\r\n") + e.description, ui::vbCritical,
                 QStringLiteral("Errore in fase di stampa"));
      return Esito::Fallito;
    }
  }
}

void PaginaStampa::valore(const QString& segnaposto, bool grassetto, const std::function<QString()>& calcolo,
                          bool bordo, bool sottolineato) {
  // ValoreSegnaposto is shared by all placeholders: without the clear, a failed calculation would
  // print the previous placeholder's text here.
  if (passo([&] { Stampa().ValoreSegnaposto = calcolo(); }) != Esito::Riuscito) Stampa().ValoreSegnaposto.clear();
  passo([&] {
    SostituisciSegnaposto(Stampa().ValoreSegnaposto, segnaposto, QStringLiteral("arial"), 10, grassetto, bordo,
                          sottolineato);
  });
}

void PaginaStampa::testo(const QString& segnaposto, const QString& t, bool grassetto, bool bordo, bool sottolineato) {
  valore(
      segnaposto, grassetto, [&] { return t; }, bordo, sottolineato);
}

void PaginaStampa::casella(const QString& segnaposto, bool spuntata) {
  passo([&] { SostituisciCasella(segnaposto, spuntata ? -1 : 0); });
}
