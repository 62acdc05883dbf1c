#pragma once
// The one line format of every text the program exchanges (decoding tables,
// registry files, downloaded packages, funded plans, the transmission file):
// fields between '#', joined by one comma, at most 51 of them:
//   #first#,#second#,...,#last#
// There is no escaping: a value never holds '#'. Readers trim the whole line
// (spaces only) before splitting it; SeparaCampi itself reads the line as given.
//
// Also here: the splitter of a downloaded package (a file-name line, an optional
// "INSTALLAZIONE"/"AGGIORNAMENTO" line, data lines, "EOF" or an empty line),
// and the small file helpers the loaders use around these files.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <initializer_list>

inline constexpr int kNumCampi = 51;
using ArrayCampi = std::array<QString, kNumCampi>;

// The shared field array: every SeparaCampi overwrites it, so a caller copies
// what it needs before the next split.
extern ArrayCampi Campi;

// Splits one line into Campi, reading by position:
// the first character is skipped whatever it is, characters up to the next '#'
// form the field, and the two characters after each closing '#' are skipped
// without being looked at. All 51 slots are emptied first.
// Throws VbError 6 (overflow) for a line longer than 32,767 characters (before
// any field is read) and for a last field not closed by '#' (the scan runs
// past the end of the line); VbError 9 (index out of range) for a character in
// a 52nd field. On an error the slots filled so far stay in Campi.
void SeparaCampi(QStringView riga);
// The same split into an array of the caller's (loaders that keep rows apart).
void SeparaCampi(QStringView riga, ArrayCampi& campi);

// Builds one line from its values: '#' + values joined by "#,#" + '#'.
// More than 51 values throws VbError 9. No value may hold '#'.
QString RigaTesto(std::initializer_list<QStringView> valori);
QString RigaTesto(const QStringList& valori);
// The first n slots of an array (n from 1 to 51), e.g. RigaTesto(Campi, 12).
QString RigaTesto(const ArrayCampi& campi, int n);
// Appends the line to `out` (no line end), for writers that build big texts.
void AggiungiRigaTesto(QString& out, const QStringView* valori, int n);

// The keywords of a downloaded package.
inline constexpr const char* kFineBlocco = "EOF";
inline constexpr const char* kModoInstallazione = "INSTALLAZIONE";
inline constexpr const char* kModoAggiornamento = "AGGIORNAMENTO";

// True when `nome` may be created in the program folder: a bare file name
// (not empty, not ".", no '/', '\\' or ':', no "..", not absolute).
bool NomeFileSemplice(const QString& nome);
// True when `nome`, without regard to case, is one of the program's own files:
// the database (the delivered name and the one in the settings) with its
// lock, journal and safety copies, the rotating copies, the settings file, the
// executable, the control libraries (any library or program), the help.
bool FileDelProgramma(const QString& nome);

// Splits the package file `nomePacchetto` of the program folder
// (the installation's CartellaProgramma) into the files it holds, created in the same
// folder. Reports nothing: a line naming anything but a bare file name, or one
// of the program's own files, is a file that cannot be created (its data lines
// are dropped); a new file name
// while a file is still open closes that file and starts the new one; an
// unreadable package does nothing. Blanks and dots at the end of a name are
// dropped: "oper.tx1 " names oper.tx1.
void DividiFile(const QString& nomePacchetto);
// The same with the folder given (with or without a trailing separator).
void DividiFile(const QString& cartella, const QString& nomePacchetto);

// Moves a file (full paths). A missing source does nothing. The target's folder
// is found case-insensitively, else created (one level); an existing target,
// whatever the case of its name, is replaced.
// Failures throw VbError: 76 (path not found), 70 (permission denied),
// 75 (path/file access error).
void SpostaFile(const QString& origine, const QString& destinazione);

// True when no ordinary file exists at the path or it holds no line.
// Hidden files count as missing. An unreadable file throws VbError 75.
bool FileVuoto(const QString& percorso);

// Non-overlapping occurrences of `cercato` in `testo`; when `maiuscoleContano`
// is false both are compared in upper case. An empty `cercato`, or more than
// 32,767 occurrences, throws VbError 6.
short ContaOccorrenze(const QString& testo, const QString& cercato, bool maiuscoleContano);

// The existing ordinary (not hidden) file of a folder whose name matches the
// last part of `percorso` case-insensitively; the exact path when it exists;
// an empty text when none does.
QString TrovaFileSenzaMaiuscole(const QString& percorso);
// The same for a folder (hidden folders left out): the existing folder whose
// name matches the last part of `percorso` case-insensitively.
QString TrovaCartellaSenzaMaiuscole(const QString& percorso);
