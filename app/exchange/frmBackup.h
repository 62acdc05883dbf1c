#pragma once
// "Salvataggio/Recupero Dati": saves the database file into a zip archive and
// brings a saved archive back in its place. While it is open the main window
// is disabled and this station's connection is closed; closing it opens the
// connection again in the installation's mode.
#include <QString>

#include "app/foundation/Finestra.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmBackup : public Finestra {
  Q_OBJECT
 public:
  // `principale`: the window that opens it (may be null), its parent: disabled
  // while this one is open, activated again when it closes.
  explicit frmBackup(QWidget* principale = nullptr);
  ~frmBackup() override;

  QTabWidget* SSTab1;
  QLabel* lblFileBak;
  QLineEdit* txtFileBak;
  QPushButton* cmdSfogliaBak;
  QPushButton* cmdConfermaBak;
  QLabel* lblFileZip;
  QLineEdit* txtFileZip;
  QPushButton* cmdSfogliaZip;
  QRadioButton* optSost;
  QRadioButton* optAll;
  QPushButton* cmdConfermaZip;
  QPushButton* cmdEsci[2];

  void Form_Load();
  void SSTab1_Click(int scheda);
  void cmdSfogliaBak_Click();
  void cmdSfogliaZip_Click();
  void cmdConfermaBak_Click();
  void cmdConfermaZip_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Unload();
  QWidget* principale_;
  QString cartellaIniziale_;
  QString nomeFileDialogo_;
  bool scaricata_ = false;
  bool recuperata_ = false;  // a restore replaced the database
};

// Opens the window without waiting for it (the main window's backup button).
void ApriFrmBackup(QWidget* principale);
