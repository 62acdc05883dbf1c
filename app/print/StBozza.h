#pragma once
// The print confirmation dialog of the whole Domanda: shows the current
// Domanda, takes the pause between pages in seconds, offers the printer
// setup and, on "Conferma", runs the print in the print window; it stays open
// for another run until "Annulla".
#include <QString>
#include <cstdint>
#include <functional>

#include "app/foundation/Finestra.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The pause a confirmation asks for, in milliseconds: the text read as whole
// seconds (a half to the even one) when its leading digits make more than 0;
// otherwise, or when it is no number or too long a pause, the current one.
int32_t IntervalloDaTesto(const QString& testo, int32_t attuale);

// The emergency button's work (the confirmation, then the draft drawn
// straight on the printer for the site chosen), which another part of the
// program supplies; nothing happens while none is set. The button is passed so
// that the draft can keep it disabled while it runs.
std::function<void(QWidget* pulsante, const QString& SedeInteressata)>& StampaBozzaEmergenzaHook();

class StBozza : public Finestra {
  Q_OBJECT
 public:
  explicit StBozza(QWidget* parent = nullptr);

  QLabel* lblTipoStampa;
  QLabel* lblGrOpePres;
  QLabel* lblOpePres;
  QLabel* lblDenOpePres;
  QLabel* lblProv;
  QLabel* lblProposta;
  QLineEdit* txtIntervallo;
  QPushButton* cmdSt;
  QPushButton* cmdAnnSt;
  QPushButton* CmdImpStamp;
  QPushButton* cmdAiuto;
  QPushButton* cmdPreinterBozza;

  void cmdSt_Click();
  void cmdAnnSt_Click();
  void CmdImpStamp_Click();
  void cmdAiuto_Click();
  void cmdPreinterBozza_Click();
};
