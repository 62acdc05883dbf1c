#pragma once
// "Elenco Piani Formativi scaricati dall'archivio centrale": the body's funded
// plans, one line each; answers the chosen plan's IdAttivita, 0 for none.
#include "app/foundation/Finestra.h"

class QLabel;
class QListWidget;
class QToolButton;

class SelPiano : public Finestra {
  Q_OBJECT
 public:
  SelPiano(const QString& gruppo, long operatore, QWidget* parent = nullptr);
  QLabel* Label1;
  QLabel* Label2;
  QListWidget* lstPiani;
  QToolButton* cmdSele2;
  QToolButton* cmdEsci2;

  void cmdSele2_Click();
  void cmdEsci2_Click();
  long Scelta() const { return scelta_; }

 private:
  long scelta_ = 0;
};

long ScegliPiano(const QString& gruppo, long operatore, QWidget* parent = nullptr);
