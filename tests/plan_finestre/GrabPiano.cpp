// The PFA window on both tabs (with its municipality list and totals panel
// open) and its five dialogs, on the plan fixture, each grabbed to a PNG in the
// folder named on the command line (a look at them under xvfb).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/parties/TabAEco.h"
#include "app/parties/frmTerritoriale.h"
#include "app/plan/SelCompoATS.h"
#include "app/plan/SelOpeATS.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea.h"
#include "app/plan/frmTabCompo.h"
#include "tests/support/ContestoProva.h"

namespace {

// Twenty rounds rather than one, because handling an event can post further ones, such as a layout
// followed by a repaint, which a later round delivers. It does not wait for time to pass.
void attendi() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// The widget is shown and its events run before the grab, so that the picture has the final
// layout. False means the PNG could not be written; the folder must exist already, since saving
// does not create it.
bool salva(QWidget& w, const QString& cartella, const QString& nome) {
  w.show();
  attendi();
  return w.grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // QApplication has by now taken its own options out of argv, so argc counts what is left.
  if (argc < 2) {
    std::fprintf(stderr, "usage: grab_piano <folder>\n");
    return 2;
  }
  const QString cartella = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir dir;
  DE().CorsiDB =
      db::Connection::open(dir.filePath(QStringLiteral("QB63ZAL.mdb")), kPasswordBaseDati, db::OpenMode::Shared, true);
  {
    // Schema, fixture and extra rows are committed together; the early return below leaves the
    // transaction uncommitted.
    db::Transaction t(*DE().CorsiDB);
    schema::creaSchema(*DE().CorsiDB);
    QFile f(QStringLiteral(QB_FIXTURES_DIR "/piano-area-vl.sql"));
    if (!f.open(QIODevice::ReadOnly)) return 3;
    DE().CorsiDB->executeScript(QString::fromUtf8(f.readAll()));
    // These rows belong to NumDoma 8 and operator A/12, the values given to the context further
    // down, so both places must change together.
    DE().CorsiDB->executeScript(
        QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, AmbitoTerr, chkPOC) VALUES (8, '0001', "
                       "'PIANO DELLE COLTURE', 1, 'TERRITORIO DELLA CITTA'' METROPOLITANA DI VELLARO', -1);"
                       "INSERT INTO SchedePFA_Comuni VALUES (8, '0001', '001010'), (8, '0001', '001011');"
                       "INSERT INTO SchedePFA_SediAccreditate VALUES (8, '0001', 'B', 20, 3);"
                       "INSERT INTO CorsiOperAtt VALUES (8, 'A', 12, 1, -1, 'F', 'ENTE FORMAZIONE DODICI'), "
                       "(8, 'B', 20, 3, 0, 'L', 'ENTE VENTI');"));
    t.commit();
  }
  RicollegaComandiDE();
  ContestoDomanda& d = ContestoDiProva();
  d.NumDoma = 8;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 12;
  d.DenominazioneOP = QStringLiteral("ENTE FORMAZIONE DODICI");
  d.Prov = QStringLiteral("001");
  d.FiltroOperatore = QStringLiteral("GrupOpe='A' AND Operatore=12");

  // &= still runs its right side after a failure, so one bad picture does not stop the others but
  // makes the exit code 1.
  bool ok = true;
  {
    frmPianoArea w;
    w.cmdComu->click();
    ok &= salva(w, cartella, QStringLiteral("frmPianoArea_scheda"));
    w.SSTab1->setCurrentIndex(1);
    w.cmdSez23->click();
    ok &= salva(w, cartella, QStringLiteral("frmPianoArea_rt"));
  }
  {
    frmTerritoriale w(QStringLiteral("0001"));
    ok &= salva(w, cartella, QStringLiteral("frmTerritoriale"));
  }
  {
    TabAEco w(QStringLiteral("0001"));
    ok &= salva(w, cartella, QStringLiteral("TabAEco"));
  }
  {
    frmTabCompo w;
    ok &= salva(w, cartella, QStringLiteral("frmTabCompo"));
  }
  {
    SelOpeATS w;
    ok &= salva(w, cartella, QStringLiteral("SelOpeATS"));
  }
  {
    // The choices are put in the shared state before the dialog is built, so they are there from
    // its constructor on.
    Piano().GrupOpeScelto = QStringLiteral("A");
    Piano().OperatoreScelto = QStringLiteral("12");
    Piano().SedeAttualeRT = QStringLiteral("2");
    Piano().TipoErogazioneAttuale = QStringLiteral("L");
    Piano().CapofilaScelto = true;
    SelCompoATS w;
    ok &= salva(w, cartella, QStringLiteral("SelCompoATS"));
  }
  // Let go of the database before the temporary folder, which is deleted when main returns.
  DE().CorsiDB.reset();
  return ok ? 0 : 1;
}
