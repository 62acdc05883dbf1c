/*
 * Turns rows of the reference tables into the strings that fill an edition's lists. Most builders
 * only compose a statement with its bound values and hand it to voci, which joins the first two
 * columns of each row. VociFinalita and VociPeriodo run their own loop because their items have
 * another shape. ChiaveDuePrimi goes the other way, from a chosen text back to its code.
 */
#include "app/course/ListeEdizione_Dati.h"

#include "platform/text/VbRuntime.h"

namespace {
const QString kDueSpazi = QStringLiteral("  ");

// Null becomes an empty string before vb::CStr sees it, so a row with a missing description still
// gives an item.
QString campo(const db::Row& r, int i) { return r.value(i).isNull() ? QString() : vb::CStr(r.value(i)); }

// The statement must select the code first and the description second, since columns are read by
// position.
QStringList voci(db::Connection& c, const QString& sql, const db::Params& valori, bool vuotaPrima = true) {
  QStringList out;
  if (vuotaPrima) out << QString();
  for (const db::Row& r : c.query(sql, valori)) out << campo(r, 0) + kDueSpazi + campo(r, 1);
  return out;
}
}  // namespace

QStringList VociAsse(db::Connection& c, const QString& prov) {
  return voci(c,
              QStringLiteral("SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B WHERE A.CodAsse=B.CodAsse AND "
                             "B.Prov=? ORDER BY A.CodAsse"),
              {prov});
}

QStringList VociMisura(db::Connection& c, const QString& prov, const QString& asse) {
  QString sql = QStringLiteral(
      "SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B WHERE A.CodAsse=B.CodAsse AND "
      "A.CodMisura=B.CodMisura AND B.Prov=?");
  db::Params valori{prov};
  // Each optional condition appends its placeholder and its value together, which keeps the two in
  // the same order. An empty axis adds neither, and the measures of all the province's axes are
  // listed.
  if (!asse.isEmpty()) {
    sql += QStringLiteral(" AND A.CodAsse=?");
    valori.push_back(asse);
  }
  return voci(c, sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura"), valori);
}

QStringList VociAzione(db::Connection& c, const QString& prov, const QString& asse, const QString& misura) {
  QString sql = QStringLiteral(
      "SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B WHERE A.CodAsse=B.CodAsse AND "
      "A.CodMisura=B.CodMisura AND A.CodAzione=B.CodAzione AND B.Prov=?");
  db::Params valori{prov};
  if (!asse.isEmpty()) {
    sql += QStringLiteral(" AND A.CodAsse=?");
    valori.push_back(asse);
  }
  // The two filters are independent: a measure given without an axis selects that measure code
  // under every axis of the province.
  if (!misura.isEmpty()) {
    sql += QStringLiteral(" AND A.CodMisura=?");
    valori.push_back(misura);
  }
  return voci(c, sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura, A.CodAzione"), valori);
}

QStringList VociDestinatari(db::Connection& c, const QString& asse, const QString& misura, const QString& azione) {
  return voci(c,
              QStringLiteral("SELECT A.CodDest, B.DesDest FROM AzioneDestin A, Destin B WHERE A.CodAsse=? AND "
                             "A.CodMisura=? AND A.CodAzione=? AND A.CodDest=B.CodDest ORDER BY A.CodAsse, "
                             "A.CodMisura, A.CodAzione, A.CodDest"),
              {asse, misura, azione});
}

QStringList VociCertificazione(db::Connection& c) {
  return voci(c, QStringLiteral("SELECT CodCert, DesCert FROM Certif ORDER BY CodCert"), {});
}

QStringList VociComparto(db::Connection& c, long settore) {
  return voci(c, QStringLiteral("SELECT CodComp, DesComp FROM Comparto WHERE CodSetto=? ORDER BY CodSetto, CodComp"),
              {qlonglong(settore)});
}

QStringList VociArea(db::Connection& c) {
  return voci(c, QStringLiteral("SELECT CodAreaProf, DescAreaProf FROM T_AreaProfessionale ORDER BY CodAreaProf"), {});
}

QStringList VociSottoArea(db::Connection& c, long area) {
  return voci(c,
              QStringLiteral("SELECT Id_Sottoarea_Profess, DENOMINAZIONE_1 FROM T_AreaSottoarea WHERE "
                             "ID_AREA_PROFESSIONALE=? ORDER BY ID_AREA_PROFESSIONALE, Id_Sottoarea_Profess"),
              {qlonglong(area)});
}

QStringList VociFinalita(db::Connection& c) {
  QStringList out{QString()};
  for (const db::Row& r : c.query(QStringLiteral("SELECT Descrizione FROM Finalita ORDER BY CodFin"), {}))
    out << campo(r, 0);
  return out;
}

// The sub-phase is part of the condition, so the list holds only the periods of that one sub-phase
// and is empty when no row matches.
QStringList VociPeriodo(db::Connection& c, const QString& prov, long fase, long sottofase) {
  QStringList out;
  for (const db::Row& r : c.query(QStringLiteral("SELECT Sottofase, Periodo FROM Periodi WHERE PROV=? AND Fase=? AND "
                                                 "Sottofase=? ORDER BY Sottofase"),
                                  {prov, qlonglong(fase), qlonglong(sottofase)}))
    out << campo(r, 0) + QStringLiteral(" - ") + campo(r, 1);
  return out;
}

QString ChiaveDuePrimi(const QString& testo) {
  if (testo.isEmpty()) return QStringLiteral("0");
  // Two characters are enough only for codes of one or two: "12  Text" gives "12", and "3  Text"
  // gives "3 " and then "3". A longer code would be cut. A text made of blanks gives an empty
  // string, not "0".
  QString t = testo.left(2);
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t;
}
