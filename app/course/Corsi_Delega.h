#pragma once
// The two switches of an edition, "E' prevista delega:" (OptDelega) and
// "Nella realizzazione del Corso sono previsti soggetti Partner"
// (OptPartner), over the view of the window's controls: answering "No"
// offers to delete the rows already entered and locks their input; "Si"
// unlocks it, and for the delegation first gives the edition its own list of
// cost sub-items.
#include <functional>

#include "app/course/ContestoCorsi.h"
#include "app/course/VistaEdizione.h"
#include "platform/db/Db.h"

// What the switches need of the window beyond its controls.
struct AzioniSwitch {
  std::function<ChiaveEdizione()> chiave;  // of the edition shown, read when needed
  std::function<bool()> edizioneNuova;     // not stored yet
  std::function<bool()> inserisciCorso;    // stores a new edition; false when refused
  std::function<void()> setModificato;
  std::function<void()> ricaricaGriglia;  // GrdSottoVociSpesa or GrdPartner
};

void OptDelega_Click(VistaEdizione& v, db::Connection& c, bool domandaStampata, const AzioniSwitch& a);
void OptPartner_Click(VistaEdizione& v, db::Connection& c, bool domandaStampata, const AzioniSwitch& a);
