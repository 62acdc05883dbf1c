// The settings file QB63ZAL.INI as the user or another program left it, read
// and written through the program's settings object.
//
// Invariants: reading never changes the file; a write that is refused leaves
// it as it was; a write that is taken is read back, and every other key of
// the program reads as before.
#include <QFile>
#include <utility>
#include <vector>

#include "app/foundation/clsFileINI.h"
#include "fuzz/support/Ambiente.h"
#include "platform/ini/IniFile.h"

namespace {

// The keys the program reads at its start and afterwards.
const std::vector<std::pair<QString, QString>>& chiavi() {
  static const std::vector<std::pair<QString, QString>> c = {
      {QStringLiteral("BaseDati"), QStringLiteral("Database")},
      {QStringLiteral("BaseDati"), QStringLiteral("NFileDB")},
      {QStringLiteral("BaseDati"), QStringLiteral("NumDoma")},
      {QStringLiteral("Installazione"), QStringLiteral("Tipo")},
      {QStringLiteral("Installazione"), QStringLiteral("Versione")},
      {QStringLiteral("Installazione"), QStringLiteral("PROVIDER")},
      {QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")},
      {QStringLiteral("CONNESSIONE"), QStringLiteral("VERSIONE")},
      {QStringLiteral("Help"), QStringLiteral("FILEHELP")},
  };
  return c;
}

QStringList letture(const IniFile& ini) {
  QStringList valori;
  for (const auto& [sezione, chiave] : chiavi()) valori << ini.read(sezione, chiave, QStringLiteral("<assente>"));
  return valori;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella(fuzz::Base::Nessuna, false);
  const QString file = dir + QStringLiteral("QB63ZAL.INI");
  const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
  fuzz::Scrivi(QStringLiteral("QB63ZAL.INI"), contenuto);

  IniFile ini(file);
  const QStringList prima = letture(ini);
  for (const auto& [sezione, chiave] : chiavi()) {
    for (const QString& k : ini.keys(sezione)) ini.read(sezione, k);
  }
  FileINI().setNomeFile(file);
  FileINI().setSezione(QStringLiteral("BaseDati"));
  FUZZ_ASSERT(FileINI().Leggi(QStringLiteral("NumDoma"), QStringLiteral("<assente>")) == prima.at(2), file);
  {
    QFile f(file);
    FUZZ_ASSERT(f.open(QIODevice::ReadOnly) && f.readAll() == contenuto, QStringLiteral("a read changed the file"));
  }

  // The program writes the current Domanda's key whenever one becomes current.
  const QString valore = QStringLiteral("100002");
  const bool scritto = ini.write(QStringLiteral("BaseDati"), QStringLiteral("NumDoma"), valore);
  if (!scritto) {
    QFile f(file);
    FUZZ_ASSERT(f.open(QIODevice::ReadOnly) && f.readAll() == contenuto,
                QStringLiteral("a refused write changed the file"));
  } else {
    QStringList atteso = prima;
    atteso[2] = valore;
    const QStringList dopo = letture(ini);
    FUZZ_ASSERT(dopo == atteso,
                QStringLiteral("before: ") + prima.join(u'|') + QStringLiteral(" after: ") + dopo.join(u'|'));
  }
  fuzz::Chiudi();
  return 0;
}
