/*
 * Carries a registration from the e-mail question to the stored row, reporting failures to the
 * user itself. RegistraNuovaDomanda repeats UnTentativo for as long as it answers Riprova, and
 * turns a VbError from it into a message and false. One attempt asks for the e-mail, posts the
 * request, gathers the answer through the transfer's state signal, checks the number and inserts
 * the row. The service name and address are kept in the shared ChiamateServizio(), where the error
 * message finds them later.
 */
#include "app/main/FrmnReg_Registrazione.h"

#include <QFile>
#include <QPointer>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "platform/db/Db.h"
#include "platform/net/Transfer.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Riprova alone starts another attempt; Nulla means the user has already been told why nothing was
// created.
enum class Esito { Creata, Nulla, Riprova };

void Abilita(const VistaRegistrazione& v, bool si) {
  for (QWidget* p : v.pulsanti)
    if (p) p->setEnabled(si);
}

// The server's page or text, kept where the user can read it.
void MostraRisposta(const QString& risposta) {
  // The file name is appended directly, so CartellaProgramma must end with a separator.
  const QString percorso = Installazione().CartellaProgramma + QStringLiteral("ErrServer.html");
  const QString esistente = TrovaFileSenzaMaiuscole(percorso);
  if (!esistente.isEmpty()) QFile::remove(esistente);
  textfile::LineWriter pagina(percorso);
  pagina.writeLine(risposta);
  // The file is closed before it is opened for viewing, so that the text is fully written.
  pagina.close();
  ui::OpenUrl(percorso);
}

// The number obtained is stored in dati for the caller. A retry begins again from the e-mail
// question.
Esito UnTentativo(NuovaDomanda& dati, const VistaRegistrazione& v) {
  // The e-mail travels in the request: without one there is no registration.
  for (;;) {
    // A missing callback counts as a cancelled dialog. Yes below opens the dialog again; any other
    // answer gives up.
    if (v.ChiediEmail && v.ChiediEmail()) break;
    if (ui::MsgBox(QStringLiteral("E' necessario specificare un indirizzo e-mail per procedere.") + kCrLf +
                       QStringLiteral("Specificarlo ora?"),
                   ui::vbYesNo + ui::vbInformation, QStringLiteral("E-Mail")) == ui::vbYes)
      continue;
    ui::MsgBox(QStringLiteral("E' impossibile continuare.") + kCrLf + QStringLiteral("Trasmissione interrotta."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("ERRORE"));
    return Esito::Nulla;
  }
  // The dialog answers only yes or no; the address itself is read from the user's settings.
  const QString email = LeggiImpostazioneUtente(QStringLiteral("E-Mail"));

  ui::WaitCursor(true);
  Abilita(v, false);
  if (v.MostraAttesa) v.MostraAttesa();
  int riempimento = 0;
  if (v.Riempimento) v.Riempimento(riempimento);

  const QString corpo = CorpoNREG(dati.GrupOpe, dati.Operatore, email);
  const QString configurato = ChiamateServizio().LeggiIndirizzo(QStringLiteral("NREG"));
  ChiamateServizio().Servizio = ParteServizio(configurato);
  ChiamateServizio().IndirizzoServizio = IndirizzoConCredenziali(configurato, Installazione().PWD);
  const QString server = Installazione().Server;

  net::Transfer inet;
  inet.setTimeout(ChiamateServizio().TimeoutMs);
  QString risposta;
  // Stays unset when the transfer ends with neither an error nor a completed response; that is
  // treated below like a failed connection.
  std::optional<bool> connessione;
  QObject::connect(&inet, &net::Transfer::stateChanged, [&](int stato) {
    if (stato == net::StateError) {
      ui::MsgBox(QStringLiteral("Si è verificato un errore: ") + QString::number(inet.responseCode()) +
                     QStringLiteral(" : ") + inet.responseInfo(),
                 ui::vbOKOnly + ui::vbCritical, QStringLiteral("Errore"));
      connessione = false;
    } else if (stato == net::StateResponseCompleted) {
      // Intermediate states add 8 while the value is below 74, so they stop at 80 (72 + 8);
      // completion then adds 9, giving 89. After just three such states it is 24 + 9 = 33.
      riempimento += 9;
      if (v.Riempimento) v.Riempimento(riempimento);
      connessione = true;
      // An empty chunk marks the end of the answer. DoEvents keeps the window alive between
      // chunks, and the disabled buttons prevent a second start meanwhile.
      for (QString pezzo = inet.getChunk(1024); !pezzo.isEmpty(); pezzo = inet.getChunk(1024)) {
        risposta += pezzo;
        ui::DoEvents();
      }
    } else if (riempimento < 74) {
      riempimento += 8;
      if (v.Riempimento) v.Riempimento(riempimento);
    }
  });
  // A call that cannot even start raises an error, which RegistraNuovaDomanda reports without
  // offering a retry.
  if (!inet.execute(ChiamateServizio().IndirizzoServizio, QStringLiteral("POST"), cp1252::encode(corpo),
                    QString::fromLatin1(kIntestazioneServizio)))
    vb::raise(5);
  inet.waitForFinished();

  if (connessione != true) {
    ui::WaitCursor(false);
    if (ui::MsgBox(MessaggioConnessioneFallita(server, ChiamateServizio().Servizio), ui::vbOKCancel + ui::vbCritical,
                   QStringLiteral("ERRORE")) == ui::vbOK) {
      // The buttons are enabled again just for a retry, when the window stays in use.
      Abilita(v, true);
      return Esito::Riprova;
    }
    // The page's address is derived from the configured one, not from IndirizzoServizio, which
    // carries the credentials.
    ui::MsgBox(MessaggioCertificato(server, IndirizzoCertificato(configurato)), ui::vbOKOnly + ui::vbCritical,
               QStringLiteral("ERRORE"));
    ui::End(1);
  }

  const std::optional<long> numero = NumeroRegistrazione(risposta);
  if (!numero) {
    ui::WaitCursor(false);
    ui::MsgBox(MessaggioErroreServer(server, ChiamateServizio().Servizio), ui::vbOKOnly + ui::vbCritical,
               QStringLiteral("ERRORE"));
    MostraRisposta(risposta);
    return Esito::Nulla;
  }
  if (v.NascondiAttesa) v.NascondiAttesa();
  // The number must be in dati before the insert, which uses it as the row's key.
  dati.NumDoma = *numero;
  InserisciDomanda(DE().ConnessioneAperta(), dati);
  ui::WaitCursor(false);
  return Esito::Creata;
}

}  // namespace

bool RegistraNuovaDomanda(NuovaDomanda dati, const VistaRegistrazione& v) {
  for (;;) {
    Esito esito = Esito::Nulla;
    try {
      esito = UnTentativo(dati, v);
    } catch (const VbError&) {
      // Reading the settings, starting the call, or the new row (a number the
      // database holds already): nothing was created.
      ui::WaitCursor(false);
      ui::MsgBox(MessaggioNumeroNonValido(Installazione().Server, ChiamateServizio().Servizio),
                 ui::vbOKOnly + ui::vbCritical, QStringLiteral("QB63ZAL"));
      return false;
    }
    if (esito == Esito::Riprova) continue;
    // Saved after the row has been written, so that the current Domanda is not set to a number
    // without a row.
    if (esito == Esito::Creata) SalvaVarINI(dati.NumDoma);
    return esito == Esito::Creata;
  }
}
