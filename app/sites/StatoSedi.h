#pragma once
// The shared variables of the sites section: which list the sites window
// browses, whether its contact checks apply, and what the interested-site
// picker hands back.
#include <QString>

struct StatoSedi {
  // The list the sites window browses: "QryCompo" (the body's own sites),
  // "QrySediOccUtil" (occasional sites), empty once the window has closed.
  QString QuerySedi;
  // True from a Salva to the next move or go-to; it outlives the window, so an
  // exit that saves in a later opening still runs the contact checks.
  bool ControlliAttivi = false;
  // The picker's exchange: the site shown on entry, the chosen one on return.
  QString SedeScelta;
  bool SedeSceltaOccasionale = false;
  bool SceltaSedeConfermata = false;
};

StatoSedi& Sedi();
