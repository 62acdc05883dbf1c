/*
 * Asks at first run how the program will be used and which Access database it works on, and puts
 * the answers into the shared state returned by `Installazione()`. The constructor builds the
 * controls and resolves the help file's name; the activation step then insists on a version before
 * the user can go on. Browsing only fills `fileName_` and `fileTitle_`, and saving checks those
 * two before copying them to the shared state and accepting the dialog. The exit button, Esc and
 * the close box all go through one confirmation, which either ends the program or leaves the
 * dialog open.
 */
#include "app/foundation/Frm_Impostazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/frmServerClient.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kAiutoImpostazioni = 15000;

// An empty path is refused first, and a folder does not count as a file.
bool fileEsiste(const QString& percorso) { return !percorso.isEmpty() && QFileInfo(percorso).isFile(); }

}  // namespace

void ChiediInterruzioneInstallazione() {
  if (ui::MsgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Installazione")) == ui::vbYes)
    ui::End(0);
}

// ---------------------------------------------------------------------------

Frm_Impostazioni::Frm_Impostazioni(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Frm_Impostazioni"));
  // The same topic number serves F1 and the Help button, so the two stay in step.
  setContestoAiuto(kAiutoImpostazioni);
  setWindowTitle(QStringLiteral("Impostazioni modalità di funzionamento"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  Label1 = crea<QLabel>(
      QStringLiteral("Label1"),
      QStringLiteral("Scegliere la modalità di funzionamento: Indicare se la procedura sarà utilitzzata in ambiente "
                     "locale o in rete (multiutenza). Le impostazioni potranno anche essere cambiate in un secondo "
                     "momento."));
  Label1->setWordWrap(true);
  l->addWidget(Label1);
  auto* opzioni = new QHBoxLayout;
  // Both buttons have the window as parent, so Qt's automatic exclusivity makes checking one
  // uncheck the other; no button group is needed.
  opt_Locale = crea<QRadioButton>(QStringLiteral("opt_Locale"), QStringLiteral("Locale"));
  opt_InRete = crea<QRadioButton>(QStringLiteral("opt_InRete"), QStringLiteral("In rete"));
  // With one option checked from the start, the save step can test `opt_Locale` alone: unchecked
  // means the network choice.
  opt_Locale->setChecked(true);
  opzioni->addWidget(opt_Locale);
  opzioni->addWidget(opt_InRete);
  opzioni->addStretch();
  l->addLayout(opzioni);
  Label2 = crea<QLabel>(
      QStringLiteral("Label2"),
      QStringLiteral("Indicare ora il percorso completo del database selezionandolo dalla relativa finestra di dialogo "
                     "premendo il pulsante \"Sfoglia...\"."));
  Label2->setWordWrap(true);
  l->addWidget(Label2);
  auto* riga = new QHBoxLayout;
  txtDatabase = crea<QLineEdit>(QStringLiteral("txtDatabase"));
  // The box shows what the file dialog chose; the checks read the dialog.
  txtDatabase->setReadOnly(true);
  cmdSfoglia = crea<QPushButton>(QStringLiteral("cmdSfoglia"), QStringLiteral("Sfoglia..."));
  riga->addWidget(txtDatabase, 1);
  riga->addWidget(cmdSfoglia);
  l->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  Cmd_Ok = crea<QPushButton>(QStringLiteral("Cmd_Ok"), QStringLiteral("Salva"));
  Cmd_Ok->setIcon(FormImmagini().Picture(QStringLiteral("imgSalva")));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"), QStringLiteral("Esci dall'installazione"));
  cmdEsci->setIcon(FormImmagini().Picture(QStringLiteral("imgExit")));
  cmdHelp = crea<QPushButton>(QStringLiteral("cmdHelp"), QStringLiteral("Help"));
  cmdHelp->setIcon(FormImmagini().Picture(QStringLiteral("imgHelp")));
  pulsanti->addWidget(Cmd_Ok);
  pulsanti->addWidget(cmdEsci);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdHelp);
  l->addLayout(pulsanti);
  resize(560, 260);

  collega(cmdSfoglia, &QPushButton::clicked, [this] { cmdSfoglia_Click(); });
  collega(Cmd_Ok, &QPushButton::clicked, [this] { Cmd_Ok_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
  collega(cmdHelp, &QPushButton::clicked, [this] { cmdHelp_Click(); });

  // Loading. The program folder is not known to the settings yet
  // (CartellaProgramma is set later in the start): the help file's name is
  // taken as it stands, relative to the current folder, which the start has
  // made the program folder.
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Help"));
  StatoInstallazione& p = Installazione();
  p.FileHelp = p.CartellaProgramma + ini.Leggi(QStringLiteral("FILEHELP"), QString());
  if (!fileEsiste(p.FileHelp))
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbExclamation, QStringLiteral("Imposta Aiuto"));
}

// The version is read from the file again at each activation, because frmServerClient writes it
// there. The section is set first, since the constructor left the shared reader on "Help".
void Frm_Impostazioni::Form_Activate() {
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  Installazione().Versione = ini.Leggi(QStringLiteral("Versione"), QString());
  if (!Installazione().Versione.isEmpty()) return;
  frmServerClient dlg(this);
  ui::Exec(dlg);
}

// Cancelling before anything was chosen leaves `fileName_` empty, so the box stays empty and
// saving is refused.
void Frm_Impostazioni::cmdSfoglia_Click() {
  QString scelto =
      ui::service().chooseOpenFile(QStringLiteral("Scegliere il database"),
                                   QStringLiteral("Microsoft Access Database (*.mdb)"), Installazione().AppPath);
  // A cancelled dialog keeps the file chosen before.
  if (!scelto.isEmpty()) {
    fileName_ = QDir::toNativeSeparators(scelto);
    fileTitle_ = QFileInfo(scelto).fileName();
  }
  // Up to 55 characters are shown whole. A path of 70 shows its first 55 plus three dots, with the
  // full path in the tooltip.
  if (fileName_.size() < 56) {
    txtDatabase->setText(fileName_);
    txtDatabase->setToolTip(QString());
  } else {
    txtDatabase->setText(fileName_.left(55) + QStringLiteral("..."));
    txtDatabase->setToolTip(fileName_);
  }
}

// The checks run in order and the first that fails keeps the dialog open. The mode is stored
// before them, the database only once they have all passed.
void Frm_Impostazioni::Cmd_Ok_Click() {
  StatoInstallazione& p = Installazione();
  p.TipoInstallazione = opt_Locale->isChecked() ? QStringLiteral("StandAlone") : QStringLiteral("Multiutenza");
  const QString titolo = QStringLiteral("Controllo dati");
  if (txtDatabase->text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una base dati."), ui::vbCritical, titolo);
    return;
  }
  // Only the last three letters count, in either case: "Dati.mdb" gives "MDB" and passes.
  if (fileTitle_.right(3).toUpper() != QLatin1String("MDB")) {
    ui::MsgBox(QStringLiteral("Il file selezionato non è un database Microsoft Access."), ui::vbCritical, titolo);
    return;
  }
  // Tests the stored full path, not the box, whose text may be shortened; the file may also have
  // gone since it was chosen.
  if (!fileEsiste(fileName_)) {
    ui::MsgBox(QStringLiteral("File inesistente."), ui::vbCritical, titolo);
    return;
  }
  p.Database = fileName_;
  p.NFileDB = fileTitle_;
  // Closing by code skips `RichiestaChiusura()`, so a successful save does not ask about
  // interrupting the installation.
  accept();
}

void Frm_Impostazioni::cmdEsci_Click() { ChiediInterruzioneInstallazione(); }

bool Frm_Impostazioni::RichiestaChiusura() {
  ChiediInterruzioneInstallazione();
  // After a Yes the program is ending through `ui::End`; false therefore serves the No, which must
  // keep the dialog open.
  return false;
}

// The file is looked for again at each click, so a help file missing at load but present now
// opens.
void Frm_Impostazioni::cmdHelp_Click() {
  if (fileEsiste(Installazione().FileHelp))
    ApriAiuto(Installazione().FileHelp, kAiutoImpostazioni);
  else
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbInformation, QStringLiteral("Aiuto"));
}
