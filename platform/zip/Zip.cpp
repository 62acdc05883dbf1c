#include "platform/zip/Zip.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file/Sostituzione.h"

namespace ziparchive {

namespace {

// The finished file takes the place of the old one: at every moment the name
// holds the old file or the new one, whole. On failure the old file stays and
// the new one goes.
bool mettiAlPosto(const QString& tmp, const QString& percorso) { return filesicuro::MettiAlPosto(tmp, percorso); }

}  // namespace

bool NomeSemplice(const QString& nome) {
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
  if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) return false;
  if (nome.size() >= 2 && nome[1] == QLatin1Char(':')) return false;
  return true;
}

bool CreaArchivio(const QString& archivio, const std::vector<FileDaArchiviare>& files) {
  // An archive is often written where other stations write theirs (beside a
  // shared database): its temporary files carry who writes them, and only
  // those of this station's runs that are over are cleared.
  const QFileInfo fi(archivio);
  filesicuro::RimuoviAbbandonati(fi.absolutePath(), fi.fileName());
  const QString tmp = filesicuro::ProvvisorioProprio(archivio);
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
  return mettiAlPosto(tmp, archivio);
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
    v.compressa = (st.valid & ZIP_STAT_COMP_SIZE) ? static_cast<qint64>(st.comp_size) : 0;
    v.cartella = v.nome.endsWith(QLatin1Char('/'));
    voci.push_back(v);
  }
  zip_discard(z);
  return voci;
}

namespace {

// An entry opened for reading with the size its headers declare; closes both
// on leaving.
struct VoceAperta {
  zip_t* z = nullptr;
  zip_file_t* f = nullptr;
  zip_uint64_t dichiarata = 0;
  VoceAperta(const QString& archivio, int indice) {
    int errore = 0;
    z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY, &errore);
    if (!z) return;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(indice), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return;
    dichiarata = st.size;
    f = zip_fopen_index(z, static_cast<zip_uint64_t>(indice), 0);
  }
  // False when the entry's data fails its check at the end.
  bool chiudi() {
    const bool ok = !f || zip_fclose(f) == 0;
    f = nullptr;
    return ok;
  }
  ~VoceAperta() {
    chiudi();
    if (z) zip_discard(z);
  }
};

}  // namespace

std::optional<QByteArray> Inizio(const QString& archivio, int indice, qint64 quanti) {
  VoceAperta v(archivio, indice);
  if (!v.f) return std::nullopt;
  QByteArray inizio(static_cast<qsizetype>(qMin<zip_uint64_t>(v.dichiarata, static_cast<zip_uint64_t>(quanti))),
                    Qt::Uninitialized);
  qsizetype letti = 0;
  while (letti < inizio.size()) {
    const zip_int64_t n = zip_fread(v.f, inizio.data() + letti, static_cast<zip_uint64_t>(inizio.size() - letti));
    if (n <= 0) return std::nullopt;
    letti += static_cast<qsizetype>(n);
  }
  return inizio;
}

bool Estrai(const QString& archivio, int indice, const QString& destinazione) {
  VoceAperta v(archivio, indice);
  if (!v.f) return false;
  const QString tmp = filesicuro::Provvisorio(destinazione);
  QFile out(tmp);
  bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  zip_uint64_t scritti = 0;
  while (ok) {
    const zip_int64_t letti = zip_fread(v.f, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (letti < 0) ok = false;
    if (letti <= 0) break;
    // An entry never holds more than its headers declare: one that does is
    // not let grow on the disk until the end shows it.
    scritti += static_cast<zip_uint64_t>(letti);
    if (scritti > v.dichiarata) ok = false;
    ok = ok && out.write(buffer.constData(), letti) == letti;
  }
  // A damaged entry fails its check at the close.
  if (!v.chiudi()) ok = false;
  ok = ok && out.flush();
  out.close();
  if (ok) return mettiAlPosto(tmp, destinazione);
  QFile::remove(tmp);
  return false;
}

}  // namespace ziparchive
