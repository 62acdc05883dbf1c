#include "app/foundation/Finestra.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "app/foundation/Aiuto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Job.h"
#include "platform/ui/Ui.h"

namespace {
// The runtime's "internal error": what a failure that is not a runtime or
// database error is shown as.
constexpr long kErroreInterno = 51;

// The unexpected-error box; Cancel ends the program.
void erroreNelGestore(long numero, const QString& descrizione) {
  if (ErroreImprevisto(numero, descrizione) != ui::vbRetry) ui::End(1);
}
}  // namespace

QPushButton* CreaPulsante(QWidget* genitore, const QString& nome, const QString& testo, const QString& immagine) {
  auto* pulsante = CreaControllo<QPushButton>(genitore, nome, testo);
  pulsante->setIcon(FormImmagini().Picture(immagine));
  return pulsante;
}

QLabel* EtichettaValore(QLabel* etichetta) {
  etichetta->setFrameShape(QFrame::Panel);
  etichetta->setFrameShadow(QFrame::Sunken);
  etichetta->setMinimumHeight(20);
  etichetta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return etichetta;
}

QHBoxLayout* RigaPulsanti(std::initializer_list<QWidget*> pulsanti) {
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  for (QWidget* p : pulsanti) riga->addWidget(p);
  riga->addStretch();
  return riga;
}

void GrigliaDiScelta(QTableView* griglia) {
  griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
  griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia->setSelectionMode(QAbstractItemView::SingleSelection);
  griglia->verticalHeader()->setDefaultSectionSize(18);
}

QFont CarattereFisso(qreal punti) {
  QFont fisso(QStringLiteral("Courier New"));
  fisso.setStyleHint(QFont::Monospace);
  if (punti > 0) fisso.setPointSizeF(punti);
  return fisso;
}

void SeguiFuoco(QWidget* casella, std::function<void()> entrata, std::function<void()> uscita) {
  const auto protetto = [](std::function<void()> gestore) -> std::function<void()> {
    if (!gestore) return {};
    return [gestore = std::move(gestore)] { EseguiProtetto(gestore); };
  };
  ui::TrackFocus(casella, protetto(std::move(entrata)), protetto(std::move(uscita)));
}

bool EseguiProtetto(const std::function<void()>& gestore) {
  // A handler is a job: whatever it waits for, the user starts nothing else
  // meanwhile, nor closes a window it works in (Job.h).
  const ui::Job lavoro;
  // An exception crossing Qt's event dispatch leaves Qt in an undefined state:
  // nothing leaves this function but its answer.
  try {
    for (;;) {
      try {
        gestore();
        return true;
      } catch (const ui::ProgramEnded&) {
        throw;
      } catch (const db::Error& e) {
        qDebug().noquote() << "database error in a handler:" << e.number << e.description << e.detail;
        erroreNelGestore(e.number, e.description);
      } catch (const VbError& e) {
        erroreNelGestore(e.number, e.description);
      } catch (const std::exception& e) {
        qDebug() << "unexpected exception in a handler:" << e.what();
        erroreNelGestore(kErroreInterno, vb::errorDescription(kErroreInterno));
      } catch (...) {
        qDebug() << "unexpected exception in a handler";
        erroreNelGestore(kErroreInterno, vb::errorDescription(kErroreInterno));
      }
    }
  } catch (const ui::ProgramEnded&) {
    // Only the test service returns from an end: the handler stops here.
    return false;
  } catch (...) {
    // The error box itself failed: nothing more can be told to the user.
    qDebug() << "the error box of a handler failed";
    return false;
  }
}

// ---------------------------------------------------------------------------

void NucleoFinestra::SetSolaLettura(bool solaLettura) {
  if (solaLettura == solaLettura_) return;
  solaLettura_ = solaLettura;
  if (!solaLettura) {
    for (const QPointer<QWidget>& w : disabilitati_)
      if (w) w->setEnabled(true);
    disabilitati_.clear();
    return;
  }
  for (QWidget* w : widgetFinestra()->findChildren<QWidget*>()) {
    const bool immissione = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                            qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                            qobject_cast<QRadioButton*>(w);
    // A box inside a combo box or spin box belongs to it.
    const bool parteDiAltro =
        qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
    if (!immissione || parteDiAltro || !w->isEnabled()) continue;
    w->setEnabled(false);
    disabilitati_.emplace_back(w);
  }
}

namespace {
// Runs `passo` once the window system shows `finestra` on the screen, with
// the window as context: a window destroyed in between runs nothing.
class QuandoEsposta : public QObject {
 public:
  QuandoEsposta(QWindow* finestra, std::function<void()> passo) : QObject(finestra), passo_(std::move(passo)) {
    finestra->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) {
      o->removeEventFilter(this);
      QTimer::singleShot(0, o, std::move(passo_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> passo_;
};
}  // namespace

void NucleoFinestra::pianificaAttivazione() {
  QWidget* w = widgetFinestra();
  // The window as context: a window destroyed in between runs nothing.
  QTimer::singleShot(0, w, [this, w] {
    const auto attiva = [this, w] {
      if (w->isVisible()) EseguiProtetto([this] { Form_Activate(); });
    };
    // On an X display, a window just shown is on the screen once the display
    // has mapped it (a window already on the screen runs the step at once);
    // the work of its activation step (a print that holds the window between
    // its pages) starts after that, so that what the window system does for a
    // window it maps (the activation Qt asks for a modal window) is done
    // before the work, not at the work's next event pass, when the user may be
    // working in another application.
    QWindow* h = w->windowHandle();
    if (h && w->isVisible() && !h->isExposed() && QGuiApplication::platformName() == QLatin1String("xcb"))
      new QuandoEsposta(h, attiva);
    else
      attiva();
  });
}

void NucleoFinestra::dopoMostra(QShowEvent* e) {
  // Restoring a minimised window is no new showing.
  if (e->spontaneous()) return;
  for (QPushButton* b : widgetFinestra()->findChildren<QPushButton*>()) b->setAutoDefault(false);
  if (mostrata_) return;
  mostrata_ = true;
  pianificaAttivazione();
}

void NucleoFinestra::dopoNascondi(QHideEvent* e) {
  if (e->spontaneous()) return;
  QWidget* genitore = widgetFinestra()->parentWidget();
  if (!genitore) return;
  if (auto* apertaDa = dynamic_cast<NucleoFinestra*>(genitore->window())) apertaDa->pianificaAttivazione();
}

bool NucleoFinestra::tastoPremuto(QKeyEvent* e, bool escChiude) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && contestoAiuto_ != 0) {
    const int argomento = contestoAiuto_;
    EseguiProtetto([argomento] { MostraAiuto(argomento); });
    return true;
  }
  if (escChiude && e->matches(QKeySequence::Cancel)) {
    if (chiusuraConsentita()) chiudi();
    return true;
  }
  return false;
}

namespace {
// The text of a box and where its caret is; `testo` false for a box whose
// text is not read here (a spin box: its caret stays as it is).
struct StatoCasella {
  bool testo = false;
  QString contenuto;
  int cursore = 0;
  int ancora = 0;
};

template <class Editor>
StatoCasella StatoEditor(const Editor* e) {
  const QTextCursor c = e->textCursor();
  return {true, e->toPlainText(), c.position(), c.anchor()};
}

StatoCasella Stato(const QWidget* casella) {
  if (const auto* l = qobject_cast<const QLineEdit*>(casella)) {
    const int cursore = l->cursorPosition();
    int ancora = cursore;
    if (l->hasSelectedText()) ancora = cursore == l->selectionStart() ? l->selectionEnd() : l->selectionStart();
    return {true, l->text(), cursore, ancora};
  }
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(casella)) return StatoEditor(p);
  if (const auto* t = qobject_cast<const QTextEdit*>(casella)) return StatoEditor(t);
  return {};
}

template <class Editor>
void RipristinaEditor(Editor* e, const QString* contenuto, int cursore, int ancora) {
  if (contenuto) e->setPlainText(*contenuto);
  QTextCursor c(e->document());
  const int fine = c.document()->characterCount() - 1;
  c.setPosition(qBound(0, ancora, fine));
  c.setPosition(qBound(0, cursore, fine), QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

// Writes `contenuto` (unless null) and puts the caret at `cursore` with the
// selection reaching to `ancora`; a position past the end is the end.
void Ripristina(QWidget* casella, const QString* contenuto, int cursore, int ancora) {
  if (auto* l = qobject_cast<QLineEdit*>(casella)) {
    if (contenuto) l->setText(*contenuto);
    const int fine = int(l->text().size());
    cursore = qBound(0, cursore, fine);
    ancora = qBound(0, ancora, fine);
    if (cursore == ancora)
      l->setCursorPosition(cursore);
    else
      l->setSelection(ancora, cursore - ancora);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(casella)) {
    RipristinaEditor(p, contenuto, cursore, ancora);
  } else if (auto* t = qobject_cast<QTextEdit*>(casella)) {
    RipristinaEditor(t, contenuto, cursore, ancora);
  }
}
}  // namespace

NucleoFinestra::CasellaLasciata NucleoFinestra::LasciaCasella() {
  QWidget* finestra = widgetFinestra();
  QWidget* casella = finestra->focusWidget();
  const bool testo = qobject_cast<QLineEdit*>(casella) || qobject_cast<QPlainTextEdit*>(casella) ||
                     qobject_cast<QTextEdit*>(casella) || qobject_cast<QAbstractSpinBox*>(casella);
  // Only the active window's box gets a focus change, and with it its rule.
  if (!testo || !casella->hasFocus()) return {};
  const StatoCasella prima = Stato(casella);
  finestra->setFocus(Qt::OtherFocusReason);
  return {casella, prima.contenuto, prima.cursore, prima.ancora, Stato(casella).contenuto};
}

void NucleoFinestra::TornaAllaCasella(const CasellaLasciata& lasciata, bool comeLasciata) {
  QWidget* finestra = widgetFinestra();
  QWidget* casella = lasciata.casella;
  if (!casella || !finestra->isVisible()) return;
  // A check of the window may have given the focus itself: to another
  // control, whose own focus rule then holds; or to this very box, which is
  // entered again already and still gets back what the user left in it.
  QWidget* fuoco = finestra->focusWidget();
  const bool rientrata = fuoco == casella;
  if (fuoco != finestra && !rientrata) return;
  if (!casella->isEnabled() || !casella->isVisible()) return;
  // Written since by something but the box's own rules: what was written stays.
  const StatoCasella dopo = Stato(casella);
  const bool scritta = dopo.contenuto != lasciata.lasciato;
  if (!rientrata) casella->setFocus(Qt::OtherFocusReason);
  if (!dopo.testo) return;
  const QString ora = Stato(casella).contenuto;
  if (comeLasciata && !scritta) {
    Ripristina(casella, ora == lasciata.digitato ? nullptr : &lasciata.digitato, lasciata.cursore, lasciata.ancora);
  } else if (ora == lasciata.digitato) {
    Ripristina(casella, nullptr, lasciata.cursore, lasciata.ancora);
  } else {
    const int fine = int(ora.size());
    Ripristina(casella, nullptr, fine, fine);
  }
}

bool NucleoFinestra::chiusuraConsentita() {
  const CasellaLasciata lasciata = LasciaCasella();
  bool consentita = false;
  EseguiProtetto([&] { consentita = RichiestaChiusura(); });
  if (!consentita) TornaAllaCasella(lasciata, true);
  return consentita;
}

// ---------------------------------------------------------------------------

template <class Base>
void FinestraDi<Base>::paintEvent(QPaintEvent*) {
  DisegnaSfondo(this);
}

template <class Base>
void FinestraDi<Base>::keyPressEvent(QKeyEvent* e) {
  // A dialog closes on Esc; a frame does not.
  if (!tastoPremuto(e, std::is_base_of_v<QDialog, Base>)) Base::keyPressEvent(e);
}

template <class Base>
void FinestraDi<Base>::showEvent(QShowEvent* e) {
  Base::showEvent(e);
  dopoMostra(e);
}

template <class Base>
void FinestraDi<Base>::hideEvent(QHideEvent* e) {
  Base::hideEvent(e);
  dopoNascondi(e);
}

template <class Base>
void FinestraDi<Base>::closeEvent(QCloseEvent* e) {
  // Only the close box arrives from the window system; a close by code is not asked about.
  if (e->spontaneous() && !chiusuraConsentita()) {
    e->ignore();
    return;
  }
  Base::closeEvent(e);
}

template <class Base>
void FinestraDi<Base>::chiudi() {
  if constexpr (std::is_base_of_v<QDialog, Base>)
    this->reject();
  else
    this->close();
}

template class FinestraDi<QDialog>;
template class FinestraDi<QMainWindow>;
template class FinestraDi<QWidget>;
