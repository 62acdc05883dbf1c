/*
 * Holds the database reads and the rules behind the choice of a commissioning company, apart from
 * any widget. The Voci functions turn rows into list texts and the Leggi functions cut those texts
 * apart again, so the separators on both sides must change together. The check itself reads no
 * database: its caller gathers the state first, including whether the company is already listed.
 */
#include "app/course/frmAC_Dati.h"

#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"

int AllieviCommittente(const QString& testo) {
  if (!vb::IsNumeric(testo)) return 0;
  const double valore = vb::Round(vb::CDbl(testo), 0);
  // A number too large for the box is no trainee count either.
  return valore > 32767 || valore < -32768 ? 0 : int(valore);
}

bool AziendaGiaIndicata(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo, long operatore,
                        long componente) {
  return c
      .queryOne(QStringLiteral("SELECT 1 FROM CorsiPropAziende WHERE NumDoma=? AND SedeInteressata=? AND Corso=? "
                               "AND GrupOpeAzienda=? AND OperatoreAzienda=? AND Componente=? LIMIT 1"),
                {qlonglong(chiave.NumDoma), qlonglong(chiave.SedeInteressata), chiave.Corso, gruppo,
                 qlonglong(operatore), qlonglong(componente)})
      .has_value();
}

// The order decides which message the user sees when several things are missing: company,
// component, duplicate, trainees.
std::optional<ControlloFallitoAC> ControllaCommittente(const StatoCommittente& s) {
  if (!s.aziendaScelta)
    return ControlloFallitoAC{QStringLiteral("Selezionare l'azienda/ente committente del corso"),
                              QStringLiteral("cmbAzienda")};
  if (!s.componenteScelta)
    return ControlloFallitoAC{QStringLiteral("Selezionare una componente dell'azienda committente"),
                              QStringLiteral("cmbComponente")};
  if (s.aggiungi && s.giaIndicata)
    return ControlloFallitoAC{QString::fromUtf8("Azienda già indicata tra le committenti del corso."),
                              QStringLiteral("cmbAzienda")};
  // Refuses negative numbers as well as zero: "-3" is numeric and in range, yet below 1.
  if (AllieviCommittente(s.allievi) < 1)
    return ControlloFallitoAC{QStringLiteral("Indicare gli allievi partecipanti"), QStringLiteral("txtNumAll")};
  return std::nullopt;
}

QStringList VociCommittenti(db::Connection& c, long numDoma) {
  // The empty item is there even when the query finds no rows, so the list always has a first item
  // meaning no choice.
  QStringList voci{QString()};
  for (const db::Row& r : c.query(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, Denominazione FROM "
                                                 "QryOperAziende WHERE NumDoma=? ORDER BY Denominazione"),
                                  {qlonglong(numDoma)}))
    voci << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString() + QStringLiteral(" - ") +
                r.value(2).toString();
  return voci;
}

QStringList VociComponenti(db::Connection& c, const QString& gruppo, long operatore) {
  QStringList voci{QString()};
  for (const db::Row& r : c.query(QStringLiteral("SELECT Componente, Denominazione, CodComune FROM Componenti "
                                                 "WHERE GrupOpe=? AND Operatore=? ORDER BY Componente"),
                                  {gruppo, qlonglong(operatore)}))
    if (ComuneInRegione(r.value(2).toString()))
      voci << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
  return voci;
}

// Cuts at the first two spaces. In "A 12 - Name" they stand at 1 and 4: the group is "A", the
// number is the 2 characters from position 2, and the name starts at 4 + 3 = 7, past " - ". This
// relies on a group and a number without spaces; the name may contain them.
VoceCommittente LeggiVoceCommittente(const QString& voce) {
  const int primo = voce.indexOf(QLatin1Char(' '));
  const int secondo = primo < 0 ? -1 : voce.indexOf(QLatin1Char(' '), primo + 1);
  // With fewer than two spaces only the part before the first one is kept, as the group: "A 12"
  // gives "A" and an empty number.
  if (secondo < 0) return {voce.left(primo < 0 ? voce.size() : primo), QString(), QString()};
  return {voce.left(primo), voce.mid(primo + 1, secondo - primo - 1), voce.mid(secondo + 3)};
}

// "3 - Name" has its first space at 1, so the number is "3" and the name starts at 1 + 3 = 4.
QPair<QString, QString> LeggiVoceComponente(const QString& voce) {
  const int primo = voce.indexOf(QLatin1Char(' '));
  if (primo < 0) return {voce, QString()};
  return {voce.left(primo), voce.mid(primo + 3)};
}

LuogoComponente LeggiLuogoComponente(db::Connection& c, const QString& gruppo, long operatore, long componente) {
  LuogoComponente l;
  const auto compo = c.queryOne(
      QStringLiteral("SELECT CodComune, Indirizzo FROM Componenti WHERE GrupOpe=? AND Operatore=? AND Componente=?"),
      {gruppo, qlonglong(operatore), qlonglong(componente)});
  if (!compo) vb::raise(db::code::NoCurrentRow);
  l.CodComune = compo->value(0).toString();
  l.Indirizzo = compo->value(1).toString();
  const auto comune =
      c.queryOne(QStringLiteral("SELECT Denominazione, Prov FROM Comuni WHERE CodComune=?"), {l.CodComune});
  if (!comune) vb::raise(db::code::NoCurrentRow);
  // Worked out before the shown name, which carries it in brackets.
  l.SigProv = RecuperaSigProv(comune->value(1).toString());
  l.Comune = comune->value(0).toString() + QStringLiteral(" (") + l.SigProv + QLatin1Char(')');
  return l;
}
