#pragma once
// Two processes of this station for the tests of what runs leave behind: one
// running for as long as the object lives, one already over. Their numbers
// stand for a run still at work and a run that was killed.
#include <QProcess>

class ProcessiDiProva {
 public:
  ProcessiDiProva() {
    vivo_.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QProcess finito;
    finito.start(QStringLiteral("true"));
    if (vivo_.waitForStarted() && finito.waitForStarted()) {
      const qint64 pid = finito.processId();
      if (finito.waitForFinished()) morto_ = pid;
    }
  }
  ~ProcessiDiProva() {
    vivo_.kill();
    vivo_.waitForFinished();
  }
  ProcessiDiProva(const ProcessiDiProva&) = delete;
  ProcessiDiProva& operator=(const ProcessiDiProva&) = delete;

  // Both processes there: one running, one over.
  bool pronti() const { return vivo_.state() == QProcess::Running && morto_ > 0; }
  qint64 vivo() const { return vivo_.processId(); }
  qint64 morto() const { return morto_; }

 private:
  QProcess vivo_;
  qint64 morto_ = 0;
};
