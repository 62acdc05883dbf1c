/*
 * Fills the picker's grid with the municipalities of the Domanda's province and, when a row is
 * confirmed, copies its four columns to Parti() and then tests the code against the card held in
 * PFA_.
 */
#include "app/parties/frmTerritoriale.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "app/parties/frmTerritoriale_Dati.h"
#include "platform/ui/Ui.h"

frmTerritoriale::frmTerritoriale(const QString& PFA, QWidget* parent)
    : PickerElenco(parent, QStringLiteral("frmTerritoriale"), QStringLiteral("Elenco Comuni"),
                   QStringLiteral("Nome Comune"), QStringLiteral("COMUNI"), QStringLiteral("GrdComu")),
      PFA_(PFA) {
  EseguiProtetto([this] {
    carica(LeggiComuniProvincia(Contesto().Prov),
           {{QStringLiteral("CodComune"), QStringLiteral("Codice"), 1000},
            {QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), 4200},
            {QStringLiteral("SigProv"), QStringLiteral("Prov."), 700},
            {QStringLiteral("Cap"), QStringLiteral("CAP"), 900}},
           QStringLiteral("Denominazione"));
  });
}

bool frmTerritoriale::conferma(int r) {
  StatoParti& p = Parti();
  // The indexes 0 to 3 follow the column order of the SELECT in LeggiComuniProvincia, so a change
  // there must be made here too. The fields are written before the duplicate test, so
  // CodComuneScelto keeps a refused code until another choice or nessunaRisposta replaces it.
  p.CodComuneScelto = NonNull_Str(riga(r).value(0));
  p.DenominazioneComuneScelta = NonNull_Str(riga(r).value(1));
  p.SigProvComuneScelta = NonNull_Str(riga(r).value(2));
  p.CapComuneScelto = NonNull_Str(riga(r).value(3));
  if (!ComuneInElencoPFA(PFA_, p.CodComuneScelto)) return true;
  ui::MsgBox(QStringLiteral("Comune già presente in elenco!"), ui::vbOKOnly + ui::vbCritical,
             QStringLiteral("Area Territoriale"));
  return false;
}

void frmTerritoriale::nessunaRisposta() { Parti().CodComuneScelto.clear(); }
