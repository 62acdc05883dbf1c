#include "platform/file/Sostituzione.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

namespace filesicuro {

namespace {

// Syncs the file or folder `percorso` to the disk. A file system that keeps
// nothing to sync (or cannot sync a folder) is no failure; one that could
// not write the data is.
bool sincronizza(const QByteArray& percorso, bool cartella) {
  const int fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | (cartella ? O_DIRECTORY : 0));
  if (fd < 0) return cartella;
  const int esito = cartella ? ::fsync(fd) : ::fdatasync(fd);
  const int errore = errno;
  ::close(fd);
  return esito == 0 || (errore != EIO && errore != ENOSPC && errore != EDQUOT);
}

// The host name of the system does not change under a running process: its
// station name is worked out once.
QString postazione() {
  static const QString delSistema = NomePostazione(NomeDiMacchinaDelSistema());
  return NomeDiMacchina() ? NomePostazione(NomeDiMacchina()()) : delSistema;
}

// A process of this station still running (this one included); one the
// system will not signal for lack of rights is running too.
bool inCorso(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH); }

}  // namespace

QString NomePostazione(const QByteArray& host) {
  // "_" alone is no host's name: it always starts a byte written in hex.
  if (host.isEmpty()) return QStringLiteral("_");
  constexpr qsizetype kCifre = 16;
  constexpr qsizetype kInizio = kLunghezzaPostazione - 2 - kCifre;
  QString nome;
  qsizetype inizio = 0;  // the beginning kept before the digest: whole bytes only
  for (const char c : host) {
    const auto b = static_cast<unsigned char>(c);
    const bool tenuto = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-';
    if (tenuto)
      nome += QLatin1Char(char(b));
    else
      nome += QString::asprintf("_%02X", b);
    if (nome.size() <= kInizio) inizio = nome.size();
  }
  if (nome.size() <= kLunghezzaPostazione) return nome;
  const QByteArray impronta = QCryptographicHash::hash(host, QCryptographicHash::Sha256).toHex().toUpper();
  return nome.left(inizio) + QStringLiteral("__") + QString::fromLatin1(impronta.left(kCifre));
}

QByteArray NomeDiMacchinaDelSistema() {
  // A name the system cut at the end of the buffer may lack its terminator.
  char nome[257] = {};
  if (::gethostname(nome, sizeof nome - 1) != 0) return {};
  return QByteArray(nome);
}

std::function<QByteArray()>& NomeDiMacchina() {
  static std::function<QByteArray()> fonte;
  return fonte;
}

QString Provvisorio(const QString& destinazione) {
  const QFileInfo fi(destinazione);
  return fi.absolutePath() + QStringLiteral("/.~") + fi.fileName() + QStringLiteral(".tmp");
}

bool MettiAlPosto(const QString& nuovo, const QString& destinazione) {
  const QByteArray da = QFile::encodeName(nuovo), a = QFile::encodeName(destinazione);
  // The data reaches the disk before the name does: a rename written first
  // would leave the name on a short file after a power cut.
  if (!sincronizza(da, false)) {
    QFile::remove(nuovo);
    return false;
  }
  if (std::rename(da.constData(), a.constData()) != 0) {
    const bool altroDisco = errno == EXDEV;
    bool ok = altroDisco && CopiaAlPosto(nuovo, destinazione);
    QFile::remove(nuovo);
    return ok;
  }
  // The folder holds the name: until it is synced a power cut may bring the
  // old file back (the new one is in place, so its failure changes nothing).
  sincronizza(QFile::encodeName(QFileInfo(destinazione).absolutePath()), true);
  return true;
}

bool CopiaAlPosto(const QString& sorgente, const QString& destinazione) {
  const QString provvisorio = Provvisorio(destinazione);
  QFile::remove(provvisorio);
  if (!QFile::copy(sorgente, provvisorio)) {
    QFile::remove(provvisorio);
    return false;
  }
  return MettiAlPosto(provvisorio, destinazione);
}

QString Proprietario(qint64 pid) {
  return postazione() + QLatin1Char('-') + QString::number(pid > 0 ? pid : QCoreApplication::applicationPid());
}

bool Abbandonato(const QString& proprietario) {
  const QString inizio = postazione() + QLatin1Char('-');
  if (!proprietario.startsWith(inizio)) return false;
  bool numero = false;
  const qint64 pid = QStringView(proprietario).mid(inizio.size()).toLongLong(&numero);
  return numero && pid > 0 && !inCorso(pid);
}

QString ProvvisorioProprio(const QString& destinazione) {
  const QFileInfo fi(destinazione);
  return fi.absolutePath() + QStringLiteral("/.~") + fi.fileName() + QLatin1Char('.') + Proprietario() +
         QStringLiteral(".tmp");
}

void RimuoviScrittiDa(const QString& cartella, const QString& filtro, const QRegularExpression& nome,
                      const std::function<bool(const QString& proprietario)>& finito) {
  const QDir d(cartella);
  for (const QString& file : d.entryList({filtro}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch m = nome.match(file);
    if (m.hasMatch() && finito(m.captured(1))) QFile::remove(d.filePath(file));
  }
}

void RimuoviAbbandonati(const QString& cartella, const QString& nome) {
  const QRegularExpression modello(QStringLiteral("^\\.~%1\\.(%2-\\d+)\\.tmp(\\.[^.]{6}|-journal)?$")
                                       .arg(nome.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(nome),
                                            QRegularExpression::escape(postazione())));
  RimuoviScrittiDa(cartella, QStringLiteral(".~*.tmp*"), modello, Abbandonato);
}

}  // namespace filesicuro
