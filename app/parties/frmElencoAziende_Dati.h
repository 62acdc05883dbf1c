#pragma once
// The company picker's list without its window: the registry companies
// (table Operatori) by group and code, the group filter, and the search that
// steps down through the matches below the current row, never wrapping.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Db.h"

class ElencoOperatori {
 public:
  // The grid's columns: captions, fields and widths in twips.
  static const QStringList& Colonne();
  static const QStringList& Intestazioni();
  static const std::vector<int>& Larghezze();

  // Reads the whole registry afresh, sorted by group and code; no filter.
  void Carica();
  // "" shows every group; "A", "B", "C", "D", "F" one group. The first row
  // that passes becomes current (-1 when none).
  void FiltraGruppo(const QString& gruppo);

  // The grid's model: the rows that pass the filter, under the captions.
  db::TableModel& Modello();

  // How many rows pass the filter.
  int Righe() const { return static_cast<int>(visibili_.size()); }
  int Corrente() const { return corrente_; }
  void SetCorrente(int riga) { corrente_ = riga; }
  // The text the grid shows in a column of a visible row ("" for Null).
  QString Testo(int riga, int colonna) const;

  enum class Criterio { NomeContiene, CodFiscContiene, CodFiscUguale };
  // Looks from the row after the current one down to the last for the first
  // row that meets the criterion; the text is taken literally and compared
  // without regard to case. A row found becomes current; false when none
  // (the current row stays) or when no row passes the filter.
  bool Cerca(Criterio criterio, const QString& testo);

 private:
  std::vector<db::Row> tutte_;
  // Upper-case name and fiscal code of each row, for the searches; a Null
  // code matches nothing, not even the empty text.
  std::vector<QString> nomi_;
  std::vector<std::optional<QString>> codici_;
  std::vector<int> visibili_;  // indexes into tutte_
  int corrente_ = -1;
  std::unique_ptr<db::TableModel> modello_;
};

// True when the current Domanda's list already holds the company.
bool AziendaGiaSelezionata(long NumDoma, const QString& gruppo, const QString& operatore);
