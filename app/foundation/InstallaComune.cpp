#include "app/foundation/InstallaComune.h"

#include <QDebug>

#include "app/foundation/Avvio.h"
#include "app/foundation/Inizializza.h"
#include "platform/text/VbRuntime.h"

QWidget* FinestraAvanzamento() { return &FormAvvio(); }

void SalvaCaricati(db::Connection& db) {
  try {
    if (db.inTransaction()) db.execute(QStringLiteral("COMMIT"));
  } catch (const VbError& e) {
    qWarning().noquote() << "commit of the rows loaded failed:" << e.number << e.description;
  }
}

namespace {
// The outermost load transaction open, which collects what waits for its commit.
CaricamentoUnico* g_caricamento = nullptr;
}  // namespace

void ChiudiCorsiDB() {
  // The loads still open lose their connection with it: their ends have
  // nothing left to commit, and what waited for their commit is dropped, as
  // at an end of the program.
  for (CaricamentoUnico* c = g_caricamento; c; c = c->esterno_) {
    c->proprio_ = false;
    c->dopo_.clear();
  }
  g_caricamento = nullptr;
  ChiudiBaseDati();
}

CaricamentoUnico::CaricamentoUnico(db::Connection& db) : db_(db) {
  if (db_.inTransaction()) return;
  // The pages of a load stay in memory until the commit: a page written out
  // early would sync the journal once more for each spill.
  db_.execute(QStringLiteral("PRAGMA cache_spill = OFF"));
  db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
  proprio_ = true;
  esterno_ = g_caricamento;
  g_caricamento = this;
}

CaricamentoUnico::~CaricamentoUnico() {
  if (!proprio_) return;
  // Left without Concludi (an error, the end of the program): the rows saved
  // stay saved, what waited for the commit is dropped.
  g_caricamento = esterno_;
  SalvaCaricati(db_);
  try {
    db_.execute(QStringLiteral("PRAGMA cache_spill = ON"));
  } catch (const VbError& e) {
    qWarning().noquote() << "cache_spill:" << e.number << e.description;
  }
}

void CaricamentoUnico::Concludi() {
  if (!proprio_) return;
  proprio_ = false;
  g_caricamento = esterno_;
  if (db_.inTransaction()) db_.execute(QStringLiteral("COMMIT"));
  try {
    db_.execute(QStringLiteral("PRAGMA cache_spill = ON"));
  } catch (const VbError& e) {
    qWarning().noquote() << "cache_spill:" << e.number << e.description;
  }
  std::vector<std::function<void()>> dopo;
  dopo.swap(dopo_);
  for (auto& azione : dopo) azione();
}

void DopoIlSalvataggio(std::function<void()> azione) {
  if (g_caricamento)
    g_caricamento->dopo_.push_back(std::move(azione));
  else
    azione();
}

namespace campo {

QString testo(const QString& f, int n) { return vb::Trim(f.left(n)); }

bool interoSemplice(const QString& f, qlonglong& valore) {
  qsizetype i = 0, n = f.size();
  while (i < n && f[i] == QLatin1Char(' ')) ++i;
  while (n > i && f[n - 1] == QLatin1Char(' ')) --n;
  bool negativo = false;
  if (i < n && (f[i] == QLatin1Char('-') || f[i] == QLatin1Char('+'))) negativo = f[i++] == QLatin1Char('-');
  if (i == n || n - i > 9) return false;
  qlonglong v = 0;
  for (; i < n; ++i) {
    const char16_t c = f[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  valore = negativo ? -v : v;
  return true;
}

qlonglong numero(const QString& f) {
  qlonglong v = 0;
  if (interoSemplice(f, v)) return v;
  return vb::CLng(QVariant(f));
}

qlonglong numeroIniziale(const QString& f) { return vb::CLng(vb::Val(f)); }

qlonglong intero(const QString& f) { return vb::CLng(vb::Val(vb::Trim(f))); }

}  // namespace campo

QString TestoErrore(const VbError& e) {
  return QStringLiteral("Errore ") + vb::Str(double(e.number)) + QStringLiteral(" --> ") +
         (e.description.isEmpty() ? vb::errorDescription(e.number) : e.description);
}
