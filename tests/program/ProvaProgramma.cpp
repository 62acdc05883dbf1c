/*
 * Starts a local server, fills a folder for the program and runs the program there as a child
 * process, handing back how it ended and what it wrote. The constructor works in a fixed order,
 * because the settings file needs the server's port and must be in place before the script runs. A
 * failed step leaves its reason in errore_, to be checked before esegui(). Runs of one object
 * share the folder and the server, so a later run meets what an earlier one left.
 */
#include "tests/program/ProvaProgramma.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {
const QString kSorgenti = QStringLiteral(QB_SOURCE_DIR);
const QString kBuild = QStringLiteral(QB_BINARY_DIR);
}  // namespace

ProvaProgramma::ProvaProgramma() {
  cartella_ = tmp_.file(QStringLiteral("trial"));
  QDir().mkpath(cartella_);
  const QString porte = tmp_.file(QStringLiteral("porte"));
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.start(kBuild + QStringLiteral("/tools/authority-standin/authority-standin"),
                {QStringLiteral("--http-port"), QStringLiteral("0"), QStringLiteral("--data"),
                 kSorgenti + QStringLiteral("/data/standin"), QStringLiteral("--ports-file"), porte});
  // Port 0 lets the system pick a free port, read back here: "HTTP 40123" gives 40123. The wait is
  // about 10 seconds (200 rounds of 50 ms), less if the server exits.
  for (int i = 0; i < 200 && porta_ == 0 && server_.state() != QProcess::NotRunning; ++i) {
    QFile f(porte);
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("HTTP ")) porta_ = riga.mid(5).trimmed().toInt();
    if (porta_ == 0) QThread::msleep(50);
  }
  if (porta_ == 0) {
    errore_ = QStringLiteral("stand-in not started: ") + QString::fromLocal8Bit(server_.readAll());
    return;
  }
  // The installed settings file with every service at this server.
  QFile modello(kSorgenti + QStringLiteral("/data/trial/QB63ZAL.INI.in"));
  QFile ini(file(QStringLiteral("QB63ZAL.INI")));
  if (!modello.open(QIODevice::ReadOnly) || !ini.open(QIODevice::WriteOnly)) {
    errore_ = QStringLiteral("settings file not written");
    return;
  }
  QByteArray testo = modello.readAll();
  testo.replace("https://127.0.0.1:18443", "http://127.0.0.1:" + QByteArray::number(porta_));
  // The template must end its lines with a bare \n; an existing \r\n would become \r\r\n.
  testo.replace("\n", "\r\n");
  ini.write(testo);
  ini.close();
  QProcess prepara;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QB63ZAL_CONTROL_REGISTRY"), tmp_.file(QStringLiteral("controls.json")));
  prepara.setProcessEnvironment(env);
  prepara.setProcessChannelMode(QProcess::MergedChannels);
  prepara.start(QStringLiteral("bash"), {kSorgenti + QStringLiteral("/scripts/prepare-trial.sh"), kBuild, cartella_});
  if (!prepara.waitForFinished(120000) || prepara.exitCode() != 0)
    errore_ = QStringLiteral("trial folder not prepared: ") + QString::fromLocal8Bit(prepara.readAll());
}

ProvaProgramma::~ProvaProgramma() {
  // The wait lets the server end before its QProcess and the temporary folder are destroyed.
  server_.kill();
  server_.waitForFinished(5000);
}

ProvaProgramma::Esito ProvaProgramma::esegui(const QProcessEnvironment& ambiente) {
  Esito esito;
  const QString log = tmp_.file(QStringLiteral("guida.log"));
  // The guide appends to its log, so an old one would mix earlier runs into esito.guida.
  QFile::remove(log);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), tmp_.file(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp_.file(QStringLiteral("home/.config")));
  env.insert(QStringLiteral("QB63ZAL_CONTROL_REGISTRY"), tmp_.file(QStringLiteral("controls.json")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_PLUGIN_PATH"), kBuild + QStringLiteral("/tests/program/plugins"));
  env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qbguida"));
  env.insert(QStringLiteral("QB_GUIDA_LOG"), log);
  const QString base = QStringLiteral("http://127.0.0.1:") + QString::number(porta_);
  env.insert(QStringLiteral("QB63ZAL_AUTORITA"), base + QLatin1Char(' ') + base);
  // Inserted last, so the caller's values win over those above.
  env.insert(ambiente);
  QProcess programma;
  programma.setProcessEnvironment(env);
  programma.setWorkingDirectory(cartella_);
  programma.setProcessChannelMode(QProcess::MergedChannels);
  programma.start(file(QStringLiteral("QB63ZAL")), {});
  esito.finito = programma.waitForFinished(180000);
  // Also reached when the program could not start; stato and codice mean something only if finito
  // is true.
  if (!esito.finito) {
    programma.kill();
    programma.waitForFinished(5000);
  }
  esito.stato = programma.exitStatus();
  esito.codice = programma.exitCode();
  esito.uscita = QString::fromLocal8Bit(programma.readAll());
  QFile f(log);
  if (f.open(QIODevice::ReadOnly)) esito.guida = QString::fromUtf8(f.readAll());
  return esito;
}

std::string Racconta(const ProvaProgramma::Esito& e) {
  return QStringLiteral("finished %1, %2, code %3\n--- guide:\n%4--- output:\n%5")
      .arg(e.finito ? "yes" : "no (killed)", e.stato == QProcess::NormalExit ? "normal exit" : "crashed")
      .arg(e.codice)
      .arg(e.guida, e.uscita)
      .toStdString();
}
