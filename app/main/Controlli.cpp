/*
 * Builds the labels, buttons and small composite pieces used by the windows, naming them by
 * objectName as it goes. The picture buttons take their icon from the picture store, and the
 * confirm/cancel row is two of them. PannelloSospeso attaches a Sospensione event filter to its
 * panel, which from then on follows the caption without further calls from the window.
 * CreaRiquadroDomanda copies the current context into a framed grid and hands back the pointers to
 * its labels.
 */
#include "app/main/Controlli.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/Finestra.h"
#include "app/foundation/Immagini.h"

QLabel* Etichetta(QWidget* padre, const QString& nome, const QString& testo) {
  // The default argument is a null QString; it goes on as an empty but non-null one.
  return CreaControllo<QLabel>(padre, nome, testo.isNull() ? QStringLiteral("") : testo);
}

QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& toolTip) {
  QPushButton* b = CreaControllo<QPushButton>(padre, nome, testo);
  if (!toolTip.isEmpty()) b->setToolTip(toolTip);
  return b;
}

QToolButton* PulsanteImmagine(QWidget* padre, const QString& nome, const QString& immagine, const QString& toolTip) {
  QToolButton* b = CreaControllo<QToolButton>(padre, nome);
  const QPixmap p = FormImmagini().Picture(immagine);
  b->setIcon(QIcon(p));
  // A picture the store does not give leaves a null pixmap of size 0x0; the 32x32 fallback keeps
  // the button from shrinking to nothing.
  b->setIconSize(p.isNull() ? QSize(32, 32) : p.size());
  b->setAutoRaise(true);
  if (!toolTip.isEmpty()) b->setToolTip(toolTip);
  return b;
}

namespace {

// Keeps the panel where PannelloSospeso puts it: it follows its caption's
// showing and hiding, and is placed again when the window or its own contents
// change size.
class Sospensione : public QObject {
 public:
  // The panel is the QObject parent, so the filter lives exactly as long as the panel and needs no
  // owner of its own. The panel must already have a parent widget, since that parent is watched
  // too.
  Sospensione(QFrame* pannello, QWidget* didascalia) : QObject(pannello), pannello_(pannello) {
    didascalia->installEventFilter(this);
    pannello->installEventFilter(this);
    pannello->parentWidget()->installEventFilter(this);
  }

  // Centres the panel on its parent. In a 480x220 window a hint of 200x60 is widened to 320x60 and
  // placed at (80, 80); in a window 300 wide the width is cut to 300 and x becomes 0.
  void colloca() {
    QWidget* padre = pannello_->parentWidget();
    // The layout is brought up to date first, so that sizeHint() counts the parts as they are
    // shown or hidden now.
    if (pannello_->layout()) pannello_->layout()->activate();
    const QSize misura = pannello_->sizeHint().expandedTo(QSize(kLarghezzaMinima, 0)).boundedTo(padre->size());
    pannello_->setGeometry(
        QRect(QPoint((padre->width() - misura.width()) / 2, (padre->height() - misura.height()) / 2), misura));
    pannello_->raise();
  }

 protected:
  // Returns false in all cases: the filter reacts to the events but lets them reach their widget
  // as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ShowToParent:
        // Three objects are watched, so one that is neither the panel nor its parent is the
        // caption. ShowToParent comes even while the panel around the caption is hidden, when a
        // plain Show event would not.
        if (o != pannello_ && o != pannello_->parentWidget()) {
          pannello_->show();
          colloca();
        }
        break;
      case QEvent::HideToParent:
        if (o != pannello_ && o != pannello_->parentWidget()) pannello_->hide();
        break;
      case QEvent::Resize:
        if (o == pannello_->parentWidget() && pannello_->isVisible()) colloca();
        break;
      // Showing or hiding a part, or changing its text, makes the layout ask for room again; the
      // panel lies outside the window's layout, so it must resize itself here.
      case QEvent::LayoutRequest:
        if (o == pannello_ && pannello_->isVisible()) colloca();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kLarghezzaMinima = 320;
  QFrame* pannello_;
};

}  // namespace

QFrame* PannelloSospeso(QWidget* padre, std::initializer_list<QWidget*> parti) {
  auto* pannello = new QFrame(padre);
  pannello->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pannello->setAutoFillBackground(true);
  auto* righe = new QVBoxLayout(pannello);
  // addWidget makes the panel the parent of the parts. Buttons keep their own width and are
  // centred; other parts fill the row.
  for (QWidget* parte : parti)
    righe->addWidget(parte, 0, qobject_cast<QAbstractButton*>(parte) ? Qt::AlignHCenter : Qt::Alignment());
  // The list must hold at least one widget: the first is taken as the caption without a check.
  QWidget* didascalia = *parti.begin();
  auto* sospensione = new Sospensione(pannello, didascalia);
  // isHidden() gives the caption's own state; isVisible() would also depend on the window being on
  // screen already.
  pannello->setVisible(!didascalia->isHidden());
  if (!didascalia->isHidden()) sospensione->colloca();
  return pannello;
}

EtichettaAttiva::EtichettaAttiva(QWidget* padre, const QString& nome, const QString& testo) : QLabel(testo, padre) {
  setObjectName(nome);
}

// Only a left release inside the label counts, so dragging out before releasing cancels the click.
// The base handler still runs after the signal, so a directly connected slot must not delete the
// label.
void EtichettaAttiva::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

void EtichettaAttiva::enterEvent(QEnterEvent* e) {
  emit entrato();
  QLabel::enterEvent(e);
}

QHBoxLayout* PulsantiConfermaAnnulla(QWidget* padre, const QString& nomeConferma, const QString& nomeAnnulla,
                                     QToolButton** conferma, QToolButton** annulla) {
  *conferma = PulsanteImmagine(padre, nomeConferma, QStringLiteral("imgConferma"), QStringLiteral("Conferma"));
  *annulla = PulsanteImmagine(padre, nomeAnnulla, QStringLiteral("imgAnnulla"), QStringLiteral("Annulla"));
  // The row is created without a parent: the caller has to add it to a layout, which then owns it.
  // The stretch before the buttons pushes them to the right.
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  riga->addWidget(*conferma);
  riga->addWidget(*annulla);
  return riga;
}

// The texts are taken from the context once, at creation; after a change of Domanda the labels
// must be set again through the returned pointers.
RiquadroDomanda CreaRiquadroDomanda(QWidget* padre) {
  const ContestoDomanda& ctx = Contesto();
  RiquadroDomanda r;
  r.frmOperPres = CreaControllo<QGroupBox>(padre, QStringLiteral("frmOperPres"), QStringLiteral("Domanda selezionata"));
  QWidget* f = r.frmOperPres;
  r.lblGrOpePres = Etichetta(f, QStringLiteral("lblGrOpePres"), ctx.GrupOpe);
  r.lblOpePres = Etichetta(f, QStringLiteral("lblOpePres"), QString::number(ctx.Operatore));
  r.lblDenOpePres = Etichetta(f, QStringLiteral("lblDenOpePres"), ctx.DenominazioneOP);
  r.lblProposta = Etichetta(f, QStringLiteral("lblProposta"), QString::number(ctx.NumDoma));
  r.lblProv = Etichetta(f, QStringLiteral("lblProv"), ctx.CodAreaTerr);
  // Two captions share the objectName "Label1", so a search by name cannot tell them apart; the
  // struct's two pointers can.
  r.etichettaArea = Etichetta(f, QStringLiteral("Label1"), QStringLiteral("Area Terr."));
  r.etichettaDomanda = Etichetta(f, QStringLiteral("Label1"), QStringLiteral("Domanda"));
  auto* g = new QGridLayout(f);
  g->addWidget(r.lblGrOpePres, 0, 0);
  g->addWidget(r.lblOpePres, 0, 1);
  g->addWidget(r.lblDenOpePres, 0, 2, 1, 3);
  g->addWidget(r.etichettaArea, 1, 0);
  g->addWidget(r.lblProv, 1, 1);
  g->addWidget(r.etichettaDomanda, 1, 2);
  g->addWidget(r.lblProposta, 1, 3);
  return r;
}
