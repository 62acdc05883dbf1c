#include "app/course/SchedeFigli.h"

#include <QPushButton>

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
