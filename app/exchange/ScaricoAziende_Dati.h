#pragma once
// The load of a companies download: "Operatori.txt" into Operatori and
// "Componenti.txt" into Componenti, each line by its key (updated in place
// when the company or site is there, added otherwise; nothing is deleted).
#include <QString>
#include <functional>

// Shows the load's counter (the wait panel's LblCont); empty when done.
using AvanzamentoAziende = std::function<void(const QString& testo)>;

// Loads `file` into `tabella`: field i of each line into the table's column i
// (its own column order), for the first `campi` columns; the first `chiavi`
// fields find the row. A field "NULL" (any case) stores Null, any other its
// first 50 characters trimmed. One transaction: a failing line is reported
// (with its record number) and the rows before it stay saved; the answer is
// then false. A missing file answers false silently.
bool CaricaTabellaDaFile(const QString& file, const QString& tabella, int campi, int chiavi,
                         const AvanzamentoAziende& avanzamento = {});

// Loads the two files of `cartella` and moves each one loaded to Car; says
// how it went, after `fineAttesa` has ended the wait the load ran under.
void CaricaAziende(const QString& cartella, const AvanzamentoAziende& avanzamento = {},
                   const std::function<void()>& fineAttesa = {});
