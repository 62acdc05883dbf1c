// The road from the site and macro-course choice to the editions window and
// back, with the program's own boxes, on a real display with a window
// manager: whatever the manager does meanwhile, the choice gone back to is
// active and takes the keys typed.
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <vector>

#include "app/course/SelComp.h"
#include "app/foundation/Finestra.h"
#include "app/foundation/MDI_Main.h"
#include "platform/ui/QtService.h"
#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/SullaCornice.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

// The keys that reach a window's controls.
class TastiRicevuti : public QObject {
 public:
  explicit TastiRicevuti(const QWidget& finestra) : finestra_(finestra) { qApp->installEventFilter(this); }
  ~TastiRicevuti() override { qApp->removeEventFilter(this); }
  int volte = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::KeyPress && w && w->window() == &finestra_) ++volte;
    return false;
  }

 private:
  const QWidget& finestra_;
};

// What the user does, step by step, each once its window is active for the
// program and the manager: run from the event loops of the modal windows
// and boxes the steps open, as the user's acts are.
class Copione {
 public:
  struct Passo {
    const char* cosa;
    std::function<bool(QWidget&)> finestra;
    std::function<void(QWidget&)> azione;
  };
  explicit Copione(std::vector<Passo> passi) : passi_(std::move(passi)) {
    QObject::connect(&orologio_, &QTimer::timeout, [this] { avanti(); });
    orologio_.start(10);
  }
  bool finito() const { return prossimo_ == passi_.size(); }
  const char* fermoA() const { return finito() ? "" : passi_[prossimo_].cosa; }

 private:
  void avanti() {
    if (finito()) return orologio_.stop();
    QWidget* attiva = QApplication::activeModalWidget();
    if (!attiva) attiva = QApplication::activeWindow();
    const Passo& p = passi_[prossimo_];
    if (!attiva || !p.finestra(*attiva) || !attiva->isActiveWindow() || !SchermoReale::attivaPerIlGestore(*attiva))
      return;
    ++prossimo_;
    // A timer does not fire again while its own call runs: the step, which
    // may open a modal window, runs from a call of its own.
    QTimer::singleShot(0, attiva, [azione = p.azione, attiva] { azione(*attiva); });
  }
  std::vector<Passo> passi_;
  std::size_t prossimo_ = 0;
  QTimer orologio_;
};

// Clicks `pulsante` on the display's pointer, as the user does.
bool clicca(const QWidget& pulsante) {
  const QPoint punto = pulsante.mapTo(pulsante.window(), pulsante.rect().center());
  return gestore::cliccaSoltanto(unsigned(pulsante.window()->winId()), int16_t(punto.x()), int16_t(punto.y()));
}

// True when `w` is the program's message box saying `testo`.
bool box(QWidget& w, const char* testo) {
  auto* m = qobject_cast<QMessageBox*>(&w);
  return m && m->text().contains(QLatin1String(testo));
}

// The main window, with the course-editions button.
class Principale : public Finestra {
 public:
  Principale() : Finestra(nullptr) {
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Principale"));
    cmdCorsi = crea<QPushButton>(QStringLiteral("cmdCorsi"), QStringLiteral("Edizioni"));
    auto* righe = new QVBoxLayout(this);
    righe->setContentsMargins(20, 20, 20, 20);
    righe->addWidget(cmdCorsi);
    collega(cmdCorsi, &QPushButton::clicked, [this] { apri(); });
    resize(700, 500);
  }
  QPushButton* cmdCorsi;
  std::function<void()> apri;
};

class RitornoReale : public FinestraCorsiProva {};

// "Selezione Componente" over the main window, Conferma, the offer of a new
// edition taken by a key, Esci in the editions window: the save question
// answered Yes by a key, the notice of the insert answered inside the program
// while the manager is held still, and the editions window closes by itself.
TEST_F(RitornoReale, DopoUnaNuovaEdizioneLaSceltaESiTornaTieneLaTastiera) {
  ASSERT_TRUE(SchermoReale::attivo());
  sql("INSERT INTO Comuni (CodComune, Prov) VALUES ('A001', '001')");
  sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, Denominazione, TipoCompo, Indirizzo, CodComune) VALUES "
      "('B', 123, 14, 'SEDE', 'SL', 'VIA UNO', 'A001')");
  sql("UPDATE Piani_Macrocorsi SET Fase=1 WHERE IdAttivita=800");
  edizione("0001", {}, 12);
  ui::QtService programma;
  ui::Service* prima = ui::installService(&programma);

  // The main window, over the program's frame disabled behind it, opens the
  // choice from its course-editions button.
  Principale principale;
  MDI_Main cornice;
  ASSERT_TRUE(MostraSullaCornice(principale, cornice));
  QPointer<SelComp> scelta;
  principale.apri = [&] {
    SelComp s(&principale);
    scelta = &s;
    s.Form_Load();
    s.cmbCompo->setCurrentIndex(1);
    s.cmbMacro->setCurrentIndex(1);
    ui::Exec(s);
  };
  std::optional<GestoreFermo> fermo;
  bool attiva = false;
  int tasti = 0;
  Copione copione({
      {"the main window", [&](QWidget& w) { return &w == &principale; },
       [&](QWidget&) { EXPECT_TRUE(clicca(*principale.cmdCorsi)); }},
      {"the choice", [&](QWidget& w) { return &w == scelta; },
       [&](QWidget&) { EXPECT_TRUE(clicca(*scelta->cmdConfer)); }},
      {"no edition: insert one?", [](QWidget& w) { return box(w, "Nessuna edizione"); },
       [](QWidget&) { EXPECT_TRUE(SchermoReale::premi(kInvio)); }},
      {"the new edition",
       [](QWidget& w) {
         auto* f = qobject_cast<Corsi*>(&w);
         return f && f->editor().var.InInserimento;
       },
       [](QWidget& w) {
         auto& f = static_cast<Corsi&>(w);
         f.impostaTesto(QStringLiteral("txtNumAll"), QStringLiteral("10"));
         EXPECT_TRUE(clicca(*f.cmdEsci));
       }},
      {"save?", [](QWidget& w) { return box(w, "Salvare le modifiche"); },
       [](QWidget&) { EXPECT_TRUE(SchermoReale::premi(kInvio)); }},
      {"inserted", [](QWidget& w) { return box(w, "Corso inserito"); },
       [&](QWidget& w) {
         fermo.emplace();
         QPointer<QMessageBox> m = &static_cast<QMessageBox&>(w);
         QTimer::singleShot(0, [m] {
           if (m) m->button(QMessageBox::Ok)->click();
         });
       }},
  });
  // With the manager still held, the choice is the modal window again as soon
  // as the editions window is gone; the manager then goes on, and the choice
  // must become active for both and take a key.
  QTimer ritorno;
  QObject::connect(&ritorno, &QTimer::timeout, [&] {
    if (!fermo || !scelta || QApplication::activeModalWidget() != scelta) return;
    SelComp& s = *scelta;
    ritorno.stop();
    fermo.reset();
    attiva = SchermoReale::attendiAttiva(s);
    SchermoReale::fotografa(QStringLiteral("ritorno-scelta"));
    TastiRicevuti ricevuti(s);
    if (SchermoReale::premi(kLetteraX)) (void)QTest::qWaitFor([&] { return ricevuti.volte > 0; }, kAttesa);
    tasti = ricevuti.volte;
    s.reject();
  });
  ritorno.start(10);
  (void)QTest::qWaitFor([&] { return copione.finito() && !scelta; }, 120'000);
  ui::installService(prima);
  EXPECT_TRUE(copione.finito()) << "stopped at: " << copione.fermoA();
  EXPECT_TRUE(attiva) << "the choice gone back to is active for both";
  EXPECT_GT(tasti, 0) << "the key typed reached the choice";
}
}  // namespace
