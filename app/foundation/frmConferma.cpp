#include "app/foundation/frmConferma.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/ModEmail.h"
#include "app/foundation/Righe.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kLunghezzaNome = 42;
}

QString frmConferma::EstraiCampo(const QString& testo, QChar separatore, short n) {
  QString pezzo;
  int contati = 0;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    pezzo += testo[i];
    const bool ultimo = i == testo.size() - 1;
    if (testo[i] != separatore && !ultimo) continue;
    ++contati;
    if (contati == n || ultimo) {
      pezzo.chop(1);
      return pezzo;
    }
    pezzo.clear();
  }
  return {};
}

QString frmConferma::RigaLista(const QString& gruppo, const QString& codice, const QString& codFisc,
                               const QString& nome) {
  const QString denominazione = nome.size() > kLunghezzaNome ? nome.left(kLunghezzaNome) + QStringLiteral("...") : nome;
  return gruppo + codice + QString(qMax<qsizetype>(0, 6 - codice.size()), QLatin1Char(' ')) + QStringLiteral("   ") +
         codFisc + QStringLiteral("   ") + denominazione;
}

frmConferma::frmConferma(QDialog* selezione, QWidget* parent) : QDialog(parent), selezione_(selezione) {
  setObjectName(QStringLiteral("frmConferma"));
  setWindowTitle(QString(64, QLatin1Char(' ')) + QStringLiteral("Verifica dati immessi"));
  setModal(true);
  setFont(QFont(QStringLiteral("Tahoma")));

  Label2 = new QLabel(QStringLiteral("Importante! Se i dati che avete inserito sono corretti e intendete proseguire "
                                     "con lo scarico, inserite il vostro indirizzo di E-mail nell'area di testo "
                                     "sottostante. Eventuali comunicazioni di servizio rivolte agli utenti saranno "
                                     "inviate all'indirizzo indicato."),
                      this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label3 = new QLabel(QStringLiteral(" Operatore    Codice Fiscale      Denominazione"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  QFont fisso(QStringLiteral("Courier New"));
  fisso.setStyleHint(QFont::Monospace);
  Lista->setFont(fisso);
  Label1 = new QLabel(QStringLiteral("Indirizzo di E-mail:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  txtEMail = new QLineEdit(this);
  txtEMail->setObjectName(QStringLiteral("txtEMail"));
  cmdConferma = new QPushButton(QStringLiteral("CONFERMA"), this);
  cmdConferma->setObjectName(QStringLiteral("cmdConferma"));
  cmdConferma->setAutoDefault(false);
  cmdAnnulla = new QPushButton(QStringLiteral("ANNULLA"), this);
  cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
  cmdAnnulla->setAutoDefault(false);

  auto* email = new QHBoxLayout;
  email->addWidget(Label1);
  email->addWidget(txtEMail, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma);
  pulsanti->addWidget(cmdAnnulla);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label3);
  tutto->addWidget(Lista, 1);
  tutto->addWidget(Label2);
  tutto->addLayout(email);
  tutto->addLayout(pulsanti);
  resize(720, 420);

  connect(cmdConferma, &QPushButton::clicked, this, &frmConferma::cmdConferma_Click);
  connect(cmdAnnulla, &QPushButton::clicked, this, &frmConferma::cmdAnnulla_Click);

  txtEMail->setText(LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
  operatoriValidi_ = true;
  caricaElenco();
}

void frmConferma::paintEvent(QPaintEvent*) { DisegnaSfondo(this); }

void frmConferma::caricaElenco() {
  const QString file = TrovaFileSenzaMaiuscole(Programma().CartellaProgramma + QStringLiteral("Oper.tx1"));
  if (file.isEmpty()) return;
  QStringList righe;
  if (!textfile::readAllLines(file, righe)) return;
  for (const QString& riga : righe) {
    Lista->addItem(RigaLista(EstraiCampo(riga, QLatin1Char('#'), 2), EstraiCampo(riga, QLatin1Char('#'), 4),
                             EstraiCampo(riga, QLatin1Char('#'), 10), EstraiCampo(riga, QLatin1Char('#'), 6)));
  }
}

void frmConferma::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!operatoriValidi_) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: Alcuni operatori immessi non sono\r\nautorizzati ad utilizzare la "
                              "procedura oppure non\r\nsono registrati all'anagrafe regionale."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Operatore non valido"));
    reject();
    return;
  }
  ui::WaitCursor(false);
  // The address is what the window asks for: typing replaces it at once.
  txtEMail->setFocus(Qt::OtherFocusReason);
  txtEMail->setSelection(0, int(txtEMail->text().size()));
}

void frmConferma::cmdConferma_Click() {
  ControllaEmailCasella(txtEMail);
  if (!EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txtEMail->text());
  accept();
  if (selezione_) selezione_->accept();
}

void frmConferma::cmdAnnulla_Click() {
  QDir cartella(Programma().CartellaProgramma);
  for (const QString& nome : cartella.entryList(QDir::Files)) {
    if (nome.endsWith(QStringLiteral(".tx1"), Qt::CaseInsensitive)) QFile::remove(cartella.filePath(nome));
  }
  Lista->clear();
  QDialog::reject();
}

// The close box and Esc cancel as ANNULLA does: a download not confirmed is
// thrown away, so that nothing installs it.
void frmConferma::reject() { cmdAnnulla_Click(); }
