/*
 * Builds a frameless dialog of fixed size that shows a login address to copy and a line for the
 * answer pasted back. The constructor only lays out the controls and ties the confirm button to
 * imgConferma_Click, which takes the id out of the pasted text, leaves it in the shared IdOrlix
 * and closes the dialog.
 */
#include "app/reference/frmMailAggOrlix2.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/foundation/Immagini.h"
#include "app/reference/Orlix2.h"

frmMailAggOrlix2::frmMailAggOrlix2(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmMailAggOrlix2"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(600, 300);

  imgSfondo = crea<QLabel>(QStringLiteral("imgSfondo"));
  imgSfondo->setPixmap(FormImmagini().Picture(QStringLiteral("imgSfondo")));
  imgSfondo->setScaledContents(true);
  // The background belongs to no layout, so it is sized by hand. Once is enough because the window
  // size is fixed, and lower() keeps it beneath the frames.
  imgSfondo->setGeometry(rect());
  imgSfondo->lower();
  Frame1 = crea<QFrame>(QStringLiteral("Frame1"));
  Frame2 = crea<QFrame>(QStringLiteral("Frame2"));
  Label1 = CreaControllo<QLabel>(Frame1, QStringLiteral("Label1"),
                                 QStringLiteral("copiare il seguente URL nel browser alternativo"));
  txtEMail = CreaControllo<QLineEdit>(Frame1, QStringLiteral("txtEMail"), IndirizzoLoginAlternativo());
  txtEMail->setReadOnly(true);
  Label2 =
      CreaControllo<QLabel>(Frame1, QStringLiteral("Label2"),
                            QStringLiteral("copiare qui sotto, INTEGRALEMTENTE,  il testo ottenuto come risposta"));
  TxtRisposta = CreaControllo<QLineEdit>(Frame1, QStringLiteral("TxtRisposta"));
  Label3 = CreaControllo<QLabel>(Frame2, QStringLiteral("Label3"), QStringLiteral("esempio di risposta:"));
  Label4 = CreaControllo<QLabel>(Frame2, QStringLiteral("Label4"),
                                 QStringLiteral("Risposta: OK;5160937248613058794;1603318490217;Q560"));
  imgConferma = crea<QPushButton>(QStringLiteral("imgConferma"));
  imgConferma->setIcon(FormImmagini().Picture(QStringLiteral("imgConferma")));
  imgConferma->setIconSize(QSize(40, 40));
  imgConferma->setFixedSize(56, 56);
  imgConferma->setToolTip(QStringLiteral("Conferma"));
  for (QFrame* f : {Frame1, Frame2}) {
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
  }

  auto* sopra = new QVBoxLayout(Frame1);
  sopra->addWidget(Label1);
  sopra->addWidget(txtEMail);
  sopra->addWidget(Label2);
  sopra->addWidget(TxtRisposta);
  auto* sotto = new QVBoxLayout(Frame2);
  sotto->addWidget(Label3);
  sotto->addWidget(Label4);
  auto* conferma = new QHBoxLayout;
  conferma->addStretch();
  conferma->addWidget(imgConferma);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Frame1);
  tutto->addWidget(Frame2);
  tutto->addLayout(conferma);

  collega(imgConferma, &QPushButton::clicked, [this] { imgConferma_Click(); });
}

// IdOrlix is emptied first, so a rejected paste cannot leave an earlier id standing. An accepted
// answer is cut at the semicolons and its second piece kept: in the sample of Label4, piece 0 is
// "Risposta: OK" and piece 1 the long number after it.
void frmMailAggOrlix2::imgConferma_Click() {
  const QString testo = TxtRisposta->text();
  IdOrlix.clear();
  if (ERispostaOrlix(testo)) {
    const QStringList pezzi = testo.split(QLatin1Char(';'));
    if (pezzi.size() > 1) IdOrlix = pezzi[1].trimmed();
  }
  // The dialog closes on either outcome; a rejected paste shows only in the empty IdOrlix.
  accept();
}
