/*
 * Builds the window that asks for the station's role and, on OK, carries out the choice. The
 * constructor clears the role in the state shared through Installazione(), so this code leaves it
 * empty unless OK succeeds. cmdOK_Click insists on a choice, then sets the role, renames local
 * files for a CLIENT, writes the role to the settings file and accepts the window, in that order.
 * Esc and Annulla share one path, the question about interrupting the installation.
 */
#include "app/foundation/frmServerClient.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/Frm_Impostazioni.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kAiutoVersione = 15000;
}

frmServerClient::frmServerClient(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmServerClient"));
  setContestoAiuto(kAiutoVersione);
  setWindowTitle(QStringLiteral("                      Versione dell'applicativo"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  Label2 =
      crea<QLabel>(QStringLiteral("Label2"), QStringLiteral("Scegliere il tipo di installazione: SERVER o CLIENT"));
  l->addWidget(Label2);
  auto* opzioni = new QHBoxLayout;
  optServer = crea<QRadioButton>(QStringLiteral("optServer"), QStringLiteral("SERVER"));
  optClient = crea<QRadioButton>(QStringLiteral("optClient"), QStringLiteral("CLIENT"));
  opzioni->addWidget(optServer);
  opzioni->addWidget(optClient);
  opzioni->addStretch();
  l->addLayout(opzioni);
  Label1 = crea<QLabel>(
      QStringLiteral("Label1"),
      QStringLiteral("L'installazione SERVER installa la base dati e ne riceve gli aggiornamenti.\n"
                     "Tutte le altre postazioni, dette CLIENT, si collegano al SERVER e lavorano sui dati\n"
                     "come il SERVER, ma non possono aggiornare la base dati.\n"
                     "Per un'installazione locale scegliere SERVER."));
  l->addWidget(Label1);
  auto* line1 = crea<QFrame>(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  l->addWidget(line1);
  auto* pulsanti = new QHBoxLayout;
  cmdOK = crea<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("OK"));
  cmdAnnulla = crea<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  pulsanti->addStretch();
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  l->addLayout(pulsanti);
  collega(cmdOK, &QPushButton::clicked, [this] { cmdOK_Click(); });
  // Annulla does not close the window itself: it only calls the question, and what follows is
  // decided there.
  collega(cmdAnnulla, &QPushButton::clicked, [] { ChiediInterruzioneInstallazione(); });
  // Loading: no role chosen yet.
  Installazione().Versione.clear();
  optServer->setChecked(false);
  optClient->setChecked(false);
}

void frmServerClient::keyPressEvent(QKeyEvent* e) {
  // Plain Esc stops here as a click on Annulla; a Qt dialog's own handling of Esc would close the
  // window without the question.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    cmdAnnulla->click();
    return;
  }
  Finestra::keyPressEvent(e);
}

void frmServerClient::cmdOK_Click() {
  if (!optServer->isChecked() && !optClient->isChecked()) {
    ui::MsgBox(QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"), ui::vbCritical,
               QStringLiteral("Controllo dati"));
    return;
  }
  // A reference to the shared state: the role is visible to other code as soon as it is assigned,
  // before the file is written.
  StatoInstallazione& p = Installazione();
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
    // Each pair is source, then target, handled on its own. With oper.tx1 present and oper.cli
    // absent the file becomes oper.cli; with both present oper.tx1 stays. A repeated run finds the
    // renamed sources gone and skips them.
    for (const auto& r : kDaRinominare) {
      const QDir cartella(p.AppPath);
      const QString da = TrovaFileSenzaMaiuscole(cartella.filePath(QLatin1String(r[0])));
      if (da.isEmpty() || !TrovaFileSenzaMaiuscole(cartella.filePath(QLatin1String(r[1]))).isEmpty()) continue;
      QFile::rename(da, cartella.filePath(QLatin1String(r[1])));
    }
  }
  clsFileINI& ini = FileINI();
  // The section is set first, because Scrivi is given only key and value.
  ini.setSezione(QStringLiteral("Installazione"));
  ini.Scrivi(QStringLiteral("Versione"), p.Versione);
  accept();
}
