// The box that holds the focus is left before the editions window stores,
// moves or closes: a click on a toolbar button takes the focus, so a split box
// that a click emptied, or one holding a lone comma, reads "0" and is stored
// as 0. What the user is still typing never makes the split show an error box,
// and a change of tab enters no box of the page it brings to the front.
// The user's own gestures: mouse clicks on boxes, buttons and tabs, keys.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>

#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {
class CasellaLasciata : public FinestraCorsiProva {
 protected:
  QVariant memorizzato(const char* corso, const char* colonna) {
    return c().scalar(QStringLiteral("SELECT %1 FROM CorsiProp WHERE NumDoma=500 AND Corso='%2'")
                          .arg(QString::fromLatin1(colonna), QString::fromLatin1(corso)));
  }
  // The left button pressed and released on the middle of the control.
  static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};

struct CasoUscita {
  const char* nome;
  const char* tasti;     // typed into txt70P once the click has emptied it
  const char* pulsante;  // the toolbar button then clicked
  bool domanda;          // the exit's save question comes, answered Yes
};
using nome_caso::PrintTo;

class UscitaDallaCasella : public CasellaLasciata, public ::testing::WithParamInterface<CasoUscita> {};

TEST_P(UscitaDallaCasella, LaRegolaDiUscitaScriveZeroPrimaDelSalvataggio) {
  const CasoUscita& k = GetParam();
  // Item a) holds 0: the user raises item c) to make the column 100.
  edizione("0001", {{"Param70P", 0.0}});
  edizione("0002");
  azienda("0001", "C", 9, 1, 10);
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.SSTab1->setCurrentIndex(6);
  digita(f, "txt72P", "20");
  auto* a = w<QLineEdit>(f, "txt70P");
  clic(a);
  ASSERT_TRUE(a->hasFocus());
  EXPECT_EQ(a->text(), "") << "a click into the box empties its 0";
  QTest::keyClicks(a, QString::fromLatin1(k.tasti));
  EXPECT_EQ(f.testo("txt70"), "0,00");
  if (k.domanda) ui->expectBox("Edizioni del corso", ui::vbYes, "Salvare le modifiche ?");
  QString mostrato;
  ui->onBox = [&](const ui::MessageBoxCall&) { mostrato = a->text(); };
  clic(w<QPushButton>(f, k.pulsante));
  if (k.domanda) {
    EXPECT_EQ(mostrato, "0") << "left before the question";
  }
  EXPECT_EQ(memorizzato("0001", "Param72P").toDouble(), 20) << "the edition was stored";
  EXPECT_EQ(memorizzato("0001", "Param70P").toDouble(), 0);
  EXPECT_EQ(f.isVisible(), !k.domanda);
  if (f.isVisible()) {
    // After a move the window shows the next edition, whose item a) is 10.
    EXPECT_EQ(a->text(), QString::fromLatin1(k.pulsante) == QLatin1String("cmdNext") ? "10" : "0");
    f.hide();
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, UscitaDallaCasella,
                         ::testing::Values(CasoUscita{"SalvaConLaCasellaSvuotata", "", "cmdSalva", false},
                                           CasoUscita{"SalvaConUnaVirgolaSola", ",", "cmdSalva", false},
                                           CasoUscita{"EsciSiConLaCasellaSvuotata", "", "cmdEsci", true},
                                           CasoUscita{"EsciSiConUnaVirgolaSola", ",", "cmdEsci", true},
                                           CasoUscita{"SuccessivaConLaCasellaSvuotata", "", "cmdNext", false},
                                           CasoUscita{"SuccessivaConUnaVirgolaSola", ",,", "cmdNext", false}),
                         NomeCaso());

// The trainees' income: its text goes as typed into item f) of the split.
TEST_F(CasellaLasciata, UnaVirgolaSolaNelRedditoAllieviContaZero) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1.0}});
  azienda("0001", "C", 9, 1, 10);
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.SSTab1->setCurrentIndex(5);
  auto* b2 = w<QLineEdit>(f, "txt4B2");
  ASSERT_TRUE(b2->isEnabled());
  EXPECT_EQ(b2->text(), "1,00");
  clic(b2);
  b2->selectAll();
  QTest::keyClicks(b2, QStringLiteral(","));
  EXPECT_EQ(b2->text(), ",");
  EXPECT_EQ(f.testo("txtB2"), ",");
  EXPECT_EQ(f.testo("lblTot"), "5.320,00") << "the comma counts as 0";
  EXPECT_EQ(f.testo("txtB2P"), "0");
  EXPECT_EQ(f.testo("lblTotDettaglioP"), "100");

  // Saved with the comma still there: the box shows its zero, and the checks
  // ask for the amount; nothing is stored and the window stays.
  QString mostrato;
  ui->onBox = [&](const ui::MessageBoxCall&) { mostrato = b2->text(); };
  ui->expectBox("Verifica dati", ui::vbOK, "Specificare l'importo del reddito allievi.");
  clic(f.cmdSalva);
  EXPECT_EQ(mostrato, "0,00");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(memorizzato("0001", "ContPrivato").toDouble(), 1.0);

  // The checks put the focus back into the box; a comma with its decimals is
  // an amount like any other.
  ASSERT_TRUE(b2->hasFocus());
  QTest::keyClicks(b2, QStringLiteral(",5"));
  clic(f.cmdSalva);
  EXPECT_EQ(b2->text(), "0,50");
  EXPECT_EQ(memorizzato("0001", "ContPrivato").toDouble(), 0.5);
  f.hide();
}

struct CasoScheda {
  const char* nome;
  int scheda;
  std::function<void(Corsi&, int)> cambia;
};

class CambioDiScheda : public CasellaLasciata, public ::testing::WithParamInterface<CasoScheda> {};

TEST_P(CambioDiScheda, NonEntraInNessunaCasellaDellaNuovaScheda) {
  const CasoScheda& k = GetParam();
  // Item a) holds 0, which entering the box would empty.
  edizione("0001", {{"Param70P", 0.0}, {"Param71P", 70.0}});
  azienda("0001", "C", 9, 1, 10);
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.SSTab1->setCurrentIndex(1);
  digita(f, "txtNumAll", "10");
  k.cambia(f, k.scheda);
  ASSERT_EQ(f.SSTab1->currentIndex(), k.scheda);
  QWidget* fuoco = QApplication::focusWidget();
  EXPECT_FALSE(fuoco && f.pagina(k.scheda)->isAncestorOf(fuoco)) << fuoco->objectName().toStdString();
  EXPECT_FALSE(fuoco && f.pagina(1)->isAncestorOf(fuoco)) << "the page left keeps no focus";
  EXPECT_EQ(f.testo("txt70P"), "0");
  // Nothing the change did stands in the way of a store.
  clic(f.cmdSalva);
  EXPECT_EQ(memorizzato("0001", "Param70P").toDouble(), 0);
  f.hide();
}

INSTANTIATE_TEST_SUITE_P(Casi, CambioDiScheda,
                         ::testing::Values(CasoScheda{"ClicSullaLinguetta", 6,
                                                      [](Corsi& f, int i) {
                                                        QTabBar* barra = f.SSTab1->tabBar();
                                                        QTest::mouseClick(barra, Qt::LeftButton, {},
                                                                          barra->tabRect(i).center());
                                                      }},
                                           CasoScheda{"CtrlTab", 2,
                                                      [](Corsi&, int) {
                                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                                                        Qt::ControlModifier);
                                                      }},
                                           CasoScheda{"DaCodice", 6, [](Corsi& f, int i) { f.scheda(i); }}),
                         NomeCaso());
}  // namespace
