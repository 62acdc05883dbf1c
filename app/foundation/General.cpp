// Key filters, the thousands reformatter and the required-field check.
// The filter installed on a box is FiltroTasti.cpp.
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
}  // namespace

namespace general {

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

}  // namespace general

using general::lineEditDi;
using general::maiuscola;
using general::messaggioCancelletto;
using general::messaggioNonNumerico;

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
  // by four: the ranges are tested one after the other, and none holds it.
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
