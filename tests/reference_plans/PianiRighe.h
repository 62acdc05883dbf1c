/*
 * Builds lines in the format the plan loaders read, so that a test spells out only the fields it
 * cares about. The plan, course and cost builders each start from a full list of valid defaults,
 * pass it through rigaCon to replace fields by position, and end in rigaDi, which adds the
 * delimiters. Positions count from 0 and are the ones the test cases quote.
 */
#pragma once
// Lines of the four plan files for the tests: a line with default fields,
// some of them replaced.
#include <QString>
#include <QStringList>
#include <map>

// "#f0#,#f1#,...": the fields as given.
inline QString rigaDi(const QStringList& campi) {
  // The fields "a" and "b" give #a#,#b#. Nothing is escaped, so a field containing #,# would read
  // as two.
  return QLatin1Char('#') + campi.join(QStringLiteral("#,#")) + QLatin1Char('#');
}

// The default fields with the given positions replaced.
inline QString rigaCon(QStringList campi, const std::map<int, QString>& cambi) {
  // A position must already exist in the list: this replaces fields and cannot add any. The list
  // is a copy, so the caller's stays unchanged.
  for (const auto& [i, v] : cambi) campi[i] = v;
  return rigaDi(campi);
}

// A plan of decision 903 for body A 12.
inline QString rigaPiano(const QString& id, const std::map<int, QString>& cambi = {}) {
  // The id fills positions 0 and 3, and replacing one leaves the other alone. Position 12 is
  // stored as DenCorso, 23 as NumDetermina and 26 as PROV.
  QStringList c = {id,
                   QStringLiteral("P"),
                   QString(),
                   id,
                   QStringLiteral("A"),
                   QStringLiteral("12"),
                   QStringLiteral("PF2018-001"),
                   QStringLiteral("2018"),
                   QStringLiteral("1"),
                   QStringLiteral("5"),
                   QStringLiteral("2018"),
                   QStringLiteral("3"),
                   QStringLiteral("Piano formativo"),
                   QStringLiteral("A1"),
                   QStringLiteral("M1"),
                   QStringLiteral("Z1"),
                   QStringLiteral("x"),
                   QStringLiteral("x"),
                   QStringLiteral("x"),
                   QStringLiteral("x"),
                   QStringLiteral("1"),
                   QStringLiteral("PROT-1"),
                   QStringLiteral("01/02/2018"),
                   QStringLiteral("903"),
                   QStringLiteral("15/01/2018"),
                   QStringLiteral("7"),
                   QStringLiteral("VL")};
  return rigaCon(c, cambi);
}

// A course of plan `piano`.
inline QString rigaCorso(const QString& id, const QString& piano, const std::map<int, QString>& cambi = {}) {
  // As in a plan line there are 27 fields, but position 3 holds the plan's id instead of the
  // line's own.
  QStringList c = {id,
                   QStringLiteral("M"),
                   QString(),
                   piano,
                   QStringLiteral("A"),
                   QStringLiteral("12"),
                   QStringLiteral("C-001"),
                   QStringLiteral("2018"),
                   QStringLiteral("1"),
                   QStringLiteral("5"),
                   QStringLiteral("2018"),
                   QStringLiteral("3"),
                   QStringLiteral("Corso di saldatura"),
                   QStringLiteral("A1"),
                   QStringLiteral("M1"),
                   QStringLiteral("Z1"),
                   QStringLiteral("4"),
                   QStringLiteral("2"),
                   QStringLiteral("1"),
                   QStringLiteral("120"),
                   QStringLiteral("10"),
                   QStringLiteral("80"),
                   QStringLiteral("L1"),
                   QStringLiteral("20"),
                   QStringLiteral("3"),
                   QStringLiteral("2"),
                   QStringLiteral("5")};
  return rigaCon(c, cambi);
}

// A cost item of course `corso`.
inline QString rigaSpesa(const QString& corso, const QString& gruppo, const QString& voce,
                         const std::map<int, QString>& cambi = {}) {
  // The defaults agree with each other: 150,5 times 120 hours is 18060. Replacing position 5 or 6
  // does not recompute the total in position 8.
  QStringList c = {corso,
                   gruppo,
                   voce,
                   QStringLiteral("0"),
                   QStringLiteral("903001"),
                   QStringLiteral("150,5"),
                   QStringLiteral("120"),
                   QStringLiteral("12"),
                   QStringLiteral("18060")};
  return rigaCon(c, cambi);
}
