#pragma once
// "Elenco Corsi inseriti": the editions of the current Domanda at the chosen
// site, whatever their macro-course, in code order; the one the window shows
// is selected. Conferma (or a double click) puts the chosen code into
// CorsoSelezionato; Annulla and the close box leave it as the caller set it.
#include "app/foundation/Finestra.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class EleCorsi : public Finestra {
  Q_OBJECT
 public:
  explicit EleCorsi(QWidget* parent = nullptr);
  // Fills the list; false when the user gave up in its error box.
  bool Form_Load();

  QLabel* Label1;
  QListWidget* lstAllCorsi;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

  void cmdSele2_Click();
  void cmdEsci2_Click() { reject(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
