/*
 * Loads the editions of a Domanda and writes them to a text file or a workbook in the program
 * folder. Both exports run inside esporta, which turns a VbError into a message and an empty
 * answer, so the steps within simply raise on failure. Each step asks about an earlier file, reads
 * the editions afresh, writes to a ".tmp" name and renames it into place as the last act. The
 * Domanda and the province come from the shared Contesto, which decides both the rows and the file
 * name.
 */
#include "app/exchange/frmRiepEdizioni_Dati.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString titolo() { return QString::fromUtf8(ui::kProgramTitle); }

QString nelProgramma(const QString& nome) { return QDir(Installazione().AppPath).filePath(nome); }

// Goes by the stored type, not the look of the value: a code held as the text "007" is no number
// and keeps its zeros in the workbook.
bool numero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

// Asks before an earlier export is replaced; false keeps it.
bool sostituisciPrecedente(const QString& nome, const QString& percorso) {
  if (!QFileInfo::exists(percorso)) return true;
  if (ui::MsgBox(QStringLiteral("E' stata rilevata la presenza di una precedente elaborazione.") + kCRLF +
                     QStringLiteral("Confermando l'elaborazione il precedente file ") + nome +
                     QStringLiteral(" verrà sovrascritto. Procedere?"),
                 ui::vbYesNo, QStringLiteral("Conferma esportazione?")) != ui::vbYes)
    return false;
  // The earlier file is deleted before the new one is begun. One that can't be deleted raises 75,
  // path/file access error, which esporta reports.
  if (!QFile::remove(percorso)) vb::raise(75);
  return true;
}

// Runs an export; a failure is told to the user, once more under "DEBUG"
// after "Resume", and then answers "".
template <typename F>
QString esporta(const QString& estensione, F&& passo) {
  // Only VbError is caught; any other exception leaves the loop and reaches the caller.
  for (int tentativo = 0;; ++tentativo) {
    try {
      return passo();
    } catch (const VbError& e) {
      ui::WaitCursor(false);
      ui::MsgBox(QStringLiteral("Si è verificato il seguente errore ") + kCRLF + QString::number(e.number) +
                     QStringLiteral(" - ") + e.description + kCRLF +
                     QStringLiteral("Non è stato possibile creare il file %1 per la pratica ").arg(estensione) +
                     QStringLiteral("Contattare l'assistenza tecnica riportando questo messaggio"),
                 ui::vbOKOnly, titolo());
      // With Debug set, the first failure (tentativo 0) runs the whole step again from its start,
      // the question about an earlier file included; the second (tentativo 1) returns "". Without
      // Debug the first failure already does.
      if (!(RigaDiComando().Debug && tentativo == 0)) return QString();
      ui::MsgBox(QStringLiteral("Resume"), ui::vbOKOnly, titolo());
    }
  }
}

}  // namespace

EdizioniDomanda CaricaEdizioni(long numDoma) {
  db::Connection& c = DE().Connessione(QStringLiteral("QryCorsi"));
  // Editions of different sites that share a code stand next to each other.
  db::Statement s = c.prepare(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? ORDER BY Corso, SedeInteressata"));
  s.bind(1, qlonglong(numDoma));
  EdizioniDomanda e;
  // Names are taken from the statement, not from a row, so campi is filled even when the Domanda
  // has no editions.
  for (int i = 0; i < s.columnCount(); ++i) e.campi << s.columnName(i);
  while (s.next()) e.righe.push_back(s.row());
  return e;
}

QString NonNull(const QVariant& valore, const QString& tipo) {
  if (!valore.isValid() || valore.isNull()) return QString();
  if (tipo.compare(QLatin1String("num"), Qt::CaseInsensitive) == 0) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    if (valore.typeId() == QMetaType::Double) return QString::number(valore.toDouble(), 'g', 15);
    if (numero(valore)) return QString::number(valore.toLongLong());
    // Other types pass through a double: 1234.5 becomes "1234,5" in CStr and "1234.5" after the
    // replacement. What CDbl can't convert raises its error.
    return vb::CStr(vb::CDbl(valore)).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
  }
  return vb::CStr(valore);
}

QString LetteraColonna(int n) {
  QString nome;
  while (n > 0) {
    // There is no zero digit, hence n - 1. For 83: 82 % 26 = 4 gives E and n becomes 3; 2 % 26 = 2
    // gives C and n becomes 0, so "CE". Zero or less gives an empty name.
    nome.prepend(QChar(u'A' + (n - 1) % 26));
    n = (n - 1) / 26;
  }
  return nome;
}

QString NomeFileExportTXT() {
  return QStringLiteral("Export_") + Contesto().Prov + QStringLiteral("_dom") + QString::number(Contesto().NumDoma) +
         QStringLiteral(".TXT");
}

QString NomeFileExportXLS() {
  return QStringLiteral("Export_") + Contesto().Prov + QStringLiteral("_dom") + QString::number(Contesto().NumDoma) +
         QStringLiteral(".xls");
}

QString EsportaDatiPraticaTXT() {
  return esporta(QStringLiteral(".TXT"), [] {
    const QString nome = NomeFileExportTXT();
    const QString percorso = nelProgramma(nome);
    if (!sostituisciPrecedente(nome, percorso)) return QStringLiteral("annulla");
    ui::WaitCursorGuard attesa;
    const EdizioniDomanda e = CaricaEdizioni(Contesto().NumDoma);
    // Written beside its place and renamed: a failure never leaves half a file.
    const QString tmp = percorso + QStringLiteral(".tmp");
    {
      textfile::LineWriter w(tmp);
      if (!w.isOpen()) vb::raise(75);
      QStringList intestazione;
      // Headings lose their points, "CorsiCompo.Denominazione" becoming "CorsiCompoDenominazione";
      // campo is a copy, so e.campi is unchanged.
      for (QString campo : e.campi) intestazione << campo.remove(QLatin1Char('.'));
      bool ok = w.writeLine(intestazione.join(QLatin1Char('\t')));
      for (const db::Row& r : e.righe) {
        QString riga;
        // A tab inside a value would shift the columns after it, so it becomes a space. Each value
        // is followed by a tab, the last one too, unlike in the heading line.
        for (int i = 0; i < r.columnCount(); ++i)
          riga += NonNull(r.value(i), QStringLiteral("str")).replace(QLatin1Char('\t'), QLatin1Char(' ')) +
                  QLatin1Char('\t');
        // After a failed line ok stays false and nothing more is written.
        ok = ok && w.writeLine(riga);
      }
      // The close counts as a write, since buffered text may fail only then. Error 61 is disk
      // full.
      if (!(ok && w.close())) {
        QFile::remove(tmp);
        vb::raise(61);
      }
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(percorso).constData()) != 0) {
      QFile::remove(tmp);
      vb::raise(75);
    }
    return nome;
  });
}

QString EsportaDatiPraticaExcel() {
  const QString cartella = QDir::toNativeSeparators(Installazione().AppPath);
  const QString modello = nelProgramma(QStringLiteral("RiepilogoEdizioni.xls"));
  // Checked outside esporta: the user gets this message alone, and the empty answer makes the
  // caller add nothing.
  if (!QFileInfo::exists(modello)) {
    ui::MsgBox(QStringLiteral("Il file 'RiepilogoEdizioni.xls' necessario per effettuare l'esportazione dei dati non "
                              "è presente nella cartella ") +
                   cartella + kCRLF + QStringLiteral("Non è possibile precedere alla esportazione dei dati.") + kCRLF +
                   QStringLiteral("Recuperare il file (presente nella patch di aggiornamento) ed inserirlo nella "
                                  "cartella ") +
                   cartella + kCRLF + QStringLiteral("quindi rieseguire l'operazione"),
               ui::vbOKOnly, titolo());
    return QString();
  }
  return esporta(QStringLiteral(".xls"), [&] {
    const QString nome = NomeFileExportXLS();
    const QString percorso = nelProgramma(nome);
    if (!sostituisciPrecedente(nome, percorso)) return QStringLiteral("annulla");
    // QFile::copy refuses an existing target, so this relies on sostituisciPrecedente having
    // removed the earlier file.
    if (!QFile::copy(modello, percorso)) vb::raise(75);
    ui::WaitCursorGuard attesa;
    const EdizioniDomanda e = CaricaEdizioni(Contesto().NumDoma);
    // The workbook is written whole under a temporary name, then takes the
    // copy's place.
    const QString tmp = percorso + QStringLiteral(".tmp");
    const QByteArray tmpNome = QFile::encodeName(tmp);
    lxw_workbook* wb = workbook_new(tmpNome.constData());
    if (!wb) vb::raise(75);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int i = 0; i < e.campi.size(); ++i)
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(i), e.campi[i].toUtf8().constData(), nullptr);
    // The library counts rows from 0, and row 0 holds the headings.
    lxw_row_t riga = 1;
    for (const db::Row& r : e.righe) {
      for (int i = 0; i < r.columnCount(); ++i) {
        const QVariant v = r.value(i);
        const auto colonna = static_cast<lxw_col_t>(i);
        // A Null leaves its cell empty; the column comes from i, so later values don't move.
        if (!v.isValid() || v.isNull()) continue;
        // Numbers are stored as numbers, so the sheet can calculate with them; everything else,
        // dates included, goes in as regional text.
        if (numero(v))
          worksheet_write_number(ws, riga, colonna, v.toDouble(), nullptr);
        else
          worksheet_write_string(ws, riga, colonna, NonNull(v, QStringLiteral("str")).toUtf8().constData(), nullptr);
      }
      ++riga;
    }
    // workbook_close writes the file and frees the workbook even when it fails, so wb and ws must
    // not be used after it.
    if (workbook_close(wb) != LXW_NO_ERROR) {
      QFile::remove(tmp);
      vb::raise(75);
    }
    if (std::rename(tmpNome.constData(), QFile::encodeName(percorso).constData()) != 0) {
      QFile::remove(tmp);
      vb::raise(75);
    }
    return nome;
  });
}
