#pragma once
// The first installation of the training bodies' registry data. At every start,
// after the decoding tables, InstallaBaseDati looks at CorsiOper: with rows it
// only records that no installation runs; empty, the user lists the bodies in
// frmInstOper, their package is downloaded (AGGIORNADB) and split into the
// program folder, confirmed in frmConferma, and the files are loaded in this
// order into the tables:
//   oper.tx1     -> CorsiOper, PromotoriSostenitori_Oper       (CaricaOperatori)
//   compo.tx1    -> CorsiCompo, PromotoriSostenitori_Compo     (CaricaComponenti)
//   legal seats  -> Corrispondenza of both body tables         (AllineaCorrispondenze)
//   sediocc.tx1  -> CorsiSediOcc                               (CaricaSediOcc)
//   sediutil.tx1 -> CorsiSediOccUtil                           (CaricaSediOccUtil)
// and moved to CAR as oper.car, compo.car, sediocc.car, sediutil.car.
//
// Every failure ends the program after emptying CorsiOper, so that the next
// start installs again; the sites and occasional sites a failed run left behind
// are emptied before the bodies load.
#include <QString>

#include "platform/db/Db.h"

class AvanzamentoCaricamento;

// Set by the first-installation check at start: whether this start installs
// the bodies' data, and whether that installation is still running.
struct StatoInstallazioneIniziale {
  bool PrimaInstallazione = false;
  bool InstallazioneInCorso = false;
};

StatoInstallazioneIniziale& InstallazioneIniziale();

// The check at start, on the program's connection, folder and start-up window.
void InstallaBaseDati();
// The same on a given connection and program folder (with trailing separator).
void InstallaBaseDati(db::Connection& db, const QString& cartella, AvanzamentoCaricamento& avanzamento);

// The loads; each returns on success and ends the program on a failure.
void CaricaOperatori(db::Connection& db, const QString& file, const QString& tabella,
                     AvanzamentoCaricamento* avanzamento = nullptr);
void CaricaComponenti(db::Connection& db, const QString& file, const QString& tabella,
                      AvanzamentoCaricamento* avanzamento = nullptr);
// `cartella`: the program folder (with trailing separator), where the check
// after the load looks for SEDIUTIL.TX1 whatever file it loaded.
void CaricaSediOcc(db::Connection& db, const QString& file, const QString& tabella, const QString& cartella,
                   AvanzamentoCaricamento* avanzamento = nullptr);
void CaricaSediOccUtil(db::Connection& db, const QString& file, const QString& tabella,
                       AvanzamentoCaricamento* avanzamento = nullptr);

// The Componente of the body's legal seat (site type "SL") as decimal text;
// "0" when it has none, which in the mode "Installazione" (exactly) empties
// CorsiOper and ends the program after its message. Database errors are thrown.
QString SedeLegaleOperatore(db::Connection& db, const QString& gruppo, qint32 codice, const QString& modo);
// Sets Corrispondenza of every CorsiOper row and of its twin in
// PromotoriSostenitori_Oper to the body's legal seat.
void AllineaCorrispondenze(db::Connection& db, const QString& modo);

// The text after the last "/" of a value, trimmed (the whole value trimmed
// when it has none); a slash beyond the 255th character raises error 6.
QString DopoUltimaBarra(const QString& testo);
