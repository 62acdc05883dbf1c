// The four loaders of the plan files, one table of cases each: what a line
// stores, what a found row keeps, and each failure with its exact box.
#include "app/reference/ScaricoDetermine.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"
#include "tests/reference_plans/PianiRighe.h"
#include "tests/support/AmbienteRiferimento.h"
#include "tests/support/NomeCaso.h"

namespace {

// The values double as indexes into the file name table in the test body, so both must keep the
// same order: Spese is 2 and picks Macrocorsi_Spese.txt.
enum class Caricatore { Piani, Corsi, Spese, Comuni };

// One entry pairs what goes in, file lines and rows already stored, with what must come out:
// return value, box and rows left behind.
struct Caso {
  // Becomes the last part of the test name, so GoogleTest needs it to be unique in the table and
  // made of letters, digits and underscores.
  const char* nome;
  Caricatore caricatore;
  // An empty list is a file without lines; a list holding one empty QString is a file with one
  // blank line. For Piani.txt the first gives the "risulta vuoto" box, the second error 13.
  QStringList righe;
  QString prima;  // statements run before the load
  bool esito;
  // The one box expected: its title and whole text; none when the title is empty.
  QString titolo;
  QString testo;
  // Rows are compared by position, so a query that can return several needs an ORDER BY.
  QString sql;
  // Columns are joined with a bar and NULL reads <null>, which keeps it apart from empty text: a
  // new plan ends in <null>||<null> because its CreditoForm is empty while CodSetto and
  // PresenzaMinimaOre are NULL.
  QStringList attese;
};

// The box has two spaces after "Errore" and a line feed before the carriage return. The
// description comes from vb::errorDescription, so the cases fix the number and the layout, not its
// wording. Here 6 is overflow and 13 is a type mismatch.
QString errore(long n, const char* cosa) {
  return QStringLiteral("Errore  ") + QString::number(n) + QStringLiteral(" --> ") + vb::errorDescription(n) +
         QStringLiteral("\n\r") + QString::fromUtf8(cosa);
}

// The phrase tells a plan failure from a course failure, since both loaders write to
// Piani_Macrocorsi and use the title kTitoloPiani.
const char* const kPiani = "durante il caricamento dei PIANI FORMATIVI FINANZIATI";
const char* const kCorsi = "durante il caricamento dei CORSI FINANZIATI";
const char* const kSpese = "durante il caricamento delle SPESE FINANZIATE SUI CORSI";
const char* const kComuni = "durante il caricamento dei COMUNI SUI PIANI FORMATIVI DI TIPO TERRITORIALE";
// These QString constants are built at program start in the order written, and kCasi copies them,
// so they must stay above it.
const QString kTitoloPiani = QStringLiteral("Aggiornamento Base Dati - Piani_Macrocorsi");
const QString kTitoloSpese = QStringLiteral("Aggiornamento Base Dati - MacroCorsi_Spese");
const QString kTitoloComuni = QStringLiteral("Aggiornamento Base Dati - AggPiani_Comuni");
// Title for a file without lines. The municipalities loader has no such case: it accepts an empty
// file and shows no box.
const QString kVuoto = QStringLiteral("Aggiornamento Base Dati");

// Shows what a reloaded plan keeps: a row found with COD_AREA 5, CodAreaTerr 3 and CodSetto 4
// keeps the first two, but its CodSetto becomes NULL. A new row gets 0 and 1 in the first two.
const QString kSqlPiano = QStringLiteral(
    "SELECT IdAttivita, TipoAttivita, IdCorsoPadre, DenCorso, Fase, NumDetermina, COD_AREA, CodAreaTerr, PROV, "
    "CodSetto, CreditoForm, PresenzaMinimaOre FROM Piani_Macrocorsi ORDER BY IdAttivita");
// The name is read as a length: "Corso di saldatura" gives 18. Line positions 16, 17, 21 and 23
// come back as 4, 2, 80 and 20.
const QString kSqlCorso = QStringLiteral(
    "SELECT IdAttivita, IdCorsoPadre, length(DenCorso), CodSetto, CodComp, PresenzaMinimaOre, DurataAnnOreFad, "
    "CreditoForm, LineaIntervento, Id_Ambito, finalita, IdPercorso, Fase, COD_AREA, PROV, N_PROTOCOLLO "
    "FROM Piani_Macrocorsi ORDER BY IdAttivita");
// The first four columns act as the key. A second line repeating them replaces the first, so 120
// hours become 99, while states 0 and 1 of the same item give two rows.
const QString kSqlSpesa = QStringLiteral(
    "SELECT IdAttivita, Cod_Gruppo, Cod_Spesa, StatoAvanzamentoSpesa, Parametro_Spesa, Ore_Spesa, Totale_Spesa "
    "FROM Macrocorsi_Spese ORDER BY IdAttivita, Cod_Gruppo, Cod_Spesa, StatoAvanzamentoSpesa");
const QString kSqlComune = QStringLiteral("SELECT IdAttivita, CodComune FROM Piani_Comuni ORDER BY 1, 2");

// The values 9, 8, 77 and 66 differ from the 4, 2, 80 and 20 of the default line, so the result
// shows whether an empty field kept the old value.
const QString kCorsoNoto = QStringLiteral(
    "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, CodSetto, CodComp, PresenzaMinimaOre, DurataAnnOreFad) "
    "VALUES (903101, 'M', 9, 8, '77', 66)");

// Positions in the case names count from 0. The overflow values sit at or above the first number
// out of range: 256 for a byte, 32768 for a 16-bit integer. Missing fields differ by loader: a
// course cut to 20 fields stores 0 or empty text for the rest, while a cost line of eight fields
// fails with 13. In the municipality case "00100 9" is cut to six characters, "00100 ", then
// trimmed to "00100", so it meets the second line and one row remains.
const Caso kCasi[] = {
    // ---- Piani.txt
    {"PianoNuovoPrendeAreaUnoECodArea0",
     Caricatore::Piani,
     {rigaPiano("903001")},
     {},
     true,
     {},
     {},
     kSqlPiano,
     {"903001|P|<null>|Piano formativo|1|903|0|1|VL|<null>||<null>"}},
    {"PianoNotoTieneCodAreaECodAreaTerr",
     Caricatore::Piani,
     {rigaPiano("903001", {{2, "17"}, {12, "Nuovo nome"}})},
     "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, COD_AREA, CodAreaTerr, CodSetto) "
     "VALUES (903001, 'P', 5, '3', 4)",
     true,
     {},
     {},
     kSqlPiano,
     {"903001|P|17|Nuovo nome|1|903|5|3|VL|<null>||<null>"}},
    {"Piano256InPosizione8",
     Caricatore::Piani,
     {rigaPiano("903001", {{8, "256"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kPiani),
     kSqlPiano,
     {}},
    {"Piano256InPosizione20",
     Caricatore::Piani,
     {rigaPiano("903001", {{20, "256"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kPiani),
     kSqlPiano,
     {}},
    {"Piano32768InPosizione11",
     Caricatore::Piani,
     {rigaPiano("903001", {{11, "32768"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kPiani),
     kSqlPiano,
     {}},
    {"PianoPosizione3Vuota",
     Caricatore::Piani,
     {rigaPiano("903001", {{3, ""}})},
     {},
     false,
     kTitoloPiani,
     errore(13, kPiani),
     kSqlPiano,
     {}},
    {"PianiNessunaRiga",
     Caricatore::Piani,
     {},
     {},
     false,
     kVuoto,
     "ATTENZIONE: il file PIANI.TXT risulta vuoto. Impossibile continuare l'operazione di aggiornamento.",
     kSqlPiano,
     {}},
    {"PianiUnaRigaVuotaNonEUnFileVuoto",
     Caricatore::Piani,
     {QString()},
     {},
     false,
     kTitoloPiani,
     errore(13, kPiani),
     kSqlPiano,
     {}},
    {"PianoDopoUnoBuonoRestaScritto",
     Caricatore::Piani,
     {rigaPiano("903001"), rigaPiano("903002", {{9, "300"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kPiani),
     QStringLiteral("SELECT IdAttivita FROM Piani_Macrocorsi"),
     {"903001"}},

    // ---- Macrocorsi.txt
    {"CorsoNuovoConTuttiICampi",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001")},
     {},
     true,
     {},
     {},
     kSqlCorso,
     {"903101|<null>|18|4|2|80|20|10|L1|3|2|5|<null>|<null>|<null>|"}},
    {"CorsoNotoCampiVuotiTengonoIlValore",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001", {{16, ""}, {17, ""}, {21, ""}, {23, ""}})},
     kCorsoNoto,
     true,
     {},
     {},
     kSqlCorso,
     {"903101|<null>|18|9|8|77|66|10|L1|3|2|5|<null>|<null>|<null>|"}},
    {"CorsoDiVentiCampi",
     Caricatore::Corsi,
     {rigaDi(rigaCorso("903101", "903001").mid(1).chopped(1).split(QStringLiteral("#,#")).mid(0, 20))},
     {},
     true,
     {},
     {},
     kSqlCorso,
     {"903101|<null>|18|4|2|0|0|||0|0|0|<null>|<null>|<null>|"}},
    {"CorsoDenominazioneDi250Caratteri",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001", {{12, QString(250, QLatin1Char('x'))}})},
     {},
     true,
     {},
     {},
     QStringLiteral("SELECT length(DenCorso) FROM Piani_Macrocorsi"),
     {"200"}},
    {"Corso256InCampo16",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001", {{16, "256"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kCorsi),
     kSqlCorso,
     {}},
    {"Corso40000InCampo11",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001", {{11, "40000"}})},
     {},
     false,
     kTitoloPiani,
     errore(6, kCorsi),
     kSqlCorso,
     {}},
    {"CorsoIdNonNumerico",
     Caricatore::Corsi,
     {rigaCorso("abc", "903001")},
     {},
     false,
     kTitoloPiani,
     errore(13, kCorsi),
     kSqlCorso,
     {}},
    {"CorsoAmbitoNonNumerico",
     Caricatore::Corsi,
     {rigaCorso("903101", "903001", {{24, "abc"}})},
     {},
     false,
     kTitoloPiani,
     errore(13, kCorsi),
     kSqlCorso,
     {}},
    {"CorsiNessunaRiga",
     Caricatore::Corsi,
     {},
     {},
     false,
     kVuoto,
     "ATTENZIONE: il file MACROCORSI.TXT risulta vuoto. Impossibile continuare l'operazione di aggiornamento.",
     kSqlCorso,
     {}},

    // ---- Macrocorsi_Spese.txt
    {"SpesaDecimaliConVirgolaPuntoENiente",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1", {{5, "150,5"}, {8, "150.5"}}), rigaSpesa("903101", "1", "10", {{5, "150"}})},
     {},
     true,
     {},
     {},
     kSqlSpesa,
     {"903101|1|10|0|150|120|18060", "903101|41|1|0|150.5|120|150.5"}},
    {"SpesaStessaChiaveTieneLaSeconda",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1"), rigaSpesa("903101", "41", "1", {{6, "99"}})},
     {},
     true,
     {},
     {},
     kSqlSpesa,
     {"903101|41|1|0|150.5|99|18060"}},
    {"SpesaStatoDiversoDueRighe",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1"), rigaSpesa("903101", "41", "1", {{3, "1"}})},
     {},
     true,
     {},
     {},
     kSqlSpesa,
     {"903101|41|1|0|150.5|120|18060", "903101|41|1|1|150.5|120|18060"}},
    {"Spesa256InCampo1",
     Caricatore::Spese,
     {rigaSpesa("903101", "256", "1")},
     {},
     false,
     kTitoloSpese,
     errore(6, kSpese),
     kSqlSpesa,
     {}},
    {"Spesa40000InCampo6",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1", {{6, "40000"}})},
     {},
     false,
     kTitoloSpese,
     errore(6, kSpese),
     kSqlSpesa,
     {}},
    {"SpesaParametroVuoto",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1", {{5, ""}})},
     {},
     false,
     kTitoloSpese,
     errore(13, kSpese),
     kSqlSpesa,
     {}},
    {"SpesaDiOttoCampi",
     Caricatore::Spese,
     {rigaDi(rigaSpesa("903101", "41", "1").mid(1).chopped(1).split(QStringLiteral("#,#")).mid(0, 8))},
     {},
     false,
     kTitoloSpese,
     errore(13, kSpese),
     kSqlSpesa,
     {}},
    {"SpeseRigaVuotaInFondo",
     Caricatore::Spese,
     {rigaSpesa("903101", "41", "1"), QString()},
     {},
     false,
     kTitoloSpese,
     errore(13, kSpese),
     QStringLiteral("SELECT COUNT(*) FROM Macrocorsi_Spese"),
     {"1"}},
    {"SpeseNessunaRiga",
     Caricatore::Spese,
     {},
     {},
     false,
     kVuoto,
     "ATTENZIONE: il file MACROCORSI_SPESE.TXT risulta vuoto. Impossibile continuare l'operazione di "
     "aggiornamento.",
     kSqlSpesa,
     {}},

    // ---- Piani_Comuni.txt
    {"ComuniFileVuotoVaBene", Caricatore::Comuni, {}, {}, true, {}, {}, kSqlComune, {}},
    {"ComuniDueRigheUgualiUnaRiga",
     Caricatore::Comuni,
     {"#903001#,#001001#", "#903001#,#001001#"},
     {},
     true,
     {},
     {},
     kSqlComune,
     {"903001|001001"}},
    {"ComuneTagliatoASeiPrimaDelTrim",
     Caricatore::Comuni,
     {"#903001#,#00100 9#", "#903001#,#00100#"},
     {},
     true,
     {},
     {},
     kSqlComune,
     {"903001|00100"}},
    {"ComunePianoNonNumerico",
     Caricatore::Comuni,
     {"#x#,#001001#"},
     {},
     false,
     kTitoloComuni,
     errore(13, kComuni),
     kSqlComune,
     {}},
};

class CaricatoreTest : public AmbienteRiferimento, public ::testing::WithParamInterface<Caso> {};

TEST_P(CaricatoreTest, StoresTheLinesOrFailsWithItsBox) {
  const Caso& c = GetParam();
  if (!c.prima.isEmpty()) db().execute(c.prima);
  const char* nomi[] = {"Piani.txt", "Macrocorsi.txt", "Macrocorsi_Spese.txt", "Piani_Comuni.txt"};
  const QString file = dir() + QString::fromLatin1(nomi[int(c.caricatore)]);
  scrivi(QString::fromLatin1(nomi[int(c.caricatore)]), c.righe);
  // Announced before the call, because the loader shows its box while it runs.
  if (!c.titolo.isEmpty()) ui->expectBox(c.titolo);
  bool esito = false;
  switch (c.caricatore) {
    case Caricatore::Piani:
      esito = CaricaPiani(db(), file, QStringLiteral("Piani_Macrocorsi"));
      break;
    case Caricatore::Corsi:
      esito = CaricaMacrocorsi(db(), file, QStringLiteral("Piani_Macrocorsi"));
      break;
    case Caricatore::Spese:
      esito = CaricaMacrocorsiSpese(db(), file, QStringLiteral("Macrocorsi_Spese"));
      break;
    case Caricatore::Comuni:
      esito = AggPiani_Comuni(db(), file, QStringLiteral("Piani_Comuni"));
      break;
  }
  EXPECT_EQ(esito, c.esito);
  if (!c.titolo.isEmpty()) {
    // A wrong count must stop the test here, or boxes[0] could be read from an empty list.
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text.toStdString(), c.testo.toStdString());
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  }
  // Checked after a failure too, because a loader undoes nothing itself: plan 903001 stays stored
  // when the next line, 903002, overflows.
  EXPECT_EQ(righeDi(c.sql), c.attese);
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Caricatori, CaricatoreTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

// Only the first point counts, and it becomes a comma if something follows it: "1.234.5" gives
// "1,234.5". In "12." and "." the first point is also the last character, so the text stays as it
// is.
TEST(PuntoInVirgola, FirstPointButNeverTheLastCharacter) {
  const std::pair<const char*, const char*> casi[] = {
      {"1234.5", "1234,5"}, {"1.234.5", "1,234.5"}, {"12.", "12."}, {"1234,5", "1234,5"}, {"", ""}, {".", "."}};
  for (const auto& [dentro, fuori] : casi) {
    SCOPED_TRACE(dentro);
    EXPECT_EQ(PuntoInVirgola(QString::fromLatin1(dentro)), QString::fromLatin1(fuori));
  }
}

using Conteggio = AmbienteRiferimento;

// The lines are counted in 16 bits, up to 32767, so one line more raises error 6 although its
// fields are in range.
TEST_F(Conteggio, The32768thLineOverflowsTheCount) {
  QStringList righe;
  // Course ids from 1 to 32768 give each line its own key, so no line replaces another.
  for (int i = 0; i < 32768; ++i) righe << rigaSpesa(QString::number(i + 1), "41", "1");
  scrivi(QStringLiteral("Macrocorsi_Spese.txt"), righe);
  ui->expectBox(kTitoloSpese);
  EXPECT_FALSE(
      CaricaMacrocorsiSpese(db(), dir() + QStringLiteral("Macrocorsi_Spese.txt"), QStringLiteral("Macrocorsi_Spese")));
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, errore(6, kSpese));
}

}  // namespace
