#pragma once
// "Elenco Sedi": the accredited-site picker of a PFA card. Every site of every
// training body, by group, code, site and name; a search by the beginning of
// the name. Conferma answers the current line (FiltroSede and the three
// variables of the plan) unless the card already lists it; closed any other
// way it answers nothing.
#include <vector>

#include "app/foundation/Finestra.h"
#include "platform/db/Db.h"

class QLabel;
class QLineEdit;
class QTableView;

class frmTabCompo : public Finestra {
  Q_OBJECT
 public:
  explicit frmTabCompo(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* txtRicComu;
  QPushButton* cmdCerca2;
  QTableView* GrdComu;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

  void CercaComponente();
  void cmdSele2_Click();
  void cmdEsci2_Click();

 protected:
  bool RichiestaChiusura() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString testo(int colonna) const;
  db::TableModel modello_;
  std::vector<db::Row> righe_;
};
