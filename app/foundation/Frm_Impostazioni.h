#pragma once
// The first-run settings dialogs. Frm_Impostazioni asks how the program is
// used (one station or several sharing one database) and for the database
// file; it sets Programma().TipoInstallazione, Database and NFileDB and leaves
// writing them to the start. While [Installazione] Versione is empty it opens
// frmServerClient, which asks for the station's role and writes that key.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class Frm_Impostazioni : public QDialog {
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

  // The activation: opens the version dialog while Versione is empty.
  void Form_Activate();
  // What the file dialog returned last: full name and name without folder.
  QString fileName() const { return fileName_; }
  QString fileTitle() const { return fileTitle_; }

 public slots:
  void reject() override;  // Esc and the close box ask as "Esci dall'installazione"

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void cmdSfoglia_Click();
  void Cmd_Ok_Click();
  void cmdEsci_Click();
  void cmdHelp_Click();
  QString fileName_;
  QString fileTitle_;
  bool inAttivazione_ = false;
};

class frmServerClient : public QDialog {
  Q_OBJECT
 public:
  explicit frmServerClient(QWidget* parent = nullptr);

  QLabel* Label2;
  QRadioButton* optServer;
  QRadioButton* optClient;
  QLabel* Label1;
  QPushButton* cmdOK;
  QPushButton* cmdAnnulla;

 public slots:
  void reject() override;  // the close box closes without a role; Esc asks as "Annulla"

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void cmdOK_Click();
};

// "Si è sicuri di voler interrompere l'installazione?": Yes ends the program.
void ChiediInterruzioneInstallazione();
