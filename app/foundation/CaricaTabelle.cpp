/*
 * Loads the decoding tables from text files into the database when a flag file asks for it. The
 * flag chooses between installing, which empties a table and inserts the file's rows, and
 * updating, which looks each row up by its key and updates or inserts it. A list of tables drives
 * the work, one Caricatore object per file. The mode lives in CaricamentoTabelle(), shared by the
 * whole load, and the first line of a file can change it. Moving the loaded files and deleting the
 * flag are queued until the data are saved. A failed row ends the program.
 */
#include "app/foundation/CaricaTabelle.h"

#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/RigaDiComando.h"
#include "app/foundation/Righe.h"
#include "platform/text/Lines.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

StatoCaricamentoTabelle& CaricamentoTabelle() {
  static StatoCaricamentoTabelle s;
  return s;
}

namespace {

const QString kTitoloTabelle = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");
// The header line counts too, so a file holds at most 32766 rows; one line more raises error 6.
constexpr int kMaxRighe = 32767;
constexpr int kLunghezzaCampo = 500;

// How a column takes the text of a field.
enum class Tipo { Testo, Intero, Reale, SiNo, Data };

struct Colonna {
  QString nome;
  Tipo tipo = Tipo::Testo;
};

// The first test that matches decides, so the order matters. "Numeric(10,2)" becomes
// "NUMERIC(10,2)", passes the yes/no, date and integer tests without a match and is Reale through
// "NUM". BIT must be the whole declaration, while the other words may stand anywhere in it. A type
// with none of these words, or no type, is taken as text.
Tipo tipoDaDichiarazione(const QString& dichiarato) {
  const QString t = dichiarato.toUpper();
  if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("YESNO")) || t == QLatin1String("BIT"))
    return Tipo::SiNo;
  if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return Tipo::Data;
  if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("LONG")) || t.contains(QLatin1String("BYTE")))
    return Tipo::Intero;
  if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
      t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")) || t.contains(QLatin1String("CURR")) ||
      t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("SINGLE")))
    return Tipo::Reale;
  return Tipo::Testo;
}

// SQL placeholders can stand for values but not for names, so table and key names are written into
// the statement text. They must pass this pattern first, because quota only adds the quotes and
// does not escape one inside the name.
bool nomeSicuro(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

QString quota(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

std::vector<Colonna> colonneDi(db::Connection& db, const QString& tabella) {
  if (!nomeSicuro(tabella)) throw VbError(db::code::ItemNotFound);
  std::vector<Colonna> colonne;
  // The rows come in the order of the table's columns, so position k of the result is the column
  // that takes field k of a file line.
  for (const auto& r : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(quota(tabella)))) {
    colonne.push_back(
        {r.value(QStringLiteral("name")).toString(), tipoDaDichiarazione(r.value(QStringLiteral("type")).toString())});
  }
  // A table the database does not hold: the item is not in the collection.
  if (colonne.empty()) throw VbError(db::code::ItemNotFound);
  return colonne;
}

// The value a field stores: Null for "NULL", else its first 500 characters,
// trimmed, converted to the column's kind as the database converted text.
QVariant valoreCampo(const QString& f, Tipo tipo) {
  // The test is made on the field as it came, and the whole field must be the word, in upper or
  // lower case.
  if (f.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
  const QString testo = campo::testo(f, kLunghezzaCampo);
  switch (tipo) {
    case Tipo::Testo:
      return testo;
    case Tipo::Intero:
      if (testo.isEmpty()) return QVariant();
      // An empty field is Null for numbers and dates, 0 for a yes/no column, and stays an empty
      // text for a text column.
      return QVariant(campo::numero(testo));
    case Tipo::Reale: {
      if (testo.isEmpty()) return QVariant();
      qlonglong n = 0;
      if (campo::interoSemplice(testo, n)) return QVariant(double(n));
      return QVariant(vb::CDbl(QVariant(testo)));
    }
    case Tipo::SiNo: {
      if (testo.isEmpty()) return QVariant(qlonglong(0));
      const QString u = testo.toUpper();
      if (u == QLatin1String("VERO") || u == QLatin1String("TRUE") || u == QLatin1String("SI") ||
          u == QLatin1String("S"))
        return QVariant(qlonglong(-1));
      // Yes is stored as -1, the runtime's True. A text that is none of these words is read as a
      // number: "1" gives -1, "0" gives 0.
      if (u == QLatin1String("FALSO") || u == QLatin1String("FALSE") || u == QLatin1String("NO") ||
          u == QLatin1String("N"))
        return QVariant(qlonglong(0));
      return QVariant(qlonglong(vb::CDbl(QVariant(testo)) != 0 ? -1 : 0));
    }
    case Tipo::Data:
      if (testo.isEmpty()) return QVariant();
      // Dates are stored as text with the year first, so that comparing the texts also compares
      // the dates.
      return QVariant(vb::CDate(QVariant(testo)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return testo;
}

// A key field as the filter compared it: untouched text for a text key; for a
// numeric key the number it spells (a filter that does not read as a number
// was refused by the recordset).
QVariant valoreChiave(const QString& campo, bool testo) {
  if (testo) return campo;
  static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d+)?\\s*$"));
  if (!numero.match(campo).hasMatch()) throw VbError(3001);
  const QString t = campo.trimmed();
  bool intero = false;
  // "12" is bound as the integer 12 and "3.50" as the real 3.5. A whole number too large for 64
  // bits fails here and is bound as a real too. An empty key or one like "12a" has already been
  // refused with error 3001.
  const qlonglong n = t.toLongLong(&intero);
  if (intero) return QVariant(n);
  return QVariant(t.toDouble());
}

// The leading number of a text written back as the runtime writes it.
QString numeroIniziale(const QString& campo) {
  QString t = campo;
  int i = 0;
  while (i < t.size() && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t'))) ++i;
  t = t.mid(i);
  static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
  const auto m = re.match(t);
  const double v = m.hasMatch() ? m.captured(0).toDouble() : 0.0;
  return vb::CStr(QVariant(v));
}

// One column of the search key; testo tells whether its value is compared as text or as a number.
struct Chiave {
  QString colonna;
  bool testo;
};

// Takes the key columns out of filter beginnings. "CodAsse='" ends with a quote, so it is a text
// key, and dropping the quote and the equals sign leaves CodAsse; "CodDest=" has no quote and is a
// numeric key. The first empty slot ends the list.
std::vector<Chiave> chiaviDa(const EspressioniChiave& espressioni) {
  std::vector<Chiave> chiavi;
  for (int i = 0; i < 50 && !espressioni[size_t(i)].isEmpty(); ++i) {
    QString e = espressioni[size_t(i)];
    const bool testo = e.endsWith(QLatin1Char('\''));
    if (testo) e.chop(1);
    if (e.endsWith(QLatin1Char('='))) e.chop(1);
    e = e.trimmed();
    if (!nomeSicuro(e)) throw VbError(3001);
    chiavi.push_back({e, testo});
  }
  return chiavi;
}

// One load, shared by the members of the family.
class Caricatore {
 public:
  Caricatore(db::Connection& db, const QString& file, const QString& tabella, short colonne,
             const EspressioniChiave& chiavi, MembroCaricamento membro, bool sottoVoci,
             AvanzamentoCaricamento* avanzamento)
      : db_(db),
        file_(file),
        tabella_(tabella),
        n_(colonne),
        espressioni_(chiavi),
        membro_(membro),
        sottoVoci_(sottoVoci),
        av_(avanzamento) {}

  void esegui();

 private:
  void preparaIstruzioni();
  void caricaRiga(const QString& riga);
  [[noreturn]] void errore(const VbError& e);

  // Held by reference: the connection must outlive the object.
  db::Connection& db_;
  QString file_, tabella_;
  short n_;
  EspressioniChiave espressioni_;
  MembroCaricamento membro_;
  bool sottoVoci_;
  // May be null, in which case no progress is shown.
  AvanzamentoCaricamento* av_;

  std::vector<Colonna> colonne_;
  std::vector<int> scritte_;  // indexes of the columns written (LOGO left out)
  std::vector<Chiave> chiavi_;
  // Filled by preparaIstruzioni. The search and the update stay empty in install mode, and the
  // update also when there is no column to write.
  std::optional<db::Statement> inserisci_, cerca_, aggiorna_;
  // Rows stored so far. It rises only after a row has succeeded, so the row at work is contatore_
  // + 1.
  long contatore_ = 0;
  ArrayCampi campi_;
};

// Prepares the statements once for the whole file. It needs colonne_, chiavi_ and the final mode,
// so esegui calls it after all three are settled.
void Caricatore::preparaIstruzioni() {
  scritte_.clear();
  for (int k = 0; k < n_ && k < int(colonne_.size()); ++k) {
    // LOGO is in no statement: an update leaves its content as it is, and an insert gives it the
    // column's default.
    if (colonne_[size_t(k)].nome.compare(QLatin1String("LOGO"), Qt::CaseInsensitive) != 0) scritte_.push_back(k);
  }
  // The three lists follow the order of scritte_, the same order in which caricaRiga binds the
  // values.
  QStringList nomi, segnaposto, assegna;
  for (int k : scritte_) {
    nomi << quota(colonne_[size_t(k)].nome);
    segnaposto << QStringLiteral("?");
    assegna << quota(colonne_[size_t(k)].nome) + QStringLiteral("=?");
  }
  // SQL does not accept an empty column list, hence the DEFAULT VALUES form when nothing is left
  // to write.
  inserisci_.emplace(db_.prepare(
      nomi.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quota(tabella_))
                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quota(tabella_), nomi.join(QLatin1Char(',')), segnaposto.join(QLatin1Char(',')))));
  if (!CaricamentoTabelle().ModoInstallazione) {
    QStringList condizioni;
    // For Misura, with the keys CodAsse and CodMisura, the condition becomes "CodAsse"=? AND
    // "CodMisura"=?.
    for (const auto& c : chiavi_) condizioni << quota(c.colonna) + QStringLiteral("=?");
    const QString dove = condizioni.isEmpty() ? QStringLiteral("1") : condizioni.join(QStringLiteral(" AND "));
    cerca_.emplace(db_.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1").arg(quota(tabella_), dove)));
    if (!assegna.isEmpty())
      aggiorna_.emplace(db_.prepare(
          QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quota(tabella_), assegna.join(QLatin1Char(',')))));
  }
}

// Stores one line of the file. It reports nothing itself: a failure leaves as a VbError, and
// esegui decides whether to retry or to end.
void Caricatore::caricaRiga(const QString& riga) {
  SeparaCampi(vb::Trim(riga), campi_);
  // For SottoVociSpesa these two fields are the key. Bringing them to one spelling makes "A" with
  // "01" and "a" with "1" the same row, both in the search and in what is stored.
  if (sottoVoci_) {
    campi_[0] = vb::LCase(campi_[0]);
    campi_[1] = numeroIniziale(campi_[1]);
  }
  // A column count beyond the table's columns: the field is not in the row.
  if (n_ > int(colonne_.size())) throw VbError(db::code::ItemNotFound);

  // -1 means that no row was found; it stays so in install mode, where the table has just been
  // emptied and every line is an insert.
  qlonglong trovata = -1;
  if (!CaricamentoTabelle().ModoInstallazione) {
    // Key i is compared with field i, so a file line must begin with the key fields, in the order
    // of the table's key list.
    for (size_t i = 0; i < chiavi_.size(); ++i) cerca_->bind(int(i) + 1, valoreChiave(campi_[i], chiavi_[i].testo));
    if (cerca_->next()) trovata = cerca_->value(0).toLongLong();
    // The same statement serves every line, so it is reset as soon as the rowid has been read.
    cerca_->reset();
  }
  db::Statement& st = trovata >= 0 ? *aggiorna_ : *inserisci_;
  if (trovata >= 0 && !aggiorna_) return;  // nothing to write but the key
  int p = 1;
  // After the loop p is the next free placeholder, which in the update is the rowid: with three
  // columns written, the values take 1 to 3 and the rowid takes 4.
  for (int k : scritte_) st.bind(p++, valoreCampo(campi_[size_t(k)], colonne_[size_t(k)].tipo));
  if (trovata >= 0) st.bindInt(p, trovata);
  st.execute();
}

// The common end of a failed load. The database's own detail goes to the log only, while the
// message shows number, description, table and record. After 12 stored rows the failure is
// reported at record 13; a failure before the first row is reported at record 1.
void Caricatore::errore(const VbError& e) {
  const db::Error* dbe = dynamic_cast<const db::Error*>(&e);
  qWarning().noquote() << "table load" << tabella_ << "record" << contatore_ + 1 << e.number << e.description
                       << (dbe ? dbe->detail : QString());
  SalvaCaricati(db_);
  ErroreCaricamentoTabella(e.number, e.description, tabella_, contatore_ + 1);
}

void Caricatore::esegui() {
  const QString percorso = TrovaFileSenzaMaiuscole(file_);
  // A missing file is no error: the table is skipped and keeps its rows, in install mode too.
  if (percorso.isEmpty()) return;

  // The whole file is read before the database is touched, so an unreadable or overlong file ends
  // the load with this table still as it was.
  QStringList righe;
  try {
    QString errore;
    if (!textfile::readAllLines(percorso, righe, &errore)) throw VbError(75);
    if (righe.size() > kMaxRighe) throw VbError(6);
  } catch (const VbError& e) {
    errore(e);
  }
  // Empty means without even a header line. On Yes the table keeps its rows and the load goes on
  // with the next one; on No the program ends with code 0, not with the 1 of a failure.
  if (righe.isEmpty()) {
    SalvaCaricati(db_);
    const int risposta = ui::MsgBox(
        QStringLiteral("ATTENZIONE: il file ") + file_ +
            QStringLiteral(" è vuoto. Continuare l'operazione di aggiornamento sulle altre tabelle (scegliendo No "
                           "il programma uscirà a Windows) ?"),
        ui::vbYesNo, kTitoloTabelle);
    if (risposta == ui::vbNo) {
      ChiudiCorsiDB();
      ui::End(0);
    }
    return;
  }

  // The first line is never loaded as a row. If it is one of the two mode marks it sets the shared
  // mode, which then also holds for the files that follow until another mark changes it; any other
  // text leaves the mode alone.
  const QString intestazione = righe.first();
  if (intestazione == QLatin1String(kModoAggiornamento))
    CaricamentoTabelle().ModoInstallazione = false;
  else if (intestazione == QLatin1String(kModoInstallazione))
    CaricamentoTabelle().ModoInstallazione = true;

  // Progress is shown only for the load made at the start, and not for SottoVociSpesa. Every later
  // use of av_ depends on this test, which also covers the null pointer.
  const bool conEtichette = av_ && membro_ == MembroCaricamento::Avvio && !sottoVoci_;
  std::optional<db::Transaction> transazione;
  try {
    // Table and key names are resolved before the transaction begins, so an unknown table or a
    // malformed key stops the load before anything is deleted.
    colonne_ = colonneDi(db_, tabella_);
    chiavi_ = chiaviDa(espressioni_);
    transazione.emplace(db_);
    // Emptying the table and filling it again belong to the same transaction.
    if (CaricamentoTabelle().ModoInstallazione) db_.execute(QStringLiteral("DELETE FROM %1").arg(quota(tabella_)));
    preparaIstruzioni();
  } catch (const VbError& e) {
    if (transazione) transazione->commit();
    errore(e);
  }
  contatore_ = 0;
  if (conEtichette) av_->inizio(file_, tabella_);

  // Starts at 1 to pass over the header: a file of four lines loads three rows, and the counter
  // ends at 3.
  for (qsizetype i = 1; i < righe.size(); ++i) {
    // Declared inside the loop, so each row has its own single retry.
    bool riprovato = false;
    for (;;) {
      try {
        caricaRiga(righe[i]);
        break;
      } catch (const VbError& e) {
        // Under the DEBUG switch the update shows the failure and tries the
        // row once more; a second failure of the same row ends as any other.
        if (membro_ == MembroCaricamento::Aggiornamento && !sottoVoci_ && RigaDiComando().Debug && !riprovato) {
          riprovato = true;
          ui::MsgBox(e.description, ui::vbOKOnly, QString());
          continue;
        }
        // The rows stored before the failed one are committed, not rolled back, before the program
        // ends.
        transazione->commit();
        errore(e);
      }
    }
    ++contatore_;
    if (conEtichette) av_->record(contatore_);
  }
  // The commit can fail as well, and is reported in the same way as a failed row.
  try {
    transazione->commit();
  } catch (const VbError& e) {
    errore(e);
  }
  if (conEtichette) av_->fine(contatore_);
}

}  // namespace

// Does not return: ui::End ends the program with code 1. Caricatore::errore, itself declared as
// not returning, relies on this.
void ErroreCaricamentoTabella(long numero, const QString& descrizione, const QString& tabella, long record) {
  const QString testo =
      TestoErrore(VbError(numero, descrizione)) + QStringLiteral("\r\ndurante l'aggiornamento della tabella ") +
      tabella + QStringLiteral(", record ") + QString::number(record) + QStringLiteral(".\n\rImpossibile continuare.");
  ui::MsgBox(testo, ui::vbCritical, kTitoloTabelle);
  ui::End(1);
}

void CaricaTabellaDecodifica(db::Connection& db, const QString& file, const QString& tabella, short colonne,
                             const EspressioniChiave& chiavi, MembroCaricamento membro,
                             AvanzamentoCaricamento* avanzamento) {
  // The object lives for one call, so statements, columns and counter start afresh with each file.
  Caricatore(db, file, tabella, colonne, chiavi, membro, false, avanzamento).esegui();
}

void CaricaTabellaSottoVociSpesa(db::Connection& db, const QString& file, const QString& tabella, short colonne,
                                 const EspressioniChiave& chiavi, MembroCaricamento membro) {
  // The true flag turns on the rewriting of the two key fields and turns off the retry under
  // DEBUG; with no progress object, nothing is shown.
  Caricatore(db, file, tabella, colonne, chiavi, membro, true, nullptr).esegui();
}

// Each entry gives the table, its key expressions and how many leading columns the file fills; a
// final true selects the SottoVociSpesa loader. {"Misura", {"CodAsse='", "CodMisura='"}, 3} reads
// Misura.txt, looks rows up by two text keys and writes the first three columns. Tables are loaded
// in this order, so the order counts wherever one must precede another.
const std::vector<TabellaDecodifica>& ElencoTabelleDecodifica() {
  static const std::vector<TabellaDecodifica> elenco = {
      {"Asse", {"CodAsse='"}, 2},
      {"Prov_Asse", {"Prov='", "CodAsse='"}, 2},
      {"AttEcono", {"AttEcono="}, 2},
      {"Azione", {"CodAsse='", "CodMisura='", "CodAzione='"}, 4},
      {"Prov_Azione", {"Prov='", "CodAsse='", "CodMisura='", "CodAzione='"}, 4},
      {"AzioneDestin", {"CodAsse='", "CodMisura='", "CodAzione='", "CodDest="}, 4},
      {"AzionePercorsi", {"CodAsse='", "CodMisura='", "CodAzione='", "CodPerc="}, 4},
      {"AzioneScolari", {"CodAsse='", "CodMisura='", "CodAzione='", "CodScol="}, 4},
      {"CentroCosto", {"CodCentro="}, 2},
      {"CentroCostoSpesa", {"CodCentro=", "CodSpesa="}, 3},
      {"Certif", {"CodCert="}, 2},
      {"Comparto", {"CodSetto=", "CodComp="}, 3},
      {"Componenti", {"GrupOpe='", "Operatore=", "Componente="}, 7},
      {"Comuni", {"CodComune='"}, 6},
      {"Comuni_Quartieri", {"ComIstat='", "Cod_Quartiere="}, 3},
      {"Destin", {"CodDest="}, 2},
      {"Metadati", {"ID="}, 3},
      {"Legami", {"PROV='", "ID="}, 5},
      {"Misura", {"CodAsse='", "CodMisura='"}, 3},
      {"Prov_Misura", {"Prov='", "CodAsse='", "CodMisura='"}, 3},
      {"Operatori", {"GrupOpe='", "Operatore="}, 6},
      {"Orari", {"CodOra="}, 2},
      {"OreParamVoucher", {"PROV='", "MinOre=", "MaxOre="}, 4},
      {"Percorsi", {"CodPerc="}, 3},
      {"Province", {"Prov='"}, 4},
      {"ProvinceLoghiIndir", {"Prov='"}, 7},
      {"Qualifica", {"CodQualif='"}, 2},
      {"Regioni", {"Regione='"}, 2},
      {"Scolari", {"CodScol="}, 2},
      {"Settore", {"CodSetto="}, 2},
      {"StatiEsteri", {"CodStato='"}, 3},
      {"TipoCompo", {"TipoCompo='"}, 2},
      {"TipoFormazione", {"CodAzi="}, 2},
      {"TipoFormazioneParamAC", {"Prov='", "CodAzi="}, 6},
      {"TipoOper", {"GrupOpe='", "TipoOper='"}, 3},
      {"Periodi", {"PROV='", "Fase=", "Sottofase="}, 4},
      {"SottoVociSpesa", {"VoceSpesa='", "SottoVoceSpesa='"}, 4, true},
  };
  return elenco;
}

// The slots after the last key stay empty, and that is how chiaviDa finds the end of the list.
EspressioniChiave EspressioniDi(const TabellaDecodifica& t) {
  EspressioniChiave e;
  for (size_t i = 0; i < t.chiavi.size() && i < 50; ++i) e[i] = t.chiavi[i];
  return e;
}

// File names are appended directly to cartella, so it must end with its separator. altriFile
// gives, by table name, the file to read in place of "<table>.txt".
void CaricaElencoTabelle(db::Connection& db, const QString& cartella, const std::vector<TabellaDecodifica>& elenco,
                         MembroCaricamento membro, AvanzamentoCaricamento* avanzamento,
                         const std::map<QString, QString>& altriFile) {
  for (const auto& t : elenco) {
    const auto altro = altriFile.find(t.tabella);
    const QString file = cartella + (altro == altriFile.end() ? t.tabella + QStringLiteral(".txt") : altro->second);
    const EspressioniChiave chiavi = EspressioniDi(t);
    if (t.sottoVociSpesa)
      CaricaTabellaSottoVociSpesa(db, file, t.tabella, t.colonne, chiavi, membro);
    else
      CaricaTabellaDecodifica(db, file, t.tabella, t.colonne, chiavi, membro, avanzamento);
    // The loader does not tell whether it found a file, so the file is looked for again; without
    // one there is nothing to move.
    const QString caricato = TrovaFileSenzaMaiuscole(file);
    if (caricato.isEmpty()) continue;
    // The moved file takes the table's name even when it was read under another one from
    // altriFile.
    const QString destinazione = cartella + QStringLiteral("Car/") + t.tabella + QStringLiteral(".txt");
    // The paths are captured by value because the move may run after this loop has gone on.
    // Waiting for the save leaves the file in its place if the data are never saved.
    DopoIlSalvataggio([caricato, destinazione] {
      try {
        SpostaFile(caricato, destinazione);
      } catch (const VbError& e) {
        // The rows are saved; a file left beside the program is loaded again
        // only with a new flag, and then gives the same rows.
        ui::MsgBox(TestoErrore(e), ui::vbOKOnly + ui::vbCritical, kTitoloTabelle);
      }
    });
  }
}

namespace {

// The first table of the list whose file lies in the folder (the first of
// the list when none does): the one a failure before any row belongs to.
QString primaTabella(const QString& cartella) {
  for (const auto& t : ElencoTabelleDecodifica())
    if (!TrovaFileSenzaMaiuscole(cartella + t.tabella + QStringLiteral(".txt")).isEmpty()) return t.tabella;
  return ElencoTabelleDecodifica().front().tabella;
}

bool cancellabile(const QString& flag) {
  // On POSIX systems, deleting a file needs write permission on its folder, not on the file
  // itself, so it is the folder that is tested.
  return QFileInfo(flag).isFile() && ::access(QFile::encodeName(QFileInfo(flag).absolutePath()).constData(), W_OK) == 0;
}

}  // namespace

// True only when exactly one flag is present and can be deleted. No flag is the ordinary case and
// passes without a message; both together are refused with a warning, since they ask for opposite
// things.
bool ControllaFlagTabelle(const QString& cartella) {
  const QString flagInstalla = TrovaFileSenzaMaiuscole(cartella + QStringLiteral("installa.tab"));
  const QString flagAggiorna = TrovaFileSenzaMaiuscole(cartella + QStringLiteral("aggiorna.tab"));
  if (!flagInstalla.isEmpty() && !flagAggiorna.isEmpty()) {
    ui::MsgBox(QStringLiteral("Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB. \r\n"
                              "Ambiguità nell'operazione da eseguire sulle tabelle di decodifica. \r\n"
                              "Impossibile continuare. Si procederà con il caricamento della procedura senza "
                              "alcuna modifica delle tabelle di decodifica."),
               ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Installa/Aggiorna tabelle di decodifica"));
    return false;
  }
  if (flagInstalla.isEmpty() && flagAggiorna.isEmpty()) return false;

  const bool installa = !flagInstalla.isEmpty();
  // Set before the flag is tested for deletion, so the mode changes even when the answer is then
  // false.
  CaricamentoTabelle().ModoInstallazione = installa;
  const QString flag = installa ? flagInstalla : flagAggiorna;
  // The flag goes once the tables are saved; a flag that could not go then
  // would ask for the same load at every start.
  if (!cancellabile(flag)) {
    ui::MsgBox(QStringLiteral("Impossibile aggiornare le tabelle di decodifica (file flag non cancellabile)"),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Tarvessa - Aggiornamento tabelle"));
    return false;
  }
  return true;
}

void CancellaFlagTabelleDopoIlSalvataggio(const QString& cartella) {
  for (const char* nome : {"installa.tab", "aggiorna.tab"}) {
    const QString flag = TrovaFileSenzaMaiuscole(cartella + QString::fromLatin1(nome));
    if (flag.isEmpty()) continue;
    // A flag that cannot be deleted is only logged, because by then the tables are saved.
    DopoIlSalvataggio([flag] {
      if (!QFile::remove(flag)) qWarning().noquote() << "table load: flag file not deleted" << flag;
    });
  }
}

void CaricaTabelleDecodifica(db::Connection& db, const QString& cartella, AvanzamentoCaricamento& avanzamento) {
  if (!ControllaFlagTabelle(cartella)) return;
  // Read before the load, since a file's first line may change the mode; the title therefore shows
  // what the flag asked for.
  const bool installa = CaricamentoTabelle().ModoInstallazione;
  avanzamento.mostra(installa ? QStringLiteral("INSTALLAZIONE TABELLE") : QStringLiteral("AGGIORNAMENTO TABELLE"),
                     QStringLiteral("Attendere ...."));
  ui::WaitCursorGuard attesa;
  // An optional lets the construction be tried on its own while the object lives on until
  // Concludi, around the load of all the tables.
  std::optional<CaricamentoUnico> tabelle;
  try {
    tabelle.emplace(db);
  } catch (const VbError& e) {
    qWarning().noquote() << "table load: the transaction did not begin" << e.number << e.description;
    ErroreCaricamentoTabella(e.number, e.description, primaTabella(cartella), 1);
  }
  CaricaElencoTabelle(db, cartella, ElencoTabelleDecodifica(), MembroCaricamento::Avvio, &avanzamento);
  // Queued before Concludi, so that the deletion is already waiting when the save takes place.
  CancellaFlagTabelleDopoIlSalvataggio(cartella);
  try {
    tabelle->Concludi();
  } catch (const VbError& e) {
    // This failure belongs to no single row, so the message names the first table that has a file,
    // and record 1.
    ErroreCaricamentoTabella(e.number, e.description, primaTabella(cartella), 1);
  }
}

void CaricaTabelleDecodifica() {
  AvanzamentoCaricamento avanzamento(FinestraAvanzamento());
  CaricaTabelleDecodifica(DE().ConnessioneAperta(), Installazione().CartellaProgramma, avanzamento);
}
