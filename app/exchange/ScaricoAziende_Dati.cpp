#include "app/exchange/ScaricoAziende_Dati.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/RigaDiComando.h"
#include "app/foundation/Righe.h"
#include "platform/db/Db.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

struct Colonna {
  QString nome;
  bool numerica = false;
};

std::vector<Colonna> colonne(db::Connection& c, const QString& tabella, int n) {
  std::vector<Colonna> out;
  for (const db::Row& r : c.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabella))) {
    if (static_cast<int>(out.size()) == n) break;
    out.push_back(
        {r.value(QStringLiteral("name")).toString(),
         r.value(QStringLiteral("type")).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 ||
             r.value(QStringLiteral("type")).toString().compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0});
  }
  return out;
}

// A field as it is stored: Null for "NULL", else its first 50 characters
// trimmed; a number column takes the number the text reads as (type mismatch
// otherwise).
QVariant valore(const QString& campo, bool numerica) {
  if (campo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
  const QString t = vb::Trim(campo.left(50));
  if (!numerica) return t;
  if (t.isEmpty()) return {};
  bool intero = false;
  const qlonglong n = t.toLongLong(&intero);
  if (intero) return n;
  if (!vb::IsNumeric(t)) vb::raise(13);
  return vb::CDbl(t);
}

QString testoAvanzamento(const QString& tabella, long n) {
  return QStringLiteral("Tabella '") + tabella + QStringLiteral("' in caricamento : ") + QString::number(n);
}

}  // namespace

bool CaricaTabellaDaFile(const QString& file, const QString& tabella, int campi, int chiavi,
                         const AvanzamentoAziende& avanzamento) {
  if (!QFileInfo::exists(file)) return false;
  db::Connection& c = DE().Connessione(tabella);
  const std::vector<Colonna> cols = colonne(c, tabella, campi);
  const int n = static_cast<int>(cols.size());
  QStringList assegna, dove, nomi, segnaposti;
  for (int i = 0; i < n; ++i) {
    nomi << cols[i].nome;
    segnaposti << QStringLiteral("?");
    if (i >= chiavi) assegna << cols[i].nome + QStringLiteral("=?");
  }
  for (int i = 0; i < chiavi; ++i) dove << cols[i].nome + QStringLiteral("=?");
  db::Transaction t(c);
  db::Statement aggiorna =
      c.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(tabella, assegna.join(','), dove.join(" AND ")));
  db::Statement aggiungi = c.prepare(
      QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabella, nomi.join(','), segnaposti.join(',')));

  long contatore = 0;
  QElapsedTimer orologio;
  orologio.start();
  if (avanzamento) avanzamento(testoAvanzamento(tabella, 0));
  textfile::LineReader r(file);
  QString riga;
  ArrayCampi f;
  // Stores one line; a failure is reported and, under "DEBUG", the line is
  // tried once more before the load gives up.
  auto memorizza = [&]() -> bool {
    for (bool ritentato = false;; ritentato = true) {
      try {
        SeparaCampi(vb::Trim(riga), f);
        int p = 1;
        for (int i = chiavi; i < n; ++i) aggiorna.bind(p++, valore(f[i], cols[i].numerica));
        for (int i = 0; i < chiavi; ++i) aggiorna.bind(p++, cols[i].numerica ? valore(f[i], true) : QVariant(f[i]));
        if (aggiorna.execute() == 0) {
          for (int i = 0; i < n; ++i) aggiungi.bind(i + 1, valore(f[i], cols[i].numerica));
          aggiungi.execute();
        }
        return true;
      } catch (const VbError& e) {
        ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + QStringLiteral(" --> ") +
                       vb::errorDescription(e.number) + QStringLiteral("\r\n") +
                       QStringLiteral("durante l'aggiornamento della tabella ") + tabella +
                       QStringLiteral(", record ") + QString::number(contatore + 1) + QStringLiteral(".") +
                       QStringLiteral("\n\r") + QStringLiteral("Impossibile continuare con l'aggiornamento."),
                   ui::vbCritical, QStringLiteral("Aggiornamento tabelle di decodifica"));
        if (!RigaDiComando().Debug || ritentato) return false;
      }
    }
  };
  bool esito = true;
  while (r.readLine(riga)) {
    if (!memorizza()) {
      esito = false;
      break;
    }
    ++contatore;
    if (avanzamento && orologio.elapsed() >= 50) {
      avanzamento(testoAvanzamento(tabella, contatore));
      orologio.restart();
    }
  }
  // The rows before a failing line stay saved.
  t.commit();
  if (avanzamento) {
    avanzamento(testoAvanzamento(tabella, contatore));
    avanzamento(QString());
  }
  return esito;
}

void CaricaAziende(const QString& cartella, const AvanzamentoAziende& avanzamento) {
  const QDir d(cartella);
  try {
    bool ok = CaricaTabellaDaFile(d.filePath(QStringLiteral("Operatori.txt")), QStringLiteral("Operatori"), 14, 2,
                                  avanzamento);
    if (ok) {
      if (QFileInfo::exists(d.filePath(QStringLiteral("Operatori.txt"))))
        SpostaFile(d.filePath(QStringLiteral("Operatori.txt")), d.filePath(QStringLiteral("Car/Operatori.txt")));
      ok = CaricaTabellaDaFile(d.filePath(QStringLiteral("Componenti.txt")), QStringLiteral("Componenti"), 7, 3,
                               avanzamento);
      if (ok) {
        SpostaFile(d.filePath(QStringLiteral("Componenti.txt")), d.filePath(QStringLiteral("Car/Componenti.txt")));
        ui::MsgBox(QStringLiteral("Aggiornamento 'Aziende Committenti' effettuato con successo."), ui::vbInformation,
                   QStringLiteral("Aggiornamento"));
        return;
      }
    }
    ui::MsgBox(QStringLiteral("Durante l'aggiornamento 'Aziende Committenti' si sono verificati dei problemi, è "
                              "consigliabile riprovare."),
               ui::vbInformation, QStringLiteral("Aggiornamento"));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore in Main.CaricaAziende - ") + QString::number(e.number) + QStringLiteral(" - ") +
                   e.description,
               ui::vbCritical, QString::fromUtf8(ui::kProgramTitle));
  }
}
