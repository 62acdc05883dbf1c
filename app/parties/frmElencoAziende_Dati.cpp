/*
 * Keeps the operators in memory and serves the picker's filter and searches without querying
 * again. Carica sorts the rows into tutte_, with nomi_ and codici_ as uppercase search copies at
 * the same positions. FiltraGruppo rebuilds visibili_, which maps a grid row to a position in
 * tutte_, and refills the table model. Carica has to run first; corrente_ counts grid rows, so it
 * is reset at each filter.
 */
#include "app/parties/frmElencoAziende_Dati.h"

#include <algorithm>

#include "app/foundation/DE.h"
#include "app/foundation/General.h"

// Positions here are a contract: this file reads 0, 1, 2 and 4 by number, the picker copies 0 to
// 9, and Intestazioni and Larghezze are parallel to it.
const QStringList& ElencoOperatori::Colonne() {
  static const QStringList c{"GrupOpe",      "Operatore",       "Denominazione", "TipoOper", "CodFisc",
                             "ProgrSedeLeg", "DenominazioneSL", "IndirizzoSL",   "capSL",    "CodComuneSL"};
  return c;
}

const QStringList& ElencoOperatori::Intestazioni() {
  static const QStringList c{"LGr", "Op",    "Denominazione", "Tipo",  "Codice Fiscale",
                             "SL",  "DenSL", "IndirizzoSL",   "capSL", "CodComuneSL"};
  return c;
}

const std::vector<int>& ElencoOperatori::Larghezze() {
  static const std::vector<int> l{285, 840, 2625, 390, 1545, 360, 480, 315, 450, 1515};
  return l;
}

void ElencoOperatori::Carica() {
  // Read in the table's order and sorted here: walking the key index instead
  // costs a page visit per row.
  db::Statement st = DE().Connessione(QStringLiteral("Operatori"))
                         .prepare(QStringLiteral("SELECT ") + Colonne().join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ") + DE().Origine(QStringLiteral("Operatori")));
  std::vector<db::Row> lette;
  while (st.next()) lette.push_back(st.row());
  // Small sort keys spare moving whole rows during the sort; indice leads back to the row in
  // lette. A missing group becomes character 0 and sorts first.
  struct Chiave {
    char16_t gruppo;  // one letter
    qint64 codice;
    int indice;
  };
  std::vector<Chiave> chiavi;
  chiavi.reserve(lette.size());
  for (size_t i = 0; i < lette.size(); ++i) {
    const QString g = lette[i].value(0).toString();
    chiavi.push_back(
        {g.isEmpty() ? u'\0' : g.at(0).toUpper().unicode(), lette[i].value(1).toLongLong(), static_cast<int>(i)});
  }
  std::sort(chiavi.begin(), chiavi.end(), [](const Chiave& a, const Chiave& b) {
    if (a.gruppo != b.gruppo) return a.gruppo < b.gruppo;
    return a.codice < b.codice;
  });
  tutte_.clear();
  tutte_.reserve(lette.size());
  nomi_.clear();
  codici_.clear();
  nomi_.reserve(lette.size());
  codici_.reserve(lette.size());
  for (const Chiave& k : chiavi) {
    db::Row& r = lette[static_cast<size_t>(k.indice)];
    // Both copies are taken before the row is moved into tutte_, since r must not be read
    // afterwards. A Null code is kept as nullopt, distinct from an empty one.
    nomi_.push_back(r.value(2).toString().toUpper());
    const QVariant codice = r.value(4);
    codici_.push_back(codice.isNull() ? std::nullopt : std::optional<QString>(codice.toString().toUpper()));
    tutte_.push_back(std::move(r));
  }
  FiltraGruppo(QString());
}

void ElencoOperatori::FiltraGruppo(const QString& gruppo) {
  visibili_.clear();
  std::vector<db::Row> righe;
  righe.reserve(tutte_.size());
  for (size_t i = 0; i < tutte_.size(); ++i) {
    if (!gruppo.isEmpty() && tutte_[i].value(0).toString().compare(gruppo, Qt::CaseInsensitive) != 0) continue;
    visibili_.push_back(static_cast<int>(i));
    righe.push_back(tutte_[i]);
  }
  corrente_ = visibili_.empty() ? -1 : 0;
  db::TableModel& m = Modello();
  m.setRows(Colonne(), std::move(righe));
  for (int i = 0; i < Intestazioni().size(); ++i) m.setHeader(i, Intestazioni().at(i));
}

db::TableModel& ElencoOperatori::Modello() {
  if (!modello_) modello_ = std::make_unique<db::TableModel>();
  return *modello_;
}

QString ElencoOperatori::Testo(int riga, int colonna) const {
  // Also turns away -1, the position when nothing is visible, before it could index visibili_.
  if (riga < 0 || riga >= Righe()) return {};
  return NonNull_Str(tutte_[static_cast<size_t>(visibili_[static_cast<size_t>(riga)])].value(colonna));
}

bool ElencoOperatori::Cerca(Criterio criterio, const QString& testo) {
  if (visibili_.empty()) return false;
  const QString cercato = testo.toUpper();
  // Runs from the row after corrente_ to the end without wrapping. When nothing matches, corrente_
  // is left where it was.
  for (int i = corrente_ + 1; i < Righe(); ++i) {
    const size_t riga = static_cast<size_t>(visibili_[static_cast<size_t>(i)]);
    // Rows with a Null code are passed over in code searches; this also guards the dereference of
    // codici_ on the next line.
    if (criterio != Criterio::NomeContiene && !codici_[riga]) continue;
    const QString& valore = criterio == Criterio::NomeContiene ? nomi_[riga] : *codici_[riga];
    const bool trovato = criterio == Criterio::CodFiscUguale ? valore == cercato : valore.contains(cercato);
    if (!trovato) continue;
    corrente_ = i;
    return true;
  }
  return false;
}

// The code is compared as a number, so "007" and "7" find the same company.
bool AziendaGiaSelezionata(long NumDoma, const QString& gruppo, const QString& operatore) {
  return DE().Connessione(QStringLiteral("CorsiOperAziende"))
             .scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                                    "AND OperatoreAzienda=?"),
                     {qlonglong(NumDoma), gruppo, qlonglong(operatore.toLongLong())})
             .toInt() > 0;
}
