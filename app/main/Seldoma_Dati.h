#pragma once
// What the Domanda selection window does with data: the training bodies of its
// combo, the body a combo line names, the Domande of a body in the grid's
// order, and the deletion of a Domanda with every row that belongs to it.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

// The body chosen on a line of the combo: "A  123  NAME" (fields separated by
// two blanks; a name holding two blanks in a row keeps only its first part).
struct CorpoScelto {
  QString Gruppo;
  long Operatore = 0;
  QString Nome;
  QString Filtro;  // "GrupOpe='A' AND Operatore=123"
};
CorpoScelto CorpoDaRiga(const QString& riga);

// Every body of CorsiOper as a combo line, by group and operator.
QStringList RigheOperatori(db::Connection& c);
// The line of the current body, as the window selects it at load.
QString RigaOperatore(const QString& gruppo, long operatore, const QString& nome);
// CorsiOper.Denominazione of a body; empty when the body is unknown.
QString RecuperaDenominazione(db::Connection& c, const QString& gruppo, long operatore);

// The grid's source and its order: a body's Domande by province and
// progressive number; without a body (the window just opened) every Domanda.
inline constexpr const char* kSqlDomande =
    "SELECT NumDoma, Domanda, Fase, Sottofase, DomandaStampata, DomandaTrasmessa, DESPROV, GrupOpe, Operatore "
    "FROM QryDomande";
QString SqlDomandeDelCorpo();  // two parameters: group and operator

// The tables that hold rows of a Domanda (a column NumDoma), Domande last.
QStringList TabelleDellaDomanda(db::Connection& c);
// Deletes a Domanda and its rows in every table keyed by NumDoma, in one
// transaction. False when its Domande row was gone already (another station
// deleted it); the other rows are deleted all the same.
bool EliminaDomanda(db::Connection& c, long numDoma);
// Printed final, as stored; false when the row is gone.
bool DomandaStampataSuBase(db::Connection& c, long numDoma);
