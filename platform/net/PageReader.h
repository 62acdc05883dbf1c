#pragma once
// The page reader that stands in for the embedded browser of the identity
// page: it loads a page by GET, follows redirects, and offers the page's plain
// text (what the program reads from a shown page) or a "cannot show"
// state when the page could not be reached. Error pages of the server (4xx,
// 5xx) are shown like any page, as a browser shows them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace net {

class PageReader : public QObject {
  Q_OBJECT
 public:
  enum class State { Empty, Loading, Shown, CannotShow };

  explicit PageReader(QObject* parent = nullptr);
  ~PageReader() override;

  void setTimeout(int ms) { timeoutMs_ = ms; }
  // Starts loading; a load still running is abandoned.
  void navigate(const QString& url);
  // Runs a local event loop until the load ends; true when a page is shown.
  bool waitForLoaded();

  State state() const { return state_; }
  // The address finally shown (after redirects), without credentials.
  QUrl url() const { return url_; }
  int httpStatus() const { return httpStatus_; }
  QString html() const { return html_; }
  QString plainText() const { return text_; }
  // After CannotShow: the failure code (as the transfer class maps it) and text.
  long errorCode() const { return errorCode_; }
  QString errorInfo() const { return errorInfo_; }

 signals:
  // Emitted once per navigation, when it ends either way.
  void loaded(bool shown);

 private:
  void finished();

  QNetworkAccessManager* manager_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QTimer* timer_ = nullptr;
  int timeoutMs_ = 60000;
  bool timedOut_ = false;
  State state_ = State::Empty;
  QUrl url_;
  int httpStatus_ = 0;
  QString html_;
  QString text_;
  long errorCode_ = 0;
  QString errorInfo_;
};

// The plain text of a page: HTML rendered to text, any other content as is.
// `contentType` is the Content-Type header; the charset comes from it, else
// from the page's meta tag, else Windows-1252.
QString pageText(const QByteArray& body, const QByteArray& contentType, QString* html = nullptr);

}  // namespace net
