#pragma once
// "Elenco Attività Economiche": the level-4 ATECO picker. Conferma hands the
// current row's code and description to the parties' shared variables;
// Annulla empties the code.
#include <vector>

#include "app/foundation/Finestra.h"
#include "platform/db/Db.h"

class QLabel;
class QLineEdit;
class QTableView;

class TabAEcoL4 : public Finestra {
  Q_OBJECT
 public:
  explicit TabAEcoL4(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* txtRicComu;
  QPushButton* cmdCerca2;
  QTableView* GrdAEco;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

  void CercaVoce();
  void cmdSele2_Click();
  void cmdEsci2_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  db::TableModel modello_;
  std::vector<db::Row> righe_;
};
