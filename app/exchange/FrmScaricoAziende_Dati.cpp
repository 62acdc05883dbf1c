/*
 * Keeps the sorted, duplicate-free list of operator entries, turns it into the body of the
 * download request, and afterwards checks the entries against the companies that arrived. The list
 * and its set change together, and the binary searches rely on the order that insertion keeps. The
 * request builder depends on that order too, since it compares only neighbouring entries. The
 * final check reads the downloaded file from disk, so it must run after the answer has been split
 * and before the load moves the file away.
 */
#include "app/exchange/FrmScaricoAziende_Dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/foundation/Aiuto.h"
#include "app/foundation/General.h"
#include "app/foundation/Righe.h"
#include "app/foundation/frmInstOper.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

bool ElencoOperatoriScarico::Aggiungi(const QString& voce) {
  if (presenti_.contains(voce)) return false;
  voci_.insert(std::lower_bound(voci_.begin(), voci_.end(), voce), voce);
  presenti_.insert(voce);
  return true;
}

void ElencoOperatoriScarico::Rimuovi(const QString& voce) {
  // An absent entry stops here, so the search below lands exactly on the entry and the erase never
  // receives the end iterator.
  if (!presenti_.remove(voce)) return;
  voci_.erase(std::lower_bound(voci_.begin(), voci_.end(), voce));
}

void ElencoOperatoriScarico::Svuota() {
  voci_.clear();
  presenti_.clear();
}

// Entries of group A with codes 5, 6, 7 and 9 give "g=A&c=9&grda=A&da=5&a=7": 5 opens a run, 7
// closes it because 9 is not its successor, and 9 goes out alone.
std::optional<QString> ComponiRange(const QStringList& voci) {
  QString singoli, intervalli;
  int nSingoli = 0, nIntervalli = 0;
  qsizetype inizio = -1;  // the first entry of the open run
  for (qsizetype k = 0; k < voci.size(); ++k) {
    const QString& voce = voci[k];
    const QString codice = TestoDopoTrattino(voce);
    // A run goes on only within one group: a code of the next group that
    // happens to follow is a run of its own.
    const bool consecutiva = k + 1 < voci.size() && voci[k + 1].left(1) == voce.left(1) &&
                             vb::Val(TestoDopoTrattino(voci[k + 1])) - vb::Val(codice) == 1;
    if (consecutiva) {
      if (inizio < 0) inizio = k;
    } else if (inizio < 0) {
      singoli += QStringLiteral("&g=") + CodificaValoreModulo(voce.left(1)) + QStringLiteral("&c=") +
                 CodificaValoreModulo(codice);
      ++nSingoli;
    } else {
      intervalli += QStringLiteral("&grda=") + CodificaValoreModulo(voce.left(1)) + QStringLiteral("&da=") +
                    CodificaValoreModulo(TestoDopoTrattino(voci[inizio])) + QStringLiteral("&a=") +
                    CodificaValoreModulo(codice);
      ++nIntervalli;
      inizio = -1;
    }
  }
  // Exactly 50 runs still pass. Runs are tested before singles, so a list over both limits shows
  // one message.
  if (nIntervalli > 50) {
    ui::MsgBox(QStringLiteral("Il numero di range indicati è superiore a 50, si prega di unire uno o più range in un "
                              "singolo range."),
               ui::vbExclamation, QStringLiteral("Attenzione"));
    return std::nullopt;
  }
  if (nSingoli > 100) {
    ui::MsgBox(QStringLiteral("Il numero di operatori singoli indicato è superiore a 100, impossibile continuare."),
               ui::vbExclamation, QStringLiteral("Attenzione"));
    return std::nullopt;
  }
  if (singoli.isEmpty() && intervalli.isEmpty()) return std::nullopt;
  return singoli.isEmpty() ? intervalli.mid(1) : singoli.mid(1) + intervalli;
}

void ControllaScarico(const QStringList& voci, const QString& cartella) {
  const QString operatori = QDir(cartella).filePath(QStringLiteral("Operatori.txt"));
  // No message is needed here: ScaricoAziende reports a missing file itself, right after this
  // check.
  if (!QFileInfo::exists(operatori)) return;
  try {
    QSet<QString> scaricate;
    int righe = 0;
    {
      textfile::LineReader r(operatori);
      if (!r.isOpen()) vb::raise(53);
      QString riga;
      ArrayCampi campi;
      while (r.readLine(riga)) {
        SeparaCampi(vb::Trim(riga), campi);
        // Built in the form of a list entry, because the lookup below matches whole strings.
        scaricate.insert(frmInstOper::VoceElenco(campi[0], campi[1]));
        ++righe;
      }
    }
    if (voci.size() == righe) return;
    const QString log = QDir(cartella).filePath(QStringLiteral("Scarico.log"));
    QFile::remove(log);
    textfile::LineWriter w(log);
    // The first failed write skips the later ones, and a failed close counts as well, so the user
    // is never sent to an incomplete log.
    bool ok = w.writeLine(QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da "
                                         "Internet:")) &&
              w.writeLine(QString());
    for (const QString& v : voci)
      if (!scaricate.contains(v)) ok = ok && w.writeLine(QStringLiteral("Azienda: ") + v);
    ok =
        ok && w.writeLine(QString()) && w.writeLine(QStringLiteral("non sono presenti nel DataBase centrale.")) &&
        w.writeLine(QStringLiteral("Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.")) &&
        w.close();
    if (!ok) vb::raise(75);
    ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + QDir::toNativeSeparators(log) +
                   QStringLiteral(", contenente gli errori riscontrati in fase di scarico da Internet. E' possibile "
                                  "leggerlo usando il Blocco Note di Windows.") +
                   QStringLiteral("\r\n\r\n") + QStringLiteral("Premendo OK il file verrà visualizzato."),
               ui::vbInformation, QStringLiteral("SCARICO AZIENDE"));
    VisLog(log);
  } catch (const VbError& e) {
    // The error stops here, so a failed check does not keep ScaricoAziende from going on to the
    // load.
    ui::MsgBox(QStringLiteral("Errore nel controllo dei dati scaricati.") + e.description, ui::vbCritical,
               QStringLiteral("ControllaScarico"));
  }
}
