#pragma once
// What the commissioning-company dialog checks before it confirms, without
// its widgets: the chain of checks over the dialog's state, and the reading
// of the trainees box.
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

// The trainees box as a whole number, a half to the even neighbour ("1,5" is
// 2, "0,5" is 0); a text that is no number (a lone comma, two commas, empty)
// counts as 0.
int AllieviCommittente(const QString& testo);

// True when the edition already lists that company with that component.
bool AziendaGiaIndicata(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo, long operatore,
                        long componente);

struct StatoCommittente {
  bool aziendaScelta = false;
  bool componenteScelta = false;
  bool aggiungi = true;      // "AGGIUNGI"; "MODIFICA" skips the duplicate test
  bool giaIndicata = false;  // AziendaGiaIndicata, asked only when it matters
  QString allievi;
};

struct ControlloFallitoAC {
  QString testo;  // shown with the title "Verifica Dati" and the critical icon
  QString fuoco;  // the control to correct
};

// The first failing check; none when the company can be confirmed.
std::optional<ControlloFallitoAC> ControllaCommittente(const StatoCommittente& s);

// The company list: an empty item, then the companies of the Domanda by name,
// each "G nnn - name" (a company without a name ends in " - ").
QStringList VociCommittenti(db::Connection& c, long numDoma);
// The component list of a company: an empty item, then its components in the
// region by number, each "n - name". A component whose municipality is
// missing from Comuni raises the database error.
QStringList VociComponenti(db::Connection& c, const QString& gruppo, long operatore);

// A company item read back: group, number, name.
struct VoceCommittente {
  QString gruppo, numero, nome;
};
VoceCommittente LeggiVoceCommittente(const QString& voce);
// A component item read back: number, name.
QPair<QString, QString> LeggiVoceComponente(const QString& voce);

// Where a component is: its municipality code, the municipality as the dialog
// shows it ("name (PR)"), the province abbreviation and the address.
struct LuogoComponente {
  QString CodComune, Comune, SigProv, Indirizzo;
};
LuogoComponente LeggiLuogoComponente(db::Connection& c, const QString& gruppo, long operatore, long componente);
