/*
 * Adds the child-list tabs to the window Corsi and supplies the click wiring and the callbacks for
 * the switches.
 */
#include "app/course/SchedeFigli.h"

#include <QPushButton>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"

void RegistraSchedeFigli() {
  static bool registrate = false;
  if (registrate) return;
  registrate = true;
  RegistraEstensioneCorsi([](Corsi& f) {
    CreaSchedaAziende(f);
    CreaSchedaPartner(f);
    CreaSchedaDelega(f);
  });
}

void CollegaClic(QPushButton* pulsante, std::function<void()> gestore) {
  QObject::connect(pulsante, &QPushButton::clicked, pulsante, [gestore] { EseguiProtetto(gestore); });
}

AzioniSwitch AzioniDellaScheda(Corsi& f, std::function<void()> ricaricaGriglia) {
  AzioniSwitch a;
  // The edition key is worked out at each call, not here. The callbacks below hold a reference to
  // the window, so the returned actions must not outlive it.
  a.chiave = [] { return ChiaveDi(ContestoCorso().Corso); };
  a.edizioneNuova = [&f] { return f.editor().var.InInserimento; };
  a.inserisciCorso = [&f] { return f.editor().InserisciCorso(); };
  a.setModificato = [&f] { f.editor().SetModificato(); };
  a.ricaricaGriglia = std::move(ricaricaGriglia);
  return a;
}
