#pragma once
// "Elenco Attività Economiche": the level-4 ATECO picker. Conferma hands the
// current row's code and description to the parties' shared variables;
// Annulla empties the code. The search finds the first description that
// holds the text anywhere; finding none, or confirming no code, says so.
#include "app/parties/PickerElenco.h"

class TabAEcoL4 : public PickerElenco {
  Q_OBJECT

 public:
  explicit TabAEcoL4(QWidget* parent = nullptr);

  QTableView* GrdAEco;  // the picker's grid

  void CercaVoce() { Cerca(); }

 protected:
  int trova(const QString& testo) const override;
  bool conferma(int r) override;
  void nessunaRisposta() override;
  void nessunRisultato() override;
  void nessunaRiga() override;
  bool RichiestaChiusura() override;
};
