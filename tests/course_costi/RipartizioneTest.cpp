// The split of the estimate and the rounding of the training shares, text for
// text, over a table view of the window's boxes and the scratch table.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "app/course/Corsi_Ripartizione.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "tests/course/EdizioniProva.h"

namespace {
using Testi = QHash<QString, QString>;

// Needs an open database but no seeded application, so it builds on BaseTest and not on
// EdizioniProva. The helpers below work through c(), so a test calls db() before using them.
class Ripartizione : public BaseTest {
 protected:
  // The method shares its name with the namespace db. Names before :: are looked up among
  // namespaces and types, so db::Connection still compiles inside the class.
  db::Connection& db() { return apriBaseDati(); }
  // The scratch rows as "name share exact difference", in table order.
  QStringList righeTemp() {
    // The row order is the insertion order, and arg prints a double with six significant digits by
    // default. A difference such as 20.01 - 20.006 therefore reads 0.004, without the tail of its
    // binary value.
    QStringList r;
    for (const auto& row : c().query(QStringLiteral(
             "SELECT TextBox, percentuale2, percentuale, approssimazione FROM TempPercFormazione ORDER BY rowid")))
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(row.value(0).toString())
               .arg(row.value(1).toDouble())
               .arg(row.value(2).toDouble())
               .arg(row.value(3).toDouble());
    return r;
  }
  // Plants a leftover row for item a), so that a run which fails to empty the table first would
  // show it among its own rows.
  void rigaEstranea() {
    c().execute(QStringLiteral("INSERT INTO TempPercFormazione VALUES ('txt70Pformaz', 1, 1, 1)"));
  }
};

// Holds just the texts passed in, plus the state of the tick box, which is off unless a test sets
// it.
VistaTabella vista(const Testi& testi, int retribuzione = 0) {
  VistaTabella v;
  v.testi = testi;
  v.valori[QStringLiteral("chkRetribuzioneAllievi")] = retribuzione;
  return v;
}

// The arguments are the grand total, the total before the trainees' income and the training total.
// Keeping them apart lets a case set the training total to zero while there is still an amount to
// split.
Testi totali(const QString& tot, const QString& sf, const QString& formazione) {
  return {{"lblTot", tot}, {"lblSFTot", sf}, {"lbl1Tot", formazione}, {"txt4B2", "0,00"}};
}

// Fills txt70P to txt74P from the list. A list that is too short gives empty texts, because value
// returns an empty string past the end. The map is taken by value, so the caller's copy does not
// change.
Testi percentuali(Testi t, const QStringList& p) {
  for (int i = 0; i < 5; ++i) t[QStringLiteral("txt7%1P").arg(i)] = p.value(i);
  return t;
}

// The expected map may be partial: a box missing from it is not checked.
struct CasoSplit {
  const char* nome;
  Testi inizio;
  int retribuzione;
  Testi atteso;
};

// The fixture comes from BaseTest and has no parameter support of its own, so the parameter
// interface is added as a second base.
class Split : public Ripartizione, public ::testing::WithParamInterface<CasoSplit> {};

// Compares texts and not numbers, so "0" and "0,00" count as different results. This matters
// because a later step reads what an earlier one wrote in the box.
TEST_P(Split, OgniTestoComeLoScriveIlPassoPrima) {
  VistaTabella v = vista(GetParam().inizio, GetParam().retribuzione);
  CalcolaCorrispettivoPassi(v, db());
  for (auto it = GetParam().atteso.cbegin(); it != GetParam().atteso.cend(); ++it)
    EXPECT_EQ(v.testo(it.key()), it.value()) << it.key().toStdString();
}

// 33% of 10.000,01 is 3.300,0033 and 17% is 1.700,0017, which round to 3.300,00 and 1.700,00. The
// four amounts add up to 10.000,00, and the missing cent goes to txt71, which becomes 3.300,01.
const Testi kEsempio = percentuali(totali("10.000,01", "10.000,01", "10.000,01"), {"33", "33", "17", "17", "0"});

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CasoSplit& c, std::ostream* os) { *os << c.nome; }

// With 10.000,03 the rounded amounts exceed the total by a cent, so txt71 drops to 3.300,00. In
// the ticked case without income, 50% of 8.000 is 4.000 twice, and the 2.000 missing from the
// grand total raise txt71 to 6.000. Over the training total the shares are 50 and 75; since 125 is
// above 100 and the column reads 100, each loses a cent: 49,99 + 74,99 = 124,98. txTotPercFormaz
// leaves out txt74Pformaz, which is why the 1,5 case gives 1 + 33 + 33 + 17 = 84.
INSTANTIATE_TEST_SUITE_P(
    Casi, Split,
    ::testing::
        Values(CasoSplit{"EsempioIlRestoVaAllaVoceB",
                         kEsempio,
                         0,
                         {{"txtB2", "0,00"},
                          {"txtB2P", "0"},
                          {"txt70", "3.300,00"},
                          {"txt71", "3.300,01"},
                          {"txt72", "1.700,00"},
                          {"txt73", "1.700,00"},
                          {"txt74", "0,00"},
                          {"lblTotDettaglioP", "100"},
                          {"lblTotDettaglio", "10.000,01"},
                          {"txt70Pformaz", "33,00"},
                          {"txt71Pformaz", "33,00"},
                          {"txt72Pformaz", "17,00"},
                          {"txt73Pformaz", "17,00"},
                          {"txt74Pformaz", "0"},
                          {"txtB2Pformaz", "0"},
                          {"txTotPercFormaz", "100"}}},
               CasoSplit{"RestoNegativo",
                         percentuali(totali("10.000,03", "10.000,03", "10.000,03"), {"33", "33", "17", "17", "0"}),
                         0,
                         {{"txt70", "3.300,01"},
                          {"txt71", "3.300,00"},
                          {"txt72", "1.700,01"},
                          {"txt73", "1.700,01"},
                          {"lblTotDettaglio", "10.000,03"},
                          {"txTotPercFormaz", "100"}}},
               CasoSplit{
                   "TotaleZeroAzzeraTuttoTranneLePercentuali",
                   percentuali(
                       Testi{{"lblTot", "0,00"}, {"lblSFTot", "0,00"}, {"lbl1Tot", "0,00"}, {"txTotPercFormaz", "77"}},
                       {"33", "33", "17", "17", "0"}),
                   1,
                   {{"lblTotDettaglio", "0"},
                    {"lblTotDettaglioP", "0"},
                    {"txt70", "0,00"},
                    {"txt74", "0,00"},
                    {"txtB2", "0,00"},
                    {"txtB2P", "0"},
                    {"txt73Pformaz", "0,00"},
                    {"txt74Pformaz", "0,00"},
                    {"txtB2Pformaz", "0"},
                    {"txt70P", "33"},
                    {"txTotPercFormaz", "77"}}},
               // 12,5 rounds to the even 12, 13,5 to 14.
               CasoSplit{"RedditoAllieviPariInGiu",
                         percentuali(Testi{{"lblTot", "10.000,00"},
                                           {"lblSFTot", "8.750,00"},
                                           {"lbl1Tot", "8.750,00"},
                                           {"txt4B2", "1.250,00"}},
                                     {"0", "0", "0", "0", "0"}),
                         1,
                         {{"txtB2", "1.250,00"}, {"txtB2P", "12"}}},
               CasoSplit{"RedditoAllieviPariInSu",
                         percentuali(Testi{{"lblTot", "10.000,00"},
                                           {"lblSFTot", "8.650,00"},
                                           {"lbl1Tot", "8.650,00"},
                                           {"txt4B2", "1.350,00"}},
                                     {"0", "0", "0", "0", "0"}),
                         1,
                         {{"txtB2", "1.350,00"}, {"txtB2P", "14"}}},
               // Ticked with no income: the base is training and transfers, yet the
               // remainder is taken against the grand total.
               CasoSplit{
                   "SpuntaSenzaRedditoBaseSenzaReddito",
                   percentuali(Testi{{"lblTot", "10.000,00"},
                                     {"lblSFTot", "8.000,00"},
                                     {"lbl1Tot", "8.000,00"},
                                     {"txt4B2", ""}},
                               {"50", "50", "0", "0", "0"}),
                   1,
                   {{"txtB2", "0,00"},
                    {"txtB2P", "0"},
                    {"txt70", "4.000,00"},
                    {"txt71", "6.000,00"},
                    {"lblTotDettaglio", "10.000,00"},
                    {"txt70Pformaz", "49,99"},
                    {"txt71Pformaz", "74,99"},
                    {"txTotPercFormaz", "124,98"}}},
               // The amount reads the leading value (1%), the column total the
               // rounded number (2).
               CasoSplit{"UnoVirgolaCinque",
                         percentuali(totali("1.000,00", "1.000,00", "1.000,00"), {"1,5", "33", "33", "17", "16"}),
                         0,
                         {{"txt70", "10,00"},
                          {"lblTotDettaglioP", "101"},
                          {"lblTotDettaglio", "1.000,00"},
                          {"txt71", "330,00"},
                          {"txt70Pformaz", "1,00"},
                          {"txTotPercFormaz", "84"}}},
               // An emptied box: its amount is nil, the column totals keep their
               // texts, and a kept 100 still corrects the shares on two items.
               CasoSplit{
                   "PercentualeVuota",
                   [] {
                     // The amounts 3.300, 3.300, 0 and 1.700 give shares of 33, 33, 0 and 17, in
                     // total 83. That is below 100, so the correction adds one cent to two items
                     // and ends at 83,02.
                     Testi t = percentuali(totali("10.000,00", "10.000,00", "10.000,00"), {"33", "33", "", "17", "0"});
                     // Stands for a column total left by an earlier run. The empty percentage
                     // stops it from being rewritten, and a text of 100 is what lets the
                     // correction start.
                     t["lblTotDettaglioP"] = "100";
                     // An arbitrary text that no split of 10.000,00 would produce, so finding it
                     // afterwards shows that the label was not written.
                     t["lblTotDettaglio"] = "9";
                     return t;
                   }(),
                   0,
                   {{"txt72", "0,00"},
                    {"lblTotDettaglioP", "100"},
                    {"lblTotDettaglio", "9"},
                    {"txt70Pformaz", "33,01"},
                    {"txt71Pformaz", "33,01"},
                    {"txt72Pformaz", "0,00"},
                    {"txTotPercFormaz", "83,02"}}},
               // What the user is still typing reads as 0: a lone comma in a
               // percentage, and one in the trainees' income that item f) copies.
               CasoSplit{"VirgolaSolaContaZero",
                         percentuali(totali("1.000,00", "1.000,00", "1.000,00"), {"10", ",", "90", "0", "0"}),
                         0,
                         {{"txt71", "0,00"},
                          {"lblTotDettaglioP", "100"},
                          {"lblTotDettaglio", "1.000,00"},
                          {"txt70", "100,00"},
                          {"txt72", "900,00"},
                          {"txt71Pformaz", "0,00"},
                          {"txTotPercFormaz", "100"}}},
               CasoSplit{"RedditoVirgolaSolaContaZero",
                         percentuali(Testi{{"lblTot", "1.000,00"},
                                           {"lblSFTot", "1.000,00"},
                                           {"lbl1Tot", "1.000,00"},
                                           {"txt4B2", ","}},
                                     {"10", "90", "0", "0", "0"}),
                         1,
                         {{"txtB2", ","},
                          {"txtB2P", "0"},
                          {"txt71", "900,00"},
                          {"lblTotDettaglioP", "100"},
                          {"lblTotDettaglio", "1.000,00"}}}),
    [](const ::testing::TestParamInfo<CasoSplit>& i) { return std::string(i.param.nome); });

struct CasoErrore {
  const char* nome;
  Testi inizio;
  const char* messaggio;
};

// Runs CalcolaCorrispettivo, which reports a failure in a message box, whereas the Split cases
// call the steps directly.
class SplitFallito : public Ripartizione, public ::testing::WithParamInterface<CasoErrore> {};

// The failure is shown once; the boxes keep what the steps before wrote.
TEST_P(SplitFallito, MostraIlMessaggioETieneIPassiFatti) {
  VistaTabella v = vista(GetParam().inizio);
  // The expected box is registered before the call, since it is answered while the split is
  // running.
  ui->expectBox("Corsalia", ui::vbOK, QString::fromUtf8(GetParam().messaggio));
  CalcolaCorrispettivo(v, db());
  // 10% of 1.000,00 was written before the division failed, and the amount stays: the steps are
  // not undone.
  EXPECT_EQ(v.testo("txt70"), "100,00");
}

void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }

// The grand total is 1.000,00 and the training total is zero. The amounts can still be computed,
// and the failure comes later, when the shares are divided by lbl1Tot.
INSTANTIATE_TEST_SUITE_P(Casi, SplitFallito,
                         ::testing::Values(CasoErrore{
                             "FormazioneZero",
                             percentuali(totali("1.000,00", "1.000,00", "0,00"), {"10", "0", "0", "0", "0"}),
                             "Errore in Corsi.CalcolaCorrispettivo - 11 - Divisione per zero"}),
                         [](const ::testing::TestParamInfo<CasoErrore>& i) { return std::string(i.param.nome); });

// With Debug on, the box shows the bare error text, without the procedure name and step. The step
// is tried again after the box, and since lbl1Tot stays zero it fails in the same way again.
TEST_F(Ripartizione, SottoDebugUnErrorePersistenteSiRipeteUnNumeroFinitoDiVolte) {
  RigaDiComando().Debug = true;
  VistaTabella v = vista(percentuali(totali("1.000,00", "1.000,00", "0,00"), {"10", "0", "0", "0", "0"}));
  // One box is expected for each attempt, so this count must match the limit passed to
  // CalcolaCorrispettivo below.
  for (int i = 0; i < 3; ++i) ui->expectBox("Corsalia", ui::vbOK, "Divisione per zero");
  CalcolaCorrispettivo(v, db(), 3);
}

// Rounding of the shares on its own.
struct CasoQuote {
  const char* nome;
  // Amounts and shares run in step, one entry for each of txt70 to txt73. The test indexes them
  // from 0 to 3, so the lists need four entries, as does attese.
  QStringList importi, quote;
  // The text of lblTotDettaglioP. In these cases a correction takes place just when it reads 100;
  // with 90 or an empty text the shares stay as they are.
  QString totP;
  QStringList attese;
  QString totale;  // txTotPercFormaz after; "X" when untouched
};

class Quote : public Ripartizione, public ::testing::WithParamInterface<CasoQuote> {};

// Sets the shares by hand instead of taking them from a split, so sums that are off by several
// cents can be tried directly.
TEST_P(Quote, CorreggeUnCentesimoSuUnaODueVoci) {
  const CasoQuote& k = GetParam();
  // Opens the database; rigaEstranea and the correction both go through c().
  db();
  rigaEstranea();
  // With a training total of 10.000,00 an exact share is the amount divided by 100, so the cases
  // can be checked by eye. The X is no possible total: if it survives, the run did not write the
  // box.
  VistaTabella v = vista({{"lbl1Tot", "10.000,00"}, {"lblTotDettaglioP", k.totP}, {"txTotPercFormaz", "X"}});
  for (int i = 0; i < 4; ++i) {
    v.testi[QStringLiteral("txt7%1").arg(i)] = k.importi[i];
    v.testi[QStringLiteral("txt7%1Pformaz").arg(i)] = k.quote[i];
  }
  ArrotondaPercFormaz(v, c());
  // The index is added to the message because the four comparisons share one line, and a failure
  // would not tell which item is wrong.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v.testo(QStringLiteral("txt7%1Pformaz").arg(i)), k.attese[i]) << i;
  EXPECT_EQ(v.testo("txTotPercFormaz"), k.totale);
}

// Over 10.000,00 these are exactly 20, 30, 25 and 25 per cent, so the rounding difference of an
// item is simply its share minus that number.
const QStringList kImportiEsatti{"2.000,00", "3.000,00", "2.500,00", "2.500,00"};

void PrintTo(const CasoQuote& c, std::ostream* os) { *os << c.nome; }

// An excess of one cent is taken from the item rounded up the most; a larger gap changes two items
// by a cent each. For the two missing cents the exact shares are 20,004, 30,003, 25,002 and 24,98,
// so the first two items gain one. With five cents too many, item a) is off by 0,02 and the others
// by 0,01: a) and b) lose a cent and the total stays at 100,03. The floating-point case needs a
// tolerance, or a sum that is really 100 would be corrected.
INSTANTIATE_TEST_SUITE_P(Casi, Quote,
                         ::testing::Values(CasoQuote{"Esempio",
                                                     {"2.000,60", "3.000,70", "2.500,80", "2.497,90"},
                                                     {"20,01", "30,01", "25,01", "24,98"},
                                                     "100",
                                                     {"20,00", "30,01", "25,01", "24,98"},
                                                     "100"},
                                           // 15,37 + 79,93 + 0,14 + 4,56 is 100.00000000000001 in floating point.
                                           CasoQuote{"CentoConErroreDiVirgolaMobile",
                                                     {"1.537,00", "7.993,00", "14,00", "456,00"},
                                                     {"15,37", "79,93", "0,14", "4,56"},
                                                     "100",
                                                     {"15,37", "79,93", "0,14", "4,56"},
                                                     "X"},
                                           CasoQuote{"ColonnaNonCento",
                                                     kImportiEsatti,
                                                     {"20,01", "30,00", "25,00", "25,00"},
                                                     "90",
                                                     {"20,01", "30,00", "25,00", "25,00"},
                                                     "X"},
                                           CasoQuote{"ColonnaVuota",
                                                     kImportiEsatti,
                                                     {"20,01", "30,00", "25,00", "25,00"},
                                                     "",
                                                     {"20,01", "30,00", "25,00", "25,00"},
                                                     "X"},
                                           CasoQuote{"MancanoDueCentesimi",
                                                     {"2.000,40", "3.000,30", "2.500,20", "2.498,00"},
                                                     {"20,00", "30,00", "25,00", "24,98"},
                                                     "100",
                                                     {"20,01", "30,01", "25,00", "24,98"},
                                                     "100"},
                                           // Ties keep item order; the run does not correct a second time.
                                           CasoQuote{"CinqueCentesimiInPiu",
                                                     kImportiEsatti,
                                                     {"20,02", "30,01", "25,01", "25,01"},
                                                     "100",
                                                     {"20,01", "30,00", "25,01", "25,01"},
                                                     "100,03"},
                                           // A share of 1000 or more carries a group point; bound values store it.
                                           CasoQuote{"QuotaDiMilleOPiu",
                                                     {"100.000,00", "0,00", "0,00", "0,00"},
                                                     {"1.000,00", "0,00", "0,00", "0,00"},
                                                     "100",
                                                     {"999,99", "-0,01", "0,00", "0,00"},
                                                     "999,98"}),
                         [](const ::testing::TestParamInfo<CasoQuote>& i) { return std::string(i.param.nome); });

// Shares totalling 100,01 over amounts whose exact shares are 20,006,
// 30,007, 25,008 and 24,979: item a) loses the cent.
VistaTabella quoteDellEsempio() {
  // The column total has to read 100, otherwise the correction would stop before writing its
  // scratch rows.
  VistaTabella v = vista({{"lbl1Tot", "10.000,00"}, {"lblTotDettaglioP", "100"}});
  const QStringList importi{"2.000,60", "3.000,70", "2.500,80", "2.497,90"};
  const QStringList quote{"20,01", "30,01", "25,01", "24,98"};
  for (int i = 0; i < 4; ++i) {
    // Amount and share of an item are set together, because the correction compares the two:
    // 2.000,60 over 10.000,00 is 20,006 against a share of 20,01.
    v.testi[QStringLiteral("txt7%1").arg(i)] = importi[i];
    v.testi[QStringLiteral("txt7%1Pformaz").arg(i)] = quote[i];
  }
  return v;
}

TEST_F(Ripartizione, LaTabellaDiAppoggioTieneLeQuattroRigheDellUltimaCorrezione) {
  db();
  rigaEstranea();
  VistaTabella v = quoteDellEsempio();
  ArrotondaPercFormaz(v, c());
  // The last number is the share minus the exact value, as 30.01 - 30.007 = 0.003. The share is
  // the one from before the correction: item a) is still 20.01 here, although its box now reads
  // 20,00. The planted row is gone.
  EXPECT_EQ(righeTemp(), (QStringList{"txt70Pformaz 20.01 20.006 0.004", "txt71Pformaz 30.01 30.007 0.003",
                                      "txt72Pformaz 25.01 25.008 0.002", "txt73Pformaz 24.98 24.979 0.001"}));

  // A run that stops early still empties it.
  v.testi["lblTotDettaglioP"] = "90";
  // The four rows of the first run are still in the table at this point, so an empty result shows
  // that the clearing comes before the check of the column total.
  ArrotondaPercFormaz(v, c());
  EXPECT_TRUE(righeTemp().isEmpty());
}

// The scratch rows belong to the station that corrects: the run neither waits
// for another station that holds the file nor touches that station's rows.
TEST_F(Ripartizione, LaCorrezioneNonToccaIlFileCondiviso) {
  // The database must be open here first, so that the second connection finds the file and its
  // tables.
  db();
  auto altra = db::Connection::open(cartellaProgramma() + QStringLiteral("QB63ZAL.mdb"),
                                    QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
  // Runs outside a transaction and is therefore committed at once. The row survives the rollback
  // further down and serves as the other station's own data.
  altra->execute(QStringLiteral("INSERT INTO TempPercFormazione VALUES ('txt73Pformaz', 2, 2, 2)"));
  // Takes the exclusive lock on the shared file. From here on, a write to that file through c()
  // would find it busy.
  altra->execute(QStringLiteral("BEGIN EXCLUSIVE"));
  // Keeps the wait at 50 milliseconds, so a correction that did touch the shared file would fail
  // quickly instead of holding up the test.
  c().setBusyTimeout(50);
  VistaTabella v = quoteDellEsempio();
  ArrotondaPercFormaz(v, c());
  EXPECT_EQ(v.testo("txt70Pformaz"), "20,00");
  // The four rows are read while the other station still holds its lock, so they must lie outside
  // the shared file.
  EXPECT_EQ(righeTemp().size(), 4);
  // Releases the lock. Nothing was written inside that transaction, so nothing is lost.
  altra->execute(QStringLiteral("ROLLBACK"));
  // The first row is still txt73Pformaz. Had the correction emptied or filled the shared table,
  // this row would be missing or another would come before it.
  EXPECT_EQ(altra->scalar(QStringLiteral("SELECT TextBox FROM TempPercFormazione")).toString(), "txt73Pformaz");
}

TEST_F(Ripartizione, FormazioneZeroFallisceDopoAverSvuotatoLaTabella) {
  db();
  rigaEstranea();
  // The column total is 100 so that the run gets past its early stop and reaches the division by
  // the zero in lbl1Tot.
  VistaTabella v = vista({{"lbl1Tot", "0,00"},
                          {"lblTotDettaglioP", "100"},
                          {"txt70", "1,00"},
                          {"txt70Pformaz", "1,00"},
                          {"txt71", "0,00"},
                          {"txt71Pformaz", "0,00"},
                          {"txt72", "0,00"},
                          {"txt72Pformaz", "0,00"},
                          {"txt73", "0,00"},
                          {"txt73Pformaz", "0,00"}});
  // Called directly, the correction lets the error out as VbError; turning it into a message box
  // is left to CalcolaCorrispettivo.
  EXPECT_THROW(ArrotondaPercFormaz(v, c()), VbError);
  // The planted row is gone and no new one was added, so the table is emptied before the division
  // and the error does not bring the old row back.
  EXPECT_TRUE(righeTemp().isEmpty());
  // A transaction left open after the error would take in the next statements on this connection,
  // and they would be lost if it were never committed.
  EXPECT_FALSE(c().inTransaction());
}

// Changes the first comma and leaves group points alone. 12,35 becomes 12.35, a number for SQL,
// but 1.000,00 becomes 1.000.00, which is not one. A caller that needs a number must pass a text
// without group points.
TEST(VirgolaPunto, SoloLaPrimaVirgola) {
  const std::pair<QString, QString> casi[] = {
      {"12,35", "12.35"}, {"100", "100"}, {"", ""}, {"1.000,00", "1.000.00"}, {"1,2,3", "1.2,3"}};
  for (const auto& [dentro, fuori] : casi) EXPECT_EQ(VirgolaPunto(dentro), fuori) << dentro.toStdString();
}
}  // namespace
