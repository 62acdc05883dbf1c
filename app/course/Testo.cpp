/*
 * Builds the text dialog and moves one long text between its edit box and the shared
 * ContestoCorsi. The constructor creates and places the controls without data; Form_Load then
 * fills them from the hand-over values and sets the editing or reading mode. Conferma writes the
 * text back and accepts, while Annulla rejects without writing.
 */
#include "app/course/Testo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/course/ContestoCorsi.h"
#include "app/foundation/General.h"
#include "platform/controls/Twips.h"
#include "platform/text/VbRuntime.h"

Testo::Testo(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Testo"));
  setWindowTitle(QStringLiteral("Testo Descrittivo"));
  setModal(true);
  setContestoAiuto(6000);
  lblNonModif = crea<QLabel>(QStringLiteral("lblNonModif"), QStringLiteral("Testo descrittivo NON MODIFICABILE"));
  QFont grassetto = lblNonModif->font();
  grassetto.setBold(true);
  lblNonModif->setFont(grassetto);
  lblNonModif->setStyleSheet(QStringLiteral("color: red;"));
  txtTesto = crea<QPlainTextEdit>(QStringLiteral("txtTesto"));
  QFont fisso(QStringLiteral("Courier New"), 11);
  // The hint makes Qt pick another fixed-width font where Courier New is not installed.
  fisso.setStyleHint(QFont::Monospace);
  txtTesto->setFont(fisso);
  txtTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lblMaxRighe = crea<QLabel>(QStringLiteral("lblMaxRighe"));
  lblTesto = crea<QLabel>(QStringLiteral("lblTesto"));
  lblTesto->setWordWrap(true);
  lblTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cmdConfTesto = crea<QPushButton>(QStringLiteral("cmdConfTesto"), QStringLiteral("Conferma"));
  cmAnnTesto = crea<QPushButton>(QStringLiteral("cmAnnTesto"), QStringLiteral("Annulla"));

  // The places of the design, in twips.
  auto posa = [this](QWidget* w, double x, double y, double l, double a) {
    w->setGeometry(controls::twips::toPixels(this, QRectF(x, y, l, a)));
  };
  posa(lblNonModif, 2040, 90, 3090, 225);
  posa(txtTesto, 90, 405, 7200, 2265);
  posa(lblMaxRighe, 120, 2700, 2475, 225);
  posa(lblTesto, 120, 3000, 5775, 1180);
  posa(cmdConfTesto, 6255, 2835, 975, 495);
  posa(cmAnnTesto, 6255, 3375, 975, 495);
  setFixedSize(controls::twips::toPixelsX(this, 7365), controls::twips::toPixelsY(this, 4260));
  // This system's fonts are wider than the design's: one-line labels take
  // the width their text needs from where the design puts them.
  for (QLabel* l : {lblNonModif, lblMaxRighe}) l->setMinimumWidth(l->width());

  // Kept as a member because the length limit is known only in Form_Load, which sets it on this
  // same filter.
  filtro_ = FiltroTasti::installa(txtTesto, FiltroTasti::Tipo::Cancelletto);
  collega(cmdConfTesto, &QPushButton::clicked, [this] { cmdConfTesto_Click(); });
  collega(cmAnnTesto, &QPushButton::clicked, [this] { cmAnnTesto_Click(); });
}

void Testo::Form_Load() {
  ContestoCorsi& cc = ContestoCorso();
  // The replacement works on a copy, so the hand-over text keeps its CR LF pairs until Conferma.
  txtTesto->setPlainText(QString(cc.TestoDescrittivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QTextCursor cursore = txtTesto->textCursor();
  // Held between 0 and the text's length: in a text of 20 characters, 50 becomes 20 and -1 becomes
  // 0.
  cursore.setPosition(qBound(0, int(cc.PosizioneCursore), int(txtTesto->toPlainText().size())));
  txtTesto->setTextCursor(cursore);
  lblTesto->setText(cc.TitoloTesto);
  lblMaxRighe->setText(QStringLiteral("Numero massimo di righe: ") + vb::Str(cc.MaxRighe));
  lblMaxRighe->adjustSize();
  lblNonModif->adjustSize();
  // The limit stops typing only: a longer text handed in stays whole.
  const int massimo = int(vb::CInt(double(cc.MaxRighe) * 70));
  filtro_->setLunghezzaMassima(massimo);
  cc.TestoModificato = false;
  // The comparison is exact, case included. A value that is neither READWRITE nor READ leaves the
  // controls in the state they already had.
  if (cc.ModalitaTesto == QLatin1String("READWRITE")) {
    lblNonModif->setVisible(false);
    cmdConfTesto->setEnabled(true);
    cmAnnTesto->setText(QStringLiteral("Annulla"));
    txtTesto->setReadOnly(false);
  } else if (cc.ModalitaTesto == QLatin1String("READ")) {
    lblNonModif->setVisible(true);
    cmdConfTesto->setEnabled(false);
    cmAnnTesto->setText(QStringLiteral("Esci"));
    txtTesto->setReadOnly(true);
  }
}

void Testo::cmdConfTesto_Click() {
  ContestoCorsi& cc = ContestoCorso();
  QString t = txtTesto->toPlainText();
  // Reverses the conversion of Form_Load, so that the stored text has CR LF line ends again.
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  cc.TestoDescrittivo = t;
  // The next load starts at the top of the text unless another position is handed over first.
  cc.PosizioneCursore = 0;
  accept();
}
