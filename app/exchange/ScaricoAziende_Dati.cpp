#include "app/exchange/ScaricoAziende_Dati.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringEncoder>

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
// otherwise). Text stays a view into the split line, so that a row costs no
// allocation on its way to the statement.
// Trim as a view into the split line (blanks only).
QStringView senzaSpazi(QStringView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return s.sliced(a, b - a);
}

struct Valore {
  enum class Tipo { Nullo, Testo, Intero, Reale } tipo = Tipo::Nullo;
  QStringView testo;
  qlonglong intero = 0;
  double reale = 0;
};

Valore valore(QStringView campo, bool numerica) {
  if (campo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
  const QStringView t = senzaSpazi(campo.left(50));
  if (!numerica) return {Valore::Tipo::Testo, t};
  if (t.isEmpty()) return {};
  bool intero = false;
  const qlonglong n = t.toLongLong(&intero);
  if (intero) return {Valore::Tipo::Intero, {}, n};
  const QString testo = t.toString();
  if (!vb::IsNumeric(testo)) vb::raise(13);
  return {Valore::Tipo::Reale, {}, 0, vb::CDbl(testo)};
}

// Binds a value; a text goes through one UTF-8 buffer reused for every field.
void lega(db::Statement& s, int indice, const Valore& v, QByteArray& utf8) {
  switch (v.tipo) {
    case Valore::Tipo::Nullo:
      s.bindNull(indice);
      break;
    case Valore::Tipo::Testo: {
      QStringEncoder codifica(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
      utf8.resize(codifica.requiredSpace(v.testo.size()));
      const char* fine = codifica.appendToBuffer(utf8.data(), v.testo);
      s.bindText(indice, utf8.constData(), static_cast<int>(fine - utf8.constData()));
      break;
    }
    case Valore::Tipo::Intero:
      s.bindInt(indice, v.intero);
      break;
    case Valore::Tipo::Reale:
      s.bindDouble(indice, v.reale);
      break;
  }
}

// A big load keeps its pages in memory until the commit, so that each one is
// encrypted and written once instead of spilled and read back; the
// connection's own cache size comes back after.
class CacheDelCarico {
 public:
  explicit CacheDelCarico(db::Connection& c)
      : c_(c), prima_(c.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    c_.execute(QStringLiteral("PRAGMA cache_size = -65536"));
  }
  ~CacheDelCarico() {
    try {
      c_.execute(QStringLiteral("PRAGMA cache_size = %1").arg(prima_));
    } catch (const db::Error&) {
      // A cache left bigger costs memory only.
    }
  }
  CacheDelCarico(const CacheDelCarico&) = delete;
  CacheDelCarico& operator=(const CacheDelCarico&) = delete;

 private:
  db::Connection& c_;
  qlonglong prima_;
};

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
  // Parameter i+1 is field i in all three statements; the comparison tells a
  // row already as the line has it (case counts) from one to update.
  QStringList assegna, dove, nomi, segnaposti, uguale;
  for (int i = 0; i < n; ++i) {
    const QString p = QStringLiteral("?%1").arg(i + 1);
    nomi << cols[i].nome;
    segnaposti << p;
    if (i >= chiavi) {
      assegna << cols[i].nome + QLatin1Char('=') + p;
      uguale << cols[i].nome + QStringLiteral(" IS ") + p + QStringLiteral(" COLLATE BINARY");
    } else {
      dove << cols[i].nome + QLatin1Char('=') + p;
    }
  }
  if (uguale.isEmpty()) uguale << QStringLiteral("1");
  CacheDelCarico cache(c);
  db::Transaction t(c);
  db::Statement confronta = c.prepare(
      QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3").arg(uguale.join(" AND "), tabella, dove.join(" AND ")));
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
  QByteArray utf8;
  std::vector<Valore> valori(static_cast<size_t>(n)), chiaviRiga(static_cast<size_t>(chiavi));
  // Stores one line; a failure is reported and, under "DEBUG", the line is
  // tried once more before the load gives up.
  auto memorizza = [&]() -> bool {
    for (bool ritentato = false;; ritentato = true) {
      try {
        SeparaCampi(senzaSpazi(riga), f);
        for (int i = 0; i < n; ++i) valori[size_t(i)] = valore(f[size_t(i)], cols[size_t(i)].numerica);
        // The row is found by the keys as split: a text key untrimmed and uncut.
        for (int i = 0; i < chiavi; ++i)
          chiaviRiga[size_t(i)] =
              cols[size_t(i)].numerica ? valori[size_t(i)] : Valore{Valore::Tipo::Testo, f[size_t(i)]};
        for (int i = 0; i < chiavi; ++i) lega(confronta, i + 1, chiaviRiga[size_t(i)], utf8);
        for (int i = chiavi; i < n; ++i) lega(confronta, i + 1, valori[size_t(i)], utf8);
        const bool trovata = confronta.next();
        const bool uguale = trovata && confronta.value(0).toLongLong() != 0;
        confronta.reset();
        if (!trovata) {
          for (int i = 0; i < n; ++i) lega(aggiungi, i + 1, valori[size_t(i)], utf8);
          aggiungi.execute();
        } else if (!uguale) {
          for (int i = 0; i < chiavi; ++i) lega(aggiorna, i + 1, chiaviRiga[size_t(i)], utf8);
          for (int i = chiavi; i < n; ++i) lega(aggiorna, i + 1, valori[size_t(i)], utf8);
          aggiorna.execute();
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

void CaricaAziende(const QString& cartella, const AvanzamentoAziende& avanzamento,
                   const std::function<void()>& fineAttesa) {
  const QDir d(cartella);
  // How the load went is told once the wait is over.
  auto esito = [&](const QString& testo, int stile, const QString& titolo) {
    if (fineAttesa) fineAttesa();
    ui::MsgBox(testo, stile, titolo);
  };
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
        esito(QStringLiteral("Aggiornamento 'Aziende Committenti' effettuato con successo."), ui::vbInformation,
              QStringLiteral("Aggiornamento"));
        return;
      }
    }
    esito(QStringLiteral("Durante l'aggiornamento 'Aziende Committenti' si sono verificati dei problemi, è "
                         "consigliabile riprovare."),
          ui::vbInformation, QStringLiteral("Aggiornamento"));
  } catch (const VbError& e) {
    esito(QStringLiteral("Errore in Main.CaricaAziende - ") + QString::number(e.number) + QStringLiteral(" - ") +
              e.description,
          ui::vbCritical, QString::fromUtf8(ui::kProgramTitle));
  }
}
