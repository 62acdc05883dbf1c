#include "app/foundation/Avvio.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <memory>

#include "app/foundation/Contesto.h"
#include "app/foundation/Frm_Impostazioni.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/Righe.h"
#include "app/foundation/SplashScreen.h"
#include "app/foundation/clsFileINI.h"
#include "platform/print/Avanzi.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {

std::unique_ptr<Avvio> g_avvio;

const QString kCRLF = QStringLiteral("\r\n");
const QString kTitoloInizializzazione = QStringLiteral("Errore di inizializzazione");

}  // namespace

PassiAvvio& Passi() {
  static PassiAvvio passi;
  return passi;
}

Avvio::Avvio(QWidget* parent) : FinestraSemplice(parent) {
  setObjectName(QStringLiteral("Avvio"));
  setWindowTitle(QStringLiteral("  Installazione"));
  setFixedSize(480, 220);
  auto* g = new QGridLayout(this);
  lblTitolo = crea<QLabel>(QStringLiteral("lblTitolo"), QStringLiteral("INSTALLAZIONE"));
  QFont f = lblTitolo->font();
  f.setPointSize(16);
  f.setBold(true);
  lblTitolo->setFont(f);
  lblTitolo->setAlignment(Qt::AlignCenter);
  Label4 = crea<QLabel>(QStringLiteral("Label4"), QStringLiteral("Attendere ...."));
  Label4->setAlignment(Qt::AlignCenter);
  Label2 = crea<QLabel>(QStringLiteral("Label2"), QStringLiteral("file:"));
  lblFile = crea<QLabel>(QStringLiteral("lblFile"), QStringLiteral("------"));
  Label3 = crea<QLabel>(QStringLiteral("Label3"), QStringLiteral("tabella:"));
  lblTabe = crea<QLabel>(QStringLiteral("lblTabe"), QStringLiteral("------"));
  Label6 = crea<QLabel>(QStringLiteral("Label6"), QStringLiteral("Record   N° :"));
  lblNRec = crea<QLabel>(QStringLiteral("lblNRec"), QString());
  g->addWidget(lblTitolo, 0, 0, 1, 2);
  g->addWidget(Label4, 1, 0, 1, 2);
  g->addWidget(Label2, 2, 0);
  g->addWidget(lblFile, 2, 1);
  g->addWidget(Label3, 3, 0);
  g->addWidget(lblTabe, 3, 1);
  g->addWidget(Label6, 4, 0);
  g->addWidget(lblNRec, 4, 1);
  g->setColumnStretch(1, 1);
}

void Avvio::Form_Load() {
  // The background comes from the picture store: touching it loads it.
  FormImmagini();
  // Everything later that names a file without a folder means the program folder.
  QDir::setCurrent(Installazione().AppPath);
  // The splash, painted once before the long steps.
  SplashScreen::Forma().show();
  ui::DoEvents();
  SplashVisibile = true;
  // Settings file and installation type (first-run dialogs).
  ControllaFileINI();
  // Settings, database, main window loaded hidden.
  Inizializza();
  // What an interrupted load, backup, restore, draft or print left behind; of
  // what runs write under names that tell whose they are, only what this
  // station's runs that are over left.
  RimuoviCopiaDiSicurezzaRimasta();
  {
    // The folder carries the mark of a print at work while the start clears
    // it, as a print marks it before it looks: a print of another copy of the
    // program starting meanwhile sees the mark and writes page files of its
    // own, instead of Pagina<n>.tmp that this clearing would remove under it.
    const print::PagineInUso inUso(Installazione().AppPath);
    if (Passi().RimuoviAvanzi) Passi().RimuoviAvanzi();
    print::RimuoviAvanziStampa(inUso);
  }
  // Decoding tables, then the first installation of the training bodies.
  if (Passi().CaricaTabelleDecodifica) Passi().CaricaTabelleDecodifica();
  if (Passi().InstallaBaseDati) Passi().InstallaBaseDati();
  // The last Domanda becomes the current one.
  CaricaDomandaCorrente();
  // The parent window; its activation closes the splash and shows Main.
  MDI_Main::Forma().show();
  // The start-up window is unloaded; its object stays.
  hide();
}

void Avvio::ControllaFileINI() {
  clsFileINI& ini = FileINI();
  const QString nome = QString::fromLatin1(kNomeFileINI);
  QString percorso = TrovaFileSenzaMaiuscole(QDir(Installazione().AppPath).filePath(nome));
  if (percorso.isEmpty()) {
    ui::MsgBox(QStringLiteral("Impossibile trovare il file ") + nome + QStringLiteral(".") + kCRLF +
                   QStringLiteral("La procedura verrà terminata."),
               ui::vbCritical, kTitoloInizializzazione);
    ui::End(1);
  }
  ini.setNomeFile(percorso);
  ini.setSezione(QStringLiteral("Installazione"));
  StatoInstallazione& p = Installazione();
  p.TipoInstallazione = ini.Leggi(QStringLiteral("Tipo"), QString());
  if (p.TipoInstallazione.isEmpty()) {
    if (SplashVisibile) SplashScreen::Scarica();
    {
      Frm_Impostazioni dlg;
      ui::Exec(dlg);
    }
    // The type goes last: it is what tells the next start that the settings
    // are made, so a start that ends between these writes asks again.
    ini.setSezione(QStringLiteral("BaseDati"));
    ini.Scrivi(QStringLiteral("Database"), p.Database);
    ini.Scrivi(QStringLiteral("NFileDB"), p.NFileDB);
    ini.setSezione(QStringLiteral("Installazione"));
    ini.Scrivi(QStringLiteral("Tipo"), p.TipoInstallazione);
  } else if (p.TipoInstallazione != QLatin1String("StandAlone") &&
             p.TipoInstallazione != QLatin1String("Multiutenza")) {
    ui::MsgBox(QStringLiteral("E' stata rilevata una situazione anomala in fase di inizializzazione.") + kCRLF +
                   QStringLiteral("Le impostazioni di ") + nome + QStringLiteral(" non sono valide.") + kCRLF +
                   QStringLiteral("Il programma verrà terminato.") + kCRLF +
                   QStringLiteral("La procedura cercherà di correggere il problema automaticamente.") + kCRLF +
                   QStringLiteral("Sarà chiesta nuovamente l'impostazione dell'installazione.") + kCRLF +
                   QStringLiteral("Eventuali dati salvati non verranno persi.") + kCRLF +
                   QStringLiteral("Premere 'Ok' quindi riavviare il programma.") + kCRLF +
                   QStringLiteral("Se il problema persiste, contattare l'assistenza tecnica."),
               ui::vbCritical, kTitoloInizializzazione);
    AzzeraInstallazione();
    ui::End(1);
  }
}

Avvio& FormAvvio() {
  if (!g_avvio) g_avvio = std::make_unique<Avvio>();
  return *g_avvio;
}

void AvviaProgramma() {
  try {
    FormAvvio().Form_Load();
  } catch (const ui::ProgramEnded&) {
    throw;
  } catch (const VbError& e) {
    // A step without a handler of its own (the restoring of the last Domanda)
    // failed: the start cannot go on.
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               kTitoloInizializzazione);
    ui::End(1);
  }
}

void AzzeraInstallazione() {
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("BaseDati"));
  ini.Scrivi(QStringLiteral("Database"), QString());
  ini.Scrivi(QStringLiteral("NFileDB"), QString());
  ini.setSezione(QStringLiteral("Installazione"));
  ini.Scrivi(QStringLiteral("Tipo"), QString());
}

void ChiudiFinestreAvvio() {
  SplashScreen::Scarica();
  MDI_Main::Scarica();
  g_avvio.reset();
}
