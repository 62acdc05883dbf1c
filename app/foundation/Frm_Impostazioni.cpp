#include "app/foundation/Frm_Impostazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kAiutoImpostazioni = 15000;

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, const char* figura) {
  auto* b = new QPushButton(testo, parent);
  b->setObjectName(QLatin1String(nome));
  if (figura) b->setIcon(FormImmagini().Picture(QLatin1String(figura)));
  b->setAutoDefault(false);
  return b;
}

bool fileEsiste(const QString& percorso) { return !percorso.isEmpty() && QFileInfo(percorso).isFile(); }

}  // namespace

void ChiediInterruzioneInstallazione() {
  if (ui::MsgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Installazione")) == ui::vbYes)
    ui::End(0);
}

// ---------------------------------------------------------------------------

Frm_Impostazioni::Frm_Impostazioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Impostazioni"));
  setWindowTitle(QStringLiteral("Impostazioni modalità di funzionamento"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(
      QStringLiteral("Scegliere la modalità di funzionamento: Indicare se la procedura sarà utilitzzata in ambiente "
                     "locale o in rete (multiutenza). Le impostazioni potranno anche essere cambiate in un secondo "
                     "momento."),
      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  l->addWidget(Label1);
  auto* opzioni = new QHBoxLayout;
  opt_Locale = new QRadioButton(QStringLiteral("Locale"), this);
  opt_Locale->setObjectName(QStringLiteral("opt_Locale"));
  opt_InRete = new QRadioButton(QStringLiteral("In rete"), this);
  opt_InRete->setObjectName(QStringLiteral("opt_InRete"));
  opt_Locale->setChecked(true);
  opzioni->addWidget(opt_Locale);
  opzioni->addWidget(opt_InRete);
  opzioni->addStretch();
  l->addLayout(opzioni);
  Label2 = new QLabel(
      QStringLiteral("Indicare ora il percorso completo del database selezionandolo dalla relativa finestra di dialogo "
                     "premendo il pulsante \"Sfoglia...\"."),
      this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  l->addWidget(Label2);
  auto* riga = new QHBoxLayout;
  txtDatabase = new QLineEdit(this);
  txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
  // The box shows what the file dialog chose; the checks read the dialog.
  txtDatabase->setReadOnly(true);
  cmdSfoglia = pulsante(this, "cmdSfoglia", QStringLiteral("Sfoglia..."), nullptr);
  riga->addWidget(txtDatabase, 1);
  riga->addWidget(cmdSfoglia);
  l->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  Cmd_Ok = pulsante(this, "Cmd_Ok", QStringLiteral("Salva"), "imgSalva");
  cmdEsci = pulsante(this, "cmdEsci", QStringLiteral("Esci dall'installazione"), "imgExit");
  cmdHelp = pulsante(this, "cmdHelp", QStringLiteral("Help"), "imgHelp");
  pulsanti->addWidget(Cmd_Ok);
  pulsanti->addWidget(cmdEsci);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdHelp);
  l->addLayout(pulsanti);
  resize(560, 260);

  connect(cmdSfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(); });
  connect(Cmd_Ok, &QPushButton::clicked, this, [this] { Cmd_Ok_Click(); });
  connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsci_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

  // Loading. The program folder is not known to the settings yet
  // (CartellaProgramma is set later in the start): the help file's name is
  // taken as it stands, relative to the current folder, which the start has
  // made the program folder.
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Help"));
  StatoProgramma& p = Programma();
  p.FileHelp = p.CartellaProgramma + ini.Leggi(QStringLiteral("FILEHELP"), QString());
  if (!fileEsiste(p.FileHelp))
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbExclamation, QStringLiteral("Imposta Aiuto"));
}

void Frm_Impostazioni::paintEvent(QPaintEvent*) { DisegnaSfondo(this); }

void Frm_Impostazioni::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Showing the dialog activates it, with or without a window manager.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Frm_Impostazioni::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void Frm_Impostazioni::Form_Activate() {
  if (inAttivazione_ || !isVisible()) return;
  inAttivazione_ = true;
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  Programma().Versione = ini.Leggi(QStringLiteral("Versione"), QString());
  bool aperto = false;
  if (Programma().Versione.isEmpty()) {
    frmServerClient dlg(this);
    ui::Exec(dlg);
    aperto = true;
  }
  inAttivazione_ = false;
  // Closing the version dialog makes this one active again: while the role is
  // still missing, that activation opens the version dialog once more.
  if (aperto && Programma().Versione.isEmpty())
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) Form_Activate();
    });
}

void Frm_Impostazioni::keyPressEvent(QKeyEvent* e) {
  if (!TastoAiuto(e, kAiutoImpostazioni)) QDialog::keyPressEvent(e);
}

void Frm_Impostazioni::cmdSfoglia_Click() {
  QString scelto =
      ui::service().chooseOpenFile(QStringLiteral("Scegliere il database"),
                                   QStringLiteral("Microsoft Access Database (*.mdb)"), Programma().AppPath);
  // A cancelled dialog keeps the file chosen before.
  if (!scelto.isEmpty()) {
    fileName_ = QDir::toNativeSeparators(scelto);
    fileTitle_ = QFileInfo(scelto).fileName();
  }
  if (fileName_.size() < 56) {
    txtDatabase->setText(fileName_);
    txtDatabase->setToolTip(QString());
  } else {
    txtDatabase->setText(fileName_.left(55) + QStringLiteral("..."));
    txtDatabase->setToolTip(fileName_);
  }
}

void Frm_Impostazioni::Cmd_Ok_Click() {
  StatoProgramma& p = Programma();
  p.TipoInstallazione = opt_Locale->isChecked() ? QStringLiteral("StandAlone") : QStringLiteral("Multiutenza");
  const QString titolo = QStringLiteral("Controllo dati");
  if (txtDatabase->text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una base dati."), ui::vbCritical, titolo);
    return;
  }
  if (fileTitle_.right(3).toUpper() != QLatin1String("MDB")) {
    ui::MsgBox(QStringLiteral("Il file selezionato non è un database Microsoft Access."), ui::vbCritical, titolo);
    return;
  }
  if (!fileEsiste(fileName_)) {
    ui::MsgBox(QStringLiteral("File inesistente."), ui::vbCritical, titolo);
    return;
  }
  p.Database = fileName_;
  p.NFileDB = fileTitle_;
  accept();
}

void Frm_Impostazioni::cmdEsci_Click() { ChiediInterruzioneInstallazione(); }

void Frm_Impostazioni::reject() { ChiediInterruzioneInstallazione(); }

void Frm_Impostazioni::cmdHelp_Click() {
  if (fileEsiste(Programma().FileHelp))
    ApriAiuto(Programma().FileHelp, kAiutoImpostazioni);
  else
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbInformation, QStringLiteral("Aiuto"));
}

// ---------------------------------------------------------------------------

frmServerClient::frmServerClient(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmServerClient"));
  setWindowTitle(QStringLiteral("                      Versione dell'applicativo"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  Label2 = new QLabel(QStringLiteral("Scegliere il tipo di installazione: SERVER o CLIENT"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  l->addWidget(Label2);
  auto* opzioni = new QHBoxLayout;
  optServer = new QRadioButton(QStringLiteral("SERVER"), this);
  optServer->setObjectName(QStringLiteral("optServer"));
  optClient = new QRadioButton(QStringLiteral("CLIENT"), this);
  optClient->setObjectName(QStringLiteral("optClient"));
  opzioni->addWidget(optServer);
  opzioni->addWidget(optClient);
  opzioni->addStretch();
  l->addLayout(opzioni);
  Label1 =
      new QLabel(QStringLiteral("L'installazione SERVER installa la base dati e ne riceve gli aggiornamenti.\n"
                                "Tutte le altre postazioni, dette CLIENT, si collegano al SERVER e lavorano sui dati\n"
                                "come il SERVER, ma non possono aggiornare la base dati.\n"
                                "Per un'installazione locale scegliere SERVER."),
                 this);
  Label1->setObjectName(QStringLiteral("Label1"));
  l->addWidget(Label1);
  auto* line1 = new QFrame(this);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  l->addWidget(line1);
  auto* pulsanti = new QHBoxLayout;
  cmdOK = pulsante(this, "cmdOK", QStringLiteral("OK"), nullptr);
  cmdAnnulla = pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), nullptr);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  l->addLayout(pulsanti);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdAnnulla, &QPushButton::clicked, this, [] { ChiediInterruzioneInstallazione(); });
  // Loading: no role chosen yet.
  Programma().Versione.clear();
  optServer->setChecked(false);
  optClient->setChecked(false);
}

void frmServerClient::paintEvent(QPaintEvent*) { DisegnaSfondo(this); }

void frmServerClient::keyPressEvent(QKeyEvent* e) {
  // Esc asks as "Annulla" does.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    ChiediInterruzioneInstallazione();
    return;
  }
  if (!TastoAiuto(e, kAiutoImpostazioni)) QDialog::keyPressEvent(e);
}

// The close box closes the dialog without a role; the settings dialog asks
// again as soon as it is active.
void frmServerClient::reject() { QDialog::reject(); }

void frmServerClient::cmdOK_Click() {
  if (!optServer->isChecked() && !optClient->isChecked()) {
    ui::MsgBox(QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"), ui::vbCritical,
               QStringLiteral("Controllo dati"));
    return;
  }
  StatoProgramma& p = Programma();
  if (optServer->isChecked()) p.Versione = QStringLiteral("SERVER");
  if (optClient->isChecked()) {
    p.Versione = QStringLiteral("CLIENT");
    // A client works on the server's database: the delivered database and
    // the training bodies' files of this folder are set aside. A file that
    // cannot be renamed (missing, target already there) is skipped.
    static const char* const kDaRinominare[][2] = {{"QB63ZAL.mdb", "QB63ZAL.cli"},
                                                   {"oper.tx1", "oper.cli"},
                                                   {"compo.tx1", "compo.cli"},
                                                   {"sediocc.tx1", "sediocc.cli"},
                                                   {"sediutil.tx1", "sediutil.cli"}};
    for (const auto& r : kDaRinominare) {
      const QDir cartella(p.AppPath);
      const QString da = TrovaFileSenzaMaiuscole(cartella.filePath(QLatin1String(r[0])));
      if (da.isEmpty() || !TrovaFileSenzaMaiuscole(cartella.filePath(QLatin1String(r[1]))).isEmpty()) continue;
      QFile::rename(da, cartella.filePath(QLatin1String(r[1])));
    }
  }
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  ini.Scrivi(QStringLiteral("Versione"), p.Versione);
  accept();
}
