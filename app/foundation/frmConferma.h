#pragma once
// "Verifica dati immessi": lists the training bodies just downloaded (from
// oper.tx1 of the program folder) and asks for the user's contact e-mail.
// CONFERMA with a valid address saves it and closes this window and the
// selection window that opened it; ANNULLA deletes every .tx1 file of the
// program folder and goes back to the selection.
#include <QPointer>
#include <QString>

#include "app/foundation/Finestra.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmConferma : public Finestra {
  Q_OBJECT
 public:
  // `selezione`: the selection window, closed too when the user accepts.
  explicit frmConferma(QDialog* selezione, QWidget* parent = nullptr);

  // Piece n (from 1) of a text cut at each separator, without its separator;
  // the last piece when n is beyond the pieces; the last piece always loses
  // its last character.
  static QString EstraiCampo(const QString& testo, QChar separatore, short n);
  // A row of the list: group and code in 7 characters, then the tax code and
  // the name (cut to 42 characters and "..."), 3 blanks apart.
  static QString RigaLista(const QString& gruppo, const QString& codice, const QString& codFisc, const QString& nome);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QListWidget* Lista;
  QLineEdit* txtEMail;
  QPushButton* cmdConferma;
  QPushButton* cmdAnnulla;

  void cmdConferma_Click();
  void cmdAnnulla_Click();

 public slots:
  // The close box and Esc: as ANNULLA.
  void reject() override;

 protected:
  void Form_Activate() override;

 private:
  void caricaElenco();
  QPointer<QDialog> selezione_;
  bool operatoriValidi_ = true;
};
