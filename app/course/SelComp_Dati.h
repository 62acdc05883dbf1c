#pragma once
// What the new-edition dialog SelComp reads, without widgets: the items of its
// two lists, whether the Domanda's plan is there, and CompilaEdizioni, which
// fills the template of a new edition (ContestoCorsi) from the Domanda, the
// macro-course and its funded spend row 41/1.
#include <QString>
#include <QStringList>

// "", then the operator's own sites in the region, then its occasional sites
// ("...   (SEDE OCCASIONALE)").
QStringList VociSedi();
// "", then the macro-courses of the Domanda's plan in the table's order.
QStringList VociMacrocorsi();
// The plan row of the Domanda is there.
bool PianoPresente();
// The code of a list item: the text before its first " - ", trimmed.
QString CodiceVoce(const QString& voce);

// Fills the template; false (after its message) when the Domanda's phase is
// not set consistently with its plan. Other failures show ErroreImprevisto
// "CompilaEdizioni": Retry repeats the step, Cancel ends the program.
bool CompilaEdizioni(long macroCorso);
