/*
 * Creates the transmission file and holds the helpers its record writers share. CreaFile calls
 * Nomina_e_Crea, which gets the name from NomeFile, sets the fixed fields, opens the file, runs
 * the writers one after the other and adds the closing line. The writers receive only the
 * Domanda's number; the open file and the common fields reach them through the single FileInCorso
 * of File(). ScriviRiga therefore works only while Nomina_e_Crea has the file open, and NomeFile
 * must run before ScriviRec_Z, which writes the GrupOpe and Operatore it loaded. Only one file can
 * be in progress at a time.
 */
#include "app/transmission/mdCreaFileTrasm.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "app/transmission/mdCreaFileTrasm_p.h"
#include "platform/db/Db.h"
#include "platform/text/Lines.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

// Two levels are needed because # does not expand its argument. QB_TR_STR first lets
// QB_VERSION_MAJOR become its number and QB_TR_STR2 then quotes it; a single level would give the
// text "QB_VERSION_MAJOR".
#define QB_TR_STR2(x) #x
#define QB_TR_STR(x) QB_TR_STR2(x)

StatoTrasmissione& Trasmissione() {
  static StatoTrasmissione s;
  return s;
}

namespace trasm {

FileInCorso& File() {
  static FileInCorso f;
  return f;
}

QStringList Cornice(const QString& lettera, long NumDoma) {
  const FileInCorso& f = File();
  return {lettera, QString::number(NumDoma), f.CodiceFisso, f.AnnoFisso};
}

// The separator holds the closing mark of one field and the opening mark of the next, so {"A",
// "12"} becomes #A#,#12#. A refused write raises 57, so the creation cannot go on and end as
// complete with a line missing.
void ScriviRiga(const QStringList& campi) {
  textfile::LineWriter* out = File().uscita;
  if (!out) vb::raise(52);  // no file open
  if (!out->writeLine(QLatin1Char('#') + campi.join(QStringLiteral("#,#")) + QLatin1Char('#'))) vb::raise(57);
}

// Null becomes an empty field here, without an error. Where a value is compulsory the caller must
// test for Null first, as LeggiColonnaDomanda does.
QString Testo(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
      return vb::CStr(v.toDouble());
    case QMetaType::QByteArray:
      return QString::fromUtf8(v.toByteArray());
    default:
      return v.toString();
  }
}

// The value is made a number before it is formatted, so the pattern's decimals also apply to an
// amount stored as text. A decimal comma from the formatting ends as a point: "1234,50" gives
// "1234.50".
QString Importo(const QVariant& v, const QString& pattern) {
  return VirgolaInPunto(vb::Format(QVariant(vb::CDbl(v)), pattern));
}

void BoxCreazione(const QString& procedura, long numero, const QString& descrizione) {
  ui::MsgBox(QStringLiteral("Errore ") + vb::Str(double(numero)) + QStringLiteral(" --> ") + descrizione +
                 QStringLiteral("\n\r") +
                 QStringLiteral("durante la creazione del file di trasmissione con i dati della domanda"),
             ui::vbCritical, QStringLiteral("Creazione file di trasmissione - ") + procedura);
}

void BoxCreazione(const QString& procedura, const VbError& e) {
  BoxCreazione(procedura, e.number, e.description.isEmpty() ? vb::errorDescription(e.number) : e.description);
}

void BoxAnomalia(const QString& procedura, const QString& testo) {
  ui::MsgBox(testo, ui::vbCritical, QStringLiteral("Creazione file di trasmissione - ") + procedura);
}

}  // namespace trasm

using namespace trasm;

QString VersioneProgramma() {
  return QStringLiteral(QB_TR_STR(QB_VERSION_MAJOR) "." QB_TR_STR(QB_VERSION_MINOR) "." QB_TR_STR(QB_VERSION_PATCH));
}

QString VersioneProgrammaCompatta() {
  return QStringLiteral(QB_TR_STR(QB_VERSION_MAJOR) QB_TR_STR(QB_VERSION_MINOR) QB_TR_STR(QB_VERSION_PATCH));
}

QString ValoreSN(const QVariant& valore) { return vb::CDbl(valore) != 0 ? QStringLiteral("S") : QStringLiteral("N"); }

// Only one comma is replaced: "12,50" gives "12.50", "1,234,5" gives "1.234,5", and "12," comes
// back unchanged.
QString VirgolaInPunto(const QString& testo) {
  // A comma in the last place is never looked at.
  const qsizetype virgola = testo.left(testo.size() - 1).indexOf(u',');
  if (virgola < 0) return testo;
  return testo.left(virgola) + QLatin1Char('.') + testo.mid(virgola + 1);
}

namespace {

// Fase and SottoFase of the current Domanda; a failure shows its own box.
QString LeggiColonnaDomanda(const QString& colonna, const QString& procedura) {
  // The box is the only sign of a failure. The caller gets an empty text, which record E writes as
  // an empty field, and the creation goes on.
  try {
    // The column name comes from the two callers below, never from data.
    const auto riga = DE().ConnessioneAperta().queryOne(
        QStringLiteral("SELECT ") + colonna + QStringLiteral(" FROM Domande WHERE NumDoma=?"),
        {qlonglong(Contesto().NumDoma)});
    if (!riga) throw VbError(db::code::NoCurrentRow, vb::errorDescription(db::code::NoCurrentRow));
    // 94 is Visual Basic's "Invalid use of Null": a Null column is treated as an error, while an
    // empty text is accepted.
    if (riga->isNull(0)) vb::raise(94);
    return Testo(riga->value(0));
  } catch (const VbError& e) {
    ui::MsgBox(procedura + QStringLiteral(" - ") + QString::number(e.number) + QStringLiteral(" - ") +
                   (e.description.isEmpty() ? vb::errorDescription(e.number) : e.description),
               ui::vbCritical, QStringLiteral("Errore"));
    return {};
  }
}

QString LeggiColonnaPiano(const QString& colonna, long IdAttivita) {
  const auto riga = DE().ConnessioneAperta().queryOne(
      QStringLiteral("SELECT ") + colonna + QStringLiteral(" FROM Piani_Macrocorsi WHERE IdAttivita=?"),
      {qlonglong(IdAttivita)});
  if (!riga) throw VbError(db::code::NoCurrentRow, vb::errorDescription(db::code::NoCurrentRow));
  if (riga->isNull(0)) vb::raise(94);
  return Testo(riga->value(0));
}

// Clears the open file of the module however the creation ends.
struct FileAperto {
  // The writer is a local of Nomina_e_Crea, so the shared pointer must not outlive it. The guard
  // is declared after the writer and inside the try, so it clears the pointer before the catch
  // block closes the file and before the writer is destroyed.
  explicit FileAperto(textfile::LineWriter& w) { File().uscita = &w; }
  ~FileAperto() { File().uscita = nullptr; }
};

}  // namespace

QString leggiFase() { return LeggiColonnaDomanda(QStringLiteral("Fase"), QStringLiteral("leggiFase")); }
QString leggiSottoFase() { return LeggiColonnaDomanda(QStringLiteral("SottoFase"), QStringLiteral("leggiSottoFase")); }

QString LeggiNumDetermina(long IdAttivita) { return LeggiColonnaPiano(QStringLiteral("NumDetermina"), IdAttivita); }
QString LeggiDataDetermina(long IdAttivita) { return LeggiColonnaPiano(QStringLiteral("DataDetermina"), IdAttivita); }

// Besides composing the name, this loads the GrupOpe and Operatore that record Z writes later.
// NumDoma 12 with GrupOpe "AB" and Operatore 345 gives "QB63ZAL_12.AB345".
QString NomeFile(long NumDoma) {
  FileInCorso& f = File();
  try {
    const auto riga =
        DE().Connessione(QStringLiteral("Domande"))
            .queryOne(QStringLiteral("SELECT GrupOpe, Operatore FROM Domande WHERE NumDoma=?"), {qlonglong(NumDoma)});
    // Emptied before the row is looked at, so a Domanda that is not found cannot inherit the
    // values of the one before. A missing row and an empty GrupOpe then end in the same message
    // below.
    f.GrupOpeDomanda.clear();
    f.OperatoreDomanda = 0;
    if (riga) {
      if (riga->isNull(0)) vb::raise(94);
      f.GrupOpeDomanda = riga->value(0).toString();
      f.OperatoreDomanda = vb::CLng(riga->value(1));
    }
    if (f.GrupOpeDomanda.isEmpty()) {
      BoxAnomalia(QStringLiteral("NomeFile"),
                  QStringLiteral("ANOMALIA: domanda non trovata nella tavola delle domande. Impossibile continuare"));
      return {};
    }
    QString nome = QStringLiteral("QB63ZAL_") + QString::number(NumDoma) + QLatin1Char('.') + f.GrupOpeDomanda +
                   QString::number(f.OperatoreDomanda);
    if (RigaDiComando().Debug) {
      ui::MsgBox(QStringLiteral("Modifico il nome dell'allegato in modo che non venga acquisito."));
      nome = QStringLiteral("DEBUG_") + nome;
    }
    return nome;
  } catch (const VbError& e) {
    BoxCreazione(QStringLiteral("NomeFile"), e);
    return {};
  }
}

bool ScriviRec_Z(long NumDoma) {
  return Protetto("ScriviRec_Z", [&] {
    const FileInCorso& f = File();
    ScriviRiga({QStringLiteral("Z"), QStringLiteral("KVR_ALLEGATO_RICH_ATTIV_EDIZIONI_PIANI_IMPRESA_2018"),
                f.CodiceFisso, f.AnnoFisso, f.GrupOpeDomanda, QString::number(f.OperatoreDomanda), QStringLiteral("RP"),
                QString::number(NumDoma), VersioneProgrammaCompatta(), f.DataCreazione});
    return true;
  });
}

QString Nomina_e_Crea(long NumDoma) {
  textfile::LineWriter uscita;
  try {
    const QString nome = NomeFile(NumDoma);

    // The context's territorial area is reloaded even when there is no name.
    RicaricaCodAreaTerr(NumDoma);

    if (nome.isEmpty()) return {};

    FileInCorso& f = File();
    f.CodiceFisso = QStringLiteral("72");
    f.AnnoFisso = QStringLiteral("2018");
    f.DataCreazione = vb::toYmd(ui::Now().date());

    if (!uscita.open(Installazione().CartellaProgramma + nome)) vb::raise(75);
    FileAperto aperto(uscita);
    // The order of the calls is the order of the records in the file, so moving one changes the
    // file's layout.
    const bool completo = ScriviRec_Z(NumDoma) && ScriviRec_A(NumDoma) && ScriviRec_C(NumDoma) &&
                          ScriviRec_D(NumDoma) && ScriviRec_E(NumDoma) && ScriviRec_F(NumDoma) &&
                          ScriviRec_G(NumDoma) && ScriviRec_H(NumDoma) && ScriviRec_M(NumDoma);
    if (!completo) {
      // The writer has told why; no error is pending any more.
      uscita.close();
      BoxCreazione(QStringLiteral("Nomina_e_Crea"), 0, QString());
      return {};
    }
    // Written only after every writer has answered true, so an abandoned file lacks this line. A
    // failure while closing counts as well: no name is returned and the file is not sent.
    if (!uscita.writeLine(QStringLiteral("#Z#,#EOF#"))) vb::raise(57);
    if (!uscita.close()) vb::raise(57);
    return nome;
  } catch (const VbError& e) {
    uscita.close();
    BoxCreazione(QStringLiteral("Nomina_e_Crea"), e);
    return {};
  }
}

// The name is emptied first, so a failed creation cannot leave behind the name of an earlier file
// for the sending code to read.
bool CreaFile(long NumDoma) {
  StatoTrasmissione& t = Trasmissione();
  t.NomeFileTrasmissione.clear();
  try {
    t.NomeFileTrasmissione = Nomina_e_Crea(NumDoma);
    return !t.NomeFileTrasmissione.isEmpty();
  } catch (const VbError& e) {
    BoxCreazione(QStringLiteral("CreaFile"), e);
    if (!t.NomeFileTrasmissione.isEmpty()) QFile::remove(Installazione().CartellaProgramma + t.NomeFileTrasmissione);
    return false;
  }
}
