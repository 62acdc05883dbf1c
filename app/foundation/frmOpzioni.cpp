/*
 * Edits the user's options and the installation settings, which live in two stores: e-mail, mail
 * server and hover options go through the user settings, installation type and database path
 * through the settings file. The handlers wired in the constructor raise OpzioniModificate on a
 * change, and InstallazioneModificata as well when it concerns the installation. UscitaConsentita
 * reads the first to decide whether to ask before leaving; SalvaOpzioni reads the second to decide
 * whether to write the settings file and end the program.
 */
#include "app/foundation/frmOpzioni.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/ModEmail.h"
#include "app/foundation/Righe.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kAiutoOpzioni = 1200;

// "1" and "-1" are on. An empty or non-numeric text converts to 0 and counts as off.
bool numeroAcceso(const QString& valore) { return valore.trimmed().toDouble() != 0; }

}  // namespace

frmOpzioni::frmOpzioni(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmOpzioni"));
  setContestoAiuto(kAiutoOpzioni);
  setWindowTitle(QStringLiteral("Opzioni"));
  setModal(true);
  auto* l = new QVBoxLayout(this);

  Frame1 = crea<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Visualizzazione testo al passaggio del mouse"));
  auto* l1 = new QHBoxLayout(Frame1);
  ckSottolinea = CreaControllo<QCheckBox>(Frame1, QStringLiteral("ckSottolinea"), QStringLiteral("Sottolinea"));
  ckAumenta = CreaControllo<QCheckBox>(Frame1, QStringLiteral("ckAumenta"), QStringLiteral("Aumenta dimensione"));
  ckCambia = CreaControllo<QCheckBox>(Frame1, QStringLiteral("ckCambia"), QStringLiteral("Cambia colore"));
  l1->addWidget(ckSottolinea);
  l1->addWidget(ckAumenta);
  l1->addWidget(ckCambia);
  l->addWidget(Frame1);

  fRete = crea<QGroupBox>(QStringLiteral("fRete"), QStringLiteral("Rete"));
  auto* l2 = new QGridLayout(fRete);
  Label2 = CreaControllo<QLabel>(fRete, QStringLiteral("Label2"), QStringLiteral("E-mail"));
  txtEMail = CreaControllo<QLineEdit>(fRete, QStringLiteral("txtEMail"));
  Label3 = CreaControllo<QLabel>(fRete, QStringLiteral("Label3"),
                                 QStringLiteral("Server di posta elettronica per le comunicazioni con l'assistenza"));
  optServKVR =
      CreaControllo<QRadioButton>(fRete, QStringLiteral("optServKVR"),
                                  QString::fromLatin1(kServerPostaConsigliato) + QStringLiteral(" (consigliato)"));
  optServKVRINT =
      CreaControllo<QRadioButton>(fRete, QStringLiteral("optServKVRINT"), QString::fromLatin1(kServerPostaInterno));
  optMioServ = CreaControllo<QRadioButton>(fRete, QStringLiteral("optMioServ"), QStringLiteral("Il proprio server"));
  txtMioServ = CreaControllo<QLineEdit>(fRete, QStringLiteral("txtMioServ"));
  // Hidden until optMioServ is chosen; the toggled handlers below show and hide it.
  txtMioServ->setVisible(false);
  l2->addWidget(Label2, 0, 0);
  l2->addWidget(txtEMail, 0, 1, 1, 2);
  l2->addWidget(Label3, 1, 0, 1, 3);
  l2->addWidget(optServKVR, 2, 0, 1, 3);
  l2->addWidget(optServKVRINT, 3, 0, 1, 3);
  l2->addWidget(optMioServ, 4, 0);
  l2->addWidget(txtMioServ, 4, 1, 1, 2);
  l->addWidget(fRete);

  fInstallazione = crea<QGroupBox>(QStringLiteral("fInstallazione"), QStringLiteral("Installazione"));
  auto* l3 = new QGridLayout(fInstallazione);
  optLocale = CreaControllo<QRadioButton>(fInstallazione, QStringLiteral("optLocale"), QStringLiteral("Locale"));
  optMultiutenza =
      CreaControllo<QRadioButton>(fInstallazione, QStringLiteral("optMultiutenza"), QStringLiteral("Multiutenza"));
  Label1 = CreaControllo<QLabel>(fInstallazione, QStringLiteral("Label1"), QStringLiteral("Percorso database"));
  txtDatabase = CreaControllo<QLineEdit>(fInstallazione, QStringLiteral("txtDatabase"));
  cmdSfoglia = CreaControllo<QPushButton>(fInstallazione, QStringLiteral("cmdSfoglia"), QStringLiteral("..."));
  cmdSfoglia->setToolTip(QStringLiteral("Scegli il database"));
  l3->addWidget(optLocale, 0, 0);
  l3->addWidget(optMultiutenza, 0, 1);
  l3->addWidget(Label1, 1, 0);
  l3->addWidget(txtDatabase, 1, 1);
  l3->addWidget(cmdSfoglia, 1, 2);
  l->addWidget(fInstallazione);

  lblUltimoAgg = crea<QLabel>(QStringLiteral("lblUltimoAgg"), QStringLiteral("Data ultimo aggiornamento:"));
  l->addWidget(lblUltimoAgg);
  auto* pulsanti = new QHBoxLayout;
  cmdSalva = crea<QPushButton>(QStringLiteral("cmdSalva"), QStringLiteral("Salva"));
  cmdAnnulla = crea<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSalva);
  pulsanti->addWidget(cmdAnnulla);
  l->addLayout(pulsanti);

  auto modificata = [this] { OpzioniModificate = true; };
  // An installation change raises both flags: the first makes leaving ask, the second makes saving
  // end the program.
  auto installazione = [this] {
    OpzioniModificate = true;
    InstallazioneModificata = true;
  };
  for (QCheckBox* c : {ckSottolinea, ckAumenta, ckCambia}) connect(c, &QCheckBox::toggled, this, modificata);
  connect(txtEMail, &QLineEdit::textChanged, this, modificata);
  connect(txtMioServ, &QLineEdit::textChanged, this, modificata);
  // A change of choice fires toggled twice, once for the button going off and once for the one
  // going on. The handlers act on the second only, so the box for the own server follows the new
  // choice.
  for (QRadioButton* o : {optServKVR, optServKVRINT})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      txtMioServ->setVisible(false);
      OpzioniModificate = true;
    });
  connect(optMioServ, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    txtMioServ->setVisible(true);
    OpzioniModificate = true;
  });
  for (QRadioButton* o : {optLocale, optMultiutenza})
    connect(o, &QRadioButton::toggled, this, [installazione](bool on) {
      if (on) installazione();
    });
  connect(txtDatabase, &QLineEdit::textChanged, this, installazione);
  FiltroTasti::installa(txtDatabase, FiltroTasti::Tipo::Cancelletto);
  FiltroTasti::installa(txtEMail, FiltroTasti::Tipo::Cancelletto);
  collega(cmdSfoglia, &QPushButton::clicked, [this] { cmdSfoglia_Click(); });
  collega(cmdSalva, &QPushButton::clicked, [this] { SalvaOpzioni(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });

  // Comes after the connections because loading relies on them: choosing optMioServ in Form_Load
  // shows its text box through the toggled handler. The flags raised along the way are cleared at
  // the end of Form_Load.
  Form_Load();
}

void frmOpzioni::Form_Load() {
  // The same file the start found, whatever the case of its name on disk.
  const QString nome = QString::fromLatin1(kNomeFileINI);
  const QString trovato = TrovaFileSenzaMaiuscole(QDir(Installazione().AppPath).filePath(nome));
  // Either path has a folder and a dot, so setNomeFile takes it unchanged. When the file is not
  // found, the name in the program folder is used.
  ini_.setNomeFile(trovato.isEmpty() ? Installazione().AppPath + QLatin1Char('/') + nome : trovato);
  ini_.setSezione(QStringLiteral("Installazione"));
  // The match is exact; a missing key or a different text selects Locale.
  if (ini_.Leggi(QStringLiteral("Tipo"), QString()) == QLatin1String("Multiutenza"))
    optMultiutenza->setChecked(true);
  else
    optLocale->setChecked(true);
  ini_.setSezione(QStringLiteral("BaseDati"));
  txtDatabase->setText(ini_.Leggi(QStringLiteral("Database"), QString()));
  txtEMail->setText(LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
  const QString server = LeggiImpostazioneUtente(QStringLiteral("ServerMail"), QString());
  if (server.isEmpty()) {
    // No server chosen: the own-server box keeps its designed (hidden) state.
  } else if (server == QLatin1String(kServerPostaConsigliato)) {
    optServKVR->setChecked(true);
  } else if (server == QLatin1String(kServerPostaInterno)) {
    optServKVRINT->setChecked(true);
  } else {
    // A stored server that matches neither fixed name is the user's own, so its text goes into the
    // box.
    optMioServ->setChecked(true);
    txtMioServ->setText(server);
  }
  // Adds to the caption already in the label, so this method is meant to run once per window.
  lblUltimoAgg->setText(lblUltimoAgg->text() + QStringLiteral("  ") +
                        LeggiImpostazioneUtente(QStringLiteral("LastUpdate"), QStringLiteral("__/__/____")));
  ckSottolinea->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptSottolinea"), QStringLiteral("0"))));
  ckAumenta->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptAumenta"), QStringLiteral("0"))));
  // Unlike the other two hover options, the colour change is on when nothing has been stored yet.
  ckCambia->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptCambia"), QStringLiteral("1"))));
  // Filling the controls above has fired their change signals. Without this reset an untouched
  // window would ask to save on leaving, and saving would force a restart.
  OpzioniModificate = false;
  InstallazioneModificata = false;
}

void frmOpzioni::cmdSfoglia_Click() {
  QString scelto =
      ui::service().chooseOpenFile(QStringLiteral("Scegli il database"),
                                   QStringLiteral("Database Microsoft Access (*.mdb)"), Installazione().AppPath);
  // An empty result means that no file was chosen, and the path stays. A different path set here
  // raises both flags through textChanged, just as typing does.
  if (!scelto.isEmpty()) txtDatabase->setText(scelto);
}

void frmOpzioni::cmdAnnulla_Click() {
  if (UscitaConsentita()) QDialog::reject();
}

bool frmOpzioni::RichiestaChiusura() {
  // The close box and Esc leave as "Annulla" does: a change is never dropped
  // without the question.
  return UscitaConsentita();
}

// True tells the caller to close the window. Without changes that happens at once, and with
// changes after the answer No, which drops them. After Yes the result is false even when the save
// succeeds, because SalvaOpzioni has already closed the window with accept().
bool frmOpzioni::UscitaConsentita() {
  if (!OpzioniModificate) return true;
  if (ui::MsgBox(QStringLiteral("Salvare le modifiche effettuate?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Salvataggio")) != ui::vbYes)
    return true;
  // The save closes the window itself once it completes; a refused one keeps it open.
  SalvaOpzioni();
  return false;
}

// Can stop halfway: a bad address or a missing own server returns with the window open and both
// flags still set. What was written before that point stays written, and the next attempt writes
// it again.
void frmOpzioni::SalvaOpzioni() {
  if (InstallazioneModificata) {
    ini_.setSezione(QStringLiteral("Installazione"));
    // The Locale choice is stored as "StandAlone"; Form_Load needs no test for that word, since
    // all but "Multiutenza" means Locale.
    ini_.Scrivi(QStringLiteral("Tipo"),
                optMultiutenza->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone"));
    // The object holds one section at a time, so it must be switched before each group of keys.
    ini_.setSezione(QStringLiteral("BaseDati"));
    ini_.Scrivi(QStringLiteral("Database"), txtDatabase->text());
  }
  ControllaEmailCasella(txtEMail);
  if (!ModEmail().EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txtEMail->text());
  // With no button chosen, none of the branches runs and the stored server is left as it was.
  if (optServKVR->isChecked()) {
    ScriviImpostazioneUtente(QStringLiteral("ServerMail"), QString::fromLatin1(kServerPostaConsigliato));
  } else if (optServKVRINT->isChecked()) {
    ScriviImpostazioneUtente(QStringLiteral("ServerMail"), QString::fromLatin1(kServerPostaInterno));
  } else if (optMioServ->isChecked()) {
    if (txtMioServ->text().isEmpty()) {
      ui::MsgBox(QStringLiteral("Indicare l'indirizzo del proprio server di posta."), ui::vbCritical,
                 QStringLiteral("Salvataggio dati"));
      return;
    }
    ScriviImpostazioneUtente(QStringLiteral("ServerMail"), txtMioServ->text());
  }
  // The hover options are stored before an installation change ends the
  // program, so that they are not lost with it.
  ScriviImpostazioneUtente(QStringLiteral("OptSottolinea"),
                           ckSottolinea->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  ScriviImpostazioneUtente(QStringLiteral("OptAumenta"),
                           ckAumenta->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  ScriviImpostazioneUtente(QStringLiteral("OptCambia"),
                           ckCambia->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  // The copy in memory is set along with the stored values, so code that reads OpzioniUtente()
  // sees the new choices without loading them again.
  StatoOpzioniUtente& p = OpzioniUtente();
  p.OptSottolinea = ckSottolinea->isChecked();
  p.OptAumenta = ckAumenta->isChecked();
  p.OptCambia = ckCambia->isChecked();
  if (InstallazioneModificata) {
    ui::MsgBox(QStringLiteral("Sono state modificate delle impostazioni di installazione.") + QStringLiteral("\r\n") +
                   QStringLiteral("E' necessario riavviare l'applicativo."),
               ui::vbInformation, QStringLiteral("Salvataggio dati"));
    // The database is closed before the program ends, and the message comes first so that the user
    // knows why it stops.
    ChiudiBaseDati();
    ui::End(0);
  }
  // Cleared before closing, so that UscitaConsentita finds nothing left to ask about.
  OpzioniModificate = false;
  InstallazioneModificata = false;
  accept();
}
