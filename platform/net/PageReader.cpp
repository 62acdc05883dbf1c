/*
 * Fetches one web page at a time and turns it into text. navigate drops a load in progress, resets
 * the results and starts a request; an answer, an error or the timer's abort ends in finished,
 * which sets the state to Shown or CannotShow and emits loaded. waitForLoaded spins a local event
 * loop until then, for callers that need the result before going on.
 */
#include "platform/net/PageReader.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <QTimer>

#include "platform/net/Transfer.h"
#include "platform/text/Cp1252.h"

namespace net {

namespace {

// The header's charset wins over one found in the first 4096 bytes of the body. It is lowercased
// for the comparisons in pageText: "text/html; charset=UTF-8" gives "utf-8".
QByteArray charsetOf(const QByteArray& contentType, const QByteArray& body) {
  static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                     QRegularExpression::CaseInsensitiveOption);
  auto m = re.match(QString::fromLatin1(contentType));
  if (m.hasMatch()) return m.captured(1).toLatin1().toLower();
  m = re.match(QString::fromLatin1(body.left(4096)));
  if (m.hasMatch()) return m.captured(1).toLatin1().toLower();
  return {};
}

}  // namespace

QString pageText(const QByteArray& body, const QByteArray& contentType, QString* html) {
  const QByteArray charset = charsetOf(contentType, body);
  QString decoded;
  if (charset == "utf-8" || charset == "utf8") {
    decoded = QString::fromUtf8(body);
  } else if (charset.isEmpty() || charset == "windows-1252" || charset == "iso-8859-1" || charset == "cp1252") {
    decoded = cp1252::decode(body);
  } else {
    QStringDecoder dec(charset.constData());
    // A charset Qt has no decoder for is read as Windows-1252, so the page still yields text.
    decoded = dec.isValid() ? QString(dec(body)) : cp1252::decode(body);
  }
  if (html) *html = decoded;
  // The body is searched for "<html" only when the server sent no content type; a page declared as
  // plain text keeps its tags.
  const bool isHtml = contentType.toLower().contains("html") ||
                      (contentType.isEmpty() && decoded.contains(QLatin1String("<html"), Qt::CaseInsensitive));
  if (!isHtml) return decoded;
  return QTextDocumentFragment::fromHtml(decoded).toPlainText();
}

PageReader::PageReader(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Set before the abort, which emits finished at once: the handler reads the flag to tell a
    // timeout from other errors.
    timedOut_ = true;
    if (reply_) reply_->abort();
  });
}

PageReader::~PageReader() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
}

void PageReader::navigate(const QString& address) {
  if (reply_) {
    // Disconnected first because abort emits finished too, and the dropped page would be reported
    // through loaded.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
  if (manager_) manager_->deleteLater();
  manager_ = new QNetworkAccessManager(this);
  state_ = State::Loading;
  timedOut_ = false;
  httpStatus_ = 0;
  html_.clear();
  text_.clear();
  errorCode_ = 0;
  errorInfo_.clear();
  QNetworkRequest req = makeRequest(QUrl(address, QUrl::TolerantMode));
  url_ = req.url();
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setMaximumRedirectsAllowed(10);
  reply_ = manager_->get(req);
  connect(reply_, &QNetworkReply::finished, this, &PageReader::finished);
  if (timeoutMs_ > 0) timer_->start(timeoutMs_);
}

bool PageReader::waitForLoaded() {
  // Events run while we wait: the window that owns the reader may close and
  // destroy it; then the wait ends with nothing shown.
  QPointer<PageReader> self(this);
  // The state is tested again after each quit, since a slot of loaded may already have started
  // another page.
  if (state_ == State::Loading) {
    QEventLoop loop;
    connect(this, &PageReader::loaded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (self && self->state_ == State::Loading) loop.exec();
  }
  return self && self->state_ == State::Shown;
}

void PageReader::finished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  timer_->stop();
  reply->deleteLater();
  // Cleared before loaded is emitted, so a slot that calls navigate does not abort the reply
  // handled here.
  reply_ = nullptr;
  const int status = completedStatus(*reply, timedOut_);
  url_ = reply->url();
  if (status > 0) {
    httpStatus_ = status;
    text_ = pageText(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), &html_);
    state_ = State::Shown;
    // The emit comes last: a slot may destroy the reader, and no member is touched afterwards.
    emit loaded(true);
  } else {
    errorCode_ = errorCodeFor(reply->error(), timedOut_);
    errorInfo_ = net::errorInfo(errorCode_);
    state_ = State::CannotShow;
    emit loaded(false);
  }
}

}  // namespace net
