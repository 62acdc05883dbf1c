#include "app/exchange/ScaricoAziende.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QUrl>

#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/FrmScaricoAziende_Dati.h"
#include "app/exchange/ScaricoAziende_Dati.h"
#include "app/exchange/frmFlagAgg.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/frmInstOper.h"
#include "platform/db/Db.h"
#include "platform/net/Transfer.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void chiama(const std::function<void()>& f) {
  if (f) f();
}

// A wait of the panel is over: the panel and its cancel button are gone from
// the screen before the box that follows shows. The training bodies' update
// may end with the database closed (another station took it before the
// exclusive opening): a click made meanwhile is dropped rather than run
// without a database.
void FineAttesa(const PannelloAttesaMain& pannello) {
  chiama(pannello.nascondi);
  DoEventsBaseDati();
}

void rimuovi(const QString& percorso) {
  const QString esistente = TrovaFileSenzaMaiuscole(percorso);
  if (!esistente.isEmpty()) QFile::remove(esistente);
}

// An answer the service did not give as data: an HTML page is kept as
// ErrServer.html and opened; anything else is shown as the server's error.
void MostraRifiuto(const QString& risposta) {
  if (risposta.contains(QLatin1String("<h")) || risposta.contains(QLatin1String("<H"))) {
    ui::MsgBox(QStringLiteral("Si è verificato un errore sul server ") + Installazione().Server +
                   QStringLiteral(" (servizio: ") + ChiamateServizio().Servizio +
                   QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                  "sull'errore. Contattare il servizio assistenza KVR riportando questo messaggio e "
                                  "le informazioni visualizzate"),
               ui::vbCritical, QStringLiteral("ERRORE"));
    const QString percorso = Installazione().CartellaProgramma + QStringLiteral("ErrServer.html");
    rimuovi(percorso);
    textfile::LineWriter pagina(percorso);
    pagina.writeLine(risposta);
    pagina.close();
    ui::OpenUrl(percorso);
    return;
  }
  ui::MsgBox(QStringLiteral("Operazione non riuscita (servizio: ") + ChiamateServizio().Servizio +
                 QStringLiteral("). Il server ha restituito il seguente messaggio di errore: ") + kCrLf + kCrLf +
                 risposta + kCrLf + kCrLf +
                 QStringLiteral("Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                                "di assistenza KVR riportando questo messaggio."),
             ui::vbCritical, QStringLiteral("Errore restituito dal Server"));
}

// One request and its answer. False when the download ends here (its
// message shown); true with the package split into the program folder.
bool RichiediEDividi(const QString& queryAziende, const PannelloAttesaMain& pannello, QWidget* finestra) {
  ChiamataServizio::Regole regole;
  // "errore" in any case, even inside a company's name, makes the whole
  // answer suspect: nothing of it is loaded.
  regole.successo = [](const QString& r) {
    return !r.toUpper().contains(QLatin1String("ERRORE")) && !r.contains(QLatin1String("<h")) &&
           !r.contains(QLatin1String("<H"));
  };
  ChiamataServizio inet(finestra);
  if (pannello.suAnnulla) pannello.suAnnulla([&inet] { inet.Annulla(); });
  const bool risposto = inet.EseguiCon(regole, QStringLiteral("AZIENDE"), queryAziende);
  if (pannello.suAnnulla) pannello.suAnnulla({});
  const QString risposta = inet.TestoRisposta;
  if (!risposto) {
    // The download ends here: the wait panel goes before the box says why.
    FineAttesa(pannello);
    // A failed transfer: its message again, as the server's error.
    if (!inet.RispostaCompleta && inet.CodiceErrore != 0 && risposta.isEmpty())
      MostraRifiuto(TestoErroreTrasmissione(inet.CodiceErrore, net::errorInfo(inet.CodiceErrore),
                                            QUrl(ChiamateServizio().IndirizzoServizio, QUrl::TolerantMode).host()));
    else
      MostraRifiuto(risposta);
    return false;
  }
  inet.Concludi();
  ui::WaitCursor(true);

  if (ContaOccorrenze(risposta, QStringLiteral("EOF"), false) == 0) {
    FineAttesa(pannello);
    ui::MsgBox(QStringLiteral("Si sono verificati degli errori in fase di trasmissione.") + kCrLf +
                   QStringLiteral("Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di trasmissione"));
    return false;
  }
  const QString cartella = Installazione().CartellaProgramma;
  const QString pacchetto = cartella + QStringLiteral("$tmpFiles.tx1");
  {
    textfile::LineWriter out(pacchetto);
    if (!out.isOpen() || !out.writeLine(risposta) || !out.close()) throw VbError(75);
  }
  // A package without one of the files must not leave the earlier download's.
  rimuovi(cartella + QStringLiteral("Operatori.txt"));
  rimuovi(cartella + QStringLiteral("Componenti.txt"));
  DividiFile(cartella, QStringLiteral("$tmpFiles.tx1"));
  QFile::remove(pacchetto);
  return true;
}

}  // namespace

StatoAggiornamento::~StatoAggiornamento() {
  if (scaricoAziende && !scaricoAziende->parent()) delete scaricoAziende.data();
}

QString DidascaliaAggiornamento() {
  return QStringLiteral("Aggiornamento base dati in corso.") + kCrLf + QStringLiteral("Attendere...");
}

SceltaAggiornamento ScaricoAziende(StatoAggiornamento& stato, const QString& queryAziende,
                                   const PannelloAttesaMain& pannello, QWidget* finestra) {
  auto fine = [&] {
    chiama(pannello.nascondi);
    ui::WaitCursor(false);
  };
  try {
    ui::WaitCursor(true);
    if (!RichiediEDividi(queryAziende, pannello, finestra)) {
      fine();
      return SceltaAggiornamento::Aziende;
    }

    const QString cartella = Installazione().CartellaProgramma;
    ControllaScarico(stato.scaricoAziende ? stato.scaricoAziende->Voci() : QStringList(), cartella);

    const QString operatori = TrovaFileSenzaMaiuscole(cartella + QStringLiteral("Operatori.txt"));
    if (operatori.isEmpty() || FileVuoto(operatori)) {
      fine();
      ui::MsgBox(QStringLiteral("Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.") + kCrLf +
                     kCrLf +
                     QStringLiteral("Controllare l'elenco degli operatori da scaricare e rieffettuare lo scarico."),
                 ui::vbInformation, QStringLiteral("Scarico soggetti Proponenti / Sostenitori"));
      if (!stato.scaricoAziende) stato.scaricoAziende = new FrmScaricoAziende(finestra);
      const std::optional<QString> nuova = stato.scaricoAziende->Scegli();
      if (!nuova) return SceltaAggiornamento::Annulla;
      return ScaricoAziende(stato, *nuova, pannello, finestra);
    }

    delete stato.scaricoAziende.data();
    CaricaAziende(cartella, pannello.contatore, [&] { FineAttesa(pannello); });
    chiama(pannello.nascondi);
    ScriviImpostazioneUtente(QStringLiteral("LastUpdate"), ui::Now().date().toString(QStringLiteral("dd/MM/yyyy")));
    ui::WaitCursor(false);
  } catch (const VbError& e) {
    FineAttesa(pannello);
    ui::MsgBox(QStringLiteral("Errore in Main.ScaricoAziende - ") + QString::number(e.number) + QStringLiteral(" - ") +
                   e.description,
               ui::vbCritical, QString::fromUtf8(ui::kProgramTitle));
    fine();
  }
  return SceltaAggiornamento::Aziende;
}

namespace {

// The connection back in the installation's mode, with the commands of the
// data environment on it. A click on a command of the main window made while
// the connection is closed is dropped: the command would find no database.
void Riapri() {
  ChiudiBaseDati();
  DoEventsBaseDati();
  ApriBaseDati();
  RicollegaComandiDE();
  DoEventsBaseDati();
}

// The operator window filled with the installation's training bodies; the
// update itself when the user confirms there.
void AggiornaOperatori(const std::function<bool()>& aggiornaBaseDati, const PannelloAttesaMain& pannello,
                       QWidget* finestra) {
  frmInstOper operatori(finestra);
  operatori.hide();
  operatori.LstElenco->clear();
  QStringList voci;
  for (const db::Row& r : DE().Connessione(QStringLiteral("CorsiOper"))
                              .query(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper"))) {
    const QString voce = frmInstOper::VoceElenco(r.value(QStringLiteral("GrupOpe")).toString(),
                                                 r.value(QStringLiteral("Operatore")).toString());
    if (!voci.contains(voce)) voci << voce;
  }
  operatori.LstElenco->addItems(voci);
  operatori.Label1->setText(
      QStringLiteral("Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire"));
  ui::Exec(operatori);
  // No answer from the operator window keeps the choice that opened it.
  const bool annullato = operatori.Risposta() == QStringLiteral("annulla");
  ui::WaitCursor(true);
  ui::DoEvents();
  const bool aggiornata = !annullato && aggiornaBaseDati && aggiornaBaseDati();
  // The user is told once the wait is over.
  FineAttesa(pannello);
  ui::WaitCursor(false);
  if (aggiornata)
    ui::MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), ui::vbInformation,
               QStringLiteral("Aggiorna Base Dati"));
}

}  // namespace

void cmdAggInst_Click(StatoAggiornamento& stato, const PannelloAttesaMain& pannello,
                      const std::function<bool()>& aggiornaBaseDati, QWidget* finestra) {
  if (Contesto().NumDoma == 0) {
    ui::MsgBox(QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)"),
               ui::vbExclamation, QStringLiteral("Funzione non disponibile"));
    return;
  }
  if (ui::MsgBox(QStringLiteral("Attivazione collegamento con Internet.") + kCrLf +
                     QStringLiteral("Procedere solo dopo aver aperto la connessione ") + kCrLf +
                     QStringLiteral("con il vostro Provider"),
                 ui::vbOKCancel | ui::vbInformation, QStringLiteral("Trasmissione dati")) != ui::vbOK)
    return;
  if (ui::MsgBox(QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                                "connessa alla base dati.") +
                     kCrLf + kCrLf + QStringLiteral("Continuare ?"),
                 ui::vbYesNo | ui::vbInformation, QStringLiteral("Aggiornamento Base Dati")) != ui::vbYes)
    return;
  if (!RiapriBaseDatiEsclusiva(true)) return;

  try {
    if (pannello.mostra) pannello.mostra(DidascaliaAggiornamento());
    if (!stato.scaricoAziende) stato.scaricoAziende = new FrmScaricoAziende(finestra);
    QString queryAziende;
    SceltaAggiornamento risposta = SceltaAggiornamento::Annulla;
    {
      frmFlagAgg scelta(*stato.scaricoAziende, pannello.nascondi, finestra);
      ui::Exec(scelta);
      queryAziende = scelta.QueryAziende;
      risposta = scelta.Risposta();
    }
    if (pannello.mostra) pannello.mostra(DidascaliaAggiornamento());

    if (risposta == SceltaAggiornamento::Annulla) {
      // Nothing was updated, but the other stations must not stay locked out.
      chiama(pannello.nascondi);
    } else if (risposta == SceltaAggiornamento::Aziende) {
      ScaricoAziende(stato, queryAziende, pannello, finestra);
    } else if (risposta == SceltaAggiornamento::Aggiornamento) {
      AggiornaOperatori(aggiornaBaseDati, pannello, finestra);
    }
    Riapri();
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCrLf + e.description, ui::vbCritical,
               QStringLiteral("Errore imprevisto"));
    ui::WaitCursor(false);
    // Never leave the other stations locked out.
    try {
      Riapri();
    } catch (const VbError&) {
    }
  }
}
