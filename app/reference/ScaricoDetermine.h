#pragma once
// The load of one downloaded funding decision into the plan tables. The
// download leaves four files in the program folder, loaded in this order:
//   Piani.txt             plan rows (TipoAttivita "P") of Piani_Macrocorsi   CaricaPiani
//   Macrocorsi.txt        course rows ("M") of Piani_Macrocorsi              CaricaMacrocorsi
//   Macrocorsi_Spese.txt  funded cost items of the courses                   CaricaMacrocorsiSpese
//   Piani_Comuni.txt      municipalities of the territorial plans            AggPiani_Comuni
// Rows are found by their key and overwritten, or added; nothing is deleted.
// Afterwards every course takes its plan's territorial area.
//
// The loaders show their own box and answer False on a failure; the box rolls
// the load back first (see AggiornaComune.h).
#include <QString>

#include "platform/db/Db.h"

// The whole load: safety copy, the four loaders and the area propagation in
// one transaction, the files filed in CAR (success, as .car) or BAD (failure,
// as .bad). True when everything was loaded. Runs on CorsiDB, the program
// folder and the database of Installazione().
bool ScaricoDetermine();

bool CaricaPiani(db::Connection& db, const QString& file, const QString& tabella);
bool CaricaMacrocorsi(db::Connection& db, const QString& file, const QString& tabella);
bool CaricaMacrocorsiSpese(db::Connection& db, const QString& file, const QString& tabella);
bool AggPiani_Comuni(db::Connection& db, const QString& file, const QString& tabella);

// Every course row takes the CodAreaTerr of its plan (an empty text for a
// plan without one). Database errors are thrown.
void PropagaAreaTerritoriale(db::Connection& db);

// The first decimal point among all characters but the last turned into a
// comma: "1234.5" -> "1234,5", "1.234.5" -> "1,234.5", "12." unchanged.
QString PuntoInVirgola(const QString& testo);
