#include "app/program/Collegamenti.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/course/ApriCorsi.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/SchedeFigli.h"
#include "app/draftprint/BozzaEmergenza.h"
#include "app/exchange/Browser.h"
#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/ScaricoAziende.h"
#include "app/exchange/frmBackup.h"
#include "app/exchange/frmBackup_Dati.h"
#include "app/exchange/frmRiepEdizioni.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/main/Main.h"
#include "app/main/Main_Comandi.h"
#include "app/main/frmMailAggInst.h"
#include "app/parties/ApriParti.h"
#include "app/print/StBozza.h"
#include "app/print/Stampa.h"
#include "app/print/StatoStampa.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/ScaricoDB.h"
#include "app/sites/ApriSedi.h"
#include "app/transmission/Trasmis.h"
#include "app/transmission/Trasmis_Dati.h"
#include "platform/ui/Job.h"

void CollegaSottosistemi() {
  // The steps of the start that live apart from the start-up window.
  PassiAvvio& passi = Passi();
  passi.RimuoviAvanzi = [] { RimuoviAvanziSalvataggio(Installazione().AppPath, Installazione().Database); };
  passi.CaricaTabelleDecodifica = [] { CaricaTabelleDecodifica(); };
  passi.InstallaBaseDati = [] { InstallaBaseDati(); };
  passi.CaricaMain = [](const QString& fileHelp) { CaricaMainConAiuto(fileHelp); };
  passi.MostraMain = [] { MostraMain(); };
  passi.ChiudiMain = [] { ChiudiMain(); };
  // The database update tells a server station from a client by the caption.
  TitoloMain = [] { return FormMain().windowTitle(); };

  // The print dialog's emergency button draws the draft on the printer.
  StampaBozzaEmergenzaHook() = [](QWidget* pulsante, const QString& sede) { cmdPreinterBozza_Click(pulsante, sede); };

  // The editions window's tabs of companies, partners and delegation.
  RegistraSchedeFigli();

  // The main window's commands open the windows of the later subsystems.
  auto principale = []() -> QWidget* { return MainCaricata() ? &FormMain() : nullptr; };
  ApritoriMain& apri = Apritori();
  apri.Componen = [principale] { ApriSediInteressate(principale()); };
  apri.frmAziendeInteressate = [principale] { ApriAziendeInteressate(principale()); };
  apri.SelComp = [principale] { ApriSelComp(principale()); };
  apri.SelBozza = [principale] { ApriStampaBozza(principale()); };
  apri.Trasmis = [principale] { MostraTrasmis(principale()); };
  apri.frmBackup = [principale] { ApriFrmBackup(principale()); };
  apri.Browser = [principale] { ApriBrowser(principale()); };
  apri.frmRiepEdizioni = [] { ApriRiepEdizioni(QApplication::activeWindow()); };
  apri.ScaricoDetermine = [principale] { cmdScaricoDetermine(principale()); };
  // The database update: its wait panel is the main window's.
  apri.AggiornaBaseDati = [principale] {
    static StatoAggiornamento stato;
    static QString didascalia;
    static std::function<void()> annulla;
    PannelloAttesaMain pannello;
    pannello.mostra = [](const QString& testo) {
      didascalia = testo;
      FormMain().pnlAttesa->setText(testo);
      FormMain().pnlAttesa->show();
      FormMain().cmdAnnullaAgg->show();
    };
    pannello.nascondi = [] {
      FormMain().pnlAttesa->hide();
      FormMain().cmdAnnullaAgg->hide();
    };
    pannello.contatore = [](const QString& testo) {
      FormMain().pnlAttesa->setText(testo.isEmpty() ? didascalia : didascalia + QStringLiteral("\r\n") + testo);
      FormMain().pnlAttesa->repaint();
    };
    pannello.suAnnulla = [](std::function<void()> azione) {
      static bool collegato = false;
      if (!collegato) {
        QObject::connect(FormMain().cmdAnnullaAgg, &QPushButton::clicked, [] {
          if (annulla) annulla();
        });
        collegato = true;
      }
      annulla = std::move(azione);
    };
    // The main window's "Annulla..." stops the companies' download; nothing
    // else of the program starts, nor closes, while the update runs.
    const ui::Job aggiornamento(nullptr, FormMain().cmdAnnullaAgg);
    cmdAggInst_Click(
        stato, pannello, [] { return AggiornaBaseDati(); }, principale());
  };
  // The sending window's final print and contact prompt.
  AgganciTrasmis().StampaDefinitiva = [](bool giaStampata, QWidget* finestra) {
    Stampa().StampaEseguita = giaStampata;
    return StampaDefinitivo(finestra);
  };
  AgganciTrasmis().ChiediEmail = [] { ChiediEmailContatto(QApplication::activeWindow()); };
  // The editions window's draft of the edition shown.
  ImpostaStampaBozzaCorso(
      [] { StampaBozzaCorso(ContestoCorso().SedeInteressata, ContestoCorso().Corso, QApplication::activeWindow()); });
}
