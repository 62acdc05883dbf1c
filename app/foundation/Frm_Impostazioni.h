#pragma once
// The first-run settings dialogs. Frm_Impostazioni asks how the program is
// used (one station or several sharing one database) and for the database
// file; it sets the installation's TipoInstallazione, Database and NFileDB and leaves
// writing them to the start. While [Installazione] Versione is empty its
// activation opens frmServerClient, which asks for the station's role and
// writes that key; closing that dialog without a role activates this one
// again, and so opens it once more.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/foundation/Finestra.h"

class Frm_Impostazioni : public Finestra {
  Q_OBJECT
 public:
  explicit Frm_Impostazioni(QWidget* parent = nullptr);

  QLabel* Label1;
  QRadioButton* opt_Locale;
  QRadioButton* opt_InRete;
  QLabel* Label2;
  QLineEdit* txtDatabase;
  QPushButton* cmdSfoglia;
  QPushButton* Cmd_Ok;
  QPushButton* cmdEsci;
  QPushButton* cmdHelp;

  // What the file dialog returned last: full name and name without folder.
  QString fileName() const { return fileName_; }
  QString fileTitle() const { return fileTitle_; }

 protected:
  // Opens the version dialog while Versione is empty.
  void Form_Activate() override;
  // Esc and the close box ask as "Esci dall'installazione".
  bool RichiestaChiusura() override;

 private:
  void cmdSfoglia_Click();
  void Cmd_Ok_Click();
  void cmdEsci_Click();
  void cmdHelp_Click();
  QString fileName_;
  QString fileTitle_;
};

// "Si è sicuri di voler interrompere l'installazione?": Yes ends the program.
void ChiediInterruzioneInstallazione();
