#include "platform/controls/TextBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

#include "platform/controls/OleColor.h"
#include "platform/controls/Twips.h"
#include "platform/text/Cp1252.h"
#include "platform/text/VbError.h"
#include "platform/ui/Focus.h"

namespace controls {

namespace {
constexpr long kInvalidPropertyValue = 380;

Qt::Alignment qtAlignment(int a) {
  switch (a) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
Qt::Alignment qtBlockAlignment(int a) {
  switch (a) {
    case 1:
      return Qt::AlignRight;
    case 2:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

QString toCrLf(QString s) { return s.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
QString fromCrLf(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
}  // namespace

TextBox::TextBox(QLineEdit* box, QObject* parent) : QObject(parent), widget_(box), single_(box) {
  init();
  connect(box, &QLineEdit::textChanged, this, &TextBox::onWidgetTextChanged);
}

TextBox::TextBox(QPlainTextEdit* box, QObject* parent) : QObject(parent), widget_(box), multi_(box) {
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setTabChangesFocus(true);
  box->viewport()->installEventFilter(this);
  box->viewport()->setMouseTracking(true);
  box->viewport()->setAcceptDrops(false);
  init();
  connect(box, &QPlainTextEdit::textChanged, this, &TextBox::onWidgetTextChanged);
}

void TextBox::init() {
  widget_->installEventFilter(this);
  // A message box, another window, a menu: the box keeps the focus.
  ui::TrackFocus(widget_, {}, [self = QPointer<TextBox>(this)] {
    if (self) emit self->lostFocus();
  });
  // The boxes take no dropped text: a drop would be one more way around the
  // key filters.
  widget_->setAcceptDrops(false);
  widget_->setMouseTracking(true);
  lastText_ = widgetText();
  setBackColor(backColor_);
}

QString TextBox::widgetText() const { return single_ ? single_->text() : toCrLf(multi_->toPlainText()); }

QString TextBox::text() const { return lastText_; }

void TextBox::setText(const QString& text) {
  if (text == lastText_) return;  // assigning the text a box holds raises nothing
  if (single_) {
    single_->setText(text);
  } else {
    multi_->setPlainText(fromCrLf(text));
  }
}

void TextBox::onWidgetTextChanged() {
  const QString now = widgetText();
  if (now == lastText_) return;
  lastText_ = now;
  emit changed();
}

// The box's own setting, as Enabled reads it: a box inside a
// disabled frame or window is still Enabled, though it takes no input then.
bool TextBox::enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
void TextBox::setEnabled(bool on) { widget_->setEnabled(on); }
bool TextBox::locked() const { return single_ ? single_->isReadOnly() : multi_->isReadOnly(); }
void TextBox::setLocked(bool on) {
  if (single_)
    single_->setReadOnly(on);
  else
    multi_->setReadOnly(on);
}

void TextBox::setMaxLength(int n) {
  if (n < 0) vb::raise(kInvalidPropertyValue);
  maxLength_ = n;
}

void TextBox::setBackColor(quint32 ole) {
  const auto c = olecolor::toQColor(ole);
  if (!c) vb::raise(kInvalidPropertyValue);
  backColor_ = ole;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Base, *c);
  widget_->setPalette(p);
}

void TextBox::setAlignment(int a) {
  if (a < 0 || a > 2) vb::raise(kInvalidPropertyValue);
  alignment_ = a;
  if (single_) {
    single_->setAlignment(qtAlignment(a));
  } else {
    QTextOption o = multi_->document()->defaultTextOption();
    o.setAlignment(qtBlockAlignment(a));
    multi_->document()->setDefaultTextOption(o);
  }
}

int TextBox::selStart() const {
  if (single_) return single_->hasSelectedText() ? single_->selectionStart() : single_->cursorPosition();
  const QTextCursor c = multi_->textCursor();
  const int inner = c.selectionStart();
  return inner + int(multi_->toPlainText().left(inner).count(QLatin1Char('\n')));
}

void TextBox::setSelStart(int pos) {
  if (pos < 0) vb::raise(kInvalidPropertyValue);
  if (single_) {
    single_->deselect();
    single_->setCursorPosition(std::min(pos, int(single_->text().size())));
    return;
  }
  // The CR LF position to the box's own, where a line end is one character.
  const QString ext = lastText_;
  int inner = 0;
  for (int i = 0; i < ext.size() && i < pos; ++i) {
    if (ext[i] == QLatin1Char('\r') && i + 1 < ext.size() && ext[i + 1] == QLatin1Char('\n')) continue;
    ++inner;
  }
  QTextCursor c = multi_->textCursor();
  c.setPosition(std::min(inner, int(multi_->toPlainText().size())));
  multi_->setTextCursor(c);
}

bool TextBox::shown() const { return !widget_->isHidden(); }
void TextBox::setShown(bool on) { widget_->setVisible(on); }

void TextBox::insertCharacter(const QString& ch) {
  if (locked()) return;
  if (single_) {
    single_->insert(ch);
  } else {
    multi_->textCursor().insertText(ch);
    multi_->ensureCursorVisible();
  }
}

bool TextBox::handleKey(QKeyEvent* e) {
  short code = short(keyCodeOf(*e));
  short shift = short(shiftStateOf(e->modifiers()));
  const bool hadKeyCode = code != 0;
  if (hadKeyCode) emit keyDown(code, shift);
  const QList<int> chars = keyAsciiOf(*e);
  if (chars.isEmpty()) {
    // Alt with a character key types nothing here either.
    const bool altText = e->modifiers().testFlag(Qt::AltModifier) && !e->modifiers().testFlag(Qt::ControlModifier) &&
                         !e->text().isEmpty() && e->text().at(0).isPrint();
    return altText || (hadKeyCode && code == 0);  // or the host swallowed the key
  }
  bool forward = false;
  for (int original : chars) {
    short k = short(original);
    emit keyPress(k);
    // Enter never types into a single-line box: dropped or not, it goes on to
    // the window, whose default button takes it.
    if (original == 13 && single_ && (k == 0 || k == 13)) {
      forward = true;
      continue;
    }
    if (k == 0) continue;
    if (k < 32) {
      // A control code the box acts on itself (Backspace, Enter, Ctrl+V...):
      // only as it was typed; a code changed into another one is dropped.
      if (k == original) forward = true;
      continue;
    }
    insertCharacter(QString(cp1252::toChar((unsigned char)(k & 0xFF))));
  }
  return !forward;
}

// Text an input method composed (a dead key, a compose sequence) is typed
// text: each character goes through KeyPress as a key would, and the box
// shows only what the handler let through.
bool TextBox::handleInputMethod(QInputMethodEvent* e) {
  if (e->commitString().isEmpty()) return false;
  const QString committed = e->commitString();
  const QString preedit = e->preeditString();
  const QList<QInputMethodEvent::Attribute> attributes = e->attributes();
  QInputMethodEvent clear;  // ends the composition the box shows
  QCoreApplication::sendEvent(widget_, &clear);
  for (QChar c : committed) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    short k = short(cp1252::toByte(c));
    emit keyPress(k);
    if (k >= 32) insertCharacter(QString(cp1252::toChar((unsigned char)(k & 0xFF))));
  }
  if (!preedit.isEmpty()) {
    QInputMethodEvent next(preedit, attributes);
    QCoreApplication::sendEvent(widget_, &next);
  }
  return true;
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == widget_) return handleKey(static_cast<QKeyEvent*>(event));
      break;
    case QEvent::InputMethod:
      if (watched == widget_) return handleInputMethod(static_cast<QInputMethodEvent*>(event));
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      // The middle button would paste the X11 selection unfiltered: the boxes
      // take no such paste.
      if (m->button() == Qt::MiddleButton) return true;
      if (event->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) emit clicked();
      break;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint inBox = watched == widget_ ? m->position().toPoint()
                                              : static_cast<QWidget*>(watched)->mapTo(widget_, m->position().toPoint());
      short button = short(((m->buttons() & Qt::LeftButton) ? 1 : 0) | ((m->buttons() & Qt::RightButton) ? 2 : 0) |
                           ((m->buttons() & Qt::MiddleButton) ? 4 : 0));
      short shift = short(shiftStateOf(m->modifiers()));
      float x = float(inBox.x() * twips::perPixelX(widget_));
      float y = float(inBox.y() * twips::perPixelY(widget_));
      emit mouseMove(button, shift, x, y);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

int keyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      break;
  }
  // Punctuation: the key code of a punctuation key depends on the keyboard
  // layout, which is not knowable here; the character's own code stands in.
  const QString t = e.text();
  if (t.size() == 1 && t[0].unicode() >= 0x20 && t[0].unicode() < 0x7F) return t[0].toUpper().unicode();
  return 0;
}

int shiftStateOf(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace controls
