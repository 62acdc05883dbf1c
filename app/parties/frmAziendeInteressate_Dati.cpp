/*
 * Reads, checks, compares and writes the companies attached to one Domanda, with no window code of
 * its own. Rows of CorsiOperAziende come out as RigaAzienda; what the user typed comes in as
 * SchedaAzienda. ControllaScheda judges that sheet, SchedaInvariata compares it with the row last
 * read, and ScriviAzienda stores it. The writer repeats none of the checks, so ControllaScheda has
 * to run first. Sheet texts are cut to their stored codes in both the comparison and the write,
 * and the two cuts must stay equal.
 */
#include "app/parties/frmAziendeInteressate_Dati.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "platform/db/Db.h"

namespace {

db::Connection& conn() { return DE().Connessione(QStringLiteral("CorsiOperAziende")); }

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Key columns become plain typed values, while the other columns stay QVariant so that a stored
// Null remains distinct from an empty text or a zero. SchedaInvariata relies on this for
// NumAddetti.
RigaAzienda rigaDa(const db::Row& r) {
  RigaAzienda a;
  a.Chiave.NumDoma = static_cast<long>(r.value(QStringLiteral("NumDoma")).toLongLong());
  a.Chiave.GrupOpeAzienda = r.value(QStringLiteral("GrupOpeAzienda")).toString();
  a.Chiave.OperatoreAzienda = static_cast<long>(r.value(QStringLiteral("OperatoreAzienda")).toLongLong());
  a.DimAzienda = r.value(QStringLiteral("DimAzienda"));
  a.NumAddetti = r.value(QStringLiteral("NumAddetti"));
  a.COD_ATECO = r.value(QStringLiteral("COD_ATECO"));
  a.TipoSoggetto = r.value(QStringLiteral("TipoSoggetto"));
  a.FineEsercizio = r.value(QStringLiteral("FineEsercizio"));
  a.FormaGiuridica = r.value(QStringLiteral("FormaGiuridica"));
  a.DenominazioneSL = r.value(QStringLiteral("DenominazioneSL"));
  a.IndirizzoSL = r.value(QStringLiteral("IndirizzoSL"));
  a.CapSL = r.value(QStringLiteral("CapSL"));
  a.CodComuneSL = r.value(QStringLiteral("CodComuneSL"));
  return a;
}

// Checks 12 to 15: "GG/MM" with a day 01-31 and a month 01-12, compared as
// two-character texts (31/02 passes).
int controlloFineEsercizio(const QString& t) {
  // The length test comes first because it keeps at(2) within the text.
  if (t.size() != 5) return 12;
  if (t.at(2) != QLatin1Char('/')) return 13;
  // QChar::isDigit also accepts the decimal digits of other scripts, so the second test narrows
  // both characters to ASCII before toInt.
  auto inIntervallo = [](const QString& due, int massimo) {
    if (due.size() != 2 || !due.at(0).isDigit() || !due.at(1).isDigit()) return false;
    if (due.at(0).unicode() > 0x7F || due.at(1).unicode() > 0x7F) return false;
    const int n = due.toInt();
    return n >= 1 && n <= massimo;
  };
  // "31/12" gives "31" and "12" and passes with 0; "00/05" stops here with 14, and "15/13" passes
  // the day and stops at the month with 15.
  if (!inIntervallo(t.left(2), 31)) return 14;
  if (!inIntervallo(t.mid(3, 2), 12)) return 15;
  return 0;
}

// An absent number becomes an invalid QVariant, the value used for Null. The cast to qlonglong is
// needed because QVariant has no constructor taking long.
QVariant testoONullo(const std::optional<long>& n) { return n ? QVariant(qlonglong(*n)) : QVariant(); }

}  // namespace

// The ordering by key gives the list a stable sequence, so positions in it can serve for moving
// between companies. A Domanda without companies gives an empty vector.
std::vector<RigaAzienda> LeggiAziende(long NumDoma) {
  std::vector<RigaAzienda> righe;
  for (const db::Row& r : conn().query(QStringLiteral("SELECT * FROM CorsiOperAziende WHERE NumDoma=? "
                                                      "ORDER BY GrupOpeAzienda, OperatoreAzienda"),
                                       {qlonglong(NumDoma)}))
    righe.push_back(rigaDa(r));
  return righe;
}

// Looks the company up by its full three-part key and returns nullopt when the query has no such
// row, which callers must test before reading any field.
std::optional<RegistroAzienda> LeggiRegistroAzienda(const ChiaveAzienda& k) {
  auto r = DE().Connessione(QStringLiteral("QryOperAziende"))
               .queryOne(QStringLiteral("SELECT * FROM QryOperAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                                        "AND OperatoreAzienda=?"),
                         {qlonglong(k.NumDoma), k.GrupOpeAzienda, qlonglong(k.OperatoreAzienda)});
  if (!r) return std::nullopt;
  RegistroAzienda a;
  a.TipoOper = r->value(QStringLiteral("TipoOper"));
  a.CodFisc = r->value(QStringLiteral("CodFisc"));
  a.PIva = r->value(QStringLiteral("PIva"));
  a.ProgrSedeLeg = r->value(QStringLiteral("ProgrSedeLeg"));
  a.Denominazione = r->value(QStringLiteral("Denominazione"));
  // The registered office columns are asked for by their name qualified with Operatori, which
  // tells the registry's values from the same-named ones that rigaDa reads out of
  // CorsiOperAziende.
  a.DenominazioneSL = r->value(QStringLiteral("Operatori.DenominazioneSL"));
  a.IndirizzoSL = r->value(QStringLiteral("Operatori.IndirizzoSL"));
  a.CapSL = r->value(QStringLiteral("Operatori.CapSL"));
  a.CodComuneSL = r->value(QStringLiteral("Operatori.CodComuneSL"));
  return a;
}

// Returns a position from 0, or -1 when the company is not in the list. The group is compared
// without regard to case. NumDoma is not compared, so the list must hold a single Domanda, as
// LeggiAziende returns it.
int IndiceAzienda(const std::vector<RigaAzienda>& righe, const QString& gruppo, long operatore) {
  for (size_t i = 0; i < righe.size(); ++i)
    if (righe[i].Chiave.GrupOpeAzienda.compare(gruppo, Qt::CaseInsensitive) == 0 &&
        righe[i].Chiave.OperatoreAzienda == operatore)
      return static_cast<int>(i);
  return -1;
}

// An unknown code gives an empty text, the same result as a code whose description is empty.
QString recuperaDescrizioneAtecoL4(const QString& codice) {
  auto r = DE().Connessione(QStringLiteral("DB_T_ATECO_LIVELLO4"))
               .queryOne(QStringLiteral("SELECT DESC_ATECO FROM DB_T_ATECO_LIVELLO4 WHERE COD_ATECO=?"), {codice});
  return r ? NonNull_Str(r->value(0)) : QString();
}

// The leading empty entry stands for no choice. The digit in a text is not its position: "5 -
// Professionista" is at index 2.
QStringList VociTipoSoggetto() {
  return {QString(),
          QStringLiteral("1 - Impresa iscritta al Registro Imprese (con Sede Legale o Sede Secondaria in Italia)"),
          QStringLiteral("5 - Professionista"),
          QStringLiteral("6 - Altro soggetto (non iscrivibile o non ancora iscritto al Registro delle imprese)")};
}

// The code must open each entry, since ScriviAzienda and SchedaInvariata take the first two
// characters of the chosen text as the value to store or compare.
QStringList VociFormaGiuridica() {
  QStringList voci{QString()};
  for (const db::Row& r : DE().Connessione(QStringLiteral("DB_FORMA_GIURIDICA"))
                              .query(QStringLiteral("SELECT codice, descrizione FROM DB_FORMA_GIURIDICA")))
    voci << NonNull_Str(r.value(0)) + QStringLiteral(" - ") + NonNull_Str(r.value(1));
  return voci;
}

// Accepts only ASCII digits, so a sign, a space or a decimal point gives nullopt, as does an empty
// text. The limit of nine digits keeps the largest value, 999999999, within a 32-bit long. Zero is
// accepted here and refused later by ControllaScheda.
std::optional<long> NumeroAddetti(const QString& testo) {
  if (testo.isEmpty() || testo.size() > 9) return std::nullopt;
  for (QChar c : testo)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return testo.toLong();
}

// Runs the checks in a fixed order and returns the first failure with its number, its message and
// the control to focus; nullopt means that the sheet passed. The order decides which message the
// user sees when several fields are wrong.
std::optional<ControlloSchedaFallito> ControllaScheda(const SchedaAzienda& s) {
  using F = FocusControllo;
  auto fallisce = [](int n, const QString& m, F f) { return std::optional<ControlloSchedaFallito>({n, m, f}); };
  const QString addetti = QStringLiteral("E' necessario indicare il numero degli addetti dell'azienda");
  const QString limite = QStringLiteral(
      "In base alla dimensione azienda selezionata il numero degli addetti \r\n non può essere "
      "superiore a ");
  const QString fine = QStringLiteral("Indicare 'Fine esercizio finanziario' nel formato GG/MM.");

  if (s.CodAnagOper.isEmpty()) return fallisce(1, QStringLiteral("E' indispensabile scegliere un'azienda"), F::Nessuno);
  if (s.Ateco.isEmpty())
    return fallisce(2, QStringLiteral("E' necessario indicare l'Attività Economica dell'Azienda"), F::cmdAtecoL4);
  // The number is parsed once and reused below. The size limits dereference it, so they must stay
  // after the test for nullopt.
  const std::optional<long> n = NumeroAddetti(s.NumAddetti);
  if (!n) return fallisce(3, addetti, F::txNumAddetti);
  if (*n < 1) return fallisce(4, addetti, F::txNumAddetti);
  if (s.Dimensione.isEmpty())
    return fallisce(5, QStringLiteral("E' indispensabile scegliere la dimensione dell'azienda"), F::Nessuno);
  // The limits are inclusive: with "P", 49 employees pass and 50 fail with 7. A size other than
  // "M", "P" or "Y" has no upper limit, and no size has a lower one beyond the single employee
  // required above.
  if (s.Dimensione == QLatin1String("M") && *n > 249)
    return fallisce(6, limite + QStringLiteral("249"), F::txNumAddetti);
  if (s.Dimensione == QLatin1String("P") && *n > 49) return fallisce(7, limite + QStringLiteral("49"), F::txNumAddetti);
  if (s.Dimensione == QLatin1String("Y") && *n > 9) return fallisce(8, limite + QStringLiteral("9"), F::txNumAddetti);
  if (s.TipoSoggetto.isEmpty())
    return fallisce(9, QStringLiteral("Indicare la tipologia del soggetto beneficiario."), F::cmbTipoSoggetto);
  if (s.FineEsercizio.isEmpty())
    return fallisce(10, QStringLiteral("Indicare Fine esercizio finanziario nel formato GG/MM."), F::txtFineEsercizio);
  if (s.FormaGiuridica.isEmpty())
    return fallisce(11, QStringLiteral("Indicare la forma giuridica del soggetto beneficiario."), F::cmbFormaGiuridica);
  // The format is examined only after every required field is filled, so a missing legal form is
  // reported as 11 even when the date is malformed. The nonzero result is itself the check number,
  // 12 to 15, and all four share one message.
  if (const int c = controlloFineEsercizio(s.FineEsercizio)) return fallisce(c, fine, F::txtFineEsercizio);
  return std::nullopt;
}

// Compares the sheet with the row as it was read, field by field, cutting the texts exactly as
// ScriviAzienda does. Only the fields tested here count as changes; the company's key and
// registered office data are not looked at.
bool SchedaInvariata(const SchedaAzienda& s, const RigaAzienda& r) {
  // A stored Null reads as the empty text the sheet shows for it, so a value
  // entered over it is a change that the exit asks about.
  auto diverso = [](const QString& testo, const QVariant& campo) { return testo != NonNull_Str(campo); };
  // An empty Ateco never counts as a change, even over a stored code. Otherwise only the first
  // five characters matter, so a description following the code has no effect.
  if (!s.Ateco.isEmpty() && diverso(s.Ateco.left(5), r.COD_ATECO)) return false;
  // The employees compare as numbers ("012" is 12) when both sides are one.
  const std::optional<long> n = NumeroAddetti(s.NumAddetti);
  // When either side is not a number the comparison falls back to text: an empty box over a stored
  // Null compares "" with "" and is unchanged, while "12a" over 12 is a change.
  const bool stessoNumero = n && !nullo(r.NumAddetti) && *n == r.NumAddetti.toLongLong();
  if (!stessoNumero && diverso(s.NumAddetti, r.NumAddetti)) return false;
  if (diverso(s.FormaGiuridica.left(2), r.FormaGiuridica)) return false;
  if (diverso(s.Dimensione, r.DimAzienda)) return false;
  if (diverso(s.FineEsercizio, r.FineEsercizio)) return false;
  if (diverso(s.TipoSoggetto, r.TipoSoggetto)) return false;
  return true;
}

// Inserts when letta is empty, otherwise updates the row whose key letta holds. Passing the key as
// it was read lets the update find its row even when the sheet now names another company.
void ScriviAzienda(const SchedaAzienda& s, const std::optional<ChiaveAzienda>& letta) {
  const ContestoDomanda& d = Contesto();
  // The values are positional: their order must match the column lists of both the INSERT and the
  // UPDATE below. The Domanda and its own operator come from the current context, the rest from
  // the sheet. Employees that do not parse are written as Null.
  db::Params valori{qlonglong(d.NumDoma),
                    s.GrupOpeAzienda,
                    qlonglong(s.OperatoreAzienda.toLongLong()),
                    d.GrupOpe,
                    qlonglong(d.Operatore),
                    s.Dimensione,
                    testoONullo(NumeroAddetti(s.NumAddetti)),
                    s.Ateco.left(5),
                    s.TipoSoggetto,
                    s.FineEsercizio,
                    s.FormaGiuridica.left(2),
                    s.DenominazioneSL,
                    s.IndirizzoSL,
                    s.CapSL,
                    s.CodComuneSL};
  // The table name is joined into the SQL because a placeholder can stand for a value but not for
  // an identifier.
  const QString tabella = DE().Destinazione(QStringLiteral("CorsiOperAziende"));
  if (!letta) {
    conn().execute(QStringLiteral("INSERT INTO ") + tabella +
                       QStringLiteral(" (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, DimAzienda, "
                                      "NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, FormaGiuridica, "
                                      "DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   valori);
    return;
  }
  // The old key goes after the fifteen column values, filling the three placeholders of the WHERE
  // clause.
  valori.push_back(qlonglong(letta->NumDoma));
  valori.push_back(letta->GrupOpeAzienda);
  valori.push_back(qlonglong(letta->OperatoreAzienda));
  conn().executeRow(QStringLiteral("UPDATE ") + tabella +
                        QStringLiteral(" SET NumDoma=?, GrupOpeAzienda=?, OperatoreAzienda=?, GrupOpe=?, Operatore=?, "
                                       "DimAzienda=?, NumAddetti=?, COD_ATECO=?, TipoSoggetto=?, FineEsercizio=?, "
                                       "FormaGiuridica=?, DenominazioneSL=?, IndirizzoSL=?, CapSL=?, CodComuneSL=? "
                                       "WHERE NumDoma=? AND GrupOpeAzienda=? AND OperatoreAzienda=?"),
                    valori);
}

// Counts the CorsiPropAziende rows of the company, the same ones that EliminaAziendaDati deletes
// along with it.
int ContaCommittenti(const ChiaveAzienda& k) {
  return DE()
      .Connessione(QStringLiteral("CorsiPropAziende"))
      .scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiPropAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                             "AND OperatoreAzienda=?"),
              {qlonglong(k.NumDoma), k.GrupOpeAzienda, qlonglong(k.OperatoreAzienda)})
      .toInt();
}

void EliminaAziendaDati(const ChiaveAzienda& k) {
  db::Connection& c = conn();
  const db::Params chiave{qlonglong(k.NumDoma), k.GrupOpeAzienda, qlonglong(k.OperatoreAzienda)};
  // Declared outside the block so that it can be tested after the transaction ends. The error for
  // a missing company is thrown only then, which leaves the commit in place.
  int tolte = 0;
  {
    // Both deletes run on the connection that holds the transaction, so they are committed
    // together. The dependent CorsiPropAziende rows go first, before the company they refer to.
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM CorsiPropAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                             "AND OperatoreAzienda=?"),
              chiave);
    tolte = c.execute(QStringLiteral("DELETE FROM CorsiOperAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                                     "AND OperatoreAzienda=?"),
                      chiave);
    t.commit();
  }
  // Another station deleted the company first: its commissioning rows are
  // gone all the same, and the window hears that the row was already gone.
  if (tolte == 0)
    throw db::Error(db::ErrorKind::RowGone, db::code::NoCurrentRow, vb::errorDescription(db::code::NoCurrentRow));
}

// True as soon as the query yields one row; no condition is added here, so any restriction lies in
// the query itself.
bool CercaAltriElenchi() {
  return DE().Connessione(QStringLiteral("QryElencoOperAziende"))
             .scalar(QStringLiteral("SELECT COUNT(*) FROM QryElencoOperAziende"))
             .toInt() > 0;
}
