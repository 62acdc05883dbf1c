#pragma once
// The shape of the list pickers of the area plan card (frmTerritoriale,
// TabAEco): a search box whose Enter searches, "Cerca", a grid, "Conferma" and
// "Annulla". The search finds from the top the first row whose searched column
// begins with the text; none: a beep unless the picker says otherwise.
// Closed other than by an accepted
// Conferma, a picker answers nothing.
#include <vector>

#include "app/foundation/Finestra.h"
#include "platform/db/Db.h"

class QLabel;
class QLineEdit;
class QTableView;

class PickerElenco : public Finestra {
  Q_OBJECT
 public:
  QLabel* Label1;
  QLineEdit* txtRicComu;
  QPushButton* cmdCerca2;
  QTableView* grdElenco;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

  void Cerca();
  void cmdSele2_Click();
  void cmdEsci2_Click();
  // The grid's current row; -1 when none.
  int rigaCorrente() const;

 protected:
  struct Colonna {
    QString campo;
    QString titolo;
    int twips;
  };
  PickerElenco(QWidget* parent, const QString& nome, const QString& titolo, const QString& etichetta,
               const QString& titoloGriglia, const QString& nomeGriglia);
  // Fills the grid (a column 0 twips wide is hidden); the search looks in `colonnaRicerca`.
  void carica(std::vector<db::Row> righe, const std::vector<Colonna>& colonne, const QString& colonnaRicerca);
  const db::Row& riga(int r) const { return righe_.at(size_t(r)); }
  const std::vector<db::Row>& righe() const { return righe_; }
  // The row the search stands on for `testo`, -1 when none: by default the
  // first whose searched column begins with it.
  virtual int trova(const QString& testo) const;
  // Conferma on row r: true when the choice is accepted (the picker closes).
  virtual bool conferma(int r) = 0;
  // Empties the answer.
  virtual void nessunaRisposta() = 0;
  // A search that found nothing, a Conferma with no current row: a beep.
  virtual void nessunRisultato();
  virtual void nessunaRiga();
  bool RichiestaChiusura() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  db::TableModel modello_;
  std::vector<db::Row> righe_;
  QString colonnaRicerca_;
};
