// Tab 6 of Corsi (the second "Sez. 2.5"): the split of the estimate over the
// cost items a) to f), Frame19. The user types the percentages of items a)
// to d); every other box and the two totals are written by the split.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/course/CaselleNumeriche.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Ripartizione.h"

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }
}  // namespace

void CreaSchedaRipartizione(Corsi& f, QWidget* pagina) {
  auto* fr =
      CreaControllo<QGroupBox>(pagina, s("Frame19"), QStringLiteral(" RIPARTIZIONE PREVENTIVO DI SPESA DEL CORSO"));
  auto* g = new QGridLayout(fr);
  g->setVerticalSpacing(6);
  g->setHorizontalSpacing(10);
  // One heading over the three columns, as one caption.
  auto* intestazione = CreaControllo<QLabel>(
      fr, s("Label47"), QStringLiteral("% di spesa corso      % di spesa Formaz.       Importo attribuito (euro)"));
  g->addWidget(intestazione, 0, 1, 1, 3);

  auto ricalcola = [&f] {
    f.editor().CalcolaCorrispettivo();
    f.editor().SetModificato();
  };
  const struct {
    const char* voce;
    const char* percentuale;
    const char* formazione;
    const char* importo;
  } righe[] = {
      {"a) - Spese di preparazione", "txt70P", "txt70Pformaz", "txt70"},
      {"b) - Spese di realizzazione", "txt71P", "txt71Pformaz", "txt71"},
      {"c) - Spese di diffusione risultati", "txt72P", "txt72Pformaz", "txt72"},
      {"d) - Spese di direzione e con. interno", "txt73P", "txt73Pformaz", "txt73"},
      {"e) - Costi indiretti di funzionamento", "txt74P", "txt74Pformaz", "txt74"},
      {"f) - Reddito allievi", "txtB2P", "txtB2Pformaz", "txtB2"},
  };
  int riga = 1;
  for (const auto& r : righe) {
    g->addWidget(CreaControllo<QLabel>(fr, QString(), QString::fromUtf8(r.voce)), riga, 0);
    const QString p = s(r.percentuale);
    QLineEdit* perc = p == QLatin1String("txtB2P") ? CasellaCalcolata(fr, p) : CasellaConteggio(f, fr, p, 3, ricalcola);
    // Item e) is shown but takes no typing; the program writes it.
    if (p == QLatin1String("txt74P")) perc->setEnabled(false);
    g->addWidget(perc, riga, 1);
    g->addWidget(CasellaCalcolata(fr, s(r.formazione)), riga, 2);
    g->addWidget(CasellaCalcolata(fr, s(r.importo)), riga, 3);
    ++riga;
  }
  g->addWidget(CreaControllo<QLabel>(fr, s("Label33"), QStringLiteral("Totale COMPLESSIVO")), riga, 0);
  g->addWidget(Totale(fr, s("lblTotDettaglioP"), s("9")), riga, 1);
  auto* totFormaz = CasellaCalcolata(fr, s("txTotPercFormaz"));
  totFormaz->hide();
  g->addWidget(totFormaz, riga, 2);
  g->addWidget(Totale(fr, s("lblTotDettaglio"), s("9")), riga, 3);
  g->setColumnStretch(0, 1);
  g->setRowStretch(riga + 1, 1);

  (new QVBoxLayout(pagina))->addWidget(fr);

  f.editor().calcolaCorrispettivo = [&f] { CalcolaCorrispettivo(f, f.editor().connessione()); };
  f.registraAzione(s("CalcolaCorrispettivo"), [&f] { f.editor().CalcolaCorrispettivo(); });
  f.registraAzione(s("ArrotondaPercFormaz"), [&f] { ArrotondaPercFormaz(f, f.editor().connessione()); });
}
