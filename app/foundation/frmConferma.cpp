/*
 * Fills its list while it is built: caricaElenco reads the downloaded file, EstraiCampo cuts each
 * line at "#" and RigaLista sets the pieces in columns. The window then ends in one of two ways:
 * cmdConferma_Click checks and stores the address and accepts, while cmdAnnulla_Click deletes the
 * downloaded files and rejects. Since reject() leads to cmdAnnulla_Click, closing the window by
 * other means discards the download too.
 */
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
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/ModEmail.h"
#include "app/foundation/Righe.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kLunghezzaNome = 42;
}

// Collects characters until a separator or the end of the text, counting pieces from 1. With
// "A#B#C#", n = 2 gives "B" and n = 9 gives "C", the last piece. An empty text gives an empty
// string.
QString frmConferma::EstraiCampo(const QString& testo, QChar separatore, short n) {
  QString pezzo;
  int contati = 0;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    pezzo += testo[i];
    const bool ultimo = i == testo.size() - 1;
    if (testo[i] != separatore && !ultimo) continue;
    ++contati;
    if (contati == n || ultimo) {
      // The piece still carries its closing character, normally the separator, so that one is
      // dropped.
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
  // The code is filled with blanks up to 6 characters: group "A" and code "123" give "A123" and 3
  // blanks, then the 3 that part the columns. A longer code gets no filling and shifts the rest of
  // its row; qMax keeps the count from going negative.
  return gruppo + codice + QString(qMax<qsizetype>(0, 6 - codice.size()), QLatin1Char(' ')) + QStringLiteral("   ") +
         codFisc + QStringLiteral("   ") + denominazione;
}

frmConferma::frmConferma(QDialog* selezione, QWidget* parent) : Finestra(parent), selezione_(selezione) {
  setObjectName(QStringLiteral("frmConferma"));
  setWindowTitle(QString(64, QLatin1Char(' ')) + QStringLiteral("Verifica dati immessi"));
  setModal(true);
  setFont(QFont(QStringLiteral("Tahoma")));

  Label2 = crea<QLabel>(QStringLiteral("Label2"),
                        QStringLiteral("Importante! Se i dati che avete inserito sono corretti e intendete proseguire "
                                       "con lo scarico, inserite il vostro indirizzo di E-mail nell'area di testo "
                                       "sottostante. Eventuali comunicazioni di servizio rivolte agli utenti saranno "
                                       "inviate all'indirizzo indicato."));
  Label2->setWordWrap(true);
  Label3 = crea<QLabel>(QStringLiteral("Label3"), QStringLiteral(" Operatore    Codice Fiscale      Denominazione"));
  Lista = crea<QListWidget>(QStringLiteral("Lista"));
  // The columns of RigaLista are made with blanks and line up only in a fixed-width face.
  Lista->setFont(CarattereFisso());
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Indirizzo di E-mail:"));
  txtEMail = crea<QLineEdit>(QStringLiteral("txtEMail"));
  cmdConferma = crea<QPushButton>(QStringLiteral("cmdConferma"), QStringLiteral("CONFERMA"));
  cmdAnnulla = crea<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("ANNULLA"));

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

  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });

  txtEMail->setText(LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
  operatoriValidi_ = true;
  caricaElenco();
}

void frmConferma::caricaElenco() {
  const QString file = TrovaFileSenzaMaiuscole(Installazione().CartellaProgramma + QStringLiteral("Oper.tx1"));
  // Without the file, or when it cannot be read, the list stays empty and the window opens all the
  // same.
  if (file.isEmpty()) return;
  QStringList righe;
  if (!textfile::readAllLines(file, righe)) return;
  for (const QString& riga : righe) {
    // The pieces are not in display order: group is 2, code 4, tax code 10 and name 6.
    Lista->addItem(RigaLista(EstraiCampo(riga, QLatin1Char('#'), 2), EstraiCampo(riga, QLatin1Char('#'), 4),
                             EstraiCampo(riga, QLatin1Char('#'), 10), EstraiCampo(riga, QLatin1Char('#'), 6)));
  }
}

void frmConferma::Form_Activate() {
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
  // The check leaves its outcome in ModEmail(), so it has to run right before this test. On a bad
  // address nothing is stored and the window stays open.
  if (!ModEmail().EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txtEMail->text());
  accept();
  // A QPointer turns null when its window is destroyed, so a selection window already gone is
  // skipped.
  if (selezione_) selezione_->accept();
}

void frmConferma::cmdAnnulla_Click() {
  QDir cartella(Installazione().CartellaProgramma);
  // entryList returns a finished list of names, so deleting files does not disturb the loop.
  for (const QString& nome : cartella.entryList(QDir::Files)) {
    if (nome.endsWith(QStringLiteral(".tx1"), Qt::CaseInsensitive)) QFile::remove(cartella.filePath(nome));
  }
  Lista->clear();
  // Calls the base class by name: the reject() of this class comes back here and would recurse
  // without end.
  QDialog::reject();
}

// The close box and Esc cancel as ANNULLA does: a download not confirmed is
// thrown away, so that nothing installs it.
void frmConferma::reject() { cmdAnnulla_Click(); }
