#pragma once
// The shared variables of the parties' section: what the company picker, the
// company jump, the copy window and the ATECO picker hand back to the
// companies window. One instance for the program; each Part's writer is named.
#include <QString>

struct StatoParti {
  // The company picked in frmElencoAziende (all ten), or jumped to in
  // frmVaiAzienda (the first two); an empty group means nothing was picked.
  QString GrupOpeAziendaScelta;
  QString OperatoreAziendaScelto;  // decimal digits
  QString DenominazioneAziendaScelta;
  QString TipoOperAziendaScelto;
  QString CodFiscAziendaScelto;
  QString ProgrSedeLegAziendaScelto;
  QString DenominazioneSLAziendaScelta;
  QString IndirizzoSLAziendaScelto;
  QString CapSLAziendaScelto;
  QString CodComuneSLAziendaScelto;
  // The size class of the sheet: "G", "M", "P" or "Y"; never cleared.
  QString DimAziendaScelta;
  // The Domanda whose list frmElenchiCompilati copied; 0: nothing copied.
  long NumDomaDaCopiare = 0;
  // The level-4 ATECO code confirmed in TabAEcoL4; empty: nothing chosen.
  QString CodAtecoL4Scelto;
  QString DescAtecoL4Scelta;
  // The municipality confirmed in frmTerritoriale with its name, province
  // abbreviation and postal code; an empty code: nothing confirmed.
  QString CodComuneScelto;
  QString DenominazioneComuneScelta;
  QString SigProvComuneScelta;
  QString CapComuneScelto;
  // The ATECO 2007 group confirmed in TabAEco (its ID_ATECO as text) and its
  // section; an empty id: nothing confirmed.
  QString IdAtecoScelto;
  QString CodSezioneScelto;
};

StatoParti& Parti();
