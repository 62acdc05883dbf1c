#include "tests/support/CartellaDelloSchermo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>

#include "tests/support/CartellaTemporanea.h"
#include "tests/support/IdentitaProcesso.h"

namespace {
// The file of a display's folder that names the process that made it.
constexpr char kSegno[] = "proprietario";

// A folder of this user that no other user can enter, itself and not a link.
bool CartellaPropria(const QString& percorso, struct stat* s) {
  return ::lstat(QFile::encodeName(percorso).constData(), s) == 0 && S_ISDIR(s->st_mode) && s->st_uid == ::geteuid() &&
         (s->st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The lines of a folder's mark, by their first word (none where the mark is
// not a file of this user). Opened without waiting: a pipe in its place,
// which nobody writes, would hold the start for ever.
QHash<QByteArray, QByteArray> Segno(const QString& cartella) {
  QHash<QByteArray, QByteArray> righe;
  const int fd = ::open(QFile::encodeName(cartella + QLatin1Char('/') + QLatin1String(kSegno)).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return righe;
  struct stat s;
  QFile f;
  if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::geteuid() &&
      f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    for (const QByteArray& riga : f.read(4096).split('\n')) {
      const qsizetype spazio = riga.indexOf(' ');
      if (spazio > 0) righe.insert(riga.left(spazio), riga.mid(spazio + 1));
    }
  } else {
    ::close(fd);
  }
  return righe;
}

// Removes `percorso` with all it holds, links as links. A folder of this
// user that a case made unwritable (SolaLettura.h) and never gave back gets
// its owner's rights first.
bool Rimuovi(const QString& percorso) {
  const QByteArray p = QFile::encodeName(percorso);
  struct stat s;
  if (::lstat(p.constData(), &s) != 0) return errno == ENOENT;
  if (!S_ISDIR(s.st_mode)) return ::unlink(p.constData()) == 0 || errno == ENOENT;
  if (s.st_uid == ::geteuid() && (s.st_mode & S_IRWXU) != S_IRWXU) ::chmod(p.constData(), s.st_mode | S_IRWXU);
  bool tutto = true;
  for (const QString& nome :
       QDir(percorso).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    tutto = Rimuovi(percorso + QLatin1Char('/') + nome) && tutto;
  return tutto && (::rmdir(p.constData()) == 0 || errno == ENOENT);
}

void RimuoviCartelleLasciate(const QString& temporanea, const QByteArray& sistema) {
  static const QRegularExpression identita(QStringLiteral("^[0-9]+ [0-9]+$"));
  static const QRegularExpression nomeImpostazioni(QLatin1String(kNomeCartellaImpostazioni) +
                                                   QStringLiteral("-[A-Za-z0-9]{6}"));
  const QStringList cartelle = QDir(temporanea)
                                   .entryList({QLatin1String(kNomeCartellaSchermo) + QStringLiteral("-??????")},
                                              QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  for (const QString& nome : cartelle) {
    const QString cartella = temporanea + QLatin1Char('/') + nome;
    struct stat s;
    if (!CartellaPropria(cartella, &s)) continue;
    const QHash<QByteArray, QByteArray> segno = Segno(cartella);
    const QByteArray processo = segno.value("processo");
    if (sistema.isEmpty() || segno.value("sistema") != sistema ||
        !identita.match(QString::fromLatin1(processo)).hasMatch() || Vive(processo))
      continue;
    // The settings folder is the one the run made: the same folder, not one
    // that took its name since.
    const QList<QByteArray> impostazioni = segno.value("impostazioni").split(' ');
    const QString nomeImp = QFile::decodeName(impostazioni.value(0));
    if (impostazioni.size() == 2 && nomeImpostazioni.match(nomeImp).hasMatch()) {
      const QString percorso = temporanea + QLatin1Char('/') + nomeImp;
      if (CartellaPropria(percorso, &s) && QByteArray::number(quint64(s.st_ino)) == impostazioni[1]) Rimuovi(percorso);
    }
    // The mark goes last: a folder not wholly removed is found again by the
    // next start.
    bool tutto = true;
    for (const QString& voce :
         QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      if (voce != QLatin1String(kSegno)) tutto = Rimuovi(cartella + QLatin1Char('/') + voce) && tutto;
    if (tutto) Rimuovi(cartella);
  }
}

// "impostazioni <name> <inode>" of this process's settings folder
// (XDG_CONFIG_HOME), where it lies in the temporary folder; empty otherwise.
QByteArray Impostazioni(const QString& temporanea) {
  const QString percorso = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QFileInfo fi(percorso);
  struct stat s;
  if (percorso.isEmpty() || fi.absolutePath() != temporanea ||
      !fi.fileName().startsWith(QLatin1String(kNomeCartellaImpostazioni)) || !CartellaPropria(percorso, &s))
    return {};
  return "impostazioni " + QFile::encodeName(fi.fileName()) + ' ' + QByteArray::number(quint64(s.st_ino)) + '\n';
}
}  // namespace

QByteArray SistemaDelProcesso() {
  QFile avvio(QStringLiteral("/proc/sys/kernel/random/boot_id"));
  const QByteArray boot = avvio.open(QIODevice::ReadOnly) ? avvio.readAll().trimmed() : QByteArray();
  char ns[128];
  const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns);
  if (boot.isEmpty() || n <= 0 || size_t(n) >= sizeof ns) return {};
  return boot + ' ' + QByteArray(ns, qsizetype(n));
}

std::unique_ptr<QTemporaryDir> NuovaCartellaDelloSchermo(QString* errore) {
  const QString temporanea = QDir::tempPath();
  const QByteArray sistema = SistemaDelProcesso();
  if (!temporanea.isEmpty()) RimuoviCartelleLasciate(temporanea, sistema);
  std::unique_ptr<QTemporaryDir> cartella = NuovaCartellaTemporanea(QLatin1String(kNomeCartellaSchermo), errore);
  if (!cartella) return nullptr;
  // Written whole or not at all: a mark read half-written names no process.
  QSaveFile segno(cartella->filePath(QLatin1String(kSegno)));
  const QByteArray righe =
      "processo " + Identita(::getpid()) + "\nsistema " + sistema + '\n' + Impostazioni(temporanea);
  const QString tmp = cartella->filePath(QStringLiteral("tmp"));
  if (!segno.open(QIODevice::WriteOnly) || segno.write(righe) != righe.size() || !segno.commit() ||
      !QDir().mkdir(tmp) || !QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    if (errore) *errore = QStringLiteral("non posso preparare %1").arg(cartella->path());
    return nullptr;
  }
  qputenv("TMPDIR", QFile::encodeName(tmp));
  return cartella;
}
