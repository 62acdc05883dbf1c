#include "platform/zip/Zip.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ziparchive {

namespace {

QString temporaneo(const QString& percorso) {
  const QFileInfo fi(percorso);
  return fi.absolutePath() + QStringLiteral("/.~") + fi.fileName() + QStringLiteral(".tmp");
}

}  // namespace

bool NomeSemplice(const QString& nome) {
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
  if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) return false;
  if (nome.size() >= 2 && nome[1] == QLatin1Char(':')) return false;
  return true;
}

bool CreaArchivio(const QString& archivio, const std::vector<FileDaArchiviare>& files) {
  const QString tmp = temporaneo(archivio);
  QFile::remove(tmp);
  int errore = 0;
  zip_t* z = zip_open(QFile::encodeName(tmp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
  if (!z) return false;
  for (const FileDaArchiviare& f : files) {
    zip_source_t* sorgente = zip_source_file(z, QFile::encodeName(f.file).constData(), 0, -1);
    if (!sorgente) {
      zip_discard(z);
      return false;
    }
    const zip_int64_t indice =
        zip_file_add(z, f.voce.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (indice < 0) {
      zip_source_free(sorgente);
      zip_discard(z);
      return false;
    }
    // An encrypted database does not compress: storing it spares the time.
    if (f.memorizza) zip_set_file_compression(z, static_cast<zip_uint64_t>(indice), ZIP_CM_STORE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    QFile::remove(tmp);
    return false;
  }
  QFile::remove(archivio);
  if (!QFile::rename(tmp, archivio)) {
    QFile::remove(tmp);
    return false;
  }
  return true;
}

std::optional<std::vector<Voce>> Elenco(const QString& archivio) {
  int errore = 0;
  zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
  if (!z) return std::nullopt;
  std::vector<Voce> voci;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
      zip_discard(z);
      return std::nullopt;
    }
    Voce v;
    v.nome = QString::fromUtf8(st.name);
    v.dimensione = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0;
    v.cartella = v.nome.endsWith(QLatin1Char('/'));
    voci.push_back(v);
  }
  zip_discard(z);
  return voci;
}

bool Estrai(const QString& archivio, int indice, const QString& destinazione) {
  int errore = 0;
  zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY, &errore);
  if (!z) return false;
  zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(indice), 0);
  if (!f) {
    zip_discard(z);
    return false;
  }
  const QString tmp = temporaneo(destinazione);
  QFile out(tmp);
  bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  while (ok) {
    const zip_int64_t letti = zip_fread(f, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (letti < 0) ok = false;
    if (letti <= 0) break;
    ok = out.write(buffer.constData(), letti) == letti;
  }
  // A damaged entry fails its check at the close.
  if (zip_fclose(f) != 0) ok = false;
  zip_discard(z);
  ok = ok && out.flush();
  out.close();
  if (ok) {
    QFile::remove(destinazione);
    ok = QFile::rename(tmp, destinazione);
  }
  if (!ok) QFile::remove(tmp);
  return ok;
}

}  // namespace ziparchive
