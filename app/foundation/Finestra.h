#pragma once
// The shared base of every window of the program. A window derives from
// `Finestra` (a QDialog: every window but the two frames and the start's
// windows), `FinestraPrincipale` (a QMainWindow: the parent frame and `Main`)
// or `FinestraSemplice` (a plain QWidget: the splash and the start-up
// window), builds its
// controls in the constructor with `crea<T>(name, text)`, connects each event
// to its handler with `collega(...)`, and gets with no code of its own:
//
//  - the background picture of the picture store, painted under the controls;
//  - F1: opens the window's help topic (`setContestoAiuto`); nothing when the
//    window has no topic (0);
//  - the activation step `Form_Activate()`: run once the window shows for the
//    first time, and again whenever a window of the program opened from it
//    (a `Finestra` whose parent is this window) closes. Coming back from
//    another program, from a message box or from the help viewer does not run
//    it. It runs from the event loop, right after the show (once the window
//    is on the screen, where a window manager maps it) or close;
//  - Esc (dialogs only) and the close box go to one step,
//    `RichiestaChiusura()`: true lets the window close (a dialog is rejected),
//    false keeps it open. Closing by code (`reject()`, `accept()`, `close()`)
//    does not ask. The box that holds the focus is left first, as a click on
//    a button would leave it (`LasciaCasella`), so that what the step stores
//    has been through the box's leaving rule; when the window stays open (the
//    step refused the close, or the user cancelled it), the box is given back
//    as the user left it: entered again (its entering rule runs), with the
//    text as typed, unless the step wrote it, and the caret and selection
//    where they were, so that the next key goes on with the typing. A check
//    of the step that puts the focus into that very box gives it back the
//    same way; one that puts it into another control leaves it there;
//  - push buttons never act as the default button: Enter does not click them;
//  - `SetSolaLettura(true)` disables every input control (text boxes, combo
//    boxes, spin boxes, check and option buttons) for a Domanda printed final, and
//    `SetSolaLettura(false)` enables again exactly the controls it disabled;
//  - the guard: whatever a handler connected through `collega`, the activation
//    step, `RichiestaChiusura` or F1 raises never travels through Qt's event
//    dispatch. A runtime or database error (`VbError`, `db::Error`) shows the
//    unexpected-error box (`ErroreImprevisto`): Retry runs the whole handler
//    again, Cancel ends the program. Any other exception is shown as the
//    runtime's internal error 51 the same way. An end of the program requested
//    inside the handler (`ui::End`) ends it; under the test service the handler
//    simply stops there and the end stays recorded (`ScriptedUi::endedWith`).
//
// Example:
//
//   class frmEsempio : public Finestra {
//     Q_OBJECT
//    public:
//     explicit frmEsempio(QWidget* parent = nullptr) : Finestra(parent) {
//       setObjectName(QStringLiteral("frmEsempio"));
//       setContestoAiuto(1200);
//       txtNome = crea<QLineEdit>("txtNome");
//       cmdOk = crea<QPushButton>("cmdOk", QStringLiteral("OK"));
//       collega(cmdOk, &QPushButton::clicked, [this] { cmdOk_Click(); });
//     }
//     QLineEdit* txtNome;
//     QPushButton* cmdOk;
//     void cmdOk_Click();
//    protected:
//     void Form_Activate() override;
//     bool RichiestaChiusura() override;  // only when Esc/close box differ from closing
//   };
//
// A window that needs one of the events the base handles (paint, key press,
// show, hide, close) overrides it and calls the base's version first.
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

class QCloseEvent;
class QHBoxLayout;
class QHideEvent;
class QLabel;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;
class QTableView;

// Runs an event handler under the guard described above; true when it ran to
// its end, false when it stopped on an error the user cancelled or on the end
// of the program. For handlers reached by a path other than `collega` (a
// timer, a hook); windows rarely call it directly.
bool EseguiProtetto(const std::function<void()>& gestore);

// Runs `entrata` when `casella` gets the focus and `uscita` when it loses it,
// under the program's one focus rule (platform/ui/Focus.h: a message box,
// another window or a popup taking the focus for a while is neither), each
// under the guard; either may be empty.
void SeguiFuoco(QWidget* casella, std::function<void()> entrata, std::function<void()> uscita);

// Creates a control of type T on `genitore` with its objectName and, where the
// control has one, its text (`setText`, or `setTitle` for a group box). Push
// buttons are made without auto-default. Tab pages and other non-window
// parents use it directly; windows use `crea<T>`.
template <class T>
T* CreaControllo(QWidget* genitore, const QString& nome, const QString& testo = QString()) {
  auto* controllo = new T(genitore);
  controllo->setObjectName(nome);
  if (!testo.isNull()) {
    if constexpr (std::is_base_of_v<QGroupBox, T>)
      controllo->setTitle(testo);
    else if constexpr (requires { controllo->setText(testo); })
      controllo->setText(testo);
  }
  if constexpr (std::is_base_of_v<QPushButton, T>) controllo->setAutoDefault(false);
  return controllo;
}

// A push button (see CreaControllo) with its picture from the picture store,
// named as there ("imgConferma").
QPushButton* CreaPulsante(QWidget* genitore, const QString& nome, const QString& testo, const QString& immagine);
// A label that shows a stored value: a sunken panel one line high.
QLabel* EtichettaValore(QLabel* etichetta);
// Buttons side by side, centred across the window.
QHBoxLayout* RigaPulsanti(std::initializer_list<QWidget*> pulsanti);
// A grid on which the user picks one row: read-only, whole rows, one at a
// time, rows of the lists' height.
void GrigliaDiScelta(QTableView* griglia);
// The fixed-pitch face of the lists whose columns line up with blanks; 0
// points: the face's own size.
QFont CarattereFisso(qreal punti = 0);

// What both kinds of window share, whatever Qt class they stand on.
class NucleoFinestra {
 public:
  NucleoFinestra() = default;
  virtual ~NucleoFinestra() = default;

  // The help topic F1 opens; 0 (the default): F1 does nothing.
  void setContestoAiuto(int argomento) { contestoAiuto_ = argomento; }
  int ContestoAiuto() const { return contestoAiuto_; }

  // Disables (true) the window's input controls, or enables again (false)
  // those that this switch disabled. Buttons and grids stay as they are.
  void SetSolaLettura(bool solaLettura);
  bool SolaLettura() const { return solaLettura_; }

  // A text box left by LasciaCasella: the box (null when none was left),
  // its text as the user left it with the caret and the other end of the
  // selection (the same when nothing is selected), and its text once its
  // leaving rule had run.
  struct CasellaLasciata {
    QPointer<QWidget> casella;
    QString digitato;
    int cursore = 0;
    int ancora = 0;
    QString lasciato;
  };
  // Leaves the text box that holds the focus, as a click on a button of the
  // window leaves it: the box's leaving rule runs now. For the ways of
  // storing or closing where the focus does not move by itself (the close
  // box, Esc, a button that takes no focus). The window holds the focus
  // meanwhile. Answers the box left; none when the focus was on no text box
  // or the window is not the active one.
  CasellaLasciata LasciaCasella();
  // Gives the focus back to the box left when nothing took it since
  // LasciaCasella, or only that box itself did (a check that puts the focus
  // into the box it refused), and the window is still shown: the box is
  // entered again.
  // `comeLasciata`, for what did not happen (a close refused or cancelled):
  // the box gets back the text as typed, unless something but its own rules
  // wrote it since, and the caret and selection it had. Otherwise (after a
  // store) its text stays as it is now, the caret where it was, or at the
  // end of a text that changed.
  void TornaAllaCasella(const CasellaLasciata& lasciata, bool comeLasciata);

 protected:
  // The activation step; nothing by default.
  virtual void Form_Activate() {}
  // Esc (dialogs) and the close box: true closes the window (the default).
  virtual bool RichiestaChiusura() { return true; }

  // The window's own widget, and how it closes (a dialog is rejected).
  virtual QWidget* widgetFinestra() = 0;
  virtual void chiudi() = 0;
  // Runs the activation step from the event loop, if the window is still shown then.
  void pianificaAttivazione();
  // The base's share of the events. tastoPremuto: true when it took the key.
  void dopoMostra(QShowEvent* e);
  void dopoNascondi(QHideEvent* e);
  bool tastoPremuto(QKeyEvent* e, bool escChiude);
  // RichiestaChiusura under the guard; an error keeps the window open.
  bool chiusuraConsentita();

 private:
  int contestoAiuto_ = 0;
  bool solaLettura_ = false;
  bool mostrata_ = false;
  std::vector<QPointer<QWidget>> disabilitati_;
};

// The base over a Qt window class: QDialog, QMainWindow or QWidget (the three
// instances are built once in Finestra.cpp).
template <class Base>
class FinestraDi : public Base, public NucleoFinestra {
 public:
  explicit FinestraDi(QWidget* parent = nullptr) : Base(parent) {}

 protected:
  // A control of this window (see CreaControllo).
  template <class T>
  T* crea(const QString& nome, const QString& testo = QString()) {
    return CreaControllo<T>(this, nome, testo);
  }
  // A push button of this window with its picture (see CreaPulsante).
  QPushButton* creaPulsante(const QString& nome, const QString& testo, const QString& immagine) {
    return CreaPulsante(this, nome, testo, immagine);
  }

  // Connects a signal to a handler under the guard; the handler takes the
  // signal's arguments or none:
  //   collega(cmdSalva, &QPushButton::clicked, [this] { cmdSalva_Click(); });
  //   collega(cboProv, &QComboBox::currentIndexChanged, [this](int i) { cboProv_Click(i); });
  // Overloaded signals are named with qOverload<...>(&Class::signal).
  template <class Mittente, class Classe, class... Arg, class F>
  QMetaObject::Connection collega(Mittente* mittente, void (Classe::*segnale)(Arg...), F gestore) {
    return QObject::connect(mittente, segnale, this, [gestore](Arg... argomenti) mutable {
      EseguiProtetto([&] {
        if constexpr (std::is_invocable_v<F&, Arg...>)
          gestore(argomenti...);
        else
          gestore();
      });
    });
  }

  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  QWidget* widgetFinestra() override { return this; }
  void chiudi() override;
};

extern template class FinestraDi<QDialog>;
extern template class FinestraDi<QMainWindow>;
extern template class FinestraDi<QWidget>;

// Every window but the two frames and the start's windows.
using Finestra = FinestraDi<QDialog>;
// The parent frame and the main window.
using FinestraPrincipale = FinestraDi<QMainWindow>;
// The splash and the start-up window: no frame menus, Esc does nothing.
using FinestraSemplice = FinestraDi<QWidget>;

// A window (any QObject) of which the program holds at most one (the parent
// frame, `Main`, the splash): made on first use by `Forma()`, gone when
// unloaded or when it is deleted otherwise. A window with a public
// `Form_Load()` has it run once, right after it is made; the window is
// already the program's one instance then, so an end of the program inside
// the load leaves it to be unloaded like any other.
//
// A window inherits it to read as `Main::Forma()`:
//   class Main : public FinestraPrincipale, public IstanzaUnica<Main> { ... };
template <class T>
class IstanzaUnica {
 public:
  static T& Forma() {
    if (!istanza_) {
      istanza_ = new T;
      if constexpr (requires(T & t) { t.Form_Load(); }) istanza_->Form_Load();
    }
    return *istanza_;
  }
  static bool Caricata() { return !istanza_.isNull(); }
  static void Scarica() { delete istanza_.data(); }

 private:
  static inline QPointer<T> istanza_;
};
