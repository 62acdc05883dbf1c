/*
 * Offers the ATECO 2007 groups in the common list picker and writes the confirmed one to the
 * shared state, refusing a group already listed for PFA_.
 */
#include "app/parties/TabAEco.h"

#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "app/parties/frmTerritoriale_Dati.h"
#include "platform/ui/Ui.h"

TabAEco::TabAEco(const QString& PFA, QWidget* parent)
    : PickerElenco(parent, QStringLiteral("TabAEco"), QStringLiteral("Elenco Attività Economiche ATECO 2007"),
                   QStringLiteral("Descrizione"), QStringLiteral("ATTIVITA' ECONOMICHE"), QStringLiteral("GrdAEco")),
      PFA_(PFA) {
  EseguiProtetto([this] {
    carica(LeggiAteco2007(),
           {{QStringLiteral("ID_ATECO"), QStringLiteral("ID"), 600},
            {QStringLiteral("COD_GRUPPO"), QStringLiteral("Gruppo"), 800},
            {QStringLiteral("DESCR_GRUPPO"), QStringLiteral("Descrizione"), 5600},
            {QStringLiteral("COD_SEZIONE"), QStringLiteral("Sezione"), 800}},
           QStringLiteral("DESCR_GRUPPO"));
  });
}

bool TabAEco::conferma(int r) {
  StatoParti& p = Parti();
  // The answer is written before the duplicate check, so a refused row's id stays here until
  // another Conferma replaces it or leaving the window empties it.
  p.IdAtecoScelto = NonNull_Str(riga(r).value(0));
  p.CodSezioneScelto = NonNull_Str(riga(r).value(3));
  if (!AtecoInElencoPFA(PFA_, p.IdAtecoScelto)) return true;
  ui::MsgBox(QStringLiteral("Attività già presente in elenco!"), ui::vbOKOnly + ui::vbCritical,
             QStringLiteral("Area Settoriale"));
  return false;
}

// An empty id alone means that nothing was confirmed, so the section may keep its last value.
void TabAEco::nessunaRisposta() { Parti().IdAtecoScelto.clear(); }
