/*
 * Reads, numbers, writes and deletes course editions in the database and answers the lookups that
 * validation needs. The key of an edition either comes from ChiaveDi, which reads the shared
 * context, or is handed in by the caller, and is bound as parameters. InsiemeEdizioni holds a
 * snapshot of the rows with a position in it, so a stored or deleted edition shows there only
 * after rileggi. Failures travel as VbError, except in the two existence checks, which report them
 * and answer false.
 */
#include "app/course/Corsi_Dati.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// The order must match the placeholders of kDoveChiave, since the values are bound by position.
db::Params chiaveParams(const ChiaveEdizione& k) {
  return {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso};
}
const QString kDoveChiave = QStringLiteral(" WHERE NumDoma=? AND SedeInteressata=? AND Corso=?");
}  // namespace

std::vector<db::Row> LeggiEdizioni(db::Connection& c) {
  // Only the Domanda and the numeric site of this key are used; a site code that is no number
  // raises 13 before the query runs.
  const ChiaveEdizione k = ChiaveDi(QString());
  return c.query(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? AND SedeInteressata=? AND IdMacroCorso=? "
                                "ORDER BY NumDoma, SedeInteressata, Corso"),
                 {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), qlonglong(ContestoCorso().MacroCorso)});
}

void InsiemeEdizioni::rileggi(db::Connection& c) {
  // The code is saved before the rows are replaced, because a position in the old list may name
  // another edition in the new one. If the query throws, the old rows and position stay.
  const QString prima = pos_ >= 0 && pos_ < conta() ? codiceCorrente() : QString();
  righe_ = LeggiEdizioni(c);
  pos_ = -1;
  // With no earlier edition, or one that is no longer in the list, the position falls back to
  // primo().
  if (prima.isEmpty() || !vaiA(prima)) primo();
}

const db::Row& InsiemeEdizioni::corrente() const {
  if (pos_ < 0 || pos_ >= conta()) vb::raise(db::code::NoCurrentRow);
  return righe_[size_t(pos_)];
}

QString InsiemeEdizioni::codiceCorrente() const { return corrente().value(QStringLiteral("Corso")).toString(); }

QString InsiemeEdizioni::codice(int i) const { return righe_.at(size_t(i)).value(QStringLiteral("Corso")).toString(); }

// When the code is not found the position stays where it was, which is why rileggi clears it
// beforehand.
bool InsiemeEdizioni::vaiA(const QString& corso) {
  for (int i = 0; i < conta(); ++i)
    if (codice(i) == corso) {
      pos_ = i;
      return true;
    }
  return false;
}

// An index out of range leaves no current row, and corrente() then raises instead of reading past
// the list.
void InsiemeEdizioni::vaiAPosizione(int i) { pos_ = (i >= 0 && i < conta()) ? i : -1; }

// Codes are numbered across the whole Domanda, not per site or macro-course, so two sites share
// one sequence.
QString ProgrCorso(db::Connection& c) {
  // The highest code by its value: "0010" is above "0009" however the codes sort.
  const auto righe =
      c.query(QStringLiteral("SELECT Corso FROM CorsiProp WHERE NumDoma=?"), {qlonglong(Contesto().NumDoma)});
  if (righe.empty()) return QStringLiteral("0001");
  double massimo = 0;
  for (const db::Row& r : righe) {
    // Leading digits only: a code with none counts 0.
    const QString t = NonNull_Str(r.value(0));
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    // With "0009", "0010" and "12A" the values are 9, 10 and 12, so the next code is "0013".
    massimo = std::max(massimo, n == 0 ? 0.0 : t.left(n).toDouble());
  }
  const int prossimo = vb::CInt(massimo) + 1;
  // The last code that can be given is 32767; beyond it the overflow error 6 is raised. Codes of
  // five digits are not cut by the padding to four.
  if (prossimo > 32767) vb::raise(6);
  return QString::number(prossimo).rightJustified(4, QLatin1Char('0'));
}

// Returns 0 for no company, 1 when the only one is the current operator itself, 2 when it is
// another or has a null in its key, and 3 for two or more. DISTINCT makes several rows of the same
// company count once.
int TipoCommittenti(db::Connection& c, const ChiaveEdizione& k) {
  const auto righe =
      c.query(QStringLiteral("SELECT DISTINCT GrupOpeAzienda, OperatoreAzienda FROM CorsiPropAziende") + kDoveChiave,
              chiaveParams(k));
  if (righe.empty()) return 0;
  if (righe.size() >= 2) return 3;
  const db::Row& r = righe.front();
  if (r.isNull(0) || r.isNull(1)) return 2;
  const bool stesso = r.value(0).toString() == Contesto().GrupOpe && r.value(1).toLongLong() == Contesto().Operatore;
  return stesso ? 1 : 2;
}

// True from two editions upwards, counting only the chosen site and macro-course.
bool CountCorsi(db::Connection& c) {
  const ChiaveEdizione k = ChiaveDi(QString());
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma=? AND SedeInteressata=? AND "
                                 "IdMacroCorso=?"),
                  {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), qlonglong(ContestoCorso().MacroCorso)})
             .toLongLong() > 1;
}

void ScriviEdizione(db::Connection& c, const std::vector<std::pair<QString, QVariant>>& valori, bool nuova,
                    const ChiaveEdizione& k) {
  // Column names come from the binding table, never from the user.
  QStringList colonne;
  db::Params params;
  for (const auto& [colonna, valore] : valori) {
    colonne << colonna;
    params.push_back(valore);
  }
  // An insert does not use k, so the key columns must be among valori.
  if (nuova) {
    QStringList segnaposti;
    for (int i = 0; i < colonne.size(); ++i) segnaposti << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO CorsiProp (") + colonne.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (") + segnaposti.join(QLatin1Char(',')) + QStringLiteral(")"),
              params);
    return;
  }
  for (auto& col : colonne) col += QStringLiteral("=?");
  // The key values go last because the WHERE placeholders follow those of SET: two columns give
  // five parameters, the two values and then the three of the key.
  for (const QVariant& v : chiaveParams(k)) params.push_back(v);
  c.executeRow(QStringLiteral("UPDATE CorsiProp SET ") + colonne.join(QLatin1Char(',')) + kDoveChiave, params);
}

void MemorizzaRispostaSi(db::Connection& c, const ChiaveEdizione& k, const QString& colonna) {
  // The column name reaches the SQL text, so it must be one of the two.
  if (colonna != QLatin1String("Partner") && colonna != QLatin1String("Delega"))
    throw VbError(-2147217865, QStringLiteral("Colonna sconosciuta: ") + colonna);
  c.execute(QStringLiteral("UPDATE CorsiProp SET ") + colonna + QStringLiteral("='S'") + kDoveChiave, chiaveParams(k));
}

bool EliminaEdizione(db::Connection& c, const ChiaveEdizione& k) {
  db::Transaction t(c);
  // The edition and its child rows go in one transaction, committed after the last delete. The
  // child deletes run even when no CorsiProp row matched, so leftover child rows are removed too;
  // the result tells only whether the edition itself existed.
  const bool cera = c.execute(QStringLiteral("DELETE FROM CorsiProp") + kDoveChiave, chiaveParams(k)) > 0;
  for (const char* figlia : {"CorsiPartner", "CorsiSottoVociSpesa", "CorsiPropAziende", "CorsiStrum", "CorsiArgSost"})
    c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(figlia) + kDoveChiave, chiaveParams(k));
  t.commit();
  return cera;
}

FontiVerificaBase::FontiVerificaBase(db::Connection& c, ChiaveEdizione chiave,
                                     std::function<ParametriSpesa()> parametri)
    : c_(c), k_(std::move(chiave)), parametri_(std::move(parametri)) {}

void MostraErroreEsistonoRecord(const VbError& e) {
  ui::MsgBox(QStringLiteral("EsistonoRecord - ") + QString::number(e.number) + QStringLiteral(" - ") + e.description,
             ui::vbCritical, QStringLiteral("Errore"));
}

namespace {
// EsistonoRecord: a failure is reported in its own box and counts as no row.
bool esistono(db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    return c.queryOne(sql, p).has_value();
  } catch (const VbError& e) {
    MostraErroreEsistonoRecord(e);
    return false;
  }
}
}  // namespace

// The operator is read from Contesto at each call, while the edition's key was fixed at
// construction.
bool FontiVerificaBase::esistonoPartner() {
  return esistono(c_,
                  QStringLiteral("SELECT 1 FROM CorsiPartner WHERE GrupOpe=? AND Operatore=? AND SedeInteressata=? AND "
                                 "Corso=? AND NumDoma=? LIMIT 1"),
                  {Contesto().GrupOpe, qlonglong(Contesto().Operatore), qlonglong(k_.SedeInteressata), k_.Corso,
                   qlonglong(k_.NumDoma)});
}

// A row whose Selezionato is null does not count as selected, since null <> 0 is not true in SQL.
bool FontiVerificaBase::esistonoVociSelezionate() {
  return esistono(c_,
                  QStringLiteral("SELECT 1 FROM CorsiSottoVociSpesa WHERE GrupOpe=? AND Operatore=? AND "
                                 "SedeInteressata=? AND Corso=? AND NumDoma=? AND Selezionato<>0 LIMIT 1"),
                  {Contesto().GrupOpe, qlonglong(Contesto().Operatore), qlonglong(k_.SedeInteressata), k_.Corso,
                   qlonglong(k_.NumDoma)});
}

FontiVerifica::Aziende FontiVerificaBase::aziende() {
  Aziende a;
  for (const db::Row& r : c_.query(QStringLiteral("SELECT GrupOpeAzienda, NumAll FROM CorsiPropAziende") + kDoveChiave,
                                   chiaveParams(k_))) {
    ++a.righe;
    // The column ignores case; the rule wants the capital letter only.
    if (!r.isNull(0) && r.value(0).toString() == QLatin1String("A")) a.gruppoA = true;
    // A null NumAll adds 0, but its row is still counted. The sum is held to 16 bits at each row:
    // 20000 and 12767 give 32767 and pass, one more raises 6.
    const long somma = a.allievi + (r.isNull(1) ? 0 : vb::CInt(r.value(1)));
    if (somma > 32767 || somma < -32768) vb::raise(6);
    a.allievi = somma;
  }
  return a;
}

int FontiVerificaBase::tipoCommittenti() { return TipoCommittenti(c_, k_); }

// Without a supplied function the caller gets a default-constructed ParametriSpesa.
ParametriSpesa FontiVerificaBase::parametri() { return parametri_ ? parametri_() : ParametriSpesa{}; }

// Lists the editions of every macro-course at the chosen site, unlike LeggiEdizioni, which keeps
// to the chosen one.
std::vector<std::pair<QString, QString>> EdizioniDellaSede(db::Connection& c) {
  const ChiaveEdizione k = ChiaveDi(QString());
  std::vector<std::pair<QString, QString>> elenco;
  for (const db::Row& r : c.query(QStringLiteral("SELECT Corso, DenCorso FROM CorsiProp WHERE NumDoma=? AND "
                                                 "SedeInteressata=? ORDER BY Corso"),
                                  {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata)}))
    elenco.emplace_back(NonNull_Str(r.value(0)), NonNull_Str(r.value(1)));
  return elenco;
}
