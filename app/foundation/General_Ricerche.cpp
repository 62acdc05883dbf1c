// Reference, plan and Domanda lookups. Every call queries the database at that
// moment; nothing is cached. The codes travel as bound parameters, so a code
// holding an apostrophe is looked up like any other instead of breaking the
// query. The errors the callers' handlers expect are kept: no row (3021), a
// Null (94), a value out of range (6), an empty key (query syntax error).
#include <algorithm>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using namespace general;

StatoGeneral& General() {
  static StatoGeneral s;
  return s;
}

namespace general {

db::Connection& corsiDB() { return DE().ConnessioneAperta(); }

db::Connection& comandoDE(const QString& nome) { return DE().Connessione(nome); }

quint8 inByte(const QVariant& v) {
  const double r = vb::Round(vb::CDbl(nonNullo(v)));
  if (r < 0 || r > 255) errore(kOverflow);
  return static_cast<quint8>(r);
}

db::Row primaRiga(const QString& sql, const db::Params& params) {
  auto r = corsiDB().queryOne(sql, params);
  if (!r) errore(kNessunRecordCorrente);
  return *r;
}

QString testoNonNullo(const QVariant& v) { return vb::CStr(nonNullo(v)); }

}  // namespace general

namespace {

QString periodo(short Fase, short Sottofase) {
  return testoNonNullo(primaRiga(QStringLiteral("SELECT Periodo FROM Periodi WHERE Fase=? AND Sottofase=? "
                                                "AND PROV='888'"),
                                 {int(Fase), int(Sottofase)})
                           .value(0));
}

// The ambit as the query takes it: the first two characters,
// blanks trimmed, read as the number literal the query saw ("05" is 5, "5." is
// 5, ".5" matches no ambit). Nothing left, or two characters that are no
// number ("5,"), is a query without a usable value after the equals sign; a
// name ("ab", "x") was a parameter the query had no value for.
QVariant ambito(const QString& codice) {
  const QString a = vb::Trim(codice.left(2));
  bool ok = false;
  const double n = a.toDouble(&ok);  // QString::toDouble reads the C locale
  if (ok && !a.isEmpty()) return n;
  const auto diNome = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
  const bool nome = !a.isEmpty() && !a.at(0).isDigit() && std::all_of(a.begin(), a.end(), diNome);
  errore(nome ? kParametriMancanti : kErroreSintassi);
}

QString campoAmbito(const char* colonna, const QString& codice) {
  const QVariant a = ambito(codice);
  return testoNonNullo(
      primaRiga(QStringLiteral("SELECT %1 FROM T_AreaSottoarea WHERE ID_AMBITO=?").arg(QLatin1String(colonna)), {a})
          .value(0));
}

// RecuperaDesProv and RecuperaSigProv: the only lookups with a handler.
QString campoProvincia(const char* procedura, const char* colonna, const QString& Prov) {
  QString risultato;
  try {
    auto r = comandoDE(QStringLiteral("Province"))
                 .queryOne(QStringLiteral("SELECT %1 FROM Province WHERE Prov=?").arg(QLatin1String(colonna)), {Prov});
    if (r) risultato = testoNonNullo(r->value(0));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("%1 - %2 - %3").arg(QLatin1String(procedura)).arg(e.number).arg(e.description),
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Errore"));
  }
  return risultato;
}

}  // namespace

QString DescrFormaGiuridica(const QString& Codice) {
  return testoNonNullo(
      primaRiga(QStringLiteral("SELECT Descrizione FROM DB_FORMA_GIURIDICA WHERE codice=?"), {Codice}).value(0));
}

QString InizioPeriodo(short Fase, short Sottofase) { return periodo(Fase, Sottofase).left(10); }

QString FinePeriodo(short Fase, short Sottofase) { return periodo(Fase, Sottofase).right(10); }

QString DenominazioneComune(const QString& CodComune) {
  auto r = corsiDB().queryOne(QStringLiteral("SELECT Denominazione FROM Comuni WHERE CodComune=?"), {CodComune});
  if (!r) return {};
  return testoNonNullo(r->value(0));
}

QString AreaDaAmbito(const QString& Ambito) { return campoAmbito("ID_AREA_PROFESSIONALE", Ambito); }

QString SottoareaDaAmbito(const QString& Ambito) { return campoAmbito("ID_SOTTOAREA", Ambito); }

QString RecuperaDesProv(const QString& Prov) { return campoProvincia("RecuperaDesProv", "DesProv", Prov); }

QString RecuperaSigProv(const QString& Prov) { return campoProvincia("RecuperaSigProv", "SigProv", Prov); }

bool ComuneInRegione(const QString& CodComune) {
  static const QStringList kProvinceRegione = {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"),
                                               QStringLiteral("004"), QStringLiteral("005"), QStringLiteral("006"),
                                               QStringLiteral("096"), QStringLiteral("103")};
  const QVariant prov = primaRiga(QStringLiteral("SELECT Prov FROM Comuni WHERE CodComune=?"), {CodComune}).value(0);
  if (isNull(prov)) return false;
  return kProvinceRegione.contains(prov.toString(), Qt::CaseSensitive);
}

// ---------------------------------------------------------------------------

bool OperatoreSenzaPiani() {
  const auto& c = Contesto();
  const QVariant n =
      corsiDB().scalar(QStringLiteral("SELECT count(*) AS NumRec FROM Piani_Macrocorsi WHERE GrupOpe=? AND Operatore=? "
                                      "AND TipoAttivita='P'"),
                       {c.GrupOpe, qlonglong(c.Operatore)});
  return n.toLongLong() <= 0;
}

quint8 FasePiano() {
  return inByte(
      primaRiga(QStringLiteral("SELECT Fase FROM Piani_Macrocorsi WHERE IdAttivita=?"), {qlonglong(General().IdPiano)})
          .value(0));
}

quint8 FaseDomanda() {
  const db::Row r = primaRiga(QStringLiteral("SELECT Domande.NumDoma, Domande.Fase FROM Domande "
                                             "WHERE Domande.NumDoma=?"),
                              {qlonglong(Contesto().NumDoma)});
  return inByte(QVariant(qlonglong(NonNull_Num(r.value(QStringLiteral("Fase"))))));
}

quint8 FasePianoDomanda() {
  const db::Row r = primaRiga(QStringLiteral("SELECT Domande.NumDoma, Piani_Macrocorsi.Fase FROM Piani_Macrocorsi "
                                             "INNER JOIN Domande ON Piani_Macrocorsi.IdAttivita = Domande.IdPiano "
                                             "WHERE Domande.NumDoma=?"),
                              {qlonglong(Contesto().NumDoma)});
  return inByte(r.value(1));
}

bool OperatoreHaSediOcc() {
  const auto& c = Contesto();
  // Without a current Domanda the filter is empty: the query has nothing
  // after WHERE, a syntax error.
  if (c.FiltroOperatore.isEmpty()) errore(kErroreSintassi);
  const QVariant n =
      corsiDB().scalar(QStringLiteral("SELECT count(*) AS NumRec FROM QrySediOccUtil WHERE GrupOpe=? AND Operatore=?"),
                       {c.GrupOpe, qlonglong(c.Operatore)});
  return n.toLongLong() > 0;
}
