#pragma once
// The lists of the municipality and ATECO 2007 pickers of the area plan card,
// their search and their duplicate tests, without the windows.
#include <QString>
#include <vector>

#include "platform/db/Db.h"

// The municipalities of a province by name: CodComune, Denominazione, SigProv, Cap.
std::vector<db::Row> LeggiComuniProvincia(const QString& Prov);
// The ATECO 2007 groups by group: ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE.
std::vector<db::Row> LeggiAteco2007();
// The first row from the top whose column begins with the text, taken
// literally and without regard to case; -1 when none. An empty text finds the
// first row.
int CercaInizio(const std::vector<db::Row>& righe, const QString& colonna, const QString& testo);
// True when the card `PFA` of the current Domanda already lists the entry.
bool ComuneInElencoPFA(const QString& PFA, const QString& CodComune);
bool AtecoInElencoPFA(const QString& PFA, const QString& IdAteco);
