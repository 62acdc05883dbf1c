#pragma once
// The database update of a SERVER installation: the decoding tables, then the
// training bodies' registry files of the program folder, merged into the
// tables by key (nothing is deleted):
//   oper.tx1     -> CorsiOper, PromotoriSostenitori_Oper, Operatori      AggCorsiOper
//   compo.tx1    -> CorsiCompo, PromotoriSostenitori_Compo, Componenti   AggCorsiCompo
//   oper.tx1     -> CorsiOper.Corrispondenza (the legal seat, where none) AggCorsiOperCorrisp
//   sediocc.tx1  -> CorsiSediOcc                                         AggCorsiSediOcc
//   sediutil.tx1 -> CorsiSediOccUtil                                     AggCorsiSediOccUtil
//   both files   -> the Domande not printed final                        AggiornaDomandeOperatore
// The six steps run in one transaction under the safety copy of the
// database file; the first that fails has shown its box (which rolled the
// update back) and stops the rest. The files end in CAR or BAD as ".car".
// Notes on Domande left alone go to AggiornaDB.LOG, offered at the end.
#include <QString>
#include <functional>

#include "platform/db/Db.h"

// The caption of the main window; the entry point wires it. The update looks
// for "CLIENT" and "SERVER" in it.
extern std::function<QString()> TitoloMain;

// The full path of AggiornaDB.LOG; set by AggiornaBaseDati.
extern QString FileLogAggiornamento;

// The whole update, on CorsiDB and the program folder. True only when the
// training bodies' update ran and completed.
bool AggiornaBaseDati();
// The six steps under the safety copy. True when all succeeded.
bool AggiornaDatiOperatori();
// The decoding tables of the update, when a flag file asks for them: Periodi
// first, ParamPFA from ParamPFA.tx1, SottoVociSpesa last; no Qualifica.
void InstallaAggiornaTabelle(db::Connection& db, const QString& cartella);

// The steps. `log` is the update log, written by AggiornaDomandeOperatore only.
bool AggCorsiOper(db::Connection& db, const QString& file, const QString& tabella, const QString& log);
bool AggCorsiCompo(db::Connection& db, const QString& file, const QString& tabella, const QString& log);
bool AggCorsiOperCorrisp(db::Connection& db, const QString& file, const QString& tabella, const QString& log);
// `cartella` (with its trailing separator): where the pair check looks for
// SEDIUTIL.TX1, whatever file is loaded.
bool AggCorsiSediOcc(db::Connection& db, const QString& file, const QString& tabella, const QString& log,
                     const QString& cartella);
bool AggCorsiSediOccUtil(db::Connection& db, const QString& file, const QString& tabella, const QString& log);
// Reads oper.tx1 and compo.tx1 of `cartella`.
bool AggiornaDomandeOperatore(db::Connection& db, const QString& cartella, const QString& log);
