/*
 * Takes one Domanda from an accepted sender address to the server's verdict. InviaDomanda runs the
 * version check, puts the address in the shared StatoTrasmissione, has CreaFile write the file,
 * reads it back, posts its text and sorts the answer into an EsitoInvio. The address must be
 * stored before CreaFile, which puts it into the file, and the file name may be read only after
 * CreaFile has succeeded, because CreaFile clears and refills it. Once the server has confirmed,
 * the local file is deleted and the Domanda marked.
 */
#include "app/transmission/frmInet_Dati.h"

#include <QFile>

#include "app/foundation/Aiuto.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/IndirizziAutorita.h"
#include "app/foundation/Inizializza.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/db/Db.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const char* const kPercorsoUpload = "/cgi-bin/fp/upload/allegati_fp_upload";

}  // namespace

QUrl IndirizzoUpload() {
  QUrl url = IndirizzoAutorita(SitoAutorita::ServerSicuro, QString::fromLatin1(kPercorsoUpload));
  // Set as decoded values, never spliced into the text: the password holds "#".
  url.setUserName(QStringLiteral("robot"), QUrl::DecodedMode);
  url.setPassword(QStringLiteral("#plume#42!"), QUrl::DecodedMode);
  return url;
}

QString ServerUpload() {
  return BaseAutorita(SitoAutorita::ServerSicuro).toString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash);
}

// By now the server has the Domanda, so a database error ends as a message and false, not as an
// exception. InviaDomanda does not look at the answer: the send still counts as Trasmesso and the
// window closes.
bool SegnaTrasmessa(long NumDoma) {
  try {
    DE().ConnessioneAperta().executeRow(QStringLiteral("UPDATE Domande SET DomandaTrasmessa=-1 WHERE NumDoma=?"),
                                        {qlonglong(NumDoma)});
    return true;
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("La domanda è stata trasmessa, ma non è stato possibile registrare l'invio nella base "
                              "dati.") +
                   kCrLf + QStringLiteral("Errore ") + QString::number(e.number) + kCrLf + e.description,
               ui::vbExclamation, QStringLiteral("TRASMISSIONE TERMINATA"));
    return false;
  }
}

EsitoInvio InviaDomanda(Collegamento& inet, const QString& email) {
  if (!inet.ControlloVersione(false)) return EsitoInvio::Interrotto;

  StatoTrasmissione& t = Trasmissione();
  t.EmailUtente = email;
  if (!CreaFile(Contesto().NumDoma)) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), ui::vbCritical,
               QStringLiteral("Crea File di Trasmissione"));
    return EsitoInvio::Interrotto;
  }

  const QString percorso = Installazione().CartellaProgramma + t.NomeFileTrasmissione;
  QString corpo;
  try {
    corpo = LeggiFileTesto(t.NomeFileTrasmissione);
  } catch (const VbError& e) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCrLf + e.description, ui::vbExclamation,
               QStringLiteral("Errore"));
    return EsitoInvio::Fallito;
  }
  // The same Collegamento serves repeated tries from one window. Emptied here, the answer of an
  // earlier try cannot be matched by the text search below.
  inet.Risposta.clear();
  ChiamateServizio().Servizio = ServerUpload();
  // FullyEncoded writes a "#" inside the credentials as %23; left bare, it would begin the URL's
  // fragment and cut the address short.
  if (!inet.Esegui(IndirizzoUpload().toString(QUrl::FullyEncoded), cp1252::encode(corpo), QString()))
    return EsitoInvio::Interrotto;

  // Success needs both the confirming sentence in the answer and a completed request; the sentence
  // alone is not enough.
  if (inet.Risposta.contains(QLatin1String("Trasmissione completata con successo")) && inet.Completato()) {
    ui::MsgBox(QStringLiteral("Trasmissione completata con successo"), ui::vbInformation,
               QStringLiteral("TRASMISSIONE TERMINATA"));
    ui::WaitCursor(false);
    QFile::remove(percorso);
    SegnaTrasmessa(Contesto().NumDoma);
    return EsitoInvio::Trasmesso;
  }
  // Tested before the general non-zero case, which would otherwise take 12045 too, keep the file
  // and answer Fallito.
  if (inet.CodiceErrore == 12045) {
    ui::WaitCursor(false);
    QFile::remove(percorso);
    return EsitoInvio::Certificato;
  }
  // From here on the result is Fallito and the file stays; the branches only choose the message. A
  // non-zero code is told as a connection error, an answer containing "<h" or "<H" is taken for an
  // HTML page and handed to MostraPaginaErrore, and any other answer is quoted as plain text.
  if (inet.CodiceErrore != 0) {
    ui::MsgBox(QStringLiteral("Errore di connessione al server (server di destinazione: ") +
                   ChiamateServizio().Servizio +
                   QStringLiteral("). Riprovare in un secondo momento, oppure contattare il servizio di assistenza KVR "
                                  "riportando questo messaggio."),
               ui::vbCritical, QStringLiteral("Errore di connessione"));
  } else if (inet.Risposta.contains(QLatin1String("<h")) || inet.Risposta.contains(QLatin1String("<H"))) {
    ui::MsgBox(QStringLiteral("Si è verificato un errore sul server ") + Installazione().Server +
                   QStringLiteral(", cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                  "sull'errore. Contattare il servizio assistenza KVR riportando questo messaggio e le "
                                  "informazioni visualizzate"),
               ui::vbCritical, QStringLiteral("ERRORE"));
    inet.MostraPaginaErrore();
  } else {
    ui::MsgBox(QStringLiteral("Operazione non riuscita (server di destinazione: ") + ChiamateServizio().Servizio +
                   QStringLiteral("). Il server ha restituito il seguente messaggio di errore: ") + kCrLf + kCrLf +
                   inet.Risposta + kCrLf + kCrLf +
                   QStringLiteral("Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                                  "di assistenza KVR riportando questo messaggio."),
               ui::vbCritical, QStringLiteral("Errore restituito dal Server"));
  }
  ui::WaitCursor(false);
  return EsitoInvio::Fallito;
}
