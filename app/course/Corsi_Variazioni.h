#pragma once
// The four lists of a programme change (tabs 8 to 10 of Corsi): topics to be
// replaced and replacing ones (GrdIter(0), GrdIter(1), rows of CorsiArgSost),
// instruments added and no longer needed (GrdStrum(0), GrdStrum(1), rows of
// CorsiStrum). Each list shows the shown edition's rows of its type (index
// + 1) and has three buttons: "Aggiungi riga", "Modifica riga", "Elimina
// riga". Rows are written at once; the edition is then marked changed.
#include <QString>

#include "app/course/Variazioni_Dati.h"

class Corsi;
class QGroupBox;
class QTableView;
class QWidget;

// A frame with the list `GrdIter(i)` or `GrdStrum(i)` and its buttons.
QGroupBox* CreaListaVariazioni(Corsi& f, QWidget* genitore, ListaVariazioni lista, int indice, const QString& titolo);
// Reads the lists again for the edition whose code lblCorso shows.
void AggiornaListeVariazioni(Corsi& f);

// The buttons' handlers.
void cmdInsStru_Click(Corsi& f, int Index);
void InsNewStrum(Corsi& f, int Tipo);
void cmdModStru_Click(Corsi& f, int Index);
void cmdCancStru_Click(Corsi& f, int Index);
void cmdInsIter_Click(Corsi& f, int Index);
void cmdCancIter_Click(Corsi& f, int Index);
