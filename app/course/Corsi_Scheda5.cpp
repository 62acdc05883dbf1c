// Tab 5 of Corsi ("Sez. 2.5"): the cost estimate FrameSpeseCorso, its eight
// numeric boxes, six totals and the choice of counting the trainees' income.
// Every change of a box recomputes its line and, label by label, each total
// above it; a change of the grand total redistributes the split (tab 6).
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/course/CaselleNumeriche.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Preventivo.h"
#include "app/course/Corsi_Ripartizione.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "platform/text/VbRuntime.h"

namespace {
QLabel* etichetta(QWidget* genitore, const char* testo, const char* nome = "") {
  return CreaControllo<QLabel>(genitore, QString::fromLatin1(nome), QString::fromUtf8(testo));
}

QString s(const char* t) { return QString::fromLatin1(t); }

// A total rewrites its own caption with the long pattern; both patterns give
// the same text, so the rewrite changes nothing on screen.
void RiformattaTotale(Corsi& f, const QString& nome) {
  f.impostaTesto(nome, vb::Format(QVariant(NumeroOZero(f.testo(nome))), QStringLiteral("##,###,##0.00")));
}
}  // namespace

void CreaSchedaPreventivo(Corsi& f, QWidget* pagina) {
  VariabiliCorsi& var = f.editor().var;
  auto modificato = [&f] { f.editor().SetModificato(); };
  auto corrispettivo = [&f] { f.editor().CalcolaCorrispettivo(); };

  auto* fr = CreaControllo<QGroupBox>(
      pagina, s("FrameSpeseCorso"),
      QStringLiteral(" PREVENTIVO DI SPESA DEL CORSO - Solo per corsi strutturati ed individuali "));
  auto* g = new QGridLayout(fr);
  g->setVerticalSpacing(4);
  g->setHorizontalSpacing(6);

  // Line 1, training: A1 x hours x C1.
  g->addWidget(etichetta(fr, "1) - "), 0, 0);
  g->addWidget(etichetta(fr, "FORMAZIONE"), 0, 1);
  g->addWidget(etichetta(fr, "Parametro\nA1"), 1, 2);
  g->addWidget(etichetta(fr, "Num. Ore"), 1, 4);
  g->addWidget(etichetta(fr, "Valore Atteso (C1)"), 1, 6);
  g->addWidget(etichetta(fr, "Totale"), 1, 8);
  g->addWidget(etichetta(fr, " - Spese  Generali"), 2, 0);
  g->addWidget(etichetta(fr, "E."), 2, 1, Qt::AlignRight);
  g->addWidget(CasellaImporto(f, fr, s("txt11A1"), 7, var.InModificaA1,
                              [&f, modificato] {
                                CalcolaTot11(f);
                                modificato();
                              }),
               2, 2);
  g->addWidget(etichetta(fr, "X"), 2, 3);
  g->addWidget(CasellaConteggio(f, fr, s("txt11Ore"), 5,
                                [&f, modificato] {
                                  FormattaNumero(f.controllo(s("txt11Ore")), QStringLiteral("#,###,##0"));
                                  AggiornaOreRiga12(f);
                                  CalcolaTot11(f);
                                  modificato();
                                }),
               2, 4);
  g->addWidget(etichetta(fr, "X"), 2, 5);
  g->addWidget(CasellaConteggio(f, fr, s("txt11C1"), 4,
                                [&f, modificato] {
                                  CalcolaTot11(f);
                                  modificato();
                                }),
               2, 6);
  g->addWidget(etichetta(fr, "="), 2, 7);
  g->addWidget(Totale(fr, s("lbl11Tot"), s("9,99")), 2, 8);

  // Line 1.2, the award: hidden, but counted in every total.
  auto* riga12 = new QWidget(fr);
  riga12->setObjectName(s("Riga12"));
  auto* g12 = new QHBoxLayout(riga12);
  g12->setContentsMargins(0, 0, 0, 0);
  g12->addWidget(etichetta(riga12, "1.2) - Premio"));
  g12->addWidget(etichetta(riga12, "Parametro A2"));
  g12->addWidget(CasellaImporto(f, riga12, s("txt12A2"), 7, var.InModificaA2, [&f, modificato] {
    CalcolaTot12(f);
    modificato();
  }));
  g12->addWidget(Totale(riga12, s("lbl12Ore"), s("9")));
  g12->addWidget(etichetta(riga12, "Valore Atteso (C2)"));
  g12->addWidget(CasellaConteggio(f, riga12, s("txt12C2"), 4, [&f, modificato] {
    CalcolaTot12(f);
    modificato();
  }));
  g12->addWidget(Totale(riga12, s("lbl12Tot"), s("0")));
  riga12->hide();
  g->addWidget(riga12, 3, 0, 1, 9);

  g->addWidget(etichetta(fr, "Totale SPESE DI FORMAZIONE  E."), 4, 4, 1, 4, Qt::AlignRight);
  g->addWidget(Totale(fr, s("lbl1Tot"), s("9,99")), 4, 8);

  // Line 2, the transfers, and their total: hidden as well.
  auto* riga3 = new QWidget(fr);
  riga3->setObjectName(s("RigaTrasferte"));
  auto* g3 = new QHBoxLayout(riga3);
  g3->setContentsMargins(0, 0, 0, 0);
  g3->addWidget(etichetta(riga3, "2) - TRASFERTE DEGLI ALLIEVI"));
  g3->addWidget(etichetta(riga3, "Spesa complessiva E."));
  g3->addWidget(CasellaImporto(f, riga3, s("txt3B1"), 10, var.InModificaB1, [&f, modificato] {
    CalcolaTotSF(f);
    modificato();
  }));
  g3->addWidget(etichetta(riga3, "prevista per un totale allievi"));
  g3->addWidget(CasellaConteggio(f, riga3, s("txt3NumAll"), 2, modificato));
  g3->addWidget(etichetta(riga3, "Totale SPESE DI FORMAZIONE + TRASFERTE   E."));
  g3->addWidget(Totale(riga3, s("lblSFTot"), s("9")));
  riga3->hide();
  g->addWidget(riga3, 5, 0, 1, 9);

  // The choice of counting the trainees' income; its long question wraps
  // beside the box.
  auto* chk = CreaControllo<QCheckBox>(fr, s("chkRetribuzioneAllievi"));
  auto* domanda = etichetta(fr,
                            "SI INTENDE CONTEGGIARE LE SPESE DI RETRIBUZIONE DEGLI ALLIEVI AL FINE DELLA "
                            "DETERMINAZIONE DELLA QUOTA DI COFINANZIAMENTO DEL CORSO?",
                            "lblRetribuzioneAllievi");
  domanda->setWordWrap(true);
  domanda->setBuddy(chk);
  g->addWidget(chk, 6, 0, Qt::AlignRight | Qt::AlignTop);
  g->addWidget(domanda, 6, 1, 1, 8);

  // Line 2, the trainees' income.
  g->addWidget(etichetta(fr, "2) - REDDITO DEGLI ALLIEVI"), 7, 0, 1, 4);
  auto* nota = etichetta(fr,
                         "(Imputare il reddito degli allievi tenendo presente che il suo totale può essere uguale o "
                         "inferiore alla somma degli importi attribuiti alle voci di spesa a, b, c e d)",
                         "Label16");
  nota->setWordWrap(true);
  g->addWidget(nota, 8, 0, 1, 9);
  g->addWidget(etichetta(fr, "Importo complessivo imputato alla voce è di Euro"), 9, 0, 1, 7, Qt::AlignRight);
  // The split's item f) follows the income as typed, before any reformat.
  f.collegaCambio(s("txt4B2"), [&f] { f.impostaTesto(s("txtB2"), f.testo(s("txt4B2"))); });
  g->addWidget(CasellaImporto(f, fr, s("txt4B2"), 10, var.InModificaB2,
                              [&f, modificato] {
                                CalcolaTot(f);
                                modificato();
                              }),
               9, 8);

  g->addWidget(etichetta(fr, "Totale PREVENTIVO SPESE (1+2)   E."), 10, 4, 1, 4, Qt::AlignRight);
  g->addWidget(Totale(fr, s("lblTot"), s("9")), 10, 8);
  g->setColumnStretch(1, 1);
  g->setRowStretch(11, 1);

  (new QVBoxLayout(pagina))->addWidget(fr);

  // The chain of totals: each label passes its change on, up to the split.
  f.collegaCambio(s("lbl12Ore"), [&f] { CalcolaTot12(f); });
  f.collegaCambio(s("lbl11Tot"), [&f] { CalcolaTot1(f); });
  f.collegaCambio(s("lbl12Tot"), [&f] { CalcolaTot1(f); });
  f.collegaCambio(s("lbl1Tot"), [&f] { CalcolaTotSF(f); });
  f.collegaCambio(s("lblSFTot"), [&f] {
    CalcolaTot(f);
    RiformattaTotale(f, s("lblSFTot"));
  });
  f.collegaCambio(s("lblTot"), [&f] {
    RiformattaTotale(f, s("lblTot"));
    f.editor().TotaleCambiato();
  });
  f.collegaCambio(s("chkRetribuzioneAllievi"), [&f, corrispettivo, modificato] {
    RetribuzioneAllievi_Click(f, Contesto().DomandaStampata, corrispettivo);
    modificato();
  });

  f.registraAzione(s("CaricaParametriSpesa"), [&f] { CaricaParametriSpesa(f.editor(), f); });
  f.editor().caricaParametriSpesa = [&f] { return CaricaParametriSpesa(f.editor(), f); };
}
