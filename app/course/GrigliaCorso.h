#pragma once
// The grids of an edition's child lists (companies, partners, cost
// sub-items): a read-only view over the rows of one statement, its columns
// described once (caption, width in twips, alignment, shown or hidden, Yes/No
// shown as "SI"/"NO"), and one refresh that reads the rows again and keeps
// the selected row by the values of its key columns.
#include <QString>
#include <QTableView>
#include <QVariant>
#include <vector>

#include "platform/db/Db.h"

class QIdentityProxyModel;

struct ColonnaCorso {
  QString titolo;
  bool visibile = true;
  int twips = 1440;
  Qt::Alignment allineamento = Qt::AlignLeft;
  bool siNo = false;  // a Yes/No column: "SI", "NO", empty for Null
};

class GrigliaCorso : public QTableView {
  Q_OBJECT
 public:
  GrigliaCorso(QWidget* genitore, const QString& nome, std::vector<ColonnaCorso> colonne);

  // Reads the rows of `sql` (its columns in the order of the descriptions).
  // The row selected before stays selected when a row with the same values
  // in the columns `chiave` is still there; otherwise the first row is.
  void Aggiorna(db::Connection& c, const QString& sql, const db::Params& valori, const std::vector<int>& chiave);
  // Selects the first row whose `chiave` columns hold `valori`; false when none.
  bool TrovaRiga(const std::vector<int>& chiave, const std::vector<QVariant>& valori);

  int Righe() const;
  // The selected row; -1 when none.
  int RigaCorrente() const;
  // A cell of the selected row as the grid shows it; empty when no row is selected.
  QString TestoCorrente(int colonna) const;
  QVariant ValoreCorrente(int colonna) const;
  const std::vector<ColonnaCorso>& colonne() const { return colonne_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The design's widths, narrowed to the view when they do not fit it, but
  // never below what a column's caption needs.
  void adattaColonne();

  std::vector<ColonnaCorso> colonne_;
  db::TableModel* modello_;
  QIdentityProxyModel* vista_;
};
