// The editions summary and its two exports.
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QXmlStreamReader>

#include "app/exchange/frmRiepEdizioni.h"
#include "app/exchange/frmRiepEdizioni_Dati.h"
#include "app/foundation/Contesto.h"
#include "platform/zip/Zip.h"
#include "tests/support/BaseTest.h"
#include "tests/support/Foto.h"

namespace {

// Columns are counted from 1 in base 26 with no zero digit, so Z is followed by AA and not by a
// letter standing for nothing. 52 is 1*26+26, AZ; 83 is 3*26+5, CE; 702 is 26*26+26, ZZ, the last
// name of two letters before AAA.
TEST(Export, LetteraColonna) {
  const std::pair<int, const char*> casi[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {52, "AZ"},
                                              {53, "BA"}, {83, "CE"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [n, nome] : casi) EXPECT_EQ(LetteraColonna(n), QString::fromLatin1(nome)) << n;
}

TEST(Export, NonNull) {
  // The type name picks the decimal sign: 1234.5 comes out as "1234,5" for "str" and as "1234.5"
  // for "num". "NUM" and "Str" are among the cases because upper and lower case must not matter,
  // and a null value gives empty text under either type.
  struct Caso {
    QVariant valore;
    const char* tipo;
    const char* testo;
  } const casi[] = {{QVariant(), "str", ""},      {QVariant(), "num", ""},      {1234.5, "str", "1234,5"},
                    {1234.5, "NUM", "1234.5"},    {qlonglong(42), "num", "42"}, {"abc", "Str", "abc"},
                    {qlonglong(-7), "str", "-7"}, {0.1, "num", "0.1"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(NonNull(c.valore, QString::fromLatin1(c.tipo)), QString::fromUtf8(c.testo));
  }
}

// Each test starts from the same database with two editions added for application 88. The context
// set here decides the name of the exports: Prov "001" and NumDoma 88 give Export_001_dom88,
// followed by the extension.
class Riepilogo : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    apriBaseDati(Dati::Consegnati);
    QFile f(fixturePath(QStringLiteral("riepilogo-due-edizioni.sql")));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // database without its two editions.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    c().executeScript(QString::fromUtf8(f.readAll()));
    ContestoDiProva().NumDoma = 88;
    ContestoDiProva().Prov = QStringLiteral("001");
  }
  // Queues the Yes to the question, so it has to be called before the click that raises it.
  void procedi() { ui->expectBox(QString(), ui::vbYes, QStringLiteral("Procedere?")); }
};

TEST_F(Riepilogo, FileDiTestoComeScrittoAMano) {
  ASSERT_EQ(EsportaDatiPraticaTXT(), "Export_001_dom88.TXT");
  const QByteArray scritto = cartella.read(QStringLiteral("Export_001_dom88.TXT"));
  QFile atteso(fixturePath(QStringLiteral("riepilogo-due-edizioni.TXT")));
  ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
  // Both sides are read as raw bytes, so a change of encoding, of line ends or of decimal sign
  // fails here as much as a wrong value.
  EXPECT_EQ(scritto, atteso.readAll());
}

TEST_F(Riepilogo, CartellaDiLavoroLettaIndietro) {
  // The export wants a template of this name in the folder. Seven bytes of plain text are enough
  // here: the workbook that comes out is still a readable zip archive.
  cartella.write(QStringLiteral("RiepilogoEdizioni.xls"), "modello");
  ASSERT_EQ(EsportaDatiPraticaExcel(), "Export_001_dom88.xls");
  const QString xls = cartella.file(QStringLiteral("Export_001_dom88.xls"));
  const auto voci = ziparchive::Elenco(xls);
  ASSERT_TRUE(voci.has_value()) << "an Office Open XML workbook";
  int foglio = -1, stringhe = -1;
  for (size_t i = 0; i < voci->size(); ++i) {
    if ((*voci)[i].nome == QLatin1String("xl/worksheets/sheet1.xml")) foglio = int(i);
    if ((*voci)[i].nome == QLatin1String("xl/sharedStrings.xml")) stringhe = int(i);
  }
  // Both entries must have been found before their indexes go to Estrai, since -1 stands for an
  // entry not met in the list.
  ASSERT_GE(foglio, 0);
  ASSERT_GE(stringhe, 0);
  ASSERT_TRUE(ziparchive::Estrai(xls, foglio, cartella.file(QStringLiteral("sheet1.xml"))));
  ASSERT_TRUE(ziparchive::Estrai(xls, stringhe, cartella.file(QStringLiteral("strings.xml"))));
  // A text cell holds only the position of its string in this list, so the order of reading has to
  // be kept. Taking one entry for each "t" element matches those positions as long as every shared
  // string is a single run.
  QStringList condivise;
  {
    QXmlStreamReader x(cartella.read(QStringLiteral("strings.xml")));
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
        condivise << x.readElementText();
  }
  // Cells by their address: the text of a string, the figure of a number.
  QMap<QString, QString> celle, tipi;
  {
    QXmlStreamReader x(cartella.read(QStringLiteral("sheet1.xml")));
    // Address and type are attributes of "c" while the value is in the "v" inside it, so both are
    // carried from one element to the next. A cell without "v" never enters the maps, which is
    // what the check on the Null number relies on.
    QString r, t;
    while (!x.atEnd()) {
      x.readNext();
      if (!x.isStartElement()) continue;
      if (x.name() == QLatin1String("c")) {
        r = x.attributes().value(QLatin1String("r")).toString();
        t = x.attributes().value(QLatin1String("t")).toString();
      } else if (x.name() == QLatin1String("v")) {
        const QString v = x.readElementText();
        celle[r] = t == QLatin1String("s") ? condivise.value(v.toInt()) : v;
        tipi[r] = t;
      }
    }
  }
  const EdizioniDomanda e = CaricaEdizioni(88);
  // Finds a cell by field name, so the checks hold if the query's columns move. indexOf counts
  // from 0 and the letters from 1, hence the +1. Row 1 has the headings, rows 2 and 3 the two
  // editions.
  auto cella = [&](const char* campo, int riga) {
    return LetteraColonna(int(e.campi.indexOf(QString::fromLatin1(campo))) + 1) + QString::number(riga);
  };
  EXPECT_EQ(celle.value("A1"), "NumDoma");
  EXPECT_EQ(celle.value(cella("CorsiCompo.Denominazione", 1)), "CorsiCompo.Denominazione");
  EXPECT_EQ(celle.value("A2"), "88");
  EXPECT_EQ(tipi.value("A2"), "") << "numbers are numeric cells";
  EXPECT_EQ(celle.value(cella("SedeInteressata", 2)), "1");
  EXPECT_EQ(celle.value(cella("SedeInteressata", 3)), "2");
  EXPECT_EQ(celle.value(cella("a11_ParamA1", 3)), "1234.5");
  EXPECT_FALSE(celle.contains(cella("a11_ParamC1", 3))) << "a Null number leaves the cell empty";
  EXPECT_EQ(celle.value(cella("DelegaDescrizione", 3)), "prima\tdopo");
  EXPECT_EQ(celle.value(cella("CorsiCompo.Denominazione", 2)), "SEDE CENTRALE");
  EXPECT_FALSE(cartella.exists(QStringLiteral("Export_001_dom88.xls.tmp")));
}

TEST_F(Riepilogo, MessaggiDeiDuePulsanti) {
  frmRiepEdizioni f;
  // No to the question: nothing written.
  ui->expectBox(QString(), ui::vbNo, QStringLiteral("verranno salvati su file di testo"));
  f.cmdExportTXT->click();
  EXPECT_FALSE(cartella.exists(QStringLiteral("Export_001_dom88.TXT")));
  // QString tells a null string from an empty one: the title must have been given, and given as
  // empty.
  EXPECT_TRUE(ui->boxes.back().title.isEmpty() && !ui->boxes.back().title.isNull()) << "an empty title";
  // Written, then an earlier file kept with No: no further message.
  procedi();
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK,
                QStringLiteral("E' stato creato il file \r\nExport_001_dom88.TXT\r\ncontenente i dati delle edizioni "
                               "della domanda selezzionata."));
  f.cmdExportTXT->click();
  // The bytes of the first export are kept to compare after the No to overwriting.
  const QByteArray prima = cartella.read(QStringLiteral("Export_001_dom88.TXT"));
  procedi();
  ui->expectBox(
      QStringLiteral("Conferma esportazione?"), ui::vbNo,
      QStringLiteral("Confermando l'elaborazione il precedente file Export_001_dom88.TXT verrà sovrascritto"));
  f.cmdExportTXT->click();
  EXPECT_EQ(cartella.read(QStringLiteral("Export_001_dom88.TXT")), prima);
  // The workbook without its template.
  procedi();
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK,
                QStringLiteral("Il file 'RiepilogoEdizioni.xls' necessario per effettuare l'esportazione dei dati non "
                               "è presente nella cartella "));
  f.cmdExportXLS->click();
  EXPECT_FALSE(cartella.exists(QStringLiteral("Export_001_dom88.xls")));
}

TEST_F(Riepilogo, SenzaEdizioniDatiAssenti) {
  // The rows go before the form is built, so that its grid is empty too. Each button then shows
  // this one box, without asking whether to proceed.
  sql(QStringLiteral("DELETE FROM CorsiProp"));
  frmRiepEdizioni f;
  for (QPushButton* b : {f.cmdExportTXT, f.cmdExportXLS}) {
    ui->expectBox(QStringLiteral("Dati assenti"), ui::vbOK, QStringLiteral("Non è presente alcun dato da esportare."));
    b->click();
  }
  EXPECT_EQ(f.GrdEdizioni->model()->rowCount(), 0);
}

TEST_F(Riepilogo, GrigliaConLeSueColonne) {
  frmRiepEdizioni f;
  QAbstractItemModel* m = f.GrdEdizioni->model();
  ASSERT_EQ(m->rowCount(), 2);
  int visibili = 0;
  for (int i = 0; i < m->columnCount(); ++i)
    if (!f.GrdEdizioni->isColumnHidden(i)) ++visibili;
  EXPECT_EQ(visibili, 34);
  EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), "CorsiCompo.Denominazione");
  // Design widths are divided by 15 to get pixels, here 2415 / 15 = 161. The check is a minimum
  // because a long heading may widen the column.
  EXPECT_GE(f.GrdEdizioni->columnWidth(8), 2415 / 15);
  EXPECT_FALSE(f.GrdEdizioni->isColumnHidden(82)) << "IdPercorso, the 83rd";
  EXPECT_TRUE(f.GrdEdizioni->isColumnHidden(83)) << "the query's further columns stay out of the grid";
  // Both editions "0001", the site 1 first.
  EXPECT_EQ(m->data(m->index(0, 3)).toString(), "1");
  EXPECT_EQ(m->data(m->index(1, 3)).toString(), "2");
}

// Every visible column is at least as wide as designed, and wide enough for
// its heading, the field's name, to be read whole.
TEST_F(Riepilogo, IntestazioniLeggibiliPerIntero) {
  frmRiepEdizioni f;
  f.show();
  QHeaderView* intestazioni = f.GrdEdizioni->horizontalHeader();
  const QHash<QString, int> progetto = [] {
    QHash<QString, int> h;
    for (const auto& c : frmRiepEdizioni::ColonneVisibili()) h.insert(QString::fromLatin1(c.nome), c.larghezza / 15);
    return h;
  }();
  // Hidden columns are skipped, as they have no width to read. The design width is looked up by
  // heading, and a heading missing from the hash gives 0, leaving the size hint as the only bound.
  for (int i = 0; i < f.GrdEdizioni->model()->columnCount(); ++i) {
    if (f.GrdEdizioni->isColumnHidden(i)) continue;
    const QString nome = f.GrdEdizioni->model()->headerData(i, Qt::Horizontal).toString();
    SCOPED_TRACE(nome.toStdString());
    EXPECT_GE(f.GrdEdizioni->columnWidth(i), intestazioni->sectionSizeHint(i));
    EXPECT_GE(f.GrdEdizioni->columnWidth(i), progetto.value(nome));
  }
  // The grid is wider than its view, so it is photographed at half of the scroll range and then at
  // its end.
  f.GrdEdizioni->horizontalScrollBar()->setValue(f.GrdEdizioni->horizontalScrollBar()->maximum() / 2);
  SalvaFoto(f, QStringLiteral("frmRiepEdizioni-centro"));
  f.GrdEdizioni->horizontalScrollBar()->setValue(f.GrdEdizioni->horizontalScrollBar()->maximum());
  SalvaFoto(f, QStringLiteral("frmRiepEdizioni-destra"));
}

}  // namespace
