#pragma once
// The unexpected-error box that ends the error handlers of the windows that
// load lists and records: the error, and Retry (run the failing step again)
// or Cancel (end the program at once).
#include <QString>
#include <functional>

#include "platform/text/VbError.h"

// Shows the box; returns ui::vbRetry or ui::vbCancel. An empty title shows the
// program's title "Corsalia".
int ErroreImprevisto(long numero, const QString& descrizione, const QString& titolo = QString());

// Runs a step; when it throws a VbError the box is shown: Retry runs the step
// again with the state the failure left, Cancel ends the program. A handler may
// treat some errors itself first: `gestisci` gets the error and answers true
// when it has dealt with it (the step then counts as done).
void RiprovaOTermina(const QString& titolo, const std::function<void()>& passo,
                     const std::function<bool(const VbError&)>& gestisci = {});

// The same, where Cancel closes the caller's window instead of ending the
// program: answers false on Cancel.
bool RiprovaOAnnulla(const QString& titolo, const std::function<void()>& passo,
                     const std::function<bool(const VbError&)>& gestisci = {});
