#pragma once
// The print requests' program-wide values: what the dialogs ask of a run and
// what a run leaves for them. One instance; the print dialogs and the print
// window write it, the sending window presets and reads StampaEseguita.
#include <QString>
#include <cstdint>
#include <memory>

namespace print {
class Word;
}

struct StatoStampa {
  QString TipoStampa;            // "Stampa Bozza" or "Stampa Definitivo", set by the opener of SelBozza
  QString TipoModello;           // "BOZZA", "ORIGINALE", "BOZZA CORSO" or "PROVA-VUOTA": the run's print type
  int32_t IntervalloStampa = 0;  // pause after every page, in milliseconds
  bool StampaEseguita = false;   // set once a final-print run window has closed
  // The word processor of the run in progress; empty between runs and after a
  // cancel, when every call through it raises 91.
  std::shared_ptr<print::Word> AppWord;
  // The text a page places before it replaces a placeholder.
  QString ValoreSegnaposto;
  // The edition a one-edition print is about, as the edition window shows it;
  // for a whole print the site dialog's choice ("" for every site), which the
  // runs read and never change.
  QString Corso;
  QString SedeInteressata;
};

StatoStampa& Stampa();
