/*
 * Turns one printing run into data that tests can query. SetUp fills a database from two scripts
 * and sets the request context, the clock and the options; stampa runs the whole draft onto a
 * recording canvas, and fogli cuts the recording into sheets. A sheet is then searched by kind of
 * operation or by the beginning of a text. Each call of stampa prints again, so a table changed
 * between two calls shows in the second result.
 */
#include "tests/draftprint/BozzaFixture.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/MessaggioDebug.h"

std::vector<Op> Foglio::testi() const {
  std::vector<Op> t;
  for (const Op& o : ops)
    if (o.kind == Kind::Text) t.push_back(o);
  return t;
}

QStringList Foglio::righe() const {
  QStringList r;
  for (const Op& o : testi()) r << o.text;
  return r;
}

bool Foglio::ha(const QString& inizio) const {
  for (const Op& o : testi())
    if (o.text.startsWith(inizio)) return true;
  return false;
}

Op Foglio::testo(const QString& inizio) const {
  for (const Op& o : testi())
    if (o.text.startsWith(inizio)) return o;
  ADD_FAILURE() << "no text begins with " << inizio.toStdString();
  return Op{};
}

std::vector<Op> Foglio::immagini() const {
  std::vector<Op> t;
  for (const Op& o : ops)
    if (o.kind == Kind::Picture) t.push_back(o);
  return t;
}

std::vector<Op> Foglio::linee() const {
  std::vector<Op> t;
  for (const Op& o : ops)
    if (o.kind == Kind::Line) t.push_back(o);
  return t;
}

std::vector<Foglio> fogli(const print::RecordingCanvas& tela) {
  std::vector<Foglio> f(1);
  for (const Op& o : tela.ops) {
    f.back().ops.push_back(o);
    if (o.kind == Kind::EndPage) f.emplace_back();
  }
  // A run that ends with a page end leaves an empty sheet behind it, dropped here. Operations
  // after the last page end stay as a sheet of their own, and an empty recording gives no sheets.
  if (f.back().ops.empty()) f.pop_back();
  return f;
}

namespace {
void esegui(db::Connection& c, const QString& nome) {
  QFile f(fixturePath(nome));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c.executeScript(QString::fromUtf8(f.readAll()));
}
}  // namespace

void Bozza::SetUp() {
  BaseTest::SetUp();
  apriBaseDati(Dati::Consegnati);
  {
    db::Transaction t(c());
    esegui(c(), QStringLiteral("print-domanda.sql"));
    esegui(c(), QStringLiteral("draft-print-extra.sql"));
    t.commit();
  }
  ContestoDomanda d;
  d.NumDoma = 4567;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 123;
  ContestoDiProva() = d;
  ui->setNow(QDateTime(QDate(2018, 3, 5), QTime(9, 30)));
  // The options outlive a single test, so they are reset both here and in TearDown; a SoloPdf set
  // by one test would otherwise reach the next.
  OpzioniBozzaEmergenza() = OpzioniBozza{};
}

void Bozza::TearDown() {
  Stampante() = StampanteDiSistema{};
  OpzioniBozzaEmergenza() = OpzioniBozza{};
  BaseTest::TearDown();
}

std::vector<Foglio> Bozza::stampa(const QString& sede) {
  print::RecordingCanvas tela;
  {
    BozzaEmergenza b(tela);
    b.StampaBozzaEmergenza(QStringLiteral("BOZZA"), sede);
  }
  return fogli(tela);
}

Foglio Bozza::foglioCon(const QString& inizio, int quale) {
  // quale counts the matches to skip: with 1, the first matching sheet lowers it to 0 and the
  // second is returned. The decrement is reached only when ha is true, so other sheets do not
  // count.
  for (const Foglio& f : stampa())
    if (f.ha(inizio) && quale-- == 0) return f;
  ADD_FAILURE() << "no sheet holds " << inizio.toStdString();
  return {};
}
