/*
 * Lets the user pick a Domanda and copies its companies into the one being compiled. The
 * constructor fills the list and clears the shared NumDomaDaCopiare; Conferma writes the chosen
 * number there, hands it to CopiaElencoAziende and closes the window as accepted or rejected by
 * the result.
 */
#include "app/parties/frmElenchiCompilati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/parties/StatoParti.h"
#include "app/parties/frmElenchiCompilati_Dati.h"
#include "platform/ui/Ui.h"

frmElenchiCompilati::frmElenchiCompilati(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmElenchiCompilati"));
  setWindowTitle(QStringLiteral("Elenchi compilati"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("n.dom. - prov. - operatore presentatore"));
  lstDomande = crea<QListWidget>(QStringLiteral("lstDomande"));
  lstDomande->setFont(CarattereFisso());
  cmdConferma = creaPulsante(QStringLiteral("cmdConferma"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdAnnulla = creaPulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(lstDomande, 1);
  tutto->addLayout(RigaPulsanti({cmdConferma, cmdAnnulla}));
  resize(520, 320);
  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });

  EseguiProtetto([this] {
    for (const VoceElenco& v : VociElenchiCompilati()) {
      auto* voce = new QListWidgetItem(v.Testo, lstDomande);
      // The number rides in the item's user data, so the choice is read back without parsing the
      // padded text.
      voce->setData(Qt::UserRole, qlonglong(v.NumDoma));
    }
    if (lstDomande->count() > 0) lstDomande->setCurrentRow(0);
    // Zero stands for no choice: LeggiDomandaScelta writes nothing when no line is current, and
    // cmdConferma_Click then finds this zero and asks for a Domanda.
    Parti().NumDomaDaCopiare = 0;
  });
}

void frmElenchiCompilati::Form_Activate() { lstDomande->setFocus(Qt::OtherFocusReason); }

void frmElenchiCompilati::LeggiDomandaScelta() {
  const QListWidgetItem* voce = lstDomande->currentItem();
  if (voce && !voce->text().isEmpty())
    Parti().NumDomaDaCopiare = static_cast<long>(voce->data(Qt::UserRole).toLongLong());
}

void frmElenchiCompilati::cmdConferma_Click() {
  LeggiDomandaScelta();
  const long da = Parti().NumDomaDaCopiare;
  if (da == 0) {
    ui::MsgBox(QStringLiteral("Scegliere una Domanda dalla quale copiare l'elenco aziende committenti."),
               ui::vbOKOnly + ui::vbInformation, QStringLiteral("Copia elenco"));
    return;
  }
  // False means the user gave up on a failing row. The window closes as rejected, yet rows
  // inserted before that one remain in the current Domanda.
  if (!CopiaElencoAziende(da)) {
    reject();
    return;
  }
  ui::MsgBox(QStringLiteral("L'elenco aziende committenti della Domanda ") + QString::number(da) +
                 QStringLiteral(" è stato copiato sulla domanda in compilazione."),
             ui::vbOKOnly + ui::vbInformation, QStringLiteral("Copia elenco"));
  accept();
}

void frmElenchiCompilati::cmdAnnulla_Click() { reject(); }
