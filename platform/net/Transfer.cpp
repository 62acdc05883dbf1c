#include "platform/net/Transfer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QTimer>

#include "platform/text/Cp1252.h"

namespace net {

QString errorInfo(long code) {
  switch (code) {
    case ErrTimeout:
      return QStringLiteral("Timeout dell'operazione");
    case ErrInvalidUrl:
      return QStringLiteral("URL non valido");
    case ErrUnrecognizedScheme:
      return QStringLiteral("Schema URL non riconosciuto o non supportato");
    case ErrNameNotResolved:
      return QStringLiteral("Impossibile risolvere il nome o l'indirizzo del server");
    case ErrCannotConnect:
      return QStringLiteral("Impossibile stabilire una connessione con il server");
    case ErrConnectionAborted:
      return QStringLiteral("La connessione con il server è stata interrotta");
    case ErrCertificateAuthority:
      return QStringLiteral("L'autorità di certificazione non è valida o non è corretta");
    case ErrInvalidServerResponse:
      return QStringLiteral("La risposta del server non è valida o non è riconosciuta");
    default:
      return QStringLiteral("Errore di trasmissione");
  }
}

long errorCodeFor(QNetworkReply::NetworkError error, bool timedOut) {
  if (timedOut) return ErrTimeout;
  switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return ErrTimeout;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
      return ErrNameNotResolved;
    case QNetworkReply::SslHandshakeFailedError:
      return ErrCertificateAuthority;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyConnectionClosedError:
      return ErrConnectionAborted;
    case QNetworkReply::ProtocolUnknownError:
      return ErrUnrecognizedScheme;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::UnknownContentError:
      return ErrInvalidServerResponse;
    default:
      return ErrCannotConnect;
  }
}

int completedStatus(const QNetworkReply& reply, bool timedOut) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError err = reply.error();
  // Qt reports a 4xx/5xx status as an error of its own (codes from 200 up);
  // for the program that is a completed answer with its body. Failures of the
  // transport (below 200) are errors even when a status line had arrived.
  if (timedOut || !status.isValid() || (err != QNetworkReply::NoError && int(err) < 200)) return 0;
  return status.toInt();
}

QSslConfiguration sslConfiguration() {
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  const QString extra = qEnvironmentVariable("QB63ZAL_EXTRA_CA");
  if (!extra.isEmpty()) {
    QFile f(extra);
    if (f.open(QIODevice::ReadOnly)) conf.addCaCertificates(QSslCertificate::fromData(f.readAll(), QSsl::Pem));
  }
  return conf;
}

QNetworkRequest makeRequest(const QUrl& url) {
  QUrl target = url;
  QNetworkRequest req;
  // Credentials in the address are sent with the first request, as Basic
  // credentials, instead of waiting for the server to ask.
  if (!url.userName().isEmpty() || !url.password().isEmpty()) {
    const QByteArray pair = url.userName(QUrl::FullyDecoded).toUtf8() + ':' + url.password(QUrl::FullyDecoded).toUtf8();
    req.setRawHeader("Authorization", "Basic " + pair.toBase64());
    target.setUserInfo(QString());
  }
  req.setUrl(target);
  req.setSslConfiguration(sslConfiguration());
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  return req;
}

Transfer::Transfer(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &Transfer::timedOut);
}

Transfer::~Transfer() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
}

bool Transfer::execute(const QString& url, const QString& method, const QByteArray& body, const QString& headers) {
  if (running_) return false;
  running_ = true;
  timedOut_ = false;
  responseCode_ = 0;
  responseInfo_.clear();
  httpStatus_ = 0;
  body_.clear();
  readPos_ = 0;

  // A fresh manager per request: no connection or TLS session of an earlier
  // call (made under other trust settings) is ever reused.
  if (manager_) manager_->deleteLater();
  manager_ = new QNetworkAccessManager(this);

  const QUrl u = QUrl(url, QUrl::TolerantMode);
  QNetworkRequest req = makeRequest(u);
  for (const QString& line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0) continue;
    QString value = line.mid(colon + 1);
    if (value.startsWith(u' ')) value.remove(0, 1);
    req.setRawHeader(cp1252::encode(line.left(colon)), cp1252::encode(value));
  }
  if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty()) {
    // Reported like any other failure, but only once the caller waits.
    QTimer::singleShot(0, this, [this, u] {
      responseCode_ =
          u.scheme().isEmpty() || u.scheme().startsWith(QLatin1String("http")) ? ErrInvalidUrl : ErrUnrecognizedScheme;
      responseInfo_ = errorInfo(responseCode_);
      running_ = false;
      emit stateChanged(StateError);
    });
    return true;
  }
  reply_ = manager_->sendCustomRequest(req, method.toLatin1(), body);
  connect(reply_, &QNetworkReply::finished, this, &Transfer::finished);
  receiving_ = false;
  connect(reply_, &QNetworkReply::readyRead, this, [this] {
    if (receiving_) return;
    receiving_ = true;
    emit progressState(StateReceiving);
  });
  if (timeoutMs_ > 0) timer_->start(timeoutMs_);
  emit progressState(StateConnecting);
  return true;
}

void Transfer::waitForFinished() {
  if (!running_) return;
  QEventLoop loop;
  connect(this, &Transfer::stateChanged, &loop, &QEventLoop::quit);
  // Events run while we wait: the window that owns us may go, and us with it.
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  QPointer<Transfer> self(this);
  // The state handler may run a nested loop (a message box): quit only when
  // the request has really ended.
  while (self && self->running_) loop.exec();
}

void Transfer::cancel() {
  if (!running_) return;
  timedOut_ = true;
  if (reply_) reply_->abort();
}

void Transfer::timedOut() { cancel(); }

void Transfer::finished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  timer_->stop();
  reply->deleteLater();
  reply_ = nullptr;
  const int status = completedStatus(*reply, timedOut_);
  if (status > 0) {
    httpStatus_ = status;
    body_ = reply->readAll();
    emit progressState(StateDisconnecting);
    running_ = false;
    emit stateChanged(StateResponseCompleted);
  } else {
    responseCode_ = errorCodeFor(reply->error(), timedOut_);
    responseInfo_ = errorInfo(responseCode_);
    running_ = false;
    emit stateChanged(StateError);
  }
}

QString Transfer::getChunk(int size) {
  if (size <= 0 || readPos_ >= body_.size()) return {};
  const qsizetype n = std::min<qsizetype>(size, body_.size() - readPos_);
  const QString chunk = cp1252::decode(std::string_view(body_.constData() + readPos_, size_t(n)));
  readPos_ += n;
  return chunk;
}

}  // namespace net
