#pragma once
// The items of the classification lists of an edition, read from the
// reference tables. An item is the code, two blanks and the description (a
// missing description leaves the code and the two blanks); every list but the
// period list starts with an empty item. Codes and the province are bound
// values. Failures are db::Error (VbError).
#include <QString>
#include <QStringList>

#include "platform/db/Db.h"

// Axes of the province.
QStringList VociAsse(db::Connection& c, const QString& prov);
// Measures of the province, of the axis when it is not empty.
QStringList VociMisura(db::Connection& c, const QString& prov, const QString& asse);
// Actions of the province, of the axis and measure when they are not empty.
QStringList VociAzione(db::Connection& c, const QString& prov, const QString& asse, const QString& misura);
// Recipients of the code triple; empty codes match no row.
QStringList VociDestinatari(db::Connection& c, const QString& asse, const QString& misura, const QString& azione);
QStringList VociCertificazione(db::Connection& c);
// Compartments of a sector (its number).
QStringList VociComparto(db::Connection& c, long settore);
QStringList VociArea(db::Connection& c);
// Sub-areas of an area (its number): the professional sub-area identifier,
// two blanks and the name.
QStringList VociSottoArea(db::Connection& c, long area);
// Purposes: the descriptions only.
QStringList VociFinalita(db::Connection& c);
// "Sottofase - Periodo" of the province's phase and sub-phase; no empty item.
QStringList VociPeriodo(db::Connection& c, const QString& prov, long fase, long sottofase);

// The code of a list's text read by its first two characters, trailing blanks
// removed; "0" for an empty text (the key of the sub-area and compartment
// fillers).
QString ChiaveDuePrimi(const QString& testo);
