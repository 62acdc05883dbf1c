#pragma once
// What one window hands to the next beside the current Domanda: who opened the
// sites window, the site being worked on, and the filter of an occasional
// site. One instance for the whole program; each value has one writer.
#include <QString>

struct ContestoFinestre {
  // Set by the opener of the sites window just before showing it: "Main" from
  // the main window, "Operator" from the applicant window.
  QString FormChiamante;
  // The code of the site shown last by the sites window (own site or
  // occasional site), as text.
  QString SedeInteressata;
  // Written when the sites window shows an occasional site; the accredited-site
  // picker of the area plan returns its choice here.
  QString FiltroSede;
};

ContestoFinestre& Finestre();
