#pragma once
// The local stand-in server of the network tests. Under CTest the server of
// the test run (the fixture that standin-fixture.sh starts and stops) serves
// every test; a test run on its own, or one that asks for a server of its own,
// starts one on free loopback ports (HTTP, and HTTPS with a throw-away
// certificate made by openssl), stopped when the object goes or, whatever
// way it ends, with the test process.
#include <sys/types.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class StandIn {
 public:
  static constexpr const char* kUtente = "qb63zal";
  static constexpr const char* kPassword = "Borvalle2018";
  // The credentials as the program puts them into an address.
  static QString Credenziali() { return QStringLiteral("qb63zal:Borvalle2018@"); }

  enum class Tipo { Condiviso, Proprio };
  // Condiviso: the test run's server when one runs, else one of its own.
  // Proprio: always one of its own (for a test that stops it).
  explicit StandIn(Tipo tipo = Tipo::Condiviso);
  // One of its own serving the given data folder (e.g. data/standin).
  explicit StandIn(const QString& cartellaDati);
  ~StandIn();
  // Empty when it runs; otherwise why it did not start.
  QString errore() const { return errore_; }

  int portaHttp() const { return http_; }
  int portaHttps() const { return https_; }
  // The PEM file of the CA that signed the server's certificate.
  QString ca() const { return ca_; }
  // The data folder the server reads <NAME>.txt from.
  QString dati() const { return dati_; }
  // The process of a server of its own; 0 for the test run's.
  qint64 pid() const { return processo_ ? processo_->processId() : 0; }

  // "https://127.0.0.1:<port>/<servizio>" (or http, or another host name).
  QString indirizzo(const QString& servizio, bool sicuro = true, const QString& host = "127.0.0.1") const;
  // A control request: e.g. controllo("servizio=PROVA&modo=errore").
  bool controllo(const QString& query) const;
  // Every service back to its own answer.
  bool azzera() const;
  // The last request of a service as the server received it (lines
  // "METODO ...", "UTENTE ...", "PASSWORD ...", "INTESTAZIONE Name: value", "CORPO ...").
  QString ultima(const QString& servizio) const;

  // A loopback port on which nothing listens.
  static int portaChiusa();

 private:
  bool UsaServerCondiviso();
  void AvviaServerProprio(const QString& cartellaDati = QString());

  std::unique_ptr<QTemporaryDir> cartella_;  // certificate and data of a server of its own
  QString ca_;
  QString dati_;
  std::unique_ptr<QProcess> processo_;
  int http_ = 0;
  int https_ = 0;
  QString errore_;
};

// For the child process of a QProcess, before its exec (from its child
// process modifier): the child gets SIGKILL when the test process `test`
// ends, however it ends, not only through a destructor. The kernel sends it
// when the thread that started the child ends: the tests start their
// processes on the main thread. A test process already gone ends the child
// at once.
void FinisceColTest(pid_t test);

// Runs bash with `script` and `argomenti` ($1, ...) as the first process of
// a PID namespace of its own, and of a mount namespace (without root, in a
// user namespace where the user is root), in a session of its own there:
// whatever it signals or starts stays inside and ends with it, whatever it
// mounts nothing outside sees. Its output, standard error included; a script
// that begins with "echo DENTRO" tells a machine that makes no namespace.
QByteArray NelSuoSpazio(const char* script, const QStringList& argomenti);

// GET over plain HTTP on loopback (control requests); the body, or empty.
QByteArray GetLocale(const QString& url);

// Sets an environment variable for the life of the object, then puts it back.
class VariabileAmbiente {
 public:
  VariabileAmbiente(const char* nome, const QByteArray& valore);  // empty: unset
  ~VariabileAmbiente();

 private:
  const char* nome_;
  QByteArray vecchio_;
  bool c_era_;
};
