#pragma once
// "Testo Descrittivo": one long text of the editions window in a larger box,
// for editing ("READWRITE") or reading ("READ"). It works on the hand-over
// values of ContestoCorsi: TestoDescrittivo and PosizioneCursore in and out
// (out after Conferma only), TitoloTesto, MaxRighe and ModalitaTesto in.
// Typing stops at MaxRighe x 70 characters and refuses "#".
#include "app/foundation/Finestra.h"

class FiltroTasti;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Testo : public Finestra {
  Q_OBJECT
 public:
  explicit Testo(QWidget* parent = nullptr);
  void Form_Load();

  QLabel* lblTesto;
  QPlainTextEdit* txtTesto;
  QLabel* lblMaxRighe;
  QLabel* lblNonModif;
  QPushButton* cmdConfTesto;
  QPushButton* cmAnnTesto;

  void cmdConfTesto_Click();
  void cmAnnTesto_Click() { reject(); }

 private:
  FiltroTasti* filtro_ = nullptr;
};
