#pragma once
// The child lists behind the switches "E' prevista delega:" and "Nella
// realizzazione del Corso sono previsti soggetti Partner": whether an edition
// has rows in them, the edition's own copy of the reference list of cost
// sub-items, and the removal of its rows when the answer becomes "No".
// Rows of an edition are those of its key and of the Domanda's operator.
#include <QString>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

// True when `tabella` ("CorsiPartner" or "CorsiSottoVociSpesa") holds a row
// of the edition. A failure shows "EsistonoRecord - n - description" and
// answers False; a table not among the two is such a failure.
bool EsistonoRecord(db::Connection& c, const QString& tabella, const ChiaveEdizione& chiave);

// One unselected sub-item of the edition per row of SottoVociSpesa, whatever
// its Delega, in one transaction with the edition's answer "S" to the
// delegation question: a copy that fails leaves none of its rows (a partial
// copy would keep "Si" from ever copying the rest). The failure shows
// "Errore in Corsi.CopiaVociSpesa - n - description".
void CopiaVociSpesa(db::Connection& c, const ChiaveEdizione& chiave);

// Deletes the edition's rows of `tabella` (as for EsistonoRecord); a failure
// throws.
void EliminaRigheFiglie(db::Connection& c, const QString& tabella, const ChiaveEdizione& chiave);

// Marks one sub-item of the edition as delegated or not. A row another
// station deleted meanwhile is not reported.
void SegnaVoceDelegata(db::Connection& c, const ChiaveEdizione& chiave, const QString& voce, const QString& sotto,
                       bool selezionata);
