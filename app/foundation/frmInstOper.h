#pragma once
// "Selezione Operatori": the user lists the training bodies (group letter and
// operator code, at most 150) whose registry data the installation is to hold.
// CONFERMA asks the AGGIORNADB service for their data, splits the answer into
// the registry files of the program folder and opens frmConferma, which either
// accepts the download (and closes this window too) or throws it away.
// Serves the first installation (empty list) and the database update (the
// caller fills the list with the installed bodies first).
#include <QDialog>
#include <QString>

class ChiamataServizio;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmInstOper : public QDialog {
  Q_OBJECT
 public:
  explicit frmInstOper(QWidget* parent = nullptr);
  ~frmInstOper() override;

  // True when an entry of the list equals the text exactly.
  bool TrovaDoppi(const QString& ExtElemento) const;

  // The list entry of a body: the group, 6 blanks, "- ", the code
  // right-aligned in 5 characters.
  static QString VoceElenco(const QString& gruppo, const QString& codice);
  // The request body: "g=<group>&c=<code>" for each entry in list order, the
  // values percent-encoded so that no code can add a field of its own.
  QString CorpoRichiesta() const;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* TxtGrup;
  QLineEdit* TxtOper;
  QListWidget* LstElenco;
  QPushButton* CmdIns;
  QPushButton* CmdCanc;
  QPushButton* cmdConferma;
  QPushButton* cmdAnnulla;
  ChiamataServizio* Inet;

  // The buttons' and the list's handlers.
  void CmdIns_Click();
  void CmdCanc_Click();
  void LstElenco_Click();
  void cmdAnnulla_Click();
  void cmdConferma_Click();

 public slots:
  // The close box and Esc: as ANNULLA.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void scaricato();
  int argomentoAiuto_ = 18000;
};

// A value of a form-encoded body: its Windows-1252 bytes, every byte but
// letters, digits and "-._~" written %XX.
QString CodificaValoreModulo(const QString& valore);
