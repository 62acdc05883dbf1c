#pragma once
// The one way the program reaches a service of the authority's server: a POST
// of a form-encoded body with the fixed three-line header to the address of a
// [CONNESSIONE] key with the credentials put into it, a wait that keeps the
// windows painting, the answer read in chunks of 1024 characters, and the
// answer sorted into success, the service's "ERRORE" text, or an HTML error
// page saved as ErrServer.html in the program folder and opened.
//
// Each window that calls services owns one ChiamataServizio (its transfer
// control) and reads TestoRisposta after a success.
//
//   ChiamataServizio chiamata(this);
//   if (chiamata.Esegui("AGGIORNADB", corpo, {cmdConferma, cmdAnnulla})) {
//     ... use chiamata.TestoRisposta ...
//     chiamata.Concludi();   // default pointer, buttons enabled again
//   }
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
namespace net {
class Transfer;
}

// Reads a service address ([CONNESSIONE] key, default "") through the shared
// settings-file object (QB63ZAL.INI in the program folder while the start has
// not named it yet).
QString LeggiIndirizzoDaIni(const QString& chiave);

// What every call shares. Server and PWD live in Installazione() (set by
// Inizializza).
struct StatoChiamateServizio {
  StatoChiamateServizio();
  // The address being called (after the call, the one actually called,
  // credentials included) and its "servizio" part shown in the messages.
  QString IndirizzoServizio;
  QString Servizio;
  // How long a call may wait for its answer before it fails with 12002.
  int TimeoutMs;
  // Reads a service address; tests may replace it.
  std::function<QString(const QString& chiave)> LeggiIndirizzo = LeggiIndirizzoDaIni;
};

StatoChiamateServizio& ChiamateServizio();

// The three header lines sent with every call, each ended by CR LF.
extern const char* const kIntestazioneServizio;

// The part of a configured address shown as "servizio": the text after the
// first "/" at or after its 8th character (the whole address when none).
QString ParteServizio(const QString& indirizzo);
// The address called: up to and including the first "/" and the character
// after it, then the credentials, then the rest ("https://" + PWD + host/path).
QString IndirizzoConCredenziali(const QString& indirizzo, const QString& pwd);
// The text of a transmission error box (the certificate advice for 12045;
// the proxy advice for 12007 when `consiglioProxy`).
QString TestoErroreTrasmissione(long codice, const QString& informazioni, const QString& hostServer,
                                bool consiglioProxy = false);

class ChiamataServizio : public QObject {
  Q_OBJECT
 public:
  enum class Esito { Nessuno, Successo, ErroreServizio, PaginaErrore, Occupato };

  // What one caller's calls do their own way.
  struct Regole {
    // The [CONNESSIONE] address with the credentials put into it, or as read.
    bool credenziali = true;
    // Whether a complete answer is a success. When set, an unsuccessful call
    // shows nothing but the transmission error: the caller sorts the answer,
    // which stays in TestoRisposta, and tells the user.
    std::function<bool(const QString& risposta)> successo;
    // The transmission error box adds the proxy advice to code 12007.
    bool consiglioProxy = false;
    // Every state of the transfer (1, 5, 9, 11, 12), for a state line.
    std::function<void(int stato)> stato;
    // After each chunk of the answer is read.
    std::function<void()> pezzo;
  };

  // `finestra`: the calling window; one call at a time runs for it.
  explicit ChiamataServizio(QWidget* finestra = nullptr);
  ~ChiamataServizio() override;

  // Runs the whole call. True on success: TestoRisposta holds the answer, and
  // the wait cursor and the disabled buttons stay until Concludi(). False after
  // the messages of a failure (buttons enabled again, TestoRisposta empty), and
  // at once, showing nothing, while another call of the same window runs.
  bool Esegui(const QString& chiaveServizio, const QString& corpo, std::vector<QWidget*> pulsanti = {});
  // The same with a caller's rules.
  bool EseguiCon(const Regole& regole, const QString& chiaveServizio, const QString& corpo,
                 std::vector<QWidget*> pulsanti = {});
  // Ends a request that still runs.
  void Annulla();
  // After a success: the default mouse pointer and the buttons enabled again.
  void Concludi();
  bool InCorso() const { return inCorso_; }
  Esito UltimoEsito() const { return esito_; }

  // The state of the call, kept beside the transfer control.
  QString TestoRisposta;
  bool RispostaCompleta = false;
  long CodiceErrore = 0;
  bool FineLettura = false;

 private:
  void StateChanged(int stato);
  void MostraPaginaErrore();
  void MostraErroreServizio();
  void RiabilitaDopoErrore();

  Regole regole_;
  QPointer<QWidget> finestra_;
  net::Transfer* inet_ = nullptr;
  std::vector<QPointer<QWidget>> pulsanti_;
  bool inCorso_ = false;
  Esito esito_ = Esito::Nessuno;
};
