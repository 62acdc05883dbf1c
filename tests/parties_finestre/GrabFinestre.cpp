// The seven windows of the parties and sites on the parties fixture, each
// grabbed to a PNG in the folder named on the command line (a look at them
// under xvfb). Uses the build's control registry for the key-filtering boxes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/parties/TabAEcoL4.h"
#include "app/parties/frmAziendeInteressate.h"
#include "app/parties/frmElenchiCompilati.h"
#include "app/parties/frmElencoAziende.h"
#include "app/parties/frmVaiAzienda.h"
#include "app/sites/Componen.h"
#include "app/sites/FrmEleSedi.h"
#include "tests/support/ContestoProva.h"

namespace {

// Twenty passes rather than one, because handling one event can post another (a show leads to
// layout, then to painting), and a later pass picks that up. It never blocks to wait for new
// events.
void attendi() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// Gives false when the PNG can't be written, for instance when the folder doesn't exist, since
// nothing here creates it.
bool salva(QWidget& w, const QString& cartella, const QString& nome) {
  w.show();
  attendi();
  return w.grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: grab_finestre <folder>\n");
    return 2;
  }
  const QString cartella = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir dir;
  DE().CorsiDB =
      db::Connection::open(dir.filePath(QStringLiteral("QB63ZAL.mdb")), kPasswordBaseDati, db::OpenMode::Shared, true);
  {
    // Schema, initial data and fixture go in under one transaction; if the fixture file can't be
    // opened, main returns 3 before the commit.
    db::Transaction t(*DE().CorsiDB);
    schema::creaSchema(*DE().CorsiDB);
    schema::caricaDatiIniziali(*DE().CorsiDB);
    QFile f(QStringLiteral(QB_FIXTURES_DIR "/domanda-7-aziende-sedi.sql"));
    if (!f.open(QIODevice::ReadOnly)) return 3;
    DE().CorsiDB->executeScript(QString::fromUtf8(f.readAll()));
    t.commit();
  }
  RicollegaComandiDE();
  ContestoDomanda& d = ContestoDiProva();
  d.NumDoma = 7;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 12;
  d.DenominazioneOP = QStringLiteral("ENTE FORMAZIONE DODICI");
  d.Prov = QStringLiteral("001");
  d.CodAreaTerr = QStringLiteral("VL1");
  // Repeats GrupOpe and Operatore from above as SQL text, so the three values have to change
  // together.
  d.FiltroOperatore = QStringLiteral("GrupOpe='A' AND Operatore=12");

  // The &= doesn't short-circuit: after a failed grab the remaining windows are still tried, and
  // the exit code is 1 if one of them failed.
  bool ok = true;
  {
    // Each window lives in its own block, so it is destroyed before the next one is built.
    frmAziendeInteressate w;
    ok &= salva(w, cartella, QStringLiteral("frmAziendeInteressate"));
  }
  {
    frmElencoAziende w;
    ok &= salva(w, cartella, QStringLiteral("frmElencoAziende"));
  }
  {
    TabAEcoL4 w;
    ok &= salva(w, cartella, QStringLiteral("TabAEcoL4"));
  }
  {
    frmElenchiCompilati w;
    ok &= salva(w, cartella, QStringLiteral("frmElenchiCompilati"));
  }
  {
    frmVaiAzienda w;
    ok &= salva(w, cartella, QStringLiteral("frmVaiAzienda"));
  }
  {
    // Set before Componen is constructed, so the value is already there while the window builds
    // itself.
    Finestre().FormChiamante = QStringLiteral("Main");
    Componen w;
    ok &= salva(w, cartella, QStringLiteral("Componen_sede"));
    // Same window, second page: salva shows it again and lets the tab change paint before
    // grabbing.
    w.SSTab1->setCurrentIndex(1);
    ok &= salva(w, cartella, QStringLiteral("Componen_accreditamento"));
  }
  {
    FrmEleSedi w;
    ok &= salva(w, cartella, QStringLiteral("FrmEleSedi"));
  }
  // Let go while dir still exists: the temporary folder with the database file is removed only
  // when main's locals are destroyed.
  DE().CorsiDB.reset();
  return ok ? 0 : 1;
}
