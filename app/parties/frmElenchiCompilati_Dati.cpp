/*
 * Supplies the data behind two choices: a Domanda whose companies list is to be copied, and one
 * company within a Domanda. Queries are turned into display lines; the Domanda's number is kept
 * beside its line, while a company's key is parsed back out of the text. VociAziende and
 * LeggiVoceAzienda therefore have to agree on the line format.
 */
#include "app/parties/frmElenchiCompilati_Dati.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

std::vector<VoceElenco> VociElenchiCompilati() {
  std::vector<VoceElenco> voci;
  for (const db::Row& r : DE().Connessione(QStringLiteral("QryElencoOperAziende"))
                              .query(QStringLiteral("SELECT NumDoma, PROV, GrupOpe, Operatore, DenominazioneOp "
                                                    "FROM QryElencoOperAziende"))) {
    const QString numero = NonNull_Str(r.value(0)).trimmed();
    VoceElenco v;
    v.NumDoma = static_cast<long>(r.value(0).toLongLong());
    // Pads the number to five characters so the lines align in the window's fixed font: 42 gets
    // three spaces. For six digits 5 - 6 is negative, and qMax turns it into no padding.
    v.Testo = QString(qMax(0, 5 - static_cast<int>(numero.size())), QLatin1Char(' ')) + numero + QStringLiteral(" - ") +
              RecuperaSigProv(NonNull_Str(r.value(1))) + QStringLiteral(" - ") + NonNull_Str(r.value(2)) +
              QLatin1Char(' ') + NonNull_Str(r.value(3)) + QStringLiteral(" - ") + NonNull_Str(r.value(4));
    voci.push_back(v);
  }
  return voci;
}

bool CopiaElencoAziende(long da) {
  db::Connection& c = DE().Connessione(QStringLiteral("CorsiOperAziende"));
  const ContestoDomanda& d = Contesto();
  // The source rows are all in memory before the first insert, so the loop does not read a table
  // it is changing.
  const std::vector<db::Row> sorgente =
      c.query(QStringLiteral("SELECT * FROM CorsiOperAziende WHERE NumDoma=?"), {qlonglong(da)});
  static const char* const kCopiati[] = {
      "DimAzienda",  "NumAddetti", "COD_ATECO",   "TipoSoggetto", "FineEsercizio", "FormaGiuridica", "DenominazioneSL",
      "CodComuneSL", "CapSL",      "IndirizzoSL", "TelSL",        "FaxSL",         "EmailSL"};
  // These five columns are the ones p opens with, in the same order; the kCopiati names follow in
  // both. A column added to kCopiati reaches the SQL and the values together.
  QString colonne = QStringLiteral("NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore");
  QString segnaposti = QStringLiteral("?,?,?,?,?");
  for (const char* k : kCopiati) {
    colonne += QStringLiteral(", ") + QLatin1String(k);
    segnaposti += QStringLiteral(",?");
  }
  const QString sql = QStringLiteral("INSERT INTO ") + DE().Destinazione(QStringLiteral("CorsiOperAziende")) +
                      QStringLiteral(" (") + colonne + QStringLiteral(") VALUES (") + segnaposti + QStringLiteral(")");
  for (const db::Row& r : sorgente) {
    // The company's own key comes from the source row, while the Domanda's number and
    // GrupOpe/Operatore come from the current context.
    db::Params p{qlonglong(d.NumDoma), r.value(QStringLiteral("GrupOpeAzienda")),
                 r.value(QStringLiteral("OperatoreAzienda")), d.GrupOpe, qlonglong(d.Operatore)};
    for (const char* k : kCopiati) p.push_back(r.value(QLatin1String(k)));
    // Leaves on success or when the answer is not Retry. The inserts are not wrapped in a
    // transaction here, and errors other than VbError pass to the caller.
    for (;;) {
      try {
        c.execute(sql, p);
        break;
      } catch (const VbError& e) {
        if (accesso::ErroreAggiornamento(e) != ui::vbRetry) return false;
      }
    }
  }
  return true;
}

std::vector<QString> VociAziende(long NumDoma) {
  std::vector<QString> voci;
  for (const db::Row& r :
       DE().Connessione(QStringLiteral("QryOperAziende"))
           .query(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, Denominazione FROM QryOperAziende "
                                 "WHERE NumDoma=? ORDER BY GrupOpeAzienda, OperatoreAzienda"),
                  {qlonglong(NumDoma)}))
    voci.push_back(NonNull_Str(r.value(0)) + QLatin1Char(' ') + NonNull_Str(r.value(1)) + QStringLiteral(" - ") +
                   NonNull_Str(r.value(2)));
  return voci;
}

// Relies on a one-character group followed by one space. "A 123 - Alfa" gives group "A" and rest
// "123 - Alfa"; the first " -" is at 3, leaving "123". Without a dash the whole rest is taken as
// the code. Going through a number turns "007" into "7".
std::optional<AziendaScelta> LeggiVoceAzienda(const QString& voce) {
  if (voce.isEmpty()) return std::nullopt;
  AziendaScelta a;
  a.Gruppo = voce.left(1);
  const QString resto = voce.mid(2);
  const int trattino = resto.indexOf(QStringLiteral(" -"));
  const QString codice = (trattino < 0 ? resto : resto.left(trattino)).trimmed();
  a.Operatore = QString::number(static_cast<qlonglong>(vb::Val(codice)));
  return a;
}
