#pragma once
// The transfer class that stands in for the original's Internet transfer
// control: one request at a time (POST with a body and raw header lines, or
// GET), the answer kept whole and handed out in chunks of text decoded as
// Windows-1252, and the end reported as the control's states: 12 (response
// completed: any HTTP status, so that 4xx/5xx error pages reach the program
// with their body) or 11 (error: a transport failure, with the control's
// numeric code and its information text). A call gives up after a timeout
// with code 12002.
//
// Trust: the system's CA store; when the environment variable QB63ZAL_EXTRA_CA
// names a PEM file, its certificates are trusted too (the tests and the trial
// trust the local stand-in server that way).
#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

namespace net {

// The control's states that the program handles.
enum State : int {
  StateConnecting = 1,
  StateReceiving = 5,
  StateDisconnecting = 9,
  StateError = 11,
  StateResponseCompleted = 12,
};

// Transport failure codes, with the original's numbers.
enum ErrorCode : long {
  ErrTimeout = 12002,
  ErrInvalidUrl = 12005,
  ErrUnrecognizedScheme = 12006,
  ErrNameNotResolved = 12007,
  ErrCannotConnect = 12029,
  ErrConnectionAborted = 12030,
  ErrCertificateAuthority = 12045,
  ErrInvalidServerResponse = 12152,
};

// The information text of a code, as ResponseInfo gave it.
QString errorInfo(long code);
// The code of a failed reply; `timedOut` when our own timer aborted it.
long errorCodeFor(QNetworkReply::NetworkError error, bool timedOut);

// The HTTP status of a finished reply whose answer arrived whole (any status,
// 4xx and 5xx included); 0 when the transport failed or our timer stopped it.
int completedStatus(const QNetworkReply& reply, bool timedOut);

// The SSL settings of every request: system CAs plus QB63ZAL_EXTRA_CA.
QSslConfiguration sslConfiguration();
// A request for the URL with our SSL settings, HTTP/1.1, and the URL's user
// and password (if any) sent as Basic credentials and taken out of the URL.
QNetworkRequest makeRequest(const QUrl& url);

class Transfer : public QObject {
  Q_OBJECT
 public:
  explicit Transfer(QObject* parent = nullptr);
  ~Transfer() override;

  static constexpr int kDefaultTimeoutMs = 120000;
  void setTimeout(int ms) { timeoutMs_ = ms; }
  int timeout() const { return timeoutMs_; }

  // Starts a request. `headers`: lines "Name: value", each ended by CR LF,
  // sent as they are. Returns false (and starts nothing) while a request runs.
  bool execute(const QString& url, const QString& method, const QByteArray& body = {}, const QString& headers = {});
  bool stillExecuting() const { return running_; }
  // Runs a local event loop until the request ends (windows keep painting),
  // or until this object is destroyed by an event handler meanwhile.
  void waitForFinished();
  // Ends a running request as a failure (code 12002) at once.
  void cancel();

  // After state 11: the failure code and its text; 0 and empty otherwise.
  long responseCode() const { return responseCode_; }
  QString responseInfo() const { return responseInfo_; }
  // After state 12: the HTTP status of the answer.
  int httpStatus() const { return httpStatus_; }
  QByteArray body() const { return body_; }
  // The next `size` characters of the answer; empty once all was read.
  QString getChunk(int size);

 signals:
  // The end of a request: 11 or 12, once.
  void stateChanged(int state);
  // The way there, for a state line: 1 once the request is sent, 5 at the
  // first bytes of the answer, 9 just before 12.
  void progressState(int state);

 private:
  void finished();
  void timedOut();

  QNetworkAccessManager* manager_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QTimer* timer_ = nullptr;
  int timeoutMs_ = kDefaultTimeoutMs;
  bool running_ = false;
  bool timedOut_ = false;
  bool receiving_ = false;
  long responseCode_ = 0;
  QString responseInfo_;
  int httpStatus_ = 0;
  QByteArray body_;
  qsizetype readPos_ = 0;
};

}  // namespace net
