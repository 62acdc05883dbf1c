/*
 * Turns the text fields of the loaded files into column values, writes rows by key, and ties one
 * open transaction to the message boxes. A step converts its fields, has ScritturaPerChiave find
 * the row and insert or update it, and reports trouble through the message functions. Those reach
 * the open AggiornamentoProtetto through a pointer shared inside this unit and roll it back before
 * the box appears. The guard must therefore exist before the first step writes, and commit must
 * come after the last one.
 */
#include "app/reference/AggiornaComune.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "app/foundation/DE.h"
#include "app/foundation/InstallaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace aggiorna {

namespace {

// The guard whose transaction is open, or null. There is one slot, so the guard built last takes
// it; each guard clears it only while it is still its own.
AggiornamentoProtetto* g_aperto = nullptr;

}  // namespace

qint32 lungo(const QString& campo) { return qint32(campo::numero(campo)); }

quint8 byte(const QString& campo) {
  const qlonglong n = campo::numero(campo);
  // Tested on the 64-bit number, because the cast would wrap silently: 256 would be stored as 0.
  if (n < 0 || n > 255) throw VbError(6);
  return quint8(n);
}

qint16 intero(const QString& campo) {
  const qlonglong n = campo::numero(campo);
  if (n < -32768 || n > 32767) throw VbError(6);
  return qint16(n);
}

QVariant lungoONull(const QString& campo) { return campo.isEmpty() ? QVariant() : QVariant(qlonglong(lungo(campo))); }

QVariant testoNumerico(const QString& campo) {
  // Trimmed first, so a field of blanks gives Null here, while lungoONull passes it on to the
  // conversion.
  const QString t = vb::Trim(campo);
  if (t.isEmpty()) return QVariant();
  return QVariant(campo::numero(t));
}

double decimale(const QString& campo) {
  if (campo.contains(QLatin1Char(','))) return vb::CDbl(QVariant(campo));
  // "12.5" is converted as "12,5"; a text that has both signs, such as "1.234,5", took the branch
  // above unchanged.
  if (campo.contains(QLatin1Char('.'))) return vb::CDbl(QVariant(PuntoInVirgola(campo)));
  return vb::CDbl(QVariant(campo));
}

ScritturaPerChiave::ScritturaPerChiave(db::Connection& db, QString tabella, std::vector<const char*> chiave)
    : db_(db), tabella_(std::move(tabella)), chiave_(std::move(chiave)) {}

// The search is prepared at the first call, with its conditions in the order of chiave_, so the
// values must be given in that same order.
std::optional<qlonglong> ScritturaPerChiave::trova(const db::Params& chiave) {
  if (!cerca_) {
    QStringList condizioni;
    for (const char* c : chiave_) condizioni << QString::fromLatin1(c) + QStringLiteral("=?");
    cerca_.emplace(db_.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1")
                                   .arg(tabella_, condizioni.join(QStringLiteral(" AND ")))));
  }
  cerca_->bindAll(chiave);
  std::optional<qlonglong> riga;
  if (cerca_->next()) riga = cerca_->value(0).toLongLong();
  cerca_->reset();
  return riga;
}

db::Statement& ScritturaPerChiave::istruzione(const QString& sql) {
  auto it = istruzioni_.find(sql);
  // The SQL text is the key of the cache. Insertions into a std::map leave references valid, so a
  // statement handed out earlier stays usable.
  if (it == istruzioni_.end()) it = istruzioni_.emplace(sql, db_.prepare(sql)).first;
  return it->second;
}

void ScritturaPerChiave::scrivi(std::optional<qlonglong> riga, const Colonne& colonne) {
  QStringList parti;
  // An added row gets all the columns, whatever their rule.
  if (!riga) {
    QStringList segnaposto;
    for (const Colonna& c : colonne) {
      parti << QString::fromLatin1(c.nome);
      segnaposto << QStringLiteral("?");
    }
    db::Statement& st = istruzione(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(tabella_, parti.join(QLatin1Char(',')), segnaposto.join(QLatin1Char(','))));
    int p = 1;
    for (const Colonna& c : colonne) st.bind(p++, c.valore);
    st.execute();
    return;
  }
  std::vector<const Colonna*> scritte;
  for (const Colonna& c : colonne) {
    const QString n = QString::fromLatin1(c.nome);
    switch (c.regola) {
      case Regola::SoloNuova:
        // Continues the for loop, so the column enters neither the SET list nor scritte, and
        // placeholders and values stay aligned.
        continue;
      case Regola::Sempre:
        parti << n + QStringLiteral("=?");
        break;
      case Regola::SeVuota:
        parti << QStringLiteral("%1=CASE WHEN %1 IS NULL OR %1='' THEN ? ELSE %1 END").arg(n);
        break;
      case Regola::SeNull:
        parti << QStringLiteral("%1=CASE WHEN %1 IS NULL THEN ? ELSE %1 END").arg(n);
        break;
    }
    scritte.push_back(&c);
  }
  if (scritte.empty()) return;
  db::Statement& st =
      istruzione(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(tabella_, parti.join(QLatin1Char(','))));
  int p = 1;
  for (const Colonna* c : scritte) st.bind(p++, c->valore);
  // The loop left p one past the last column, which is the placeholder of the rowid.
  st.bindInt(p, *riga);
  st.execute();
}

bool ScritturaPerChiave::scriviPerChiave(const db::Params& chiave, const Colonne& colonne) {
  const auto riga = trova(chiave);
  scrivi(riga, colonne);
  return !riga;
}

AggiornamentoProtetto::AggiornamentoProtetto(db::Connection& db) : db_(db) {
  transazione_.emplace(db_);
  // Set after the transaction has begun: if that throws, no pointer to a half-built guard remains.
  g_aperto = this;
}

AggiornamentoProtetto::~AggiornamentoProtetto() {
  annulla();
  if (g_aperto == this) g_aperto = nullptr;
}

void AggiornamentoProtetto::commit() {
  transazione_->commit();
  transazione_.reset();
  if (g_aperto == this) g_aperto = nullptr;
}

bool AggiornamentoProtetto::annulla() {
  // Nothing is open after a commit or an earlier rollback: a repeated call answers with the first
  // outcome, and the destructor's call does nothing.
  if (!transazione_) return riuscito_;
  annullato_ = true;
  try {
    transazione_->rollback();
    riuscito_ = true;
  } catch (const VbError& e) {
    qWarning().noquote() << "rollback of the update failed:" << e.number << e.description;
    riuscito_ = false;
  }
  transazione_.reset();
  if (g_aperto == this) g_aperto = nullptr;
  return riuscito_;
}

int MessaggioAggiornamento(const QString& testo, int stile, const QString& titolo) {
  if (g_aperto) g_aperto->annulla();
  return ui::MsgBox(testo, stile, titolo);
}

void ErroreAggiornamento(const VbError& e, const QString& cosa, const QString& titolo) {
  if (const auto* dbe = dynamic_cast<const db::Error*>(&e)) qWarning().noquote() << db::debugText(*dbe);
  MessaggioAggiornamento(TestoErrore(e) + QStringLiteral("\n\r") + cosa, ui::vbCritical, titolo);
}

db::Connection& ConnessioneAggiornamento(const QString& comando) {
  try {
    return DE().Connessione(comando);
  } catch (const VbError& e) {
    if (e.number != db::code::ConnectionClosed) throw;
  }
  RicollegaComandiDE();
  // Outside the try, so an error of this second attempt goes straight to the caller.
  return DE().Connessione(comando);
}

void EliminaSePresente(const QString& percorso) {
  if (QFileInfo::exists(percorso) && !QFile::remove(percorso)) qWarning().noquote() << "could not delete" << percorso;
}

}  // namespace aggiorna
