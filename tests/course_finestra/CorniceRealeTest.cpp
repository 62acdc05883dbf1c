// The editions card's frame as the window manager of a real display keeps
// it: a title bar that shows the caption and moves the card, no close box, no
// minimise or maximise button asked for, and the manager's own close request
// (its close box, where its theme draws one on every title bar) answered by
// the window as its close box would be.
#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/ProprietaDelGestore.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/ScriptedUi.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

// The window's Motif hints: the fields that count, the functions offered and
// the decorations asked for.
constexpr std::uint32_t kCampoFunzioni = 1u << 0;
constexpr std::uint32_t kCampoDecorazioni = 1u << 1;
constexpr std::uint32_t kFunzioniTutte = 1u << 0, kFunzioneRiduci = 1u << 3, kFunzioneIngrandisci = 1u << 4,
                        kFunzioneChiudi = 1u << 5;
constexpr std::uint32_t kDecorazioniTutte = 1u << 0, kDecorazioneManiglia = 1u << 2, kDecorazioneTitolo = 1u << 3,
                        kDecorazioneMenu = 1u << 4, kDecorazioneRiduci = 1u << 5, kDecorazioneIngrandisci = 1u << 6;

// Counts the close requests that reach a window from the window system.
struct ChiusureRicevute : QObject {
  explicit ChiusureRicevute(QWidget& w) { w.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close && e->spontaneous()) ++n;
    return false;
  }
  int n = 0;
};

class CorniceReale : public FinestraCorsiProva {};

TEST_F(CorniceReale, TitoloCheLaSpostaENessunPulsanteCheLaChiuda) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  f.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(f));
  // The manager has framed the window: left, right, top and bottom.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ValoriDellaProprieta(f, "_NET_FRAME_EXTENTS").size() == 4; }, kAttesa));
  SchermoReale::fotografa("Corsi-cornice");

  // What the window asks: functions and decorations both, a title bar and
  // no button nor the window menu among them.
  const auto suggerimenti = ValoriDellaProprieta(f, "_MOTIF_WM_HINTS");
  ASSERT_GE(suggerimenti.size(), 3u);
  EXPECT_EQ(suggerimenti[0] & (kCampoFunzioni | kCampoDecorazioni), kCampoFunzioni | kCampoDecorazioni);
  EXPECT_EQ(suggerimenti[1] & (kFunzioniTutte | kFunzioneRiduci | kFunzioneIngrandisci | kFunzioneChiudi), 0u);
  EXPECT_EQ(suggerimenti[2] & (kDecorazioniTutte | kDecorazioneManiglia | kDecorazioneMenu | kDecorazioneRiduci |
                               kDecorazioneIngrandisci),
            0u);
  EXPECT_NE(suggerimenti[2] & kDecorazioneTitolo, 0u);

  // What the manager draws and allows: a title bar above the window, taller
  // than the border below it, and nothing left to maximise or resize.
  const auto bordi = ValoriDellaProprieta(f, "_NET_FRAME_EXTENTS");
  EXPECT_GT(bordi[2], bordi[3]) << "no title bar above the window";
  const QStringList azioni = AtomiDellaProprieta(f, "_NET_WM_ALLOWED_ACTIONS");
  ASSERT_FALSE(azioni.isEmpty());
  for (const char* esclusa : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(azioni.contains(QLatin1String(esclusa))) << esclusa << " in " << azioni.join(' ').toStdString();

  // The user drags the title bar right and down: the card follows.
  const QPoint prima = PostoSulloSchermo(f);
  ASSERT_TRUE(TrascinaPerIlTitolo(f, QPoint(80, 48)));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QPoint ora = PostoSulloSchermo(f);
        return ora.x() > prima.x() && ora.y() > prima.y();
      },
      kAttesa))
      << "the card stays where it was: " << prima.x() << "," << prima.y() << " -> " << PostoSulloSchermo(f).x() << ","
      << PostoSulloSchermo(f).y();

  // Closed through the manager (its key for it, or its close box where it
  // draws one: both ask the window): the window takes the request as its
  // close box's, and stays, saying nothing.
  ChiusureRicevute chiusure(f);
  ChiudiPerIlGestore(f);
  ASSERT_TRUE(QTest::qWaitFor([&] { return chiusure.n > 0; }, kAttesa));
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(ui->boxes.empty());
  f.hide();
}
}  // namespace
