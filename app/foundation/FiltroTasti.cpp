#include "app/foundation/FiltroTasti.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/KeyAscii.h"

namespace {

constexpr int kInvio = 13;
constexpr int kCtrlV = 22;
constexpr int kCtrlBackspace = 127;

bool codiceDiControllo(int codice) { return codice < 32 || codice == kCtrlBackspace; }

// A multi-line box's text is stored with CR LF line ends, so its limit counts
// every line break as two characters.
int lunghezzaSalvata(const QString& t) { return int(ACapoCrLf(t).size()); }

// The paste entry of a box's standard menu: named in newer Qt, found by the
// box's own (translated) text in older ones.
QAction* azioneIncolla(QMenu* menu, const char* contesto) {
  const QString testo = QCoreApplication::translate(contesto, "&Paste");
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == testo) return a;
  }
  return nullptr;
}

}  // namespace

FiltroTasti::FiltroTasti(QWidget* box, Tipo tipo, int max)
    : QObject(box),
      box_(box),
      riga_(qobject_cast<QLineEdit*>(box)),
      righe_(qobject_cast<QPlainTextEdit*>(box)),
      tipo_(tipo),
      max_(max) {}

FiltroTasti* FiltroTasti::installa(QWidget* Casella, Tipo tipo, int lunghezzaMassima) {
  QWidget* box = general::lineEditDi(Casella);
  if (!box) box = qobject_cast<QPlainTextEdit*>(Casella);
  if (!box) return nullptr;
  auto* f = new FiltroTasti(box, tipo, lunghezzaMassima);
  box->installEventFilter(f);
  // Dropped text would bypass the filter: the boxes take no drops.
  box->setAcceptDrops(false);
  // A multi-line box gets its mouse through its viewport.
  if (f->righe_) {
    f->vista_ = f->righe_->viewport();
    f->vista_->installEventFilter(f);
    f->vista_->setAcceptDrops(false);
  }
  return f;
}

bool FiltroTasti::solaLettura() const { return riga_ ? riga_->isReadOnly() : righe_->isReadOnly(); }

QString FiltroTasti::testo() const { return riga_ ? riga_->text() : righe_->toPlainText(); }

QString FiltroTasti::selezione() const { return riga_ ? riga_->selectedText() : righe_->textCursor().selectedText(); }

QString FiltroTasti::cheCiSta(const QString& t) const {
  if (max_ <= 0) return t;
  if (riga_) {
    const int libero = max_ - int(testo().size()) + int(selezione().size());
    return libero > 0 ? t.left(libero) : QString();
  }
  int libero = max_ - lunghezzaSalvata(testo()) + lunghezzaSalvata(selezione());
  qsizetype n = 0;
  for (; n < t.size(); ++n) {
    libero -= t.at(n) == QLatin1Char('\n') ? 2 : 1;
    if (libero < 0) break;
  }
  return t.left(n);
}

void FiltroTasti::inserisci(const QString& t) {
  const QString ammesso = cheCiSta(t);
  if (ammesso.isEmpty()) return;
  if (riga_)
    riga_->insert(ammesso);
  else
    righe_->insertPlainText(ammesso);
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
      general::messaggioNonNumerico();
      return {};
    }
    return QString(tipo_ == Tipo::Maiuscolo ? general::maiuscola(c) : c);
  }
  const int out = filtra(b);
  return out == 0 ? QString() : QString(cp1252::toChar(static_cast<unsigned char>(out)));
}

void FiltroTasti::incollaFiltrato(const QString& grezzo) {
  QString t = grezzo;
  if (riga_) {
    // The clipboard's line breaks would not reach a one-line box.
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
  } else {
    // Every line end (CR LF, CR or LF) becomes one line break of the box.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  QString out;
  out.reserve(t.size());
  for (QChar c : t) {
    if (righe_ && c == QLatin1Char('\n')) {
      out += c;
      continue;
    }
    switch (tipo_) {
      case Tipo::Cancelletto:
      case Tipo::Maiuscolo:
        if (c == QLatin1Char('#')) {
          general::messaggioCancelletto();
          return;
        }
        out += tipo_ == Tipo::Maiuscolo ? general::maiuscola(c) : c;
        break;
      case Tipo::Numerico:
        if (c.isDigit() && c.unicode() < 128)
          out += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
          out += QLatin1Char(',');
        else {
          general::messaggioNonNumerico();
          return;
        }
        break;
    }
  }
  inserisci(out);
}

bool FiltroTasti::tastoPremuto(QKeyEvent* ke) {
  if (solaLettura()) return false;
  const QList<int> codici = ui::keyAsciiOf(*ke);
  if (codici.isEmpty()) {
    // Shift+Insert pastes without a character of its own: no key-press
    // handler saw it, so only the pasted text is filtered.
    if (ke->matches(QKeySequence::Paste)) {
      incollaFiltrato(QApplication::clipboard()->text());
      return true;
    }
    // A key that gives no character (Alt with a letter, Ctrl with a digit)
    // types nothing in the box either; editing and moving keys reach it.
    const QString t = ke->text();
    return !t.isEmpty() && t.at(0).isPrint();
  }
  if (codici.size() == 1 && codiceDiControllo(codici.front())) {
    const int codice = codici.front();
    const int out = filtra(codice);
    if (out == 0) {
      // A dropped Enter types nothing and starts no search of the box, but
      // still reaches the window, whose default button takes it.
      if (codice == kInvio) ke->ignore();
      return true;
    }
    if (out == kCtrlV) {  // Ctrl+V let through: the paste itself is filtered
      incollaFiltrato(QApplication::clipboard()->text());
      return true;
    }
    if (out == kInvio && righe_ && max_ > 0) {  // a new line only where it still fits
      inserisci(QStringLiteral("\n"));
      return true;
    }
    return false;  // Enter, backspace, the editing controls: the box's own
  }
  // Typed characters: each through the filter, in the box's own text.
  QString scritto;
  for (QChar c : ke->text()) {
    if (c.unicode() < 32 || c.unicode() == 127) continue;
    scritto += carattereFiltrato(c);
  }
  if (scritto == ke->text() && max_ <= 0) return false;
  inserisci(scritto);
  return true;
}

bool FiltroTasti::eventFilter(QObject* watched, QEvent* event) {
  const bool suBox = watched == box_;
  const bool suVista = vista_ && watched == vista_;
  if (!suBox && !suVista) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return suBox && tastoPremuto(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
      // Text an input method composes is typed text that arrives without its
      // key presses: each character goes through the filter as its key would,
      // and the composition still shown in the box is left alone.
      auto* ime = static_cast<QInputMethodEvent*>(event);
      if (!suBox || solaLettura() || ime->commitString().isEmpty()) return false;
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
      QMenu* menu = riga_ ? riga_->createStandardContextMenu() : righe_->createStandardContextMenu(ce->pos());
      if (QAction* incolla = azioneIncolla(menu, riga_ ? "QLineEdit" : "QWidgetTextControl")) {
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
      if (me->button() == Qt::MiddleButton && cb->supportsSelection() && !solaLettura()) {
        incollaFiltrato(cb->text(QClipboard::Selection));
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}
