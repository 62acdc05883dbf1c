/*
 * Keeps a combo box disabled and readable, and paints its text over several lines when asked to.
 * setRighe stores the line count and asks the layout for a new size; both size hints add the extra
 * height through piuAlta, and paintEvent chooses between Qt's painting and the wrapped one.
 */
#include "app/course/ListaSoloLettura.h"

#include <QLabel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ListaSoloLettura::ListaSoloLettura(QWidget* genitore) : QComboBox(genitore) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  QPalette p = palette();
  for (auto ruolo : {QPalette::Button, QPalette::Base, QPalette::Window})
    p.setColor(QPalette::Disabled, ruolo, QColor(0xE0, 0xE0, 0xE0));
  // Shown to be read: the text keeps the contrast of the system's grey text.
  for (auto ruolo : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
    p.setColor(QPalette::Disabled, ruolo, QColor(0x50, 0x50, 0x50));
  setPalette(p);
  setEnabled(false);
}

void ListaSoloLettura::setRighe(int righe) {
  righe_ = qMax(1, righe);
  setProperty("aCapo", righe_ > 1);
  updateGeometry();
  update();
}

QSize ListaSoloLettura::piuAlta(QSize s) const {
  // The base hint already has room for one line, so only the others are added: 2 lines at a
  // spacing of 15 pixels add 15.
  s.setHeight(s.height() + (righe_ - 1) * fontMetrics().lineSpacing());
  return s;
}

QSize ListaSoloLettura::sizeHint() const { return piuAlta(QComboBox::sizeHint()); }

QSize ListaSoloLettura::minimumSizeHint() const { return piuAlta(QComboBox::minimumSizeHint()); }

void ListaSoloLettura::paintEvent(QPaintEvent* e) {
  if (righe_ == 1) {
    QComboBox::paintEvent(e);
    return;
  }
  QStylePainter p(this);
  QStyleOptionComboBox o;
  initStyleOption(&o);
  const QString testo = o.currentText;
  o.currentText.clear();
  // This draws the frame and arrow only. The one-line label Qt would draw as a separate step is
  // replaced by the wrapped drawText below.
  p.drawComplexControl(QStyle::CC_ComboBox, o);
  const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(campo.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, testo);
}

QComboBox* ListaNascosta(QWidget* genitore, const char* nome, const char* didascalia) {
  if (didascalia) (new QLabel(QString::fromUtf8(didascalia), genitore))->hide();
  auto* lista = new QComboBox(genitore);
  lista->setObjectName(QString::fromLatin1(nome));
  lista->hide();
  return lista;
}
