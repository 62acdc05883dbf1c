// A disabled window clicked on a real display with a window manager: the
// manager raises and activates whatever the user clicks, disabled or not. The
// parent frame, disabled from the main window's first activation on, would
// then cover the main window; the main window, disabled while the backup
// window is open, would take the keyboard from it. Each gives the activation
// back to the window the user works in, the main window in front of the frame.
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <memory>

#include "app/exchange/frmBackup.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/MDI_Main.h"
#include "app/main/Main.h"
#include "platform/db/Db.h"
#include "tests/foundation_startup/AmbienteAvvio.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/SchermoReale.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

enum class Aperta { Nessuna, Modale, Salvataggio };
struct Clic {
  const char* nome;
  Aperta aperta;
  // The window clicked: the frame, or the main window.
  bool cornice;
};
using nome_caso::PrintTo;

class FinestreDelProgramma : public AmbienteAvvio {
 protected:
  // The program started on a body's database, its main window active and
  // the frame disabled behind it.
  void avvia() {
    const QString percorso = creaBaseDati();
    db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive)
        ->execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 12, 'ENTE')"));
    scriviIni(QStringLiteral("StandAlone"), percorso, QStringLiteral("SERVER"));
    collegaMain();
    AvviaProgramma();
    ASSERT_TRUE(QTest::qWaitFor([] { return FormMain().isVisible() && !MDI_Main::Forma().isEnabled(); }, kAttesa));
    ASSERT_TRUE(SchermoReale::attendiAttiva(FormMain()));
  }
};

class FinestraSpentaCliccata : public FinestreDelProgramma, public ::testing::WithParamInterface<Clic> {};

TEST_P(FinestraSpentaCliccata, LAttivazioneTornaAllaFinestraDiLavoro) {
  const Clic clic = GetParam();
  ASSERT_NO_FATAL_FAILURE(avvia());
  MDI_Main& cornice = MDI_Main::Forma();
  Main& principale = FormMain();

  std::unique_ptr<QWidget> aperta;
  if (clic.aperta == Aperta::Modale) {
    aperta = std::make_unique<QDialog>();
    aperta->setWindowModality(Qt::ApplicationModal);
    aperta->setWindowTitle(QStringLiteral("Finestra modale"));
    aperta->resize(300, 120);
    aperta->show();
  } else if (clic.aperta == Aperta::Salvataggio) {
    aperta = std::make_unique<frmBackup>(&principale);
    aperta->show();
    ASSERT_FALSE(principale.isEnabled());
  }
  QWidget& diLavoro = aperta ? *aperta : static_cast<QWidget&>(principale);
  ASSERT_TRUE(SchermoReale::attendiAttiva(diLavoro));

  if (clic.cornice) {
    // A click where the frame stands bare: the manager gives the frame,
    // which refuses the keyboard while disabled, nothing, and the program
    // passes the click on.
    const QPoint punto(cornice.width() - 10, cornice.height() - 10);
    ASSERT_FALSE(SchermoReale::sulloSchermo(principale).contains(cornice.mapToGlobal(punto)));
    ASSERT_TRUE(gestore::cliccaSoltanto(unsigned(cornice.winId()), int16_t(punto.x()), int16_t(punto.y())));
  } else {
    // Once the manager has taken the click, what follows is the program's
    // answer.
    ASSERT_TRUE(SchermoReale::cliccaPerIlGestore(principale)) << "the window manager took the click";
  }
  const bool tornata = QTest::qWaitFor(
      [&] {
        return SchermoReale::attivaPerIlGestore(diLavoro) && diLavoro.isActiveWindow() &&
               SchermoReale::sopraPerIlGestore(principale, cornice);
      },
      kAttesa);
  SchermoReale::fotografa(QStringLiteral("finestra-spenta-cliccata-") + QLatin1String(clic.nome));
  EXPECT_TRUE(tornata) << "the window worked in is active, the main window in front of the frame";
  EXPECT_FALSE(cornice.isEnabled());

  aperta.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return principale.isEnabled(); }, kAttesa));
}

// Shown again (Qt takes the hint away at each showing of a window that is no
// dialog), the main window still tells the manager to keep it in front of
// the frame.
TEST_F(FinestreDelProgramma, LaFinestraPrincipaleRestaDavantiAllaCorniceAOgniMostra) {
  ASSERT_NO_FATAL_FAILURE(avvia());
  MDI_Main& cornice = MDI_Main::Forma();
  Main& principale = FormMain();
  EXPECT_TRUE(SchermoReale::transitoriaPer(principale, cornice));
  for (int volta = 1; volta <= 2; ++volta) {
    principale.hide();
    principale.show();
    EXPECT_TRUE(SchermoReale::transitoriaPer(principale, cornice)) << "shown again, time " << volta;
  }
}

const Clic kClic[] = {
    {"CorniceConLaFinestraPrincipale", Aperta::Nessuna, true},
    {"CorniceConUnaFinestraModale", Aperta::Modale, true},
    {"CorniceConIlSalvataggioAperto", Aperta::Salvataggio, true},
    {"PrincipaleSpentaDalSalvataggio", Aperta::Salvataggio, false},
};
INSTANTIATE_TEST_SUITE_P(Casi, FinestraSpentaCliccata, ::testing::ValuesIn(kClic), NomeCaso());

}  // namespace
