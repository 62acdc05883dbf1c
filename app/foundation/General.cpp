// Key filters, the thousands reformatter and the required-field check.
#include "app/foundation/General.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/text/Cp1252.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kInvio = 13;
constexpr int kBackspace = 8;
constexpr int kCancelletto = 35;

void messaggioCancelletto() {
  ui::Beep();
  ui::MsgBox(QStringLiteral("Non è possibile inserire il carattere #."), ui::vbInformation + ui::vbOKOnly,
             QStringLiteral("Verifica cancelletto"));
}

void messaggioNonNumerico() {
  ui::Beep();
  ui::MsgBox(QStringLiteral("Carattere non numerico"), ui::vbInformation + ui::vbOKOnly,
             QStringLiteral("Campo Numerico"));
}

// The capital of one character when it has one of a single character; the
// character itself otherwise ("ß" stays, it has no one-letter capital).
QChar maiuscola(QChar c) {
  const QString up = QString(c).toUpper();
  return up.size() == 1 ? up.at(0) : c;
}

QLineEdit* lineEditDi(QWidget* w) {
  if (auto* le = qobject_cast<QLineEdit*>(w)) return le;
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->lineEdit();
  return nullptr;
}

}  // namespace

int FiltroCancelletto(int KeyAscii) {
  if (KeyAscii == kCancelletto) {
    messaggioCancelletto();
    return 0;
  }
  return KeyAscii;
}

int FiltroMaiuscolo(int KeyAscii) {
  if (FiltroCancelletto(KeyAscii) == 0) return 0;
  if (KeyAscii < 0 || KeyAscii > 255) return KeyAscii;
  // Capitals by the code page's own letters: "à" (224) becomes "À" (192),
  // "š" (154) becomes "Š" (138); a capital outside the code page keeps the key.
  const QChar c = cp1252::toChar(static_cast<unsigned char>(KeyAscii));
  const QChar up = maiuscola(c);
  if (up == c) return KeyAscii;
  const unsigned char b = cp1252::toByte(up);
  return (b == '?' && up != QLatin1Char('?')) ? KeyAscii : int(b);
}

int FiltroNumerico(int KeyAscii) {
  if (KeyAscii >= '0' && KeyAscii <= '9') return KeyAscii;
  switch (KeyAscii) {
    case ',':
    case kBackspace:
      return KeyAscii;
    case '.':
      return ',';
    case kInvio:
      return 0;
    default:
      messaggioNonNumerico();
      return 0;
  }
}

// ---------------------------------------------------------------------------

QString TestoCasella(const QWidget* Casella) {
  if (auto* le = qobject_cast<const QLineEdit*>(Casella)) return le->text();
  if (auto* cb = qobject_cast<const QComboBox*>(Casella)) return cb->currentText();
  if (auto* te = qobject_cast<const QPlainTextEdit*>(Casella)) return ACapoCrLf(te->toPlainText());
  if (auto* te = qobject_cast<const QTextEdit*>(Casella)) return ACapoCrLf(te->toPlainText());
  return Casella->property("text").toString();
}

QString ACapoCrLf(const QString& testo) {
  QString t = testo;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Qt's editors also end lines with the paragraph and line separators.
  t.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
  return t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

namespace {

void impostaTesto(QWidget* Casella, const QString& t) {
  if (auto* le = lineEditDi(Casella)) {
    le->setText(t);
    return;
  }
  Casella->setProperty("text", t);
}

int posizioneCursore(QWidget* Casella) {
  if (auto* le = lineEditDi(Casella)) return le->cursorPosition();
  return Casella->property("cursorPosition").toInt();
}

void impostaCursore(QWidget* Casella, int pos) {
  // A caret beyond the end of the text lands at the end.
  const int len = int(TestoCasella(Casella).size());
  pos = qBound(0, pos, len);
  if (auto* le = lineEditDi(Casella)) {
    le->setCursorPosition(pos);
    return;
  }
  Casella->setProperty("cursorPosition", pos);
}

}  // namespace

void FormattaNumero(QWidget* Casella, const QString& Formato) {
  const short pos = static_cast<short>(posizioneCursore(Casella));
  impostaTesto(Casella, vb::Format(QVariant(TestoCasella(Casella)), Formato));
  double valore = 0;
  if (vb::IsNumeric(QVariant(TestoCasella(Casella)))) {
    valore = vb::CDbl(TestoCasella(Casella));
  } else {
    impostaTesto(Casella, QString());
  }
  // The caret moves by as many places as the value's magnitude has group
  // separators; a value between the ranges (999.5) or outside them moves it
  // by four, as the original's test chain did.
  int spostamento = 4;
  if (valore >= 0 && valore <= 999)
    spostamento = 0;
  else if (valore >= 1000 && valore <= 999999)
    spostamento = 1;
  else if (valore >= 1000000 && valore <= 999999999)
    spostamento = 2;
  else if (valore >= 1000000000 && valore <= 999999999999.0)
    spostamento = 3;
  impostaCursore(Casella, pos + spostamento);
}

bool ControllaCampoObbligatorio(QWidget* Casella, const QString& Messaggio) {
  if (!TestoCasella(Casella).isEmpty()) return true;
  ui::WaitCursor(false);
  ui::MsgBox(Messaggio, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Verifica dati"));
  if (Casella->isEnabled() && Casella->isVisible()) Casella->setFocus();
  return false;
}

// ---------------------------------------------------------------------------

FiltroTasti::FiltroTasti(QWidget* box, Tipo tipo, int max)
    : QObject(box),
      box_(qobject_cast<QLineEdit*>(box)),
      multi_(qobject_cast<QPlainTextEdit*>(box)),
      tipo_(tipo),
      max_(max) {}

FiltroTasti* FiltroTasti::installa(QWidget* Casella, Tipo tipo, int lunghezzaMassima) {
  QWidget* box = lineEditDi(Casella);
  if (!box) box = qobject_cast<QPlainTextEdit*>(Casella);
  if (!box) return nullptr;
  auto* f = new FiltroTasti(box, tipo, lunghezzaMassima);
  box->installEventFilter(f);
  // Dropped text would bypass the filter; the original's boxes took no drops.
  box->setAcceptDrops(false);
  if (auto* m = qobject_cast<QPlainTextEdit*>(box)) {
    // Its mouse and menu events arrive at the viewport.
    m->viewport()->installEventFilter(f);
    m->viewport()->setAcceptDrops(false);
  }
  return f;
}

QString FiltroTasti::testoBox() const { return box_ ? box_->text() : multi_->toPlainText(); }

int FiltroTasti::selezionati() const {
  return int(box_ ? box_->selectedText().size() : multi_->textCursor().selectedText().size());
}

void FiltroTasti::inserisciNelBox(const QString& testo) {
  if (box_)
    box_->insert(testo);
  else
    multi_->insertPlainText(testo);
}

bool FiltroTasti::soloLettura() const { return box_ ? box_->isReadOnly() : multi_->isReadOnly(); }

QMenu* FiltroTasti::menuStandard() const {
  return box_ ? box_->createStandardContextMenu() : multi_->createStandardContextMenu();
}

namespace {

// The key code of a key press as the original's key-press event gave it:
// the Windows-1252 code of its character, the control code for Ctrl+letter.
// -1 for keys that produce no character (arrows, Delete, function keys),
// which never reached the key-press handlers; -2 for a character outside the
// code page.
int codiceTasto(const QKeyEvent* ke, QChar* fuori) {
  const auto mod = ke->modifiers();
  if ((mod & Qt::ControlModifier) && !(mod & Qt::AltModifier) && ke->key() >= Qt::Key_A && ke->key() <= Qt::Key_Z)
    return ke->key() - Qt::Key_A + 1;
  switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kInvio;
    case Qt::Key_Backspace:
      return kBackspace;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return -1;  // focus moves; never a character of the box
    default:
      break;
  }
  const QString t = ke->text();
  if (t.size() != 1) return -1;
  const QChar c = t.at(0);
  if (c.unicode() < 32 || c.unicode() == 127) return -1;
  const unsigned char b = cp1252::toByte(c);
  if (b == '?' && c != QLatin1Char('?')) {
    *fuori = c;
    return -2;
  }
  return b;
}

// The paste entry of a line edit's standard menu: named in newer Qt, found
// by the line edit's own (translated) text in older ones.
QAction* azioneIncolla(QMenu* menu) {
  const QString testo = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == testo) return a;
  }
  return nullptr;
}

}  // namespace

QString FiltroTasti::cheCiSta(const QString& testo) const {
  if (max_ <= 0) return testo;
  const int libero = max_ - int(testoBox().size()) + selezionati();
  return libero > 0 ? testo.left(libero) : QString();
}

void FiltroTasti::inserisci(const QString& testo) {
  const QString t = cheCiSta(testo);
  if (!t.isEmpty()) inserisciNelBox(t);
}

int FiltroTasti::filtra(int codice) const {
  switch (tipo_) {
    case Tipo::Cancelletto:
      return FiltroCancelletto(codice);
    case Tipo::Maiuscolo:
      return FiltroMaiuscolo(codice);
    case Tipo::Numerico:
      return FiltroNumerico(codice);
  }
  return codice;
}

QString FiltroTasti::carattereFiltrato(QChar c) const {
  const unsigned char b = cp1252::toByte(c);
  if (b == '?' && c != QLatin1Char('?')) {
    // A character the code page cannot hold: not a digit, not "#".
    if (tipo_ == Tipo::Numerico) {
      messaggioNonNumerico();
      return {};
    }
    return QString(tipo_ == Tipo::Maiuscolo ? maiuscola(c) : c);
  }
  const int out = filtra(b);
  return out == 0 ? QString() : QString(cp1252::toChar(static_cast<unsigned char>(out)));
}

void FiltroTasti::incollaFiltrato(const QString& grezzo) {
  // The clipboard's line breaks would not reach a one-line box.
  QString testo = grezzo;
  testo.remove(QLatin1Char('\r'));
  if (!multi_) testo.remove(QLatin1Char('\n'));
  QString out;
  out.reserve(testo.size());
  for (QChar c : testo) {
    switch (tipo_) {
      case Tipo::Cancelletto:
      case Tipo::Maiuscolo:
        if (c == QLatin1Char('#')) {
          messaggioCancelletto();
          return;
        }
        out += tipo_ == Tipo::Maiuscolo ? maiuscola(c) : c;
        break;
      case Tipo::Numerico:
        if (c.isDigit() && c.unicode() < 128)
          out += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
          out += QLatin1Char(',');
        else {
          messaggioNonNumerico();
          return;
        }
        break;
    }
  }
  inserisci(out);
}

bool FiltroTasti::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ && watched != multi_ && !(multi_ && watched == multi_->viewport())) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (soloLettura()) return false;
      QChar fuori;
      const int code = codiceTasto(ke, &fuori);
      if (code == -1) {
        // Shift+Insert pastes without a character of its own: no key-press
        // handler saw it, so only the pasted text is filtered.
        if (ke->matches(QKeySequence::Paste)) {
          incollaFiltrato(QApplication::clipboard()->text());
          return true;
        }
        return false;
      }
      if (code == -2) {
        inserisci(carattereFiltrato(fuori));
        return true;
      }
      const int out = filtra(code);
      if (out == 0) {
        // A dropped Enter types nothing and starts no search of the box, but
        // still reaches the window, whose default button takes it as before.
        if (code == kInvio) ke->ignore();
        return true;
      }
      if (out == 22) {  // Ctrl+V let through: the paste itself is filtered
        incollaFiltrato(QApplication::clipboard()->text());
        return true;
      }
      if (out < 32) return false;  // Enter, backspace, the editing controls
      if (out == code && !ke->text().isEmpty() && max_ <= 0) return false;
      inserisci(QString(cp1252::toChar(static_cast<unsigned char>(out))));
      return true;
    }
    case QEvent::InputMethod: {
      // Text an input method composes is typed text that arrives without its
      // key presses: each character goes through the filter as its key would,
      // and the composition still shown in the box is left alone.
      auto* ime = static_cast<QInputMethodEvent*>(event);
      if (soloLettura() || ime->commitString().isEmpty()) return false;
      QString ammesso;
      for (QChar c : ime->commitString()) {
        if (c.unicode() < 32 || c.unicode() == 127) continue;
        ammesso += carattereFiltrato(c);
      }
      ime->setCommitString(cheCiSta(ammesso), ime->replacementStart(), ime->replacementLength());
      return false;
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(event);
      QMenu* menu = menuStandard();
      if (QAction* incolla = azioneIncolla(menu)) {
        disconnect(incolla, &QAction::triggered, nullptr, nullptr);
        connect(incolla, &QAction::triggered, this, [this] { incollaFiltrato(QApplication::clipboard()->text()); });
      }
      menu->exec(ce->globalPos());
      delete menu;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      QClipboard* cb = QApplication::clipboard();
      if (me->button() == Qt::MiddleButton && cb->supportsSelection() && !soloLettura()) {
        incollaFiltrato(cb->text(QClipboard::Selection));
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}
