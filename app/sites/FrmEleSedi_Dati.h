#pragma once
// The interested-site picker's list without its window: one fixed-column line
// per own site of the body (those whose municipality is known, in the
// database's order) and per occasional site it uses (by code), and the choice
// read back from a line.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The line of an own site: code (5), " - ", name (21), " - ", type, " - ",
// address. A Null name, or a code of more than 5 characters, raises the
// runtime's error.
QString RigaSedePropria(const QVariant& codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo);
// The line of an occasional site: code (5), " - ", name (21), " - ",
// address (21), "   (SEDE OCCASIONALE)".
QString RigaSedeOccasionale(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo);

struct ElencoSedi {
  QStringList Righe;
  int Selezionata = -1;  // the line of the site shown; -1 when not listed
};
// The picker's lines for the current body, with the line of `sedeScelta`
// selected (an occasional site wins over an own site of the same code).
ElencoSedi CaricaElencoSedi(const QString& sedeScelta);

struct SceltaSede {
  QString Codice;
  bool Occasionale = false;
};
// The choice a line gives; nullopt for no line.
std::optional<SceltaSede> LeggiRigaSede(const QString& riga);
