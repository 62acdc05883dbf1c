/*
 * Sends a form body to a service and blocks until the answer has been read and sorted. EseguiCon
 * marks the top-level window busy, disables the buttons, builds the address, starts the transfer
 * and waits; during the wait the transfer's signals reach StateChanged, which fills TestoRisposta,
 * RispostaCompleta and CodiceErrore. EseguiCon then decides the outcome from those fields. The
 * address and the time limit are shared by all callers through ChiamateServizio(), and the busy
 * windows sit in one static set. A failed call gives the buttons back itself, while a successful
 * one leaves them disabled until the caller runs Concludi.
 */
#include "app/foundation/ChiamataServizio.h"

#include <QFile>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ini/IniFile.h"
#include "platform/net/Transfer.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

const char* const kIntestazioneServizio =
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Proxy-Connection: Keep-Alive\r\n"
    "HTTP: Protocol Version = HTTP/1.1 \r\n";

// The section is a setting of the shared object, so it is set right before the read and stays on
// CONNESSIONE afterwards; other readers of FileINI() must set their own first.
QString LeggiIndirizzoDaIni(const QString& chiave) {
  clsFileINI& ini = FileINI();
  if (!ini.NomeFile().isEmpty()) {
    ini.setSezione(QStringLiteral("CONNESSIONE"));
    return ini.Leggi(chiave, QString());
  }
  // Before the start has named the settings file: the one of the program folder.
  const QString base = Installazione().CartellaProgramma + QString::fromLatin1(kNomeFileINI);
  const QString trovato = TrovaFileSenzaMaiuscole(base);
  return IniFile(trovato.isEmpty() ? base : trovato).read(QStringLiteral("CONNESSIONE"), chiave, QString());
}

// The default limit is set here because the header only forward-declares Transfer.
StatoChiamateServizio::StatoChiamateServizio() : TimeoutMs(net::Transfer::kDefaultTimeoutMs) {}

StatoChiamateServizio& ChiamateServizio() {
  static StatoChiamateServizio s;
  return s;
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The windows with a call running: a second call from one of them waits its turn.
QSet<QWidget*>& FinestreOccupate() {
  static QSet<QWidget*> s;
  return s;
}

}  // namespace

QString ParteServizio(const QString& indirizzo) {
  // InStr(8, indirizzo, "/"): 1-based position 8 is index 7.
  const qsizetype barra = indirizzo.size() >= 8 ? indirizzo.indexOf(u'/', 7) : -1;
  return indirizzo.mid(barra + 1);
}

QString IndirizzoConCredenziali(const QString& indirizzo, const QString& pwd) {
  const qsizetype barra = indirizzo.indexOf(u'/');  // -1: none; the credentials then follow the first character
  return indirizzo.left(barra + 2) + pwd + indirizzo.mid(barra + 2);
}

QString TestoErroreTrasmissione(long codice, const QString& informazioni, const QString& hostServer,
                                bool consiglioProxy) {
  QString t = QStringLiteral("Si è verificato un errore in trasmissione, ") + QString::number(codice) +
              QStringLiteral(" : ") + informazioni;
  if (codice == net::ErrCertificateAuthority) {
    t += kCrLf + kCrLf +
         QStringLiteral("E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro ") +
         hostServer.toUpper() + QStringLiteral(".") + kCrLf +
         QStringLiteral(
             "Per procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire un "
             "doppio click su di esso.") +
         kCrLf + QStringLiteral("Se il file è assente dal sistema, contattare il servizio assistenza");
  }
  // Esegui passes default rules, so this advice appears only for callers of EseguiCon that set
  // consiglioProxy.
  if (codice == net::ErrNameNotResolved && consiglioProxy) {
    t += kCrLf +
         QStringLiteral("Provare a cambiare le impostazioni del server Proxy tramite il tasto 'Impostazioni'.") +
         kCrLf +
         QStringLiteral(
             "Se dovesse continuare a non funzionare, provare ad annullare l'operazione, riavviare "
             "l'applicativo richiamandolo dal menù PROGRAMMI di Windows.");
  }
  return t;
}

// The window is the Qt parent of this object and this object that of the transfer, so closing a
// window that deletes itself takes all three away, even in the middle of a call.
ChiamataServizio::ChiamataServizio(QWidget* finestra)
    : QObject(finestra), finestra_(finestra), inet_(new net::Transfer(this)) {
  connect(inet_, &net::Transfer::stateChanged, this, &ChiamataServizio::StateChanged);
  connect(inet_, &net::Transfer::progressState, this, [this](int stato) {
    if (regole_.stato) regole_.stato(stato);
  });
}

bool ChiamataServizio::Esegui(const QString& chiaveServizio, const QString& corpo, std::vector<QWidget*> pulsanti) {
  return EseguiCon(Regole{}, chiaveServizio, corpo, std::move(pulsanti));
}

void ChiamataServizio::Annulla() { inet_->cancel(); }

ChiamataServizio::~ChiamataServizio() = default;

// The fields set by StateChanged during waitForFinished decide the result. The hooks in `regole`
// run inside that wait, so whatever they capture must live until this returns.
bool ChiamataServizio::EseguiCon(const Regole& regole, const QString& chiaveServizio, const QString& corpo,
                                 std::vector<QWidget*> pulsanti) {
  // The top-level window is the key, so two objects built on different child widgets of one window
  // still exclude each other. Without a window only inCorso_ guards the call.
  QWidget* finestra = finestra_ ? finestra_->window() : nullptr;
  // A refused call changes nothing but esito_: the rules, the answer and the buttons belong to the
  // call still running.
  if (inCorso_ || (finestra && FinestreOccupate().contains(finestra))) {
    esito_ = Esito::Occupato;
    return false;
  }
  inCorso_ = true;
  regole_ = regole;
  if (finestra) FinestreOccupate().insert(finestra);
  // Events run while the call waits: the window, and this object with it, may
  // be destroyed meanwhile; the pointers below are then only compared.
  QPointer<ChiamataServizio> self(this);
  // Frees the object and the window on each way out. The set entry goes even when the window has
  // been destroyed, because a later window at the same address would otherwise count as busy.
  struct Fine {
    QPointer<ChiamataServizio>& c;
    QWidget* f;
    ~Fine() {
      if (c) c->inCorso_ = false;
      if (f) FinestreOccupate().remove(f);
    }
  } fine{self, finestra};

  ui::WaitCursor(true);
  pulsanti_.clear();
  // Held as QPointer because a button can be destroyed during the wait. All of them end up enabled
  // after the call, whatever their state before it.
  for (QWidget* p : pulsanti) {
    if (!p) continue;
    pulsanti_.emplace_back(p);
    p->setEnabled(false);
  }
  // StateChanged appends to this text, so the previous answer has to go first.
  TestoRisposta.clear();
  // The time limit is set afresh for every call, so that a server that never
  // answers ends the call with 12002.
  inet_->setTimeout(ChiamateServizio().TimeoutMs);

  ChiamateServizio().IndirizzoServizio = ChiamateServizio().LeggiIndirizzo(chiaveServizio);
  ChiamateServizio().Servizio = ParteServizio(ChiamateServizio().IndirizzoServizio);
  if (regole_.credenziali)
    ChiamateServizio().IndirizzoServizio =
        IndirizzoConCredenziali(ChiamateServizio().IndirizzoServizio, Installazione().PWD);

  inet_->execute(ChiamateServizio().IndirizzoServizio, QStringLiteral("POST"), cp1252::encode(corpo),
                 QString::fromLatin1(kIntestazioneServizio));
  inet_->waitForFinished();
  // This object is gone, so no member may be touched from here on, the button list included.
  if (!self) {
    ui::WaitCursor(false);
    return false;
  }

  // The caller's test runs only on a complete answer. On failure TestoRisposta is kept for the
  // caller, unlike in the default path below.
  if (regole_.successo) {
    esito_ = RispostaCompleta && regole_.successo(TestoRisposta) ? Esito::Successo : Esito::ErroreServizio;
    if (esito_ == Esito::Successo) return true;
    ui::WaitCursor(false);
    for (const QPointer<QWidget>& p : pulsanti_)
      if (p) p->setEnabled(true);
    return false;
  }
  // An answer with an HTTP error status is never a success, whatever its text:
  // the caller would take the server's error page for its data.
  const bool statoErrore = RispostaCompleta && inet_->httpStatus() >= 400;
  // The search is case-sensitive: "ERRORE" anywhere in the answer fails the call, "Errore" does
  // not.
  if (!TestoRisposta.contains(QLatin1String("ERRORE")) && RispostaCompleta && !statoErrore) {
    esito_ = Esito::Successo;
    return true;
  }
  // After a transmission error TestoRisposta holds the text of that box, put there by
  // StateChanged, and is sorted here like an answer.
  if (TestoRisposta.contains(QLatin1String("<h")) || TestoRisposta.contains(QLatin1String("<H"))) {
    esito_ = Esito::PaginaErrore;
    MostraPaginaErrore();
  } else {
    esito_ = Esito::ErroreServizio;
    MostraErroreServizio();
  }
  // Must follow the messages, since it clears the text that both of them use.
  RiabilitaDopoErrore();
  return false;
}

void ChiamataServizio::StateChanged(int stato) {
  if (stato == net::StateError) {
    // host() leaves out user information and port, so credentials written before an "@" do not
    // reach the message.
    const QString host = QUrl(ChiamateServizio().IndirizzoServizio, QUrl::TolerantMode).host();
    const QString testo =
        TestoErroreTrasmissione(inet_->responseCode(), inet_->responseInfo(), host, regole_.consiglioProxy);
    // Called before the box, which blocks, so that a state line is already up to date while the
    // box is open.
    if (regole_.stato) regole_.stato(stato);
    ui::MsgBox(testo, ui::vbCritical, QStringLiteral("Errore di trasmissione"));
    // A caller that sorts its own answers keeps the answer text as it was.
    if (!regole_.successo) TestoRisposta = testo;
    CodiceErrore = inet_->responseCode();
    RispostaCompleta = false;
  } else if (stato == net::StateResponseCompleted) {
    RispostaCompleta = true;
    CodiceErrore = 0;
    FineLettura = false;
    if (regole_.stato) regole_.stato(stato);
    // An answer of 2500 characters comes as 1024, 1024 and 452, and the empty fourth read ends the
    // loop. The first chunk is not tested, so an empty answer still makes one pass and one call of
    // the `pezzo` hook. Code run by DoEvents can set FineLettura to stop early; the chunk just
    // read is then not appended.
    QString pezzo = inet_->getChunk(1024);
    ui::DoEvents();
    while (!FineLettura) {
      TestoRisposta += pezzo;
      if (regole_.pezzo) regole_.pezzo();
      pezzo = inet_->getChunk(1024);
      ui::DoEvents();
      if (pezzo.isEmpty()) FineLettura = true;
    }
  }
}

void ChiamataServizio::MostraPaginaErrore() {
  ui::MsgBox(QStringLiteral("Si è verificato un errore sul server ") + Installazione().Server +
                 QStringLiteral(" (servizio: ") + ChiamateServizio().Servizio +
                 QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                "sull'errore. Contattare il servizio assistenza KVR riportando questo messaggio e le "
                                "informazioni visualizzate"),
             ui::vbCritical, QStringLiteral("ERRORE"));
  const QString percorso = Installazione().CartellaProgramma + QStringLiteral("ErrServer.html");
  // Removes an older page even if its name is spelled in other case, so that one does not stay
  // beside the new file.
  const QString esistente = TrovaFileSenzaMaiuscole(percorso);
  if (!esistente.isEmpty()) QFile::remove(esistente);
  textfile::LineWriter pagina(percorso);
  pagina.writeLine(TestoRisposta);
  // Closed before the page is opened, so that the viewer finds the whole text on disk.
  pagina.close();
  ui::OpenUrl(percorso);
}

void ChiamataServizio::MostraErroreServizio() {
  ui::MsgBox(QStringLiteral("Operazione non riuscita (servizio: ") + ChiamateServizio().Servizio +
                 QStringLiteral("). Il server ha restituito il seguente messaggio di errore: ") + kCrLf + kCrLf +
                 TestoRisposta + kCrLf + kCrLf +
                 QStringLiteral("Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                                "di assistenza KVR riportando questo messaggio."),
             ui::vbCritical, QStringLiteral("Errore restituito dal Server"));
}

// Events are processed while the buttons are still disabled, so clicks queued during the call do
// not start a new one.
void ChiamataServizio::RiabilitaDopoErrore() {
  ui::WaitCursor(false);
  ui::DoEvents();
  TestoRisposta.clear();
  for (const QPointer<QWidget>& p : pulsanti_)
    if (p) p->setEnabled(true);
}

// Leaves TestoRisposta alone, so the answer can be read before or after this.
void ChiamataServizio::Concludi() {
  ui::WaitCursor(false);
  for (const QPointer<QWidget>& p : pulsanti_)
    if (p) p->setEnabled(true);
}
