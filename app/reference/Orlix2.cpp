/*
 * Obtains the identity id that the download requests carry. Orlix2 loads the identity page and
 * takes the id from its text; if the page cannot be shown it gives advice, lets the caller's
 * function open the paste window and then reads IdOrlix. Failures come back as an empty text,
 * never as a VbError.
 */
#include "app/reference/Orlix2.h"

#include <QUrl>

#include "app/foundation/ChiamataServizio.h"
#include "platform/net/PageReader.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

QString IdOrlix;
QString RispostaOrlix;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Shows two boxes in turn, the connection advice and then the steps for the other browser. Orlix2
// opens the paste window after them.
void consigliConnessione() {
  ui::MsgBox(
      QStringLiteral("Connessione non effettuata ") + kCrLf +
          QStringLiteral("Controllare le impostazioni di connessione, dal menu Strumenti selezionare Opzioni "
                         "Internet.") +
          kCrLf +
          QStringLiteral("Selezionare Impostazioni dalla scheda Connessioni.Le impostazioni devono corrispondere a "
                         "quelle fornite dall'amministratore della rete locale (LAN)") +
          kCrLf + QStringLiteral("o dal provider di servizi Internet (ISP).") + kCrLf +
          QStringLiteral("Se l 'opzione corrispondente è stata attivata dall'amministratore della rete, in Microsoft "
                         "Windows ") +
          kCrLf +
          QStringLiteral("è possibile avviare l'analisi della rete e il rilevamento automatico delle impostazioni per "
                         "la connessione.") +
          kCrLf + QStringLiteral("Per ulteriori informazioni, fare clic su Rileva impostazioni di rete.") + kCrLf +
          QStringLiteral("Per alcuni siti è richiesta la protezione della connessione a 128 bit. ") + kCrLf +
          QStringLiteral("Scegliere Informazioni su Internet Explorer dal menu '?' per informazioni sul tipo di "
                         "protezione installato."),
      ui::vbInformation, QStringLiteral("TM52KOVR"));
  // Whichever button is pressed, the login goes on.
  ui::MsgBox(QStringLiteral(" - Aprire Google Chrome (o Mozilla Firefox se su questo  è correttametne installato il "
                            "certificato digitale),") +
                 kCrLf + QStringLiteral("  - Connettersi all' URL che verrà indicato") + kCrLf +
                 QStringLiteral("  - Copiare il codice temporaneo di abilitazione e proseguire."),
             ui::vbCancelTryAgainContinue, QStringLiteral("Modalità di autenticazione alternativa."));
}

}  // namespace

bool ERispostaOrlix(const QString& testo) { return testo.toUpper().contains(QLatin1String("RISPOSTA: OK")); }

// "Risposta: OK;AB12;1700;77" gives "AB12". Empty pieces are kept by the split, so "Risposta:
// OK;;1700" gives an empty id, which callers treat as a failed login.
QString IdDaRispostaOrlix(const QString& testo) {
  const QStringList pezzi = testo.split(QLatin1Char(';'));
  if (pezzi.size() < 2) throw VbError(9);
  return pezzi[1].trimmed();
}

// "a+b=" becomes "a%2Bb%3D". Apply it once: a second pass would turn "%2B" into "%252B".
QString IdOrlixPerCorpo(const QString& id) {
  QString out;
  for (const QChar c : id) {
    if (c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('+') || c == QLatin1Char('='))
      out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    else
      out += c;
  }
  return out;
}

QString IndirizzoLoginAlternativo() {
  const QUrl orlix(ChiamateServizio().LeggiIndirizzo(QStringLiteral("ORLIX")), QUrl::TolerantMode);
  // QUrl gives port -1 when the address names none. A port such as 8443 is kept after the host,
  // while the configured scheme and path are dropped.
  const QString host =
      orlix.port() > 0 ? orlix.host() + QLatin1Char(':') + QString::number(orlix.port()) : orlix.host();
  return QStringLiteral("https://") + host + QStringLiteral("/zivo_autorlix/autenticazione/login.aht?a=a");
}

QString Orlix2(net::PageReader& browser, const std::function<void()>& alternativa) {
  try {
    browser.navigate(ChiamateServizio().LeggiIndirizzo(QStringLiteral("ORLIX")));
    // The reader keeps the windows painting while it waits.
    browser.waitForLoaded();
    RispostaOrlix = browser.state() == net::PageReader::State::Shown ? browser.plainText() : QString();
    if (ERispostaOrlix(RispostaOrlix)) return IdDaRispostaOrlix(RispostaOrlix);
    const QString maiuscolo = RispostaOrlix.toUpper();
    // A browser error page can count as shown, so its Italian wording is tested besides the
    // reader's state.
    const bool nonMostrata = browser.state() == net::PageReader::State::CannotShow ||
                             maiuscolo.contains(QLatin1String("IMPOSSIBILE VISUALIZZARE LA PAGINA")) ||
                             maiuscolo.contains(QLatin1String("NON RIESCO A VISUALIZZARE QUESTA PAGINA"));
    // A page that was shown but holds no identity answer is a failed login; the paste window is
    // not offered for it.
    if (!nonMostrata) return {};
    consigliConnessione();
    // The user has to work in the window opened next, so the caller's wait cursor is taken off
    // first.
    ui::WaitCursor(false);
    alternativa();
    // Still empty if nothing has been pasted in this run, which the caller reads as failure.
    return IdOrlixPerCorpo(IdOrlix);
  } catch (const VbError& e) {
    // Also reached by error 9 from an answer without ";"; an error with no description gets the
    // standard text for its number.
    ui::MsgBox(QStringLiteral("Errore in Form.ListaDetermine::Orlix2 :") + QString::number(e.number) +
                   QStringLiteral(" - ") + (e.description.isEmpty() ? vb::errorDescription(e.number) : e.description),
               ui::vbCritical, QStringLiteral("ERRORE"));
    return {};
  }
}
