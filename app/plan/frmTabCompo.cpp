#include "app/plan/frmTabCompo.h"

#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/ui/Ui.h"

frmTabCompo::frmTabCompo(QWidget* parent)
    : PickerElenco(parent, QStringLiteral("frmTabCompo"), QStringLiteral("Elenco Sedi"), QStringLiteral("Nome Comune"),
                   QStringLiteral("SEDI ACCREDITATE"), QStringLiteral("GrdComu")) {
  setContestoAiuto(4000);
  RiprovaOTermina(QString(), [this] {
    std::vector<Colonna> colonne = {{QStringLiteral("GrupOpe"), QStringLiteral("Gruppo"), 735},
                                    {QStringLiteral("Operatore"), QStringLiteral("Codice"), 720},
                                    {QStringLiteral("Componente"), QStringLiteral("Componente"), 1125},
                                    {QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), 4800}};
    for (const char* altra : {"TipoCompo", "CodComune", "Cap", "Indirizzo", "Tel", "Fax", "Email", "Riferimento"})
      colonne.push_back({QLatin1String(altra), QLatin1String(altra), 0});
    carica(DE().ConnessioneAperta().query(SqlElencoSedi()), colonne, QStringLiteral("Denominazione"));
  });
  ui::WaitCursor(false);
}

bool frmTabCompo::conferma(int r) {
  const QString gruppo = NonNull_Str(riga(r).value(0));
  const QString codice = NonNull_Str(riga(r).value(1));
  const QString sede = NonNull_Str(riga(r).value(2));
  if (SedeAccreditataPresente(Piano().PFA, gruppo, codice, sede)) {
    ui::MsgBox(QStringLiteral("Sede Accreditata già presente in elenco!"), ui::vbOKOnly + ui::vbCritical,
               QStringLiteral("Sedi accreditate"));
    return false;
  }
  Finestre().FiltroSede = QStringLiteral("GrupOpe='%1' And Operatore=%2 And Componente=%3").arg(gruppo, codice, sede);
  Piano().GrupOpeSedeScelta = gruppo;
  Piano().OperatoreSedeScelta = codice;
  Piano().ComponenteSedeScelta = sede;
  return true;
}

void frmTabCompo::nessunaRisposta() {
  StatoPiano& p = Piano();
  p.GrupOpeSedeScelta.clear();
  p.OperatoreSedeScelta.clear();
  p.ComponenteSedeScelta.clear();
  Finestre().FiltroSede.clear();
}

void frmTabCompo::nessunRisultato() {
  ui::MsgBox(QStringLiteral("Nessun componente trovato"), ui::vbOKOnly + ui::vbExclamation,
             QStringLiteral("Ricerca componente"));
}

void frmTabCompo::nessunaRiga() {
  ui::MsgBox(QStringLiteral("Selezionare un componente oppure Uscire"), ui::vbOKOnly + ui::vbExclamation, QString(""));
}
