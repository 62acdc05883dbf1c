#pragma once
// "Cerca Azienda Committente": the companies of the current Domanda by name,
// found by the beginning of the name or of the fiscal code. The dialog of a
// commissioning company opens it with its current company and reads the
// answer when it closes: Conferma gives the chosen company, Annulla an empty
// answer, and the close box leaves the company it was opened with.
#include <QString>

#include "app/foundation/Finestra.h"

class GrigliaCorso;
class QLabel;
class QLineEdit;
class QPushButton;

struct AziendaRicerca {
  QString GrupOpeRicerca;
  long OperatoreRicerca = 0;
  QString DenominazioneRicerca;
};

class TabAzComm : public Finestra {
  Q_OBJECT
 public:
  TabAzComm(QWidget* genitore, const AziendaRicerca& preimpostata);

  // The rows of the Domanda; a failure offers Retry, and Cancel ends the program.
  void Form_Load();
  const AziendaRicerca& risultato() const { return risultato_; }

  void CercaAzienda();
  void cmdSele2_Click();
  void cmdEsci2_Click();

  QLabel* Label1;
  QLineEdit* txtRicAzComm;
  QPushButton* cmdCerca2;
  QLabel* lblTitoloGriglia;
  GrigliaCorso* GrdAzComm;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

 protected:
  void Form_Activate() override;

 private:
  AziendaRicerca risultato_;
  bool posizionata_ = false;
};
