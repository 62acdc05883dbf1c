/*
 * Does the database and file work behind the sending window: reading and setting the lock of the
 * Domanda, and saving a copy of its transmission file. StampaDefinitivaEBlocca calls the print
 * hook and then locks through BloccaDomanda; TrasDoma reads that lock back. SalvaCopia runs
 * PassiCopia in order, from the optional version check through the e-mail address and CreaFile to
 * the copy itself, and turns a runtime error into a message. Which Domanda is meant comes from
 * Contesto().
 */
#include "app/transmission/Trasmis_Dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/ModEmail.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// The hooks may be unset, so each use here tests them before the call.
AgganciTrasmissione& AgganciTrasmis() {
  static AgganciTrasmissione a;
  return a;
}

// Asks the database and not the flag in Contesto(). A missing row or a Null counts as not locked,
// and any number other than 0, such as the -1 written by BloccaDomanda, as locked.
bool TrasDoma() {
  const QVariant v = DE().Connessione(QStringLiteral("Domande"))
                         .scalar(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma=?"),
                                 {qlonglong(Contesto().NumDoma)});
  return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

bool BloccaDomanda() {
  DE().Connessione(QStringLiteral("Domande"))
      .executeRow(QStringLiteral("UPDATE Domande SET DomandaStampata=-1 WHERE NumDoma=?"),
                  {qlonglong(Contesto().NumDoma)});
  // This constant true is what StampaDefinitivaEBlocca hands on as the new state of the flag in
  // Contesto().
  return true;
}

// True only when this call has set the lock. Without a print hook the result is false in both
// cases: an open Domanda counts as not printed, and a locked one needs no new lock.
bool StampaDefinitivaEBlocca(QWidget* finestra) {
  const ContestoDomanda& d = Contesto();
  const auto& stampa = AgganciTrasmis().StampaDefinitiva;
  const bool eseguita = stampa ? stampa(d.DomandaStampata, finestra) : d.DomandaStampata;
  // The lock follows the closing of the print-run window, not the run's result.
  if (eseguita && !d.DomandaStampata) {
    // The argument is evaluated first, so the database is updated before the shared flag changes;
    // an error in the update leaves the flag as it was.
    ImpostaDomandaStampata(BloccaDomanda());
    return true;
  }
  return false;
}

namespace {

// The steps of the copy; a runtime error leaves them for the caller's box.
void PassiCopia(Collegamento& inet) {
  if (ui::MsgBox(QStringLiteral("E' possibile controllare se questa versione dell'applicativo è aggiornata e quindi "
                                "abilitata alla trasmissione.") +
                     kCrLf +
                     QStringLiteral("Qualunque sia l'esito del controllo, sarà comunque possibile effettuare la copia "
                                    "dei dati.") +
                     kCrLf + QStringLiteral("E' necessario che sia attiva la connessione ad Internet. Procedere?"),
                 ui::vbInformation | ui::vbYesNo, QStringLiteral("Controllo Versione")) == ui::vbYes) {
    // ControlloVersione shows its own reasons for a refusal; the question after it only asks
    // whether to copy all the same.
    if (inet.ControlloVersione(true)) {
      ui::MsgBox(QStringLiteral("La presente versione dell'applicativo è abilitata alla trasmissione."),
                 ui::vbInformation, QStringLiteral("Controllo Versione"));
    } else if (ui::MsgBox(QStringLiteral("La presente versione dell'applicativo non è abilitata alla trasmissione. "
                                         "Scaricare ed installare il più presto possibile la versione più recente. "
                                         "Continuare l'operazione di copia su dischetto?"),
                          ui::vbCritical | ui::vbYesNo, QStringLiteral("Controllo Versione")) == ui::vbNo) {
      return;
    }
  }

  // Cleared first so that an address confirmed earlier does not count; the hook has to confirm it
  // again. With no hook set the copy stops at the message below.
  ModEmail().EmailValida = false;
  if (AgganciTrasmis().ChiediEmail) AgganciTrasmis().ChiediEmail();
  if (!ModEmail().EmailValida) {
    ui::MsgBox(QStringLiteral("E' necessario specificare un indirizzo di posta") + kCrLf +
                   QStringLiteral("elettronica per poter procedere al salvataggio dei dati."),
               ui::vbExclamation, QStringLiteral("Salvataggio dati"));
    return;
  }

  StatoTrasmissione& t = Trasmissione();
  // Read after the e-mail prompt and before CreaFile, so that the file is made with the setting as
  // it stands now.
  t.EmailUtente = LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QString());
  ui::WaitCursor(true);
  if (!CreaFile(Contesto().NumDoma)) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), ui::vbCritical,
               QStringLiteral("Crea File di Trasmissione"));
    return;
  }

  const QString programma = Installazione().CartellaProgramma;
  const QString cartella = programma + QString::fromLatin1(kCartellaCopie);
  // The folder as the messages show it, with the system's separators.
  const QString cartellaMostrata = QDir::toNativeSeparators(QDir::cleanPath(cartella));
  // mkpath also creates missing parent folders. An error raised here or below ends up in the
  // message box of SalvaCopia.
  if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) vb::raise(75);
  const QString copia = cartella + QLatin1Char('/') + t.NomeFileTrasmissione;
  if (QFileInfo::exists(copia)) {
    if (ui::MsgBox(QStringLiteral("Nella cartella ") + kCrLf + cartellaMostrata + kCrLf +
                       QStringLiteral("E' già presente un file ") + kCrLf + t.NomeFileTrasmissione + kCrLf +
                       QStringLiteral("Sovrascriverlo?"),
                   ui::vbYesNo, QStringLiteral("File di trasmissione già esistente")) != ui::vbYes) {
      ui::WaitCursor(false);
      return;
    }
    // QFile::copy does not overwrite, so the old copy has to go first or the copy below would
    // fail.
    if (!QFile::remove(copia)) vb::raise(70);
  }
  // CreaFile has left the file in the program folder under NomeFileTrasmissione; that original
  // stays there beside the copy.
  if (!QFile::copy(programma + t.NomeFileTrasmissione, copia)) vb::raise(75);
  ui::WaitCursor(false);
  ui::MsgBox(kCrLf + QStringLiteral("Il file ") + t.NomeFileTrasmissione + kCrLf +
                 QStringLiteral("è stato salvato nella cartella") + kCrLf + cartellaMostrata,
             ui::vbInformation, QStringLiteral("Copia dei dati effettuata."));
}

}  // namespace

// False only after a runtime error, which makes the window close. A refusal by the user, a missing
// address or a failed CreaFile returns normally from PassiCopia and so gives true.
bool SalvaCopia(Collegamento& inet) {
  try {
    PassiCopia(inet);
    return true;
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCrLf +
                   (e.description.isEmpty() ? vb::errorDescription(e.number) : e.description),
               ui::vbExclamation, QStringLiteral("Errore"));
    // The error may have come while the wait pointer was on, since PassiCopia sets it before
    // CreaFile and the raised errors skip its own resets.
    ui::WaitCursor(false);
    return false;
  }
}
