#pragma once
// "Versione dell'applicativo": asks for the station's role (SERVER or CLIENT)
// and writes it to [Installazione] Versione. A CLIENT sets aside the delivered
// database and the training bodies' files of the program folder, since it
// works on the server's database. Opened by the activation of
// Frm_Impostazioni; closing it without a role brings it back from there.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/foundation/Finestra.h"

class frmServerClient : public Finestra {
  Q_OBJECT
 public:
  explicit frmServerClient(QWidget* parent = nullptr);

  QLabel* Label2;
  QRadioButton* optServer;
  QRadioButton* optClient;
  QLabel* Label1;
  QPushButton* cmdOK;
  QPushButton* cmdAnnulla;

 protected:
  // Esc is the "Annulla" button; the close box closes without a role.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void cmdOK_Click();
};
