// Writes an archive, a PDF or a restored database over an older one and
// exits, while the system refuses to give any file its name, or dies the
// moment it is asked to, as a locked file or a power cut would have it; or
// tells each sync and rename on the way. Arguments: mode, kind, destination
// (absolute path), and for an archive the file to archive, for a restore the
// archive to restore. Modes: rifiuta (the rename to the destination is
// refused), uccidi (the process dies at that rename), uccidi-libzip (it dies
// at the rename that ends libzip's own write of the temporary archive),
// registra (nothing refused; each sync and rename is written to the standard
// output as "sync <path>" or "rename <from> <to>"). Kinds: zip; pdf (a page
// drawn as the print draws them); pagine (a page file joined into the PDF
// the way a print joins its page files); bozza (the emergency draft's PDF);
// ripristino (the database restored from the archive, a copy of the old one
// kept in BackupDB beside it). Exit status 0 when the file was written, 1
// when not.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "app/exchange/frmBackup_Dati.h"
#include "platform/file/Sostituzione.h"
#include "platform/print/Assemblatore.h"
#include "platform/print/Canvas.h"
#include "platform/print/Foglio.h"
#include "platform/text/VbError.h"
#include "platform/zip/Zip.h"

namespace {

QByteArray g_bersaglio;  // the name whose rename is refused or kills
bool g_uccidi = false;
bool g_registra = false;

bool colpito(const char* nome) { return !g_bersaglio.isEmpty() && g_bersaglio == nome; }

int rifiuta() {
  if (g_uccidi) ::kill(::getpid(), SIGKILL);
  errno = EACCES;
  return -1;
}

void registra(const char* cosa, const char* a, const char* b = nullptr) {
  if (!g_registra) return;
  if (b)
    std::fprintf(stdout, "%s %s %s\n", cosa, a, b);
  else
    std::fprintf(stdout, "%s %s\n", cosa, a);
  std::fflush(stdout);
}

void registraSync(int fd) {
  if (!g_registra) return;
  char percorso[4096];
  const ssize_t n =
      ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), percorso, sizeof(percorso) - 1);
  if (n <= 0) return;
  percorso[n] = '\0';
  registra("sync", percorso);
}

}  // namespace

// Every way a file takes another name in this process passes here first.
extern "C" int rename(const char* da, const char* a) noexcept {
  if (colpito(a)) return rifiuta();
  registra("rename", da, a);
  static const auto reale = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  return reale(da, a);
}

extern "C" int renameat2(int cartellaDa, const char* da, int cartellaA, const char* a, unsigned int opzioni) noexcept {
  if (colpito(a)) return rifiuta();
  registra("rename", da, a);
  static const auto reale =
      reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(dlsym(RTLD_NEXT, "renameat2"));
  return reale(cartellaDa, da, cartellaA, a, opzioni);
}

extern "C" int fsync(int fd) {
  registraSync(fd);
  static const auto reale = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  return reale(fd);
}

extern "C" int fdatasync(int fd) {
  registraSync(fd);
  static const auto reale = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  return reale(fd);
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 3;
  const QString& modo = a[1];
  const QString destinazione = QFileInfo(a[3]).absoluteFilePath();
  g_uccidi = modo.startsWith(QLatin1String("uccidi"));
  g_registra = modo == QLatin1String("registra");
  if (modo == QLatin1String("uccidi-libzip"))
    g_bersaglio = QFile::encodeName(filesicuro::ProvvisorioProprio(destinazione));
  else if (!g_registra)
    g_bersaglio = QFile::encodeName(destinazione);

  const QString& tipo = a[2];
  const QString cartella = QFileInfo(destinazione).absolutePath();
  print::InfoPdf info;
  info.titolo = QStringLiteral("Domanda");
  info.autore = QStringLiteral("QB63ZAL");
  const std::function<void()> scrivi = [&] {
    if (tipo == QLatin1String("zip")) {
      if (a.size() != 5 || !ziparchive::CreaArchivio(destinazione, {{a[4], QStringLiteral("QB63ZAL.mdb")}}))
        throw VbError(75);
    } else if (tipo == QLatin1String("ripristino")) {
      if (a.size() != 5 || EseguiRipristino(a[4], destinazione, cartella, true) != Esito::Eseguito) throw VbError(75);
    } else if (tipo == QLatin1String("bozza")) {
      print::PrinterCanvas tela(destinazione, true);
      tela.printText(QStringLiteral("Pagina nuova"));
      tela.close();
    } else if (tipo == QLatin1String("pagine")) {
      const QString pagina = cartella + QStringLiteral("/Pagina1.tmp");
      QFile f(pagina);
      if (!f.open(QIODevice::WriteOnly)) throw VbError(75);
      f.write("1\n\n<html><body><p>Pagina nuova</p></body></html>");
      f.close();
      print::assemblaPdf({pagina}, destinazione, info);
    } else {
      // A PDF of one page drawn as the print draws them, then put in place.
      const QString provvisorio = destinazione + QStringLiteral(".parziale");
      {
        QPdfWriter w(provvisorio);
        print::preparaPdf(w, info);
        QPainter p(&w);
        p.drawText(QPointF(300, 300), QStringLiteral("Pagina nuova"));
      }
      print::mettiAlPosto(provvisorio, destinazione, info);
    }
  };
  try {
    scrivi();
    return 0;
  } catch (const VbError&) {
    return 1;
  }
}
