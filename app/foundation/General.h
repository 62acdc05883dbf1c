#pragma once
// The shared module every window leans on: key filters and required fields,
// text and value helpers, reference and plan lookups, per-Domanda totals and
// the checks of a temporary association. The procedures keep their names and
// their behaviour to the letter: the messages, what a Null or a missing row
// does, and how numbers round (half to the even neighbour).
//
// Lookups, totals and checks have no error handlers of their own: a missing
// row, a Null value or a database failure is thrown (VbError, or db::Error
// which is one) and reaches the calling procedure's handler. They read the
// connection CorsiDB of DE and the current Domanda of Contesto().
//
// Sources: General.cpp (key filters, boxes), FiltroTasti.cpp (the filter
// installed on a box), General_Testo.cpp (text and
// values), General_Ricerche.cpp (lookups), General_Totali.cpp (totals),
// General_Associazioni.cpp (association checks). The three procedures of the
// module General_MB are in General_MB.h.
#include <QObject>
#include <QString>
#include <QVariant>

#include "app/foundation/FiltroTasti.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QWidget;

// ---------------------------------------------------------------------------
// Key filters. A key code is the Windows-1252 code of the typed character
// (8 backspace, 13 Enter, 22 Ctrl+V ...); 0 means "drop the key". The filters
// return the code to use and never change anything else.
int FiltroCancelletto(int KeyAscii);
int FiltroMaiuscolo(int KeyAscii);
int FiltroNumerico(int KeyAscii);

// Rewrites the box's text grouped by thousands with the pattern (the program
// uses "#,###,##0") and moves the caret as the typing goes on.
void FormattaNumero(QWidget* Casella, const QString& Formato);
// True when the box holds any text (blanks count); otherwise the message,
// titled "Verifica dati", and the focus to the box when it can take it.
bool ControllaCampoObbligatorio(QWidget* Casella, const QString& Messaggio);

// The text of a box: a line edit, an editable or plain combo box, a text edit,
// or any widget with a "text" property. A multi-line box reads with CR LF line
// ends, as stored texts keep them: a lone LF would end a record of the
// transmission file early.
QString TestoCasella(const QWidget* Casella);
// A text with every line end (CR LF, CR or LF) written as CR LF.
QString ACapoCrLf(const QString& testo);

// The filter installed on a box: FiltroTasti.h.

// ---------------------------------------------------------------------------
// Text and value helpers. A Null is an invalid or null QVariant. Errors are
// the runtime's: 5 invalid argument, 6 overflow, 9 subscript, 94 Null.
QString SostituisciTesto(const QString& Testo, const QString& Cosa, const QString& Con);
QString AllineaTesto(const QString& Testo, int Larghezza, const QString& Lato);
QString PuntoSeTroncato(const QString& Testo, int Larghezza);
QString PuntiniSeTroncato(const QString& Testo, int Larghezza);
QString AnteponiSpazi(const QVariant& Valore, quint8 Larghezza);
QString RiempiZeri(const QVariant& Valore, quint8 Larghezza);
QString AnteponiSpaziTrim(const QString& Testo, int Larghezza);
QString RaddoppiaApiciVar(const QVariant& Valore);
QString RaddoppiaApici(const QString& Testo);
QString TestoDopoTrattino(const QVariant& Valore);
QString CampoDiLista(const QString& Testo, const QString& Separatore, int Indice);
QString NonNull_Str(const QVariant& Valore);
long NonNull_Num(const QVariant& Valore);

// ---------------------------------------------------------------------------
// Reference lookups.
QString DescrFormaGiuridica(const QString& Codice);
QString InizioPeriodo(short Fase, short Sottofase);
QString FinePeriodo(short Fase, short Sottofase);
QString DenominazioneComune(const QString& CodComune);
QString AreaDaAmbito(const QString& Ambito);
QString SottoareaDaAmbito(const QString& Ambito);
QString RecuperaDesProv(const QString& Prov);
QString RecuperaSigProv(const QString& Prov);
bool ComuneInRegione(const QString& CodComune);

struct StatoGeneral {
  // The IdAttivita of the plan chosen for a new Domanda: the window that
  // creates a Domanda sets it to 0, the plan choice sets it, FasePiano reads it.
  long IdPiano = 0;
};

StatoGeneral& General();

// Plan and Domanda lookups (current body and Domanda of Contesto()).
bool OperatoreSenzaPiani();
quint8 FasePiano();
quint8 FaseDomanda();
quint8 FasePianoDomanda();
bool OperatoreHaSediOcc();

// ---------------------------------------------------------------------------
// Per-Domanda totals over the course editions (CorsiProp) of the current
// Domanda, or of one of its area plans (PFA "0001", "0002").
double CostoTotaleDomanda();
double CostoPFA(const QString& PFA);
double CostoParametricoPFA(const QString& PFA);
double TotaleSpesa1_10euroPFA(const QString& PFA);
short TotaleCorsi();
short TotaleCorsiPFA(const QString& PFA);
long TotaleOre();
short TotaleAllievi();
short TotaleAllieviPFA(const QString& PFA);
long TotaleMonteOre();
long TotaleMonteOrePFA(const QString& PFA);

// ---------------------------------------------------------------------------
// Temporary-association checks of the current Domanda.
bool UnicoCapofila();
bool EsistonoNonCapofila();
bool EsistonoAttuatori();
bool ATSDomanda();
// The number as the caller holds it; empty or Null is a query syntax error.
bool TipoErogazioneCompleto(const QVariant& NumDoma);
