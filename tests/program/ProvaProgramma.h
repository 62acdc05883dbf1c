#pragma once
// The real executable in a trial folder of its own, laid out by
// scripts/prepare-trial.sh, with a stand-in server of its own and the guide
// plugin (guida/) answering the windows of the first run.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

#include "tests/support/TempFolder.h"

class ProvaProgramma {
 public:
  ProvaProgramma();
  ~ProvaProgramma();
  // Empty when the folder and the server are ready; otherwise why not.
  QString errore() const { return errore_; }
  // The trial folder (the program folder).
  QString cartella() const { return cartella_; }
  QString file(const QString& nome) const { return cartella_ + QLatin1Char('/') + nome; }

  struct Esito {
    QProcess::ExitStatus stato = QProcess::CrashExit;
    int codice = -1;
    bool finito = false;
    QString guida;   // what the guide met and answered
    QString uscita;  // the program's own output
  };
  // Runs the program once; `ambiente` adds variables (the guide's switches).
  Esito esegui(const QProcessEnvironment& ambiente = {});

 private:
  TempFolder tmp_;
  QString cartella_;
  QProcess server_;
  int porta_ = 0;
  QString errore_;
};

// What a run shows when it did not end as expected.
std::string Racconta(const ProvaProgramma::Esito& e);
