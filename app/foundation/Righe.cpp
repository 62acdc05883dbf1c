#include "app/foundation/Righe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"

ArrayCampi Campi;

namespace {

// Positions are 16-bit: beyond this one, error 6.
constexpr qsizetype kPosizioneMassima = 32767;

// VB's Trim: blanks only, not tabs.
QStringView TrimSpazi(QStringView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return s.sliced(a, b - a);
}

// Puts a field into a slot reusing the slot's buffer, so that a stream of
// splits reuses the same 51 allocations; a slot a caller still shares is let
// go first, so the caller's copy never changes.
inline void ImpostaSlot(QString& slot, const QChar* testo, qsizetype n) {
  if (!slot.isDetached()) slot = QString();
  slot.resize(n);
  if (n > 0) memcpy(slot.data(), testo, size_t(n) * sizeof(QChar));
}

inline void SvuotaSlot(QString& slot) { ImpostaSlot(slot, nullptr, 0); }

// The position of the first '#' from p, or n when there is none. Fields are
// short, so a library search costs more in calls than it saves; eight
// characters are compared at a time where the processor allows it.
inline qsizetype TrovaCancelletto(const QChar* testo, qsizetype p, qsizetype n) {
  const char16_t* s = reinterpret_cast<const char16_t*>(testo);
#if defined(__SSE2__)
  const __m128i cancelletto = _mm_set1_epi16(u'#');
  for (; p + 8 <= n; p += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const int trovati = _mm_movemask_epi8(_mm_cmpeq_epi16(v, cancelletto));
    if (trovati) return p + (__builtin_ctz(unsigned(trovati)) >> 1);
  }
#endif
  while (p < n && s[p] != u'#') ++p;
  return p;
}

}  // namespace

void SeparaCampi(QStringView riga, ArrayCampi& campi) {
  const qsizetype n = riga.size();
  const QChar* s = riga.data();
  qsizetype k = 0;  // slots below k hold the fields read so far
  // Every slot not yet written is emptied, also when an error stops the scan.
  auto svuotaDa = [&campi](qsizetype da) {
    for (qsizetype i = da; i < kNumCampi; ++i) SvuotaSlot(campi[size_t(i)]);
  };
  if (n > kPosizioneMassima) {
    svuotaDa(0);
    vb::raise(6);
  }
  qsizetype p = 1;  // 0-based: the first character is skipped, whatever it is
  while (p < n) {
    const qsizetype chiuso = TrovaCancelletto(s, p, n);
    const bool aperto = chiuso == n;
    if (k >= kNumCampi) {
      // A 52nd field: empty, it passes unstored; a character in it is out of range.
      if (chiuso > p) vb::raise(9);
    } else {
      ImpostaSlot(campi[size_t(k)], s + p, chiuso - p);
    }
    // An unclosed field: reading goes on past the end of the line, adding
    // nothing, until its position overflowed. The closing '#', the comma and
    // the next opening '#' are skipped unread, and the 1-based position after
    // them must still fit in 16 bits.
    if (aperto || chiuso + 4 > kPosizioneMassima) {
      svuotaDa(k + 1);
      vb::raise(6);
    }
    p = chiuso + 3;
    ++k;
  }
  svuotaDa(k);
}

void SeparaCampi(QStringView riga) { SeparaCampi(riga, Campi); }

void AggiungiRigaTesto(QString& out, const QStringView* valori, int n) {
  if (n > kNumCampi) vb::raise(9);
  qsizetype totale = 2 + (n > 0 ? 3 * (n - 1) : 0);
  for (int i = 0; i < n; ++i) totale += valori[i].size();
  const qsizetype inizio = out.size();
  out.resize(inizio + totale);
  QChar* d = out.data() + inizio;
  *d++ = u'#';
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      *d++ = u'#';
      *d++ = u',';
      *d++ = u'#';
    }
    const qsizetype len = valori[i].size();
    if (len > 0) memcpy(d, valori[i].data(), size_t(len) * sizeof(QChar));
    d += len;
  }
  *d = u'#';
}

QString RigaTesto(std::initializer_list<QStringView> valori) {
  QString out;
  AggiungiRigaTesto(out, valori.begin(), int(valori.size()));
  return out;
}

QString RigaTesto(const QStringList& valori) {
  if (valori.size() > kNumCampi) vb::raise(9);
  std::array<QStringView, kNumCampi> viste;
  for (qsizetype i = 0; i < valori.size(); ++i) viste[size_t(i)] = valori[i];
  QString out;
  AggiungiRigaTesto(out, viste.data(), int(valori.size()));
  return out;
}

QString RigaTesto(const ArrayCampi& campi, int n) {
  if (n < 0 || n > kNumCampi) vb::raise(9);
  std::array<QStringView, kNumCampi> viste;
  for (int i = 0; i < n; ++i) viste[size_t(i)] = campi[size_t(i)];
  QString out;
  AggiungiRigaTesto(out, viste.data(), n);
  return out;
}

bool NomeFileSemplice(const QString& nome) {
  // "." names the folder itself, never a file in it.
  if (TrimSpazi(nome).isEmpty() || TrimSpazi(nome) == u'.') return false;
  if (nome.contains(QLatin1String(".."))) return false;
  for (QChar c : nome) {
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
  }
  return !QDir::isAbsolutePath(nome);
}

bool FileDelProgramma(const QString& nome) {
  const StatoInstallazione& p = Installazione();
  QStringList basi = {QStringLiteral("QB63ZAL.mdb"), QStringLiteral("QB63ZAL.cli"), p.NFileDB,
                      QFileInfo(p.Database).fileName()};
  QStringList propri;
  for (const QString& b : basi) {
    if (b.isEmpty()) continue;
    // The database, its lock, its journal and its safety copy.
    propri << b << b + QStringLiteral(".lck") << b + QStringLiteral("-journal") << b + QStringLiteral("_BAK");
  }
  // The rotating safety copies and their markers.
  for (const char* n : {"backup.001", "backup.002", "backup.003", "001.lst", "002.lst", "003.lst"})
    propri << QLatin1String(n);
  propri << QString::fromLatin1(kNomeFileINI) << QStringLiteral("QB63ZAL") << QStringLiteral("Quillmark.so")
         << QStringLiteral("Duskline.so") << QStringLiteral("Aiuto") << QStringLiteral("Car");
  if (QCoreApplication::instance()) propri << QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (!p.FileHelp.isEmpty()) propri << QFileInfo(p.FileHelp).fileName();
  for (const QString& proprio : propri)
    if (nome.compare(proprio, Qt::CaseInsensitive) == 0) return true;
  // Libraries and programs of any name.
  for (const char* estensione : {".so", ".dll", ".exe", ".ocx"})
    if (nome.endsWith(QLatin1String(estensione), Qt::CaseInsensitive)) return true;
  return nome.contains(QLatin1String(".so."), Qt::CaseInsensitive);
}

QString TrovaFileSenzaMaiuscole(const QString& percorso) {
  if (percorso.isEmpty()) return {};
  const QFileInfo fi(percorso);
  if (fi.isFile() && !fi.isHidden()) return percorso;
  const QDir cartella = fi.dir();
  if (!cartella.exists()) return {};
  const QString nome = fi.fileName();
  const QStringList voci = cartella.entryList(QDir::Files);  // hidden files left out
  for (const QString& v : voci) {
    if (v.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(v);
  }
  return {};
}

QString TrovaCartellaSenzaMaiuscole(const QString& percorso) {
  if (percorso.isEmpty()) return {};
  const QFileInfo fi(percorso);
  if (fi.isDir()) return percorso;
  const QDir madre = fi.dir();
  if (!madre.exists()) return {};
  const QString nome = fi.fileName();
  for (const QString& v : madre.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (v.compare(nome, Qt::CaseInsensitive) == 0) return madre.filePath(v);
  }
  return {};
}

namespace {

QString ConSeparatore(const QString& cartella) {
  if (cartella.isEmpty() || cartella.endsWith(u'/') || cartella.endsWith(u'\\')) return cartella;
  return cartella + u'/';
}

// Opens `nome` in the folder for writing, emptied. The program reads names
// case-insensitively, so a file whose name differs only in case is the same
// file to it: it is replaced by the exact spelling the package gives.
bool CreaFilePacchetto(textfile::LineWriter& out, const QString& cartella, const QString& riga,
                       const QString& pacchetto) {
  // Blanks and dots at the end of a name are dropped, so "oper.tx1 " makes
  // oper.tx1; leading blanks stay.
  QString nome = riga;
  while (nome.endsWith(u' ') || nome.endsWith(u'.')) nome.chop(1);
  // A server answer never replaces the program's own files.
  if (!NomeFileSemplice(nome) || FileDelProgramma(nome)) return false;
  // The package itself is open for reading: it cannot be created again.
  if (nome.compare(pacchetto, Qt::CaseInsensitive) == 0) return false;
  const QDir dir(cartella);
  for (const QString& v : dir.entryList(QDir::Files | QDir::Hidden)) {
    if (v != nome && v.compare(nome, Qt::CaseInsensitive) == 0) QFile::remove(dir.filePath(v));
  }
  return out.open(cartella + nome);
}

}  // namespace

void DividiFile(const QString& cartella, const QString& nomePacchetto) {
  const QString base = ConSeparatore(cartella);
  textfile::LineReader pacchetto;
  QString percorso = TrovaFileSenzaMaiuscole(base + nomePacchetto);
  if (percorso.isEmpty()) percorso = base + nomePacchetto;
  if (!pacchetto.open(percorso)) return;

  textfile::LineWriter uscita;
  QString riga;
  while (pacchetto.readLine(riga)) {
    const QStringView t = TrimSpazi(riga);
    if (t.isEmpty() || t == QLatin1String(kFineBlocco)) {
      uscita.close();
    } else if (riga.startsWith(u'#') || t == QLatin1String(kModoAggiornamento) ||
               t == QLatin1String(kModoInstallazione)) {
      // A data line while no file is open has nowhere to go and is dropped.
      if (uscita.isOpen()) uscita.writeLine(riga);
    } else {
      // A file name: whatever is open ends here, even without "EOF", so that
      // one file's data never runs into another. A name that is not a bare
      // file name is a file that cannot be created: its lines are dropped.
      uscita.close();
      CreaFilePacchetto(uscita, base, riga, QFileInfo(percorso).fileName());
    }
  }
  uscita.close();
}

void DividiFile(const QString& nomePacchetto) { DividiFile(Installazione().CartellaProgramma, nomePacchetto); }

void SpostaFile(const QString& origine, const QString& destino) {
  const QString sorgente = TrovaFileSenzaMaiuscole(origine);
  if (sorgente.isEmpty()) return;
  QString destinazione = destino;
  const qsizetype barra = std::max(destinazione.lastIndexOf(u'/'), destinazione.lastIndexOf(u'\\'));
  if (barra > 0) {
    const QString cartella = destinazione.left(barra);
    if (!QFileInfo(cartella).isDir()) {
      // The loaders name the same folder "Car" and "CAR": folder names are
      // matched without regard to case, so both are one folder.
      const QString esistente = TrovaCartellaSenzaMaiuscole(cartella);
      if (!esistente.isEmpty())
        destinazione = esistente + u'/' + destinazione.mid(barra + 1);
      else if (!QDir().mkdir(cartella))
        vb::raise(76);
    }
  }
  const QString esistente = TrovaFileSenzaMaiuscole(destinazione);
  for (const QString& t : {esistente, destinazione}) {
    if (!t.isEmpty() && QFileInfo::exists(t) && !QFile::remove(t)) vb::raise(70);
  }
  // A rename moves the file within its file system without copying it (a
  // copy is synced to disk, file by file); another file system gets a copy.
  if (QFile::rename(sorgente, destinazione)) return;
  if (!QFile::copy(sorgente, destinazione)) vb::raise(75);
  if (!QFile::remove(sorgente)) vb::raise(70);
}

bool FileVuoto(const QString& percorso) {
  const QString trovato = TrovaFileSenzaMaiuscole(percorso);
  if (trovato.isEmpty()) return true;
  QFile f(trovato);
  if (!f.open(QIODevice::ReadOnly)) vb::raise(75);
  // Every byte belongs to some line: a file holds a line as soon as it holds a
  // byte (a lone line break is one empty line), so no counting is needed.
  char c;
  return f.read(&c, 1) != 1;
}

short ContaOccorrenze(const QString& testo, const QString& cercato, bool maiuscoleContano) {
  if (cercato.isEmpty()) vb::raise(6);
  const QString t = maiuscoleContano ? testo : testo.toUpper();
  const QString c = maiuscoleContano ? cercato : cercato.toUpper();
  int conta = 0;
  qsizetype j = 0;
  while ((j = t.indexOf(c, j)) >= 0) {
    if (++conta > 32767) vb::raise(6);
    j += c.size();
  }
  return short(conta);
}
