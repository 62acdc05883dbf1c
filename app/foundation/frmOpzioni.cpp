#include "app/foundation/frmOpzioni.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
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

template <typename W>
W* crea(QWidget* parent, const char* nome, const QString& testo = QString()) {
  auto* w = new W(testo, parent);
  w->setObjectName(QLatin1String(nome));
  return w;
}

bool numeroAcceso(const QString& valore) { return valore.trimmed().toDouble() != 0; }

}  // namespace

frmOpzioni::frmOpzioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOpzioni"));
  setWindowTitle(QStringLiteral("Opzioni"));
  setModal(true);
  auto* l = new QVBoxLayout(this);

  Frame1 = crea<QGroupBox>(this, "Frame1", QStringLiteral("Visualizzazione testo al passaggio del mouse"));
  auto* l1 = new QHBoxLayout(Frame1);
  ckSottolinea = crea<QCheckBox>(Frame1, "ckSottolinea", QStringLiteral("Sottolinea"));
  ckAumenta = crea<QCheckBox>(Frame1, "ckAumenta", QStringLiteral("Aumenta dimensione"));
  ckCambia = crea<QCheckBox>(Frame1, "ckCambia", QStringLiteral("Cambia colore"));
  l1->addWidget(ckSottolinea);
  l1->addWidget(ckAumenta);
  l1->addWidget(ckCambia);
  l->addWidget(Frame1);

  fRete = crea<QGroupBox>(this, "fRete", QStringLiteral("Rete"));
  auto* l2 = new QGridLayout(fRete);
  Label2 = crea<QLabel>(fRete, "Label2", QStringLiteral("E-mail"));
  txtEMail = new QLineEdit(fRete);
  txtEMail->setObjectName(QStringLiteral("txtEMail"));
  Label3 = crea<QLabel>(fRete, "Label3",
                        QStringLiteral("Server di posta elettronica per le comunicazioni con l'assistenza"));
  optServKVR = crea<QRadioButton>(fRete, "optServKVR",
                                  QString::fromLatin1(kServerPostaConsigliato) + QStringLiteral(" (consigliato)"));
  optServKVRINT = crea<QRadioButton>(fRete, "optServKVRINT", QString::fromLatin1(kServerPostaInterno));
  optMioServ = crea<QRadioButton>(fRete, "optMioServ", QStringLiteral("Il proprio server"));
  txtMioServ = new QLineEdit(fRete);
  txtMioServ->setObjectName(QStringLiteral("txtMioServ"));
  txtMioServ->setVisible(false);
  l2->addWidget(Label2, 0, 0);
  l2->addWidget(txtEMail, 0, 1, 1, 2);
  l2->addWidget(Label3, 1, 0, 1, 3);
  l2->addWidget(optServKVR, 2, 0, 1, 3);
  l2->addWidget(optServKVRINT, 3, 0, 1, 3);
  l2->addWidget(optMioServ, 4, 0);
  l2->addWidget(txtMioServ, 4, 1, 1, 2);
  l->addWidget(fRete);

  fInstallazione = crea<QGroupBox>(this, "fInstallazione", QStringLiteral("Installazione"));
  auto* l3 = new QGridLayout(fInstallazione);
  optLocale = crea<QRadioButton>(fInstallazione, "optLocale", QStringLiteral("Locale"));
  optMultiutenza = crea<QRadioButton>(fInstallazione, "optMultiutenza", QStringLiteral("Multiutenza"));
  Label1 = crea<QLabel>(fInstallazione, "Label1", QStringLiteral("Percorso database"));
  txtDatabase = new QLineEdit(fInstallazione);
  txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
  cmdSfoglia = crea<QPushButton>(fInstallazione, "cmdSfoglia", QStringLiteral("..."));
  cmdSfoglia->setToolTip(QStringLiteral("Scegli il database"));
  cmdSfoglia->setAutoDefault(false);
  l3->addWidget(optLocale, 0, 0);
  l3->addWidget(optMultiutenza, 0, 1);
  l3->addWidget(Label1, 1, 0);
  l3->addWidget(txtDatabase, 1, 1);
  l3->addWidget(cmdSfoglia, 1, 2);
  l->addWidget(fInstallazione);

  lblUltimoAgg = crea<QLabel>(this, "lblUltimoAgg", QStringLiteral("Data ultimo aggiornamento:"));
  l->addWidget(lblUltimoAgg);
  auto* pulsanti = new QHBoxLayout;
  cmdSalva = crea<QPushButton>(this, "cmdSalva", QStringLiteral("Salva"));
  cmdAnnulla = crea<QPushButton>(this, "cmdAnnulla", QStringLiteral("Annulla"));
  cmdSalva->setAutoDefault(false);
  cmdAnnulla->setAutoDefault(false);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSalva);
  pulsanti->addWidget(cmdAnnulla);
  l->addLayout(pulsanti);

  auto modificata = [this] { OpzioniModificate = true; };
  auto installazione = [this] {
    OpzioniModificate = true;
    InstallazioneModificata = true;
  };
  for (QCheckBox* c : {ckSottolinea, ckAumenta, ckCambia}) connect(c, &QCheckBox::toggled, this, modificata);
  connect(txtEMail, &QLineEdit::textChanged, this, modificata);
  connect(txtMioServ, &QLineEdit::textChanged, this, modificata);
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
  connect(cmdSfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(); });
  connect(cmdSalva, &QPushButton::clicked, this, [this] { SalvaOpzioni(); });
  connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });

  Form_Load();
}

void frmOpzioni::Form_Load() {
  // The same file the start found, whatever the case of its name on disk.
  const QString nome = QString::fromLatin1(kNomeFileINI);
  const QString trovato = TrovaFileSenzaMaiuscole(QDir(Programma().AppPath).filePath(nome));
  ini_.setNomeFile(trovato.isEmpty() ? Programma().AppPath + QLatin1Char('/') + nome : trovato);
  ini_.setSezione(QStringLiteral("Installazione"));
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
    optMioServ->setChecked(true);
    txtMioServ->setText(server);
  }
  lblUltimoAgg->setText(lblUltimoAgg->text() + QStringLiteral("  ") +
                        LeggiImpostazioneUtente(QStringLiteral("LastUpdate"), QStringLiteral("__/__/____")));
  ckSottolinea->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptSottolinea"), QStringLiteral("0"))));
  ckAumenta->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptAumenta"), QStringLiteral("0"))));
  ckCambia->setChecked(numeroAcceso(LeggiImpostazioneUtente(QStringLiteral("OptCambia"), QStringLiteral("1"))));
  OpzioniModificate = false;
  InstallazioneModificata = false;
}

void frmOpzioni::keyPressEvent(QKeyEvent* e) {
  if (!TastoAiuto(e, kAiutoOpzioni)) QDialog::keyPressEvent(e);
}

void frmOpzioni::cmdSfoglia_Click() {
  QString scelto = ui::service().chooseOpenFile(
      QStringLiteral("Scegli il database"), QStringLiteral("Database Microsoft Access (*.mdb)"), Programma().AppPath);
  if (!scelto.isEmpty()) txtDatabase->setText(scelto);
}

void frmOpzioni::cmdAnnulla_Click() {
  if (OpzioniModificate && ui::MsgBox(QStringLiteral("Salvare le modifiche effettuate?"),
                                      ui::vbYesNo + ui::vbInformation, QStringLiteral("Salvataggio")) == ui::vbYes) {
    SalvaOpzioni();
    return;
  }
  QDialog::reject();
}

void frmOpzioni::SalvaOpzioni() {
  if (InstallazioneModificata) {
    ini_.setSezione(QStringLiteral("Installazione"));
    ini_.Scrivi(QStringLiteral("Tipo"),
                optMultiutenza->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone"));
    ini_.setSezione(QStringLiteral("BaseDati"));
    ini_.Scrivi(QStringLiteral("Database"), txtDatabase->text());
  }
  ControllaEmailCasella(txtEMail);
  if (!EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txtEMail->text());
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
  if (InstallazioneModificata) {
    ui::MsgBox(QStringLiteral("Sono state modificate delle impostazioni di installazione.") + QStringLiteral("\r\n") +
                   QStringLiteral("E' necessario riavviare l'applicativo."),
               ui::vbInformation, QStringLiteral("Salvataggio dati"));
    ChiudiBaseDati();
    ui::End(0);
  }
  ScriviImpostazioneUtente(QStringLiteral("OptSottolinea"),
                           ckSottolinea->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  ScriviImpostazioneUtente(QStringLiteral("OptAumenta"),
                           ckAumenta->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  ScriviImpostazioneUtente(QStringLiteral("OptCambia"),
                           ckCambia->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  StatoProgramma& p = Programma();
  p.OptSottolinea = ckSottolinea->isChecked();
  p.OptAumenta = ckAumenta->isChecked();
  p.OptCambia = ckCambia->isChecked();
  OpzioniModificate = false;
  InstallazioneModificata = false;
  accept();
}
