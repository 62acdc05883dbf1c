/*
 * Runs each piece of incoming text through filtra, which cleans it or refuses it whole, and then
 * inserisci, which cuts it to the room left and puts it at the cursor. Keys that only edit or move
 * go to the base class.
 */
#include "app/plan/CasellaMultiriga.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "app/foundation/General.h"
#include "platform/text/Cp1252.h"

namespace {
// Stored lengths count a line break as two characters.
int lunghezzaSalvata(const QString& t) { return int(t.size() + t.count(QLatin1Char('\n'))); }
}  // namespace

CasellaMultiriga::CasellaMultiriga(QWidget* parent, int lunghezzaMassima)
    : QPlainTextEdit(parent), max_(lunghezzaMassima) {
  setAcceptDrops(false);
}

QString CasellaMultiriga::testoCrLf() const {
  QString t = toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}

bool CasellaMultiriga::filtra(const QString& grezzo, QString* out) const {
  QString testo = grezzo;
  // CR goes and LF stays, so a pasted CR LF counts as one break here.
  testo.remove(QLatin1Char('\r'));
  out->clear();
  for (QChar c : testo) {
    if (c == QLatin1Char('\n')) {
      *out += c;
      continue;
    }
    const unsigned char b = cp1252::toByte(c);
    if (b == '?' && c != QLatin1Char('?')) {  // outside the code page: neither "#" nor a letter to raise
      *out += c.toUpper();
      continue;
    }
    // A pasted "#" refuses the whole paste, with the message once.
    const int codice = FiltroMaiuscolo(b);
    if (codice == 0) return false;
    *out += cp1252::toChar(static_cast<unsigned char>(codice));
  }
  return true;
}

void CasellaMultiriga::inserisci(const QString& testo) {
  QString t = testo;
  if (max_ > 0) {
    // The selection is about to be replaced, so its length is given back. With a limit of 10,
    // "AB", a break and "CD" take 6; selecting "CD" frees 2, which leaves 6. selectedText() marks
    // breaks with U+2029, hence the replacement.
    const int libero = max_ - lunghezzaSalvata(toPlainText()) +
                       lunghezzaSalvata(textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    while (!t.isEmpty() && lunghezzaSalvata(t) > libero) t.chop(1);
  }
  if (!t.isEmpty()) textCursor().insertText(t);
}

void CasellaMultiriga::keyPressEvent(QKeyEvent* e) {
  if (isReadOnly()) return QPlainTextEdit::keyPressEvent(e);
  if (e->matches(QKeySequence::Paste)) return QPlainTextEdit::keyPressEvent(e);  // through insertFromMimeData
  const QString t = e->text();
  // Enter is handed on as "\n": its own text is a CR, which filtra would strip.
  const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (!invio && (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127))
    return QPlainTextEdit::keyPressEvent(e);
  QString out;
  if (filtra(invio ? QStringLiteral("\n") : t, &out)) inserisci(out);
}

void CasellaMultiriga::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QString out;
  if (filtra(source->text(), &out)) inserisci(out);
}

void CasellaMultiriga::inputMethodEvent(QInputMethodEvent* e) {
  if (e->commitString().isEmpty()) return QPlainTextEdit::inputMethodEvent(e);
  QString out;
  const bool ok = filtra(e->commitString(), &out);
  // The base class gets the event without its commit string, which it would insert unfiltered; the
  // composition state is still brought up to date.
  QInputMethodEvent vuoto(e->preeditString(), e->attributes());
  QPlainTextEdit::inputMethodEvent(&vuoto);
  if (ok) inserisci(out);
}
