#pragma once
// The version check with the authority's VERSIONE service, and the transfer
// that the sending and upload windows share with it.
//
// The service answers four pieces, each ended by "#": the lowest version
// allowed to transmit, the latest version, a status letter ("S" no longer
// handled, "A" refused with a message, "M" a message and then the comparison)
// and the message. Versions are compared as texts, character by character,
// not as numbers: the service's own rule, so "1.0.9" is not below "1.0.10".
//
// Each window owns one Collegamento: its transfer, the answer gathered by the
// state handler, and the state of the last transfer. One request at a time.
#include <QObject>
#include <QString>
#include <optional>

namespace net {
class Transfer;
}

// Piece n (from 1) of the text cut at the separator. A piece that runs to the
// end without a separator loses its last character; a piece beyond the last
// gives the last one; an empty text gives "".
QString CampoN(const QString& testo, QChar separatore, int n);

// The path of the certificate page on the authority's public site.
inline constexpr const char* kPercorsoCertificato = "/fpl/procedure-sw/certificato.html";

class Collegamento : public QObject {
  Q_OBJECT
 public:
  explicit Collegamento(QObject* parent = nullptr);
  ~Collegamento() override;

  // The state of the last transfer.
  QString Risposta;
  long CodiceErrore = 0;
  std::optional<bool> TrasferimentoCompletato;  // unset before the first transfer
  bool FineRisposta = false;

  // The check: true when this version may transmit; every message shown here.
  // `conCredenziali`: the sending window puts PWD into the address, the upload
  // window uses the address as configured.
  bool ControlloVersione(bool conCredenziali);

  // POSTs the body to the address and waits for the end (windows keep
  // painting). False, starting nothing, while another request runs. An address
  // that cannot start a request ends at once with code 12005.
  bool Esegui(const QString& indirizzo, const QByteArray& corpo, const QString& intestazioni);
  bool InCorso() const;
  void Annulla();
  // The last transfer completed with an answer the server did not mark as an
  // HTTP failure.
  bool Completato() const { return TrasferimentoCompletato.value_or(false); }
  // The HTTP status of the last completed answer.
  int StatoHttp() const;

  // Writes the answer to ErrServer.html in the program folder (replacing an
  // earlier copy) and opens it.
  void MostraPaginaErrore() const;

  // How long a request may wait before it ends with 12002.
  static int TimeoutMs;

 private:
  void Inet_StateChanged(int stato);
  net::Transfer* inet_;
};

// The address of the VERSIONE service with PWD ("user:password@") put in as
// the address's credentials; the address unchanged when PWD holds none.
QString IndirizzoConPWD(const QString& indirizzo, const QString& pwd);
