#pragma once
// The grid every list of the program is shown in: a read-only view of a table
// or saved query, with columns described once (caption, field, width in
// twips, kind), rows narrowed by a filter with bound values, an order, a
// current row found by key, and a requery that keeps all three.
#include <QIdentityProxyModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/Db.h"

struct ColonnaGrigliaDati {
  enum class Tipo { Numero, Testo, SiNo, Nascosta };
  QString Didascalia;
  QString Campo;
  int LarghezzaTwips = 1440;
  Tipo tipo = Tipo::Testo;
};

class Griglia : public QTableView {
  Q_OBJECT
 public:
  explicit Griglia(QWidget* parent = nullptr);

  void setColonne(std::vector<ColonnaGrigliaDati> colonne);
  // The table or saved query shown; nothing is read until Aggiorna.
  void setSorgente(db::Connection& c, const QString& tabella);
  // A condition with "?" for each bound value ("GrupOpe = ? AND Operatore = ?");
  // empty: every row.
  void setFiltro(const QString& condizione, const db::Params& valori = {});
  // An ORDER BY list of fields ("DESPROV, Domanda"); empty: the source's order.
  void setOrdine(const QString& ordine);
  // Reads the rows again; the row that was current stays current when it is
  // still there (by the value of `chiave`), else the first row.
  void Aggiorna(const QString& chiave = QString());
  // Makes current the first row whose field holds the value; false when none.
  bool TrovaRiga(const QString& campo, const QVariant& valore);

  bool NessunaRiga() const;
  bool NessunaRigaCorrente() const;
  // A field of the current row; Null when there is no current row.
  QVariant ValoreCorrente(const QString& campo) const;
  int Righe() const;

  db::TableModel* modello() const { return modello_; }

 signals:
  void rigaScelta();  // double click on a row

 private:
  class Vista;
  db::Connection* c_ = nullptr;
  QString tabella_, condizione_, ordine_;
  db::Params valori_;
  std::vector<ColonnaGrigliaDati> colonne_;
  db::TableModel* modello_;
  Vista* vista_;
};
