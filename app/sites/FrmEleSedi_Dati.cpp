/*
 * Turns the body's own and occasional sites into the text lines of the picker, and turns a chosen
 * line back into a site code and its kind. The line is the only carrier of both, so the functions
 * that build lines and LeggiRigaSede must change together: the code stands in the first columns,
 * and the marker at the end tells an occasional site.
 */
#include "app/sites/FrmEleSedi_Dati.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"

namespace {

// Shown to the user and also tested by LeggiRigaSede, so it must stay the last text of an
// occasional line.
const QString kMarca = QStringLiteral("(SEDE OCCASIONALE)");

// A name or an address cut to 20 characters and marked when cut; a Null
// cannot be cut.
QString colonna(const QVariant& v) {
  if (!v.isValid() || v.isNull()) vb::raise(94);
  const QString t = v.toString();
  return AllineaTesto(t.left(20) + PuntoSeTroncato(t, 20), 21, QStringLiteral("sx"));
}

// Five columns for the code keep the separator at a fixed place; a Null code leaves them blank.
QString codice(const QVariant& v) { return AllineaTesto(NonNull_Str(v).trimmed(), 5, QStringLiteral("sx")); }

}  // namespace

// A Null name raises an error through colonna, while a Null type or address simply leaves its
// place empty.
QString RigaSedePropria(const QVariant& cod, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo) {
  return codice(cod) + QStringLiteral(" - ") + colonna(nome) + QStringLiteral(" - ") + NonNull_Str(tipo) +
         QStringLiteral(" - ") + NonNull_Str(indirizzo);
}

QString RigaSedeOccasionale(const QVariant& cod, const QVariant& nome, const QVariant& indirizzo) {
  return codice(cod) + QStringLiteral(" - ") + colonna(nome) + QStringLiteral(" - ") + colonna(indirizzo) +
         QStringLiteral("   ") + kMarca;
}

ElencoSedi CaricaElencoSedi(const QString& sedeScelta) {
  const ContestoDomanda& d = Contesto();
  db::Connection& c = DE().ConnessioneAperta();
  const db::Params corpo{d.GrupOpe, qlonglong(d.Operatore)};
  ElencoSedi e;
  for (const db::Row& r : c.query(QStringLiteral("SELECT CorsiCompo.Componente, CorsiCompo.Denominazione, "
                                                 "CorsiCompo.TipoCompo, CorsiCompo.Indirizzo, Comuni.codAreaTerr "
                                                 "FROM CorsiCompo, Comuni WHERE CorsiCompo.CodComune=Comuni.CodComune "
                                                 "AND GrupOpe=? AND Operatore=?"),
                                  corpo)) {
    e.Righe << RigaSedePropria(r.value(0), r.value(1), r.value(2), r.value(3));
    if (NonNull_Str(r.value(0)) == sedeScelta) e.Selezionata = static_cast<int>(e.Righe.size()) - 1;
  }
  // One line per occasional site, however many of the body's sites use it:
  // the columns are all the site's own.
  for (const db::Row& r : c.query(QStringLiteral("SELECT DISTINCT \"CorsiSediOccUtil.SedeOcc\", "
                                                 "\"CorsiSediOcc.Denominazione\", "
                                                 "TipoCompo, Indirizzo FROM QrySediOccUtil WHERE GrupOpe=? "
                                                 "AND \"CorsiSediOccUtil.Operatore\"=? "
                                                 "ORDER BY \"CorsiSediOccUtil.SedeOcc\""),
                                  corpo)) {
    e.Righe << RigaSedeOccasionale(r.value(0), r.value(1), r.value(3));
    // Own and occasional codes are compared with the same text, so when both lists hold it the
    // later, occasional line is selected.
    if (NonNull_Str(r.value(0)) == sedeScelta) e.Selezionata = static_cast<int>(e.Righe.size()) - 1;
  }
  return e;
}

std::optional<SceltaSede> LeggiRigaSede(const QString& riga) {
  if (riga.isEmpty()) return std::nullopt;
  // Six characters are the five of the code and the blank that opens " - ": for code 12 the
  // trimmed result is "12".
  return SceltaSede{riga.left(6).trimmed(), riga.right(kMarca.size()) == kMarca};
}
