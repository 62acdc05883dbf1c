#pragma once
// The companies download and the database update menu of the main window.
// Both run against the main window's wait panel through the hooks below, so
// that the window only wires its panel in and tests drive them without it.
#include <QPointer>
#include <QString>
#include <functional>

#include "app/exchange/FrmScaricoAziende.h"

class QWidget;

// The answer of the update's choice: the training bodies' data, the companies
// download, or nothing.
enum class SceltaAggiornamento { Aggiornamento, Aziende, Annulla };

// The main window's wait panel (pnlAttesa, its label LblCont, its button
// cmdAnnullaAgg). Every hook may be left empty.
struct PannelloAttesaMain {
  std::function<void(const QString& didascalia)> mostra;  // visible, with this caption
  std::function<void()> nascondi;
  std::function<void(const QString& testo)> contatore;  // LblCont
  // While a download waits for its answer, the cancel button must run the
  // action given here; it is given an empty action when the wait is over.
  std::function<void(std::function<void()> annulla)> suAnnulla;
};

// What the main window keeps from one update to the next: the operator
// selection of the companies download, which keeps its list until a download
// reaches the load.
// The window belongs to the window that opened it and goes with it (the
// pointer then reads empty); one opened without a parent goes with the state.
struct StatoAggiornamento {
  QPointer<FrmScaricoAziende> scaricoAziende;
  StatoAggiornamento() = default;
  StatoAggiornamento(const StatoAggiornamento&) = delete;
  StatoAggiornamento& operator=(const StatoAggiornamento&) = delete;
  ~StatoAggiornamento();
};

// The caption of the wait panel while an update runs.
QString DidascaliaAggiornamento();

// Asks AZIENDE for the companies of `queryAziende` (the operators listed in
// `stato.scaricoAziende`), checks and loads the answer. After an empty
// download the selection is shown again and the download repeats on its
// "Conferma"; leaving that selection answers Annulla, anything else Aziende.
// `finestra`: the calling window (one call at a time).
SceltaAggiornamento ScaricoAziende(StatoAggiornamento& stato, const QString& queryAziende,
                                   const PannelloAttesaMain& pannello, QWidget* finestra = nullptr);

// The main window's update menu (cmdAggInst and lblAggiorna). The training
// bodies' update is given as `aggiornaBaseDati` (true when the data were
// updated); empty, the menu goes no further than the operator window.
void cmdAggInst_Click(StatoAggiornamento& stato, const PannelloAttesaMain& pannello,
                      const std::function<bool()>& aggiornaBaseDati, QWidget* finestra = nullptr);
