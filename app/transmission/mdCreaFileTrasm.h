#pragma once
// The transmission file of one Domanda: "QB63ZAL_<NumDoma>.<GrupOpe><Operatore>"
// in the program folder, Windows-1252 text, one record per line, every line
// ended by CR LF, every field enclosed in "#" and the fields joined by commas.
// Records in this order: Z (header), A (the Domanda), C (sites), D (companies
// named by an edition), E (editions), F (commissioning companies), G
// (partners), H (delegated editions), I (selected cost sub-items), then the
// closing line "#Z#,#EOF#".
//
// CreaFile is the one entry point. Each writer reads its own rows, appends its
// lines and answers false after showing its own message; the creator stops at
// the first false, shows its own box and abandons the file (the partial file
// stays behind; the next creation for the same Domanda replaces it). Nothing
// here writes to the database.
#include <QString>
#include <QVariant>

// Values shared with the sending windows.
struct StatoTrasmissione {
  // The name, without folder, of the file CreaFile just wrote; "" after a failure.
  QString NomeFileTrasmissione;
  // The contact e-mail that record A carries; the windows set it before CreaFile.
  QString EmailUtente;
};
StatoTrasmissione& Trasmissione();

// Writes the file of the Domanda and answers true when it is complete. Also
// reloads the context's CodAreaTerr from the Domanda's row.
bool CreaFile(long NumDoma);
// The creation itself: the file's name, or "" when no complete file was written.
QString Nomina_e_Crea(long NumDoma);
// The file's name for the Domanda, or "" (after its message) when the Domanda
// cannot be found.
QString NomeFile(long NumDoma);

// The record writers, in file order; each appends to the file being written.
bool ScriviRec_Z(long NumDoma);
bool ScriviRec_A(long NumDoma);
bool ScriviRec_C(long NumDoma);
bool ScriviRec_D(long NumDoma);
bool ScriviRec_E(long NumDoma);
bool ScriviRec_F(long NumDoma);
bool ScriviRec_G(long NumDoma);
bool ScriviRec_H(long NumDoma);
bool ScriviRec_M(long NumDoma);  // the records I

// True when an edition of the Domanda names the company as commissioning company.
bool AziendaSuiCorsi(long NumDoma, const QString& GrupOpeAzienda, long OperatoreAzienda);

// Utilities of the writers.
QString ValoreSN(const QVariant& valore);      // "S" for any non-zero value, "N" for zero
QString VirgolaInPunto(const QString& testo);  // the first comma (not in last place) becomes a point
// The Fase and the SottoFase of the current Domanda as text; "" after their own box.
QString leggiFase();
QString leggiSottoFase();
// The determination number and date of a plan as text; errors reach the caller.
QString LeggiNumDetermina(long IdAttivita);
QString LeggiDataDetermina(long IdAttivita);

// The purpose code of record E for the stored purpose text: "10", "20", "30" or "".
QString CodiceFinalita(const QString& finalita);

// The program's version as the file and the version check write it.
QString VersioneProgramma();          // "1.0.5"
QString VersioneProgrammaCompatta();  // "105"
