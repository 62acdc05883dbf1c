/*
 * Sends one POST at a time to the authority's service and judges the version answer.
 * ControlloVersione empties Risposta, prepares the address and calls Esegui, which waits until the
 * transfer ends. During that wait Inet_StateChanged gathers the answer in Risposta and records the
 * outcome in CodiceErrore and TrasferimentoCompletato. Those fields then decide between an error
 * message and the comparison, for which CampoN cuts the answer into its pieces. The handler
 * appends to Risposta without emptying it, so whoever calls Esegui must clear it first.
 */
#include "app/transmission/ControlloVersione.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/IndirizziAutorita.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/net/Transfer.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Looks for "<h" or "<H" anywhere in the text, which catches "<html", "<HTML" and "<head" without
// a full case-insensitive search. A doctype line in front does not matter.
bool PaginaHtml(const QString& testo) {
  return testo.contains(QLatin1String("<h")) || testo.contains(QLatin1String("<H"));
}

}  // namespace

// Shared by all Collegamento objects. Esegui reads it at the start of each request, so a change
// affects the next request and not one already waiting.
int Collegamento::TimeoutMs = net::Transfer::kDefaultTimeoutMs;

// Collects characters up to and including the separator, counts the piece, and returns it without
// its last character when it is the one asked for. With "1.0#1.2#M#Testo#" and n = 3 the pieces
// "1.0#" and "1.2#" are counted and cleared, then "M#" gives "M". With n = 4 the piece "Testo#" is
// also the end of the text and gives "Testo".
QString CampoN(const QString& testo, QChar separatore, int n) {
  QString pezzo;
  qint16 contatore = 0;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    pezzo += testo.at(i);
    const bool ultimo = i == testo.size() - 1;
    if (testo.at(i) == separatore || ultimo) {
      ++contatore;
      // The cut assumes that a piece ends with its separator: "Testo#" gives "Testo", but a
      // closing "Testo" without "#" gives "Test".
      if (contatore == n || ultimo) return pezzo.left(pezzo.size() - 1);
      pezzo.clear();
    }
  }
  // Reached for an empty text alone, since the last character of any other text returns from
  // inside the loop.
  return {};
}

// Splits the credentials at the first ":", so "u:p:q@" gives the user "u" and the password "p:q".
// Without a ":" the whole text becomes the user name and no password is set.
QString IndirizzoConPWD(const QString& indirizzo, const QString& pwd) {
  QString credenziali = pwd;
  // Removes one "@", the mark that closes the credentials; a further "@" before it belongs to the
  // password.
  if (credenziali.endsWith(u'@')) credenziali.chop(1);
  QUrl url(indirizzo, QUrl::StrictMode);
  if (credenziali.isEmpty() || !url.isValid() || url.host().isEmpty()) return indirizzo;
  const qsizetype duePunti = credenziali.indexOf(u':');
  // Set as decoded values: a "#", "@" or ":" in the password stays part of it.
  url.setUserName(credenziali.left(duePunti < 0 ? credenziali.size() : duePunti), QUrl::DecodedMode);
  if (duePunti >= 0) url.setPassword(credenziali.mid(duePunti + 1), QUrl::DecodedMode);
  // The full encoding turns a "#" in the password into %23; written plainly it would start the
  // fragment and cut the address short.
  return url.toString(QUrl::FullyEncoded);
}

// The transfer is a child of this object and is deleted with it. The handler is connected before
// any request can start, so no state change is missed.
Collegamento::Collegamento(QObject* parent) : QObject(parent), inet_(new net::Transfer(this)) {
  connect(inet_, &net::Transfer::stateChanged, this, &Collegamento::Inet_StateChanged);
}

Collegamento::~Collegamento() = default;

bool Collegamento::InCorso() const { return inet_->stillExecuting(); }
void Collegamento::Annulla() { inet_->cancel(); }
int Collegamento::StatoHttp() const { return inet_->httpStatus(); }

// True means that the request has ended, not that it succeeded: the caller must still look at
// Completato and CodiceErrore. False means that nothing was started, or that this object was
// destroyed during the wait.
bool Collegamento::Esegui(const QString& indirizzo, const QByteArray& corpo, const QString& intestazioni) {
  if (inet_->stillExecuting()) return false;
  // Every request starts from the layer's own settings, with our time limit.
  inet_->setTimeout(TimeoutMs);
  const QUrl url(indirizzo, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    // Nothing can be asked of such an address: a failed transfer, told by the
    // caller's connection message alone.
    CodiceErrore = net::ErrInvalidUrl;
    TrasferimentoCompletato = false;
    return true;
  }
  // Windows stay alive during the wait, so the owner of this object may delete it before
  // waitForFinished returns. The guarded pointer then becomes null, and the return below reads no
  // member.
  QPointer<Collegamento> self(this);
  inet_->execute(indirizzo, QStringLiteral("POST"), corpo, intestazioni);
  inet_->waitForFinished();
  return self != nullptr;
}

// Acts on two states, error and completed answer, and ignores the others. Esegui is still waiting
// when it runs, so the fields set here are ready when Esegui returns.
void Collegamento::Inet_StateChanged(int stato) {
  if (stato == net::StateError) {
    const long codice = inet_->responseCode();
    QString testo = QStringLiteral("Si è verificato un errore in trasmissione, ") + QString::number(codice) +
                    QStringLiteral(" : ") + inet_->responseInfo() + QStringLiteral(" (servizio: ") +
                    ChiamateServizio().Servizio + QStringLiteral(")");
    if (codice == net::ErrCertificateAuthority) {
      testo += kCrLf + kCrLf +
               QStringLiteral("E' necessario installare il certificato di autorizzazione per l'accesso al server ") +
               Installazione().Server + QStringLiteral(".") + kCrLf +
               QStringLiteral("Il certificato e le istruzioni per l'installazione sono reperibili all'indirizzo:") +
               kCrLf + kCrLf +
               IndirizzoAutorita(SitoAutorita::SitoPubblico, QString::fromLatin1(kPercorsoCertificato)).toString() +
               kCrLf + kCrLf +
               QStringLiteral(
                   "Se, dopo l'installazione, il problema persiste contattare il servizio assistenza KVR riportando "
                   "questo messaggio");
    }
    ui::MsgBox(testo, ui::vbCritical, QStringLiteral("Errore di trasmissione"));
    // Set after the box has closed; until then these two fields still describe the previous
    // transfer.
    CodiceErrore = codice;
    TrasferimentoCompletato = false;
  } else if (stato == net::StateResponseCompleted) {
    TrasferimentoCompletato = true;
    // Clears the code of an earlier failure, because ControlloVersione takes a non-zero code as a
    // connection error before it looks at the text.
    CodiceErrore = 0;
    FineRisposta = false;
    QString pezzo = inet_->getChunk(1024);
    ui::DoEvents();
    // Each turn appends the piece read before and fetches the next; the first empty fetch ends the
    // loop. An empty first piece adds nothing, and the fetch after it decides. Events are
    // processed after each fetch so that windows keep responding.
    while (!FineRisposta) {
      Risposta += pezzo;
      pezzo = inet_->getChunk(1024);
      ui::DoEvents();
      if (pezzo.isEmpty()) FineRisposta = true;
    }
  }
}

void Collegamento::MostraPaginaErrore() const {
  const QString percorso = Installazione().CartellaProgramma + QStringLiteral("ErrServer.html");
  // The search ignores case, so an earlier copy written with other capitals is removed too and
  // does not stay beside the new one where file names are case-sensitive.
  const QString esistente = TrovaFileSenzaMaiuscole(percorso);
  if (!esistente.isEmpty()) QFile::remove(esistente);
  textfile::LineWriter pagina(percorso);
  pagina.writeLine(Risposta);
  // Closed before the page is opened, so that the browser finds the whole text on disk.
  pagina.close();
  ui::OpenUrl(percorso);
}

// Returns true only after a usable answer whose status and lowest version let this program
// transmit. On the way it also sets the shared service address and name.
bool Collegamento::ControlloVersione(bool conCredenziali) {
  Risposta.clear();
  ChiamateServizio().IndirizzoServizio = ChiamateServizio().LeggiIndirizzo(QStringLiteral("VERSIONE"));
  // Set before the request, because the state handler and the messages below quote Servizio. The
  // credentials go into the local address alone, so the shared one does not receive them.
  ChiamateServizio().Servizio = ParteServizio(ChiamateServizio().IndirizzoServizio);
  const QString indirizzo = conCredenziali ? IndirizzoConPWD(ChiamateServizio().IndirizzoServizio, Installazione().PWD)
                                           : ChiamateServizio().IndirizzoServizio;
  // No member may be touched after a false here, since this object may already be gone.
  if (!Esegui(indirizzo, QByteArrayLiteral("applicativo=QB63ZAL&anno=2018"),
              QString::fromLatin1(kIntestazioneServizio)))
    return false;

  // An answer with an HTTP error status is never a version answer, whatever its text.
  const bool risposto = Completato() && StatoHttp() < 400 && !Risposta.toUpper().contains(QLatin1String("ERRORE")) &&
                        !PaginaHtml(Risposta);
  // The order of the three cases matters. A failed transfer has a code and usually no text, so it
  // is told first; then an HTML page, which is opened in the browser; what remains is a plain
  // text, such as one containing "errore" in any capitals or one sent with status 500.
  if (!risposto) {
    if (CodiceErrore != 0) {
      // 12045 was told by the state handler with the certificate advice.
      if (CodiceErrore != net::ErrCertificateAuthority)
        ui::MsgBox(QStringLiteral("Errore di connessione al server (server: ") + Installazione().Server +
                       QStringLiteral(", servizio: ") + ChiamateServizio().Servizio +
                       QStringLiteral("). Riprovare in un secondo momento, oppure contattare il servizio di "
                                      "assistenza KVR riportando questo messaggio."),
                   ui::vbCritical, QStringLiteral("Errore di connessione"));
    } else if (PaginaHtml(Risposta)) {
      ui::MsgBox(QStringLiteral("Si è verificato un errore sul server ") + Installazione().Server +
                     QStringLiteral(" (servizio: ") + ChiamateServizio().Servizio +
                     QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                    "sull'errore. Contattare il servizio assistenza KVR riportando questo messaggio e "
                                    "le informazioni visualizzate"),
                 ui::vbCritical, QStringLiteral("ERRORE"));
      MostraPaginaErrore();
    } else {
      ui::MsgBox(QStringLiteral("Operazione non riuscita (servizio: ") + ChiamateServizio().Servizio +
                     QStringLiteral("). Il server ha restituito il seguente messaggio di errore: ") + kCrLf + kCrLf +
                     Risposta + kCrLf + kCrLf +
                     QStringLiteral("Controllare i dati immessi e ritentare l'operazione, oppure contattare il "
                                    "servizio di assistenza KVR riportando questo messaggio."),
                 ui::vbCritical, QStringLiteral("Errore restituito dal Server"));
    }
    Annulla();
    ui::WaitCursor(false);
    return false;
  }

  // With the answer "1.0.2#1.0.5#M#Testo#" and program version "1.0.4", the box shows "Testo", the
  // lowest version is passed, the advice to update to "1.0.5" appears, and the result is true.
  const QString versione = VersioneProgramma();
  const QString minima = CampoN(Risposta, u'#', 1);
  const QString ultima = CampoN(Risposta, u'#', 2);
  const QString stato = CampoN(Risposta, u'#', 3);
  // "S" and "A" end the check before any comparison, so even the latest version is refused.
  if (stato == QLatin1String("S")) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                   QStringLiteral(" ) non è più gestita dalla Regione.") + kCrLf +
                   QStringLiteral("Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il "
                                  "servizio di assistenza KVR."),
               ui::vbExclamation, QStringLiteral("Controllo Versione"));
    return false;
  }
  if (stato == QLatin1String("A")) {
    ui::MsgBox(CampoN(Risposta, u'#', 4), ui::vbCritical, QStringLiteral("Trasmissione"));
    ui::WaitCursor(false);
    return false;
  }
  // Does not return: after its message the version must still pass the comparisons below.
  if (stato == QLatin1String("M")) {
    ui::MsgBox(CampoN(Risposta, u'#', 4), ui::vbInformation, QStringLiteral("Trasmissione"));
    ui::WaitCursor(false);
  }
  // A version equal to the lowest one is allowed.
  if (versione < minima) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                   QStringLiteral(" ) non è autorizzata a trasmettere.") + kCrLf +
                   QStringLiteral("Scaricare da Internet la nuova versione: ") + ultima,
               ui::vbCritical, QStringLiteral("Controllo Versione"));
    return false;
  }
  // Advice only; an outdated version that reaches this point may still transmit.
  if (versione < ultima) {
    ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                   QStringLiteral(" ) non è la più recente.") + kCrLf +
                   QStringLiteral("Si consiglia di scaricare da Internet la nuova versione: ") + ultima + kCrLf +
                   QStringLiteral("La trasmissione avverrà comunque."),
               ui::vbExclamation, QStringLiteral("Controllo Versione"));
  }
  return true;
}
