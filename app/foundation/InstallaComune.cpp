#include "InstallaComune.h"

#include "Avvio.h"
#include "DE.h"
#include "Inizializza.h"
#include "VbRuntime.h"

db::Connection& ConnessioneCorsiDB() {
  if (!DE().CorsiDB) throw VbError(db::code::ConnectionClosed);
  return *DE().CorsiDB;
}

void ChiudiCorsiDB() { ChiudiBaseDati(); }

QWidget* FinestraAvanzamento() { return &FormAvvio(); }

namespace campo {

QString testo(const QString& f, int n) { return vb::Trim(f.left(n)); }

qlonglong numero(const QString& f) { return vb::CLng(QVariant(f)); }

qlonglong numeroIniziale(const QString& f) { return vb::CLng(vb::Val(f)); }

qlonglong intero(const QString& f) { return vb::CLng(vb::Val(vb::Trim(f))); }

}  // namespace campo

QString TestoErrore(const VbError& e) {
  return QStringLiteral("Errore ") + vb::Str(double(e.number)) + QStringLiteral(" --> ") +
         (e.description.isEmpty() ? vb::errorDescription(e.number) : e.description);
}
