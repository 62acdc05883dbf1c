#pragma once
// A print run of another copy of the program in the same program folder: the
// child stampa_da_fermare (tests/support/StampaDaFermare.cpp) prints the
// Domanda 4567 of the printing fixture, stops itself at the start of a chosen
// page once the pages before it are saved, and is continued to its end. What
// it writes (its boxes, its end) is kept for the messages of a failing test.
// Targets that use it link qb_prova_stampa_altro.
#include <signal.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTest>

class StampaDiUnAltroProcesso {
 public:
  StampaDiUnAltroProcesso() { processo_.setProcessChannelMode(QProcess::MergedChannels); }
  ~StampaDiUnAltroProcesso() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.kill();
    processo_.waitForFinished();
  }
  StampaDiUnAltroProcesso(const StampaDiUnAltroProcesso&) = delete;
  StampaDiUnAltroProcesso& operator=(const StampaDiUnAltroProcesso&) = delete;

  // Starts the print of type `tipo` from `database` into `cartella`; true
  // once it has stopped at the start of page `pagina`.
  bool fermaAllaPagina(const QString& cartella, const QString& database, const QString& tipo, int pagina) {
    processo_.start(QStringLiteral(QB_STAMPA_DA_FERMARE), {cartella, database, tipo, QString::number(pagina)});
    if (!processo_.waitForStarted()) return false;
    pid_ = processo_.processId();
    const bool detto = QTest::qWaitFor(
        [&] {
          leggi();
          return uscita_.contains("fermo\n") || processo_.state() == QProcess::NotRunning;
        },
        120000);
    if (!detto || !uscita_.contains("fermo\n")) return false;
    // It has said it stops: it is stopped once the system shows it so.
    return QTest::qWaitFor(
        [&] {
          QFile stato(QStringLiteral("/proc/%1/stat").arg(pid_));
          return stato.open(QIODevice::ReadOnly) && stato.readAll().contains(") T ");
        },
        30000);
  }

  // Continues the run; true once it has ended.
  bool concludi() {
    ::kill(pid_t(pid_), SIGCONT);
    const bool finita = processo_.waitForFinished(120000);
    leggi();
    return finita;
  }

  // The run's process, also once it has ended.
  qint64 pid() const { return pid_; }
  // It ended of its own accord with status 0: the print went to its end.
  bool conclusaBene() const {
    return processo_.state() == QProcess::NotRunning && processo_.exitStatus() == QProcess::NormalExit &&
           processo_.exitCode() == 0;
  }
  const QByteArray& uscita() const { return uscita_; }

 private:
  void leggi() { uscita_ += processo_.readAllStandardOutput(); }

  QProcess processo_;
  qint64 pid_ = 0;
  QByteArray uscita_;
};
