#pragma once
// The identity login of the plan download. The identity service's page (the
// [CONNESSIONE] ORLIX address) is loaded in the window's page reader and its
// text read: an identity answer
//   "Risposta: OK;<id>;<time in ms>;<code>"
// gives the id (its second piece). When the page cannot be shown, the user
// is advised, opens the login address in another browser and pastes the
// answer into frmMailAggOrlix2, which keeps the id in IdOrlix for the rest of
// the run.
#include <QString>
#include <functional>

namespace net {
class PageReader;
}

// The id pasted into the alternative login window; empty until then.
extern QString IdOrlix;
// The text of the last identity page read.
extern QString RispostaOrlix;

// True when the text is an identity answer (its marker in any case).
bool ERispostaOrlix(const QString& testo);
// The id of an identity answer: its second piece at ";", trimmed. Error 9
// when there is none.
QString IdDaRispostaOrlix(const QString& testo);
// An id the user pasted, as it goes into a request body: "%", "&", "+" and
// "=" percent-encoded, so that it cannot add or change fields.
QString IdOrlixPerCorpo(const QString& id);

// The login: the id, or an empty text when it failed (after the boxes the
// login shows itself). `alternativa` opens frmMailAggOrlix2 modally.
QString Orlix2(net::PageReader& browser, const std::function<void()>& alternativa);

// The address the alternative login window shows: https, the identity
// service's host, the login page.
QString IndirizzoLoginAlternativo();
