#pragma once
// The current Domanda and the editions window's choice as the course tests
// and benchmarks open the window: the Domanda 500 of the training body B 123
// in the province "001", its own site 12 and the macro-course 900 of the
// plan 800 (axis E, measure 1, action 2, 40 hours, area 7 and sub-area 2,
// purpose 3).
#include "app/course/ContestoCorsi.h"
#include "tests/support/ContestoProva.h"

inline void ContestoEdizioniProva() {
  ContestoDomanda& d = ContestoDiProva();
  d = ContestoDomanda{};
  d.NumDoma = 500;
  d.GrupOpe = QStringLiteral("B");
  d.Operatore = 123;
  d.DenominazioneOP = QStringLiteral("ENTE PROVA");
  d.Prov = QStringLiteral("001");
  d.CodAreaTerr = QStringLiteral("AT1");

  ContestoCorsi& cc = ContestoCorso();
  cc = ContestoCorsi{};
  cc.SedeInteressata = QStringLiteral("12");
  cc.FiltroSede = QStringLiteral("NumDoma=500 AND SedeInteressata=12");
  cc.MacroCorso = 900;
  cc.ProtocolloDomanda = QStringLiteral("PROT-1");
  cc.MacroIdCorsoPrincipale = 800;
  cc.MacroProgrAttivita = QStringLiteral("PA-9");
  cc.MacroProgrAccorp = 2;
  cc.MacroDenCorso = QStringLiteral("CORSO MACRO");
  cc.MacroCodAsse = QStringLiteral("E");
  cc.MacroCodMisura = QStringLiteral("1");
  cc.MacroCodAzione = QStringLiteral("2");
  cc.MacroDurataAnnOre = 40;
  cc.MacroDurataAnnOreFad = 0;
  cc.MacroArea = 7;
  cc.MacroSottoarea = 2;
  cc.MacroFinalita = QStringLiteral("3");
  cc.MacroIdPercorso = 55;
  cc.MacroParametroSpesa = 13.3;
  cc.MacroOreSpesa = 40;
  cc.MacroAllieviValore = 10;
}
