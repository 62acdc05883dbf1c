#pragma once
// The shared variables of the area training plan window and its dialogs: the
// card shown, the accredited-site picker's answer, and what the association
// dialogs take and hand back. One instance for the program; the window and its
// dialogs are the only writers.
#include <QString>

struct StatoPiano {
  // The card shown: "0001" or "0002"; the totals and every list work on it.
  QString PFA;
  // frmTabCompo's answer (FiltroSede of ContestoFinestre says whether a site
  // was accepted).
  QString GrupOpeSedeScelta;
  QString OperatoreSedeScelta;
  QString ComponenteSedeScelta;
  // SelOpeATS's answer (an empty group: nothing chosen), SelCompoATS's input.
  QString GrupOpeScelto;
  QString OperatoreScelto;
  // SelCompoATS's inputs: the line's site ("0" none) and kind of delivery.
  QString SedeAttualeRT;
  QString TipoErogazioneAttuale;
  // Input and answer of SelCompoATS.
  bool CapofilaScelto = false;
  // SelCompoATS's answers: "0" nothing confirmed, "" a Conferma refused.
  QString SedeSceltaRT;
  QString TipoErogazioneScelto;
};

StatoPiano& Piano();
