#pragma once
// CampiEdizione: the one pairing of the columns of an edition (CorsiProp, read
// through QryCorsi) with the controls of the window Corsi. Each row names the
// column, the control's objectName and the rule that turns one into the
// other. The load (AggControl), the store (AggQuery) and the change check of
// the exit (CorsoModificato) walk these tables and nothing else, each in its
// own order; the exit compares what the store would write now with what it
// would have written when the edition was shown.
//
// The cost boxes of the estimate and of the split are rows here like every
// other column: the tabs that show them add widgets and reactions (registered
// as the view's actions), never load or store code. A load step that is no
// column (binding a child grid, recomputing the split) is a row of kind
// Carica::Azione whose name the view runs.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "app/course/VistaEdizione.h"
#include "platform/db/Db.h"

enum class Carica {
  Testo,             // the value as text (vb::CStr); a Null fails the load (94)
  Formattato,        // vb::Format with "##,##0.00"; a Null gives an empty box
  VoceCombo,         // column + "  " + description column: the combo's item
  SpuntaS,           // check box: 1 when the column is "S", else 0
  OpzioneSN,         // options (0) "Si" / (1) "No" from "S" / "N"; else both cleared
  CompoResp,         // occasional site only: the component's item; other sites untouched
  AbilitaCompoResp,  // no column: the combo enabled for an occasional site only
  OreSePositive,     // only a value above 0 is shown; else the box keeps its text
  Fisso,             // no column: the fixed text of the row
  Spenta,            // no column: the check box cleared
  BloccoA2,          // no column: the A2 line disabled for classes 2 and 3
  Azione,            // no column: the view's action of that name
};

struct CampoCaricato {
  QString colonna;
  QString controllo;  // objectName, or the action's name
  Carica regola;
  QString descrizione;  // VoceCombo: the description column; Fisso: the text
};

enum class Salva {
  NumDoma,
  GrupOpe,
  Operatore,
  Sede,
  MacroCorso,
  IdPercorso,
  IdPiano,      // context and template
  Codice,       // the combo's code: the text before its two blanks, trimmed
  Corso,        // the caption of lblCorso (the new code already written there)
  CompoResp,    // occasional site: the first three characters, as a number; else Null
  SpuntaSN,     // "N" for value 0, "S" for any other
  SpuntaUnoSN,  // "S" for value 1 only, else "N"
  OpzioneSN,    // "S" when option (0) is selected, else "N"
  Testo,        // the text unchanged
  PrimiDue,     // the first two characters, trailing blanks removed, as a number
  Intero16,
  Intero32,
  Numero,          // the text read by the regional settings
  PresenzaMinima,  // the text when it reads as a whole number other than 0, else 0
  Se1Se0,          // IF_1: -1 when PresenzaMinimaOre kept the box's text, else 0
  SeTotaleA1,      // lbl11Tot above 0: the box's number (A1 double, hours Long, C1 Integer); else 0
  SeRetribuzione,  // chkRetribuzioneAllievi at 1: the box's number; else 0
  Costante,        // a fixed value
  Committenti,     // the class of the commissioning companies
};

struct CampoSalvato {
  QString colonna;
  QString controllo;
  Salva regola;
  QVariant costante;  // Costante; the integer width for SeTotaleA1 (16, 32, 0 = double)
};

// The rows in the order of the load and of the store.
const std::vector<CampoCaricato>& CampiCaricati();
const std::vector<CampoSalvato>& CampiSalvati();

// The item text of an occasional site's responsible component: the code
// padded to three characters, " - ", the name cut to 35, " - ", site type,
// " - ", address; a Null part adds nothing. More than three digits: error 5.
QString VoceCompoResp(const QVariant& codice, const QVariant& denominazione, const QVariant& tipo,
                      const QVariant& indirizzo);

// Puts the columns of an edition row (a row of QryCorsi) into the view, step
// by step in the load order; a failing step throws (VbError) and leaves the
// steps before it done. `tipoCommittenti` answers the class of the shown
// edition for the A2 lock. `passoIniziale` resumes at a step (Retry).
void CaricaCampi(VistaEdizione& v, const db::Row& riga, const std::function<int()>& tipoCommittenti,
                 size_t passoIniziale = 0, size_t* passoFallito = nullptr);

// The values of the store, column by column in the store order. `corso` is
// the code written (the caption of lblCorso); `tipoCommittenti` the class.
// A conversion that fails throws (VbError 13, 6 or 94) before anything is written.
std::vector<std::pair<QString, QVariant>> ValoriDaSalvare(const VistaEdizione& v, int tipoCommittenti);

// The columns of the store, each with the value the store would write, or
// none where its box does not convert (the store would stop on it).
struct ValoreDellaFinestra {
  QString colonna;
  std::optional<QVariant> valore;
};
using ValoriDellaFinestra = std::vector<ValoreDellaFinestra>;
ValoriDellaFinestra ValoriDaConfrontare(const VistaEdizione& v, int tipoCommittenti);

// True when the store would now write something other than what it would
// have written right after the edition was last loaded or stored
// (`mostrati`). What the load shows in another form than the stored one
// (formatted amounts, the split recomputed from its shares, the fixed rate
// A1, a Null shown as an empty box) is in `mostrati` too, so it never counts
// by itself, and a value typed back to what was shown is no change.
bool CampiModificati(const ValoriDellaFinestra& ora, const ValoriDellaFinestra& mostrati);
