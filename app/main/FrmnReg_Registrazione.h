#pragma once
// The registration of a new Domanda as the window's "OK" runs it: the contact
// e-mail (asked again while the user wants to give one), the NREG call with
// its progress, the answer's rule, the new row, and every failure's message.
// The window only lends its controls through VistaRegistrazione, so tests run
// the whole flow without it.
#include <QWidget>
#include <functional>
#include <vector>

#include "app/main/FrmnReg_Dati.h"

struct VistaRegistrazione {
  QWidget* finestra = nullptr;     // owner of the call (one call at a time)
  std::vector<QWidget*> pulsanti;  // disabled while the call runs
  std::function<void()> MostraAttesa;
  std::function<void(int percento)> Riempimento;
  std::function<void()> NascondiAttesa;
  // Opens the e-mail dialog; answers whether a valid address was confirmed.
  std::function<bool()> ChiediEmail;
};

// True when the Domanda was created (it is then the current Domanda); false
// when nothing was created. A connection
// failure that the user does not retry ends the program.
bool RegistraNuovaDomanda(NuovaDomanda dati, const VistaRegistrazione& vista);
