#pragma once
// The local stand-in server for one test: started on free loopback ports
// (HTTP, and HTTPS with a throw-away certificate made by openssl for this
// process), stopped when the object goes. Shared by the network tests.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class StandIn {
 public:
  static constexpr const char* kUtente = "qb63zal";
  static constexpr const char* kPassword = "Borvalle2018";
  // The credentials as the program puts them into an address.
  static QString Credenziali() { return QStringLiteral("qb63zal:Borvalle2018@"); }

  StandIn();
  ~StandIn();
  // Empty when it runs; otherwise why it did not start.
  QString errore() const { return errore_; }

  int portaHttp() const { return http_; }
  int portaHttps() const { return https_; }
  // The PEM file of the CA that signed the server's certificate.
  QString ca() const { return cert_.filePath("ca.pem"); }
  // The data folder the server reads <NAME>.txt from.
  QString dati() const { return dati_.path(); }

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
  QTemporaryDir cert_;
  QTemporaryDir dati_;
  std::unique_ptr<QProcess> processo_;
  int http_ = 0;
  int https_ = 0;
  QString errore_;
};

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
