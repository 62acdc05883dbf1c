// An archive brought back by the restore: it goes through the restore's own
// entry point, which checks it and puts its database in place of the
// program's (keeping a copy of the old one in BackupDB).
//
// Invariant: an archive that is refused (the restore fails, or raises an
// error) leaves the database and every file of the program folder as they
// were.
//
// The largest database taken is kept small here, so that an archive that
// declares a big file is refused at once instead of being extracted: the
// checks that the size limit guards are the same at any size.
#include "app/exchange/frmBackup_Dati.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
constexpr qint64 kDimensioneMassima = qint64(4) << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella(fuzz::Base::Schema, false);
  const QString archivio = dir + QStringLiteral("Ripristino.zip");
  fuzz::Scrivi(QStringLiteral("Ripristino.zip"),
               QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)));
  const QByteArray prima = fuzz::ImprontaCartella(dir);
  Esito esito = Esito::Fallito;
  try {
    esito = EseguiRipristino(archivio, fuzz::BaseDati(), dir, true, kDimensioneMassima);
  } catch (const VbError&) {
  } catch (const ui::ProgramEnded&) {
    esito = Esito::Fallito;
  }
  if (esito == Esito::Fallito)
    FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == prima,
                QStringLiteral("a refused archive changed the program folder:\n") + QString::fromUtf8(prima) +
                    QStringLiteral("\n--- now:\n") + QString::fromUtf8(fuzz::ImprontaCartella(dir)));
  FUZZ_ASSERT(fuzz::FuoriDallaCartella().isEmpty(), fuzz::FuoriDallaCartella().join(u' '));
  fuzz::Chiudi();
  return 0;
}
