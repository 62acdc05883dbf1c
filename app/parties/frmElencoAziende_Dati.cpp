#include "app/parties/frmElencoAziende_Dati.h"

#include "app/foundation/DE.h"
#include "app/foundation/General.h"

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
  tutte_ = DE().Connessione(QStringLiteral("Operatori"))
               .query(QStringLiteral("SELECT ") + Colonne().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      DE().Origine(QStringLiteral("Operatori")) + QStringLiteral(" ORDER BY GrupOpe, Operatore"));
  FiltraGruppo(QString());
}

void ElencoOperatori::FiltraGruppo(const QString& gruppo) {
  if (gruppo.isEmpty()) {
    visibili_ = tutte_;
  } else {
    visibili_.clear();
    for (const db::Row& r : tutte_)
      if (r.value(0).toString().compare(gruppo, Qt::CaseInsensitive) == 0) visibili_.push_back(r);
  }
  corrente_ = visibili_.empty() ? -1 : 0;
}

QString ElencoOperatori::Testo(int riga, int colonna) const {
  if (riga < 0 || riga >= static_cast<int>(visibili_.size())) return {};
  return NonNull_Str(visibili_[static_cast<size_t>(riga)].value(colonna));
}

bool ElencoOperatori::Cerca(Criterio criterio, const QString& testo) {
  if (visibili_.empty()) return false;
  const int colonna = criterio == Criterio::NomeContiene ? 2 : 4;
  for (int i = corrente_ + 1; i < static_cast<int>(visibili_.size()); ++i) {
    const QVariant v = visibili_[static_cast<size_t>(i)].value(colonna);
    if (criterio == Criterio::CodFiscUguale) {
      if (NonNull_Str(v).compare(testo, Qt::CaseInsensitive) != 0) continue;
    } else {
      if (v.isNull() || !v.toString().contains(testo, Qt::CaseInsensitive)) continue;
    }
    corrente_ = i;
    return true;
  }
  return false;
}

bool AziendaGiaSelezionata(long NumDoma, const QString& gruppo, const QString& operatore) {
  return DE().Connessione(QStringLiteral("CorsiOperAziende"))
             .scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                                    "AND OperatoreAzienda=?"),
                     {qlonglong(NumDoma), gruppo, qlonglong(operatore.toLongLong())})
             .toInt() > 0;
}
