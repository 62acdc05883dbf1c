// The field rules of the records: each case changes the golden Domanda in one
// place and reads one field of the file back.
#include "app/transmission/mdCreaFileTrasm.h"
#include "tests/support/DomandaTrasmissione.h"
#include "tests/support/NomeCaso.h"

namespace {

// One row of the tables below: a change to the data, then the field where its effect shows. The
// record letter itself counts as field 1.
struct Campo {
  const char* nome;
  const char* modifica;  // one statement on the golden Domanda
  const char* lettera;   // the first record of that letter is read
  int campo;             // 1-based, as the layouts count
  const char* atteso;
};

class Campi : public DomandaTrasmissione, public ::testing::WithParamInterface<Campo> {};

// The statement has to run before CreaFile, because the file is written from the database; the
// field is then read back from the file on disk.
TEST_P(Campi, SiScrivonoSecondoLaRegolaDelCampo) {
  const Campo& p = GetParam();
  // Read as UTF-8 because a statement can hold characters outside ASCII, such as the curly
  // apostrophe in one of the Finalita cases.
  sql(QString::fromUtf8(p.modifica));
  ASSERT_TRUE(CreaFile(987));
  const QStringList r = record(Trasmissione().NomeFileTrasmissione, QString::fromLatin1(p.lettera));
  // QStringList::value gives an empty string past the end, so without this check a record cut
  // short would pass the cases that expect an empty field.
  ASSERT_GE(r.size(), p.campo);
  EXPECT_EQ(r.value(p.campo - 1), QString::fromUtf8(p.atteso));
}

using nome_caso::PrintTo;

// Dates come out as yyyymmdd whichever way they were stored. The day is read before the month and
// a two-digit year falls in this century, so 5-1-18 gives 20180105. A day that does not exist,
// like 31 February, or a Null leaves the field empty and the file is still created.
INSTANTIATE_TEST_SUITE_P(
    Date, Campi,
    ::testing::Values(
        Campo{"ProtocolloGgMmAaaa", "UPDATE Piani_Macrocorsi SET DATA_PROTOCOLLO='15/01/2018'", "A", 13, "20180115"},
        Campo{"ProtocolloIso", "UPDATE Piani_Macrocorsi SET DATA_PROTOCOLLO='2018-01-15'", "A", 13, "20180115"},
        Campo{"ProtocolloTrattiniAnnoCorto", "UPDATE Piani_Macrocorsi SET DATA_PROTOCOLLO='5-1-18'", "A", 13,
              "20180105"},
        Campo{"ProtocolloNonUnaData", "UPDATE Piani_Macrocorsi SET DATA_PROTOCOLLO='31/02/2018'", "A", 13, ""},
        Campo{"ProtocolloNullo", "UPDATE Piani_Macrocorsi SET DATA_PROTOCOLLO=NULL", "A", 13, ""},
        Campo{"DeterminaGiornoSenzaZero", "UPDATE Piani_Macrocorsi SET DataDetermina='1/2/2018'", "A", 11, "20180201"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Zero gives N and other numbers give S, so -1 and 3 read the same.
INSTANTIATE_TEST_SUITE_P(
    SiNo, Campi,
    ::testing::Values(Campo{"Allegato1Falso", "UPDATE Domande SET Allega_1=0", "A", 14, "N"},
                      Campo{"Allegato2Vero", "UPDATE Domande SET Allega_2=-1", "A", 15, "S"},
                      Campo{"Allegato2ValoreQualsiasi", "UPDATE Domande SET Allega_2=3", "A", 15, "S"},
                      Campo{"PresenzaMinimaFalsa", "UPDATE CorsiProp SET IF_1=0", "E", 29, "N"},
                      Campo{"SvantaggiatiFalso", "UPDATE CorsiPropAziende SET DestSvantaggiati=0", "F", 11, "N"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Halves go to the even neighbour: 32,5 and 40.5 drop to 32 and 40, 33,5 rises to 34, and 0,5
// becomes 0. The hours may be stored as text with a decimal comma or as a number.
INSTANTIATE_TEST_SUITE_P(
    Interi, Campi,
    ::testing::Values(Campo{"MezzoVersoIlPariInBasso", "UPDATE CorsiProp SET PresenzaMinimaOre='32,5'", "E", 30, "32"},
                      Campo{"MezzoVersoIlPariInAlto", "UPDATE CorsiProp SET PresenzaMinimaOre='33,5'", "E", 30, "34"},
                      Campo{"MezzoVersoZero", "UPDATE CorsiProp SET PresenzaMinimaOre='0,5'", "E", 30, "0"},
                      Campo{"OreReali", "UPDATE CorsiProp SET DurataAnnOre=40.5", "E", 23, "40"},
                      Campo{"OreNegative", "UPDATE CorsiProp SET a11_Ore=-7", "E", 26, "-7"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Amounts carry a point, two decimals and no thousands separator, so 1234567.891 becomes
// 1234567.89. Field 28 shows ContPrivato (7 gives 7.00) with the fixture's own
// RetribuzioneAllievi, and 0.00 once that column holds a lowercase s or Null.
INSTANTIATE_TEST_SUITE_P(
    Importi, Campi,
    ::testing::Values(Campo{"SenzaDecimali", "UPDATE CorsiProp SET CostoTotale=15000", "E", 24, "15000.00"},
                      Campo{"SenzaRaggruppamento", "UPDATE CorsiProp SET CostoTotale=1234567.891", "E", 24,
                            "1234567.89"},
                      Campo{"Zero", "UPDATE CorsiProp SET a11_ParamA1=0", "E", 25, "0.00"},
                      Campo{"Negativo", "UPDATE CorsiProp SET Param72=-12", "E", 35, "-12.00"},
                      Campo{"PrivatoSoloConS", "UPDATE CorsiProp SET RetribuzioneAllievi='s'", "E", 28, "0.00"},
                      Campo{"PrivatoConS", "UPDATE CorsiProp SET ContPrivato=7", "E", 28, "7.00"},
                      Campo{"PrivatoNullo", "UPDATE CorsiProp SET RetribuzioneAllievi=NULL", "E", 28, "0.00"}),
    [](const auto& info) { return std::string(info.param.nome); });

// CorsiProp keeps the description of a finalita while the file carries its CodFin, found by exact
// text: other apostrophes or lowercase letters find nothing and leave the field empty. The ATECO
// results are those of joining the first two and last two characters: 8559 stays whole, and a lone
// 7 is taken twice, giving 77.
INSTANTIATE_TEST_SUITE_P(
    Codici, Campi,
    ::testing::Values(Campo{"FinalitaDieci",
                            "UPDATE CorsiProp SET finalita=(SELECT Descrizione FROM Finalita WHERE CodFin=10)", "E", 22,
                            "10"},
                      Campo{"FinalitaTrentaDallaTabella",
                            "UPDATE CorsiProp SET finalita=(SELECT Descrizione FROM Finalita WHERE CodFin=30)", "E", 22,
                            "30"},
                      Campo{"FinalitaConApostrofiSemplici",
                            "UPDATE CorsiProp SET finalita=(SELECT replace(Descrizione, '’', '''') FROM Finalita "
                            "WHERE CodFin=30)",
                            "E", 22, ""},
                      Campo{"FinalitaMinuscola", "UPDATE CorsiProp SET finalita=lower(finalita)", "E", 22, ""},
                      Campo{"FinalitaNulla", "UPDATE CorsiProp SET finalita=NULL", "E", 22, ""},
                      Campo{"AtecoDiUnCarattere", "UPDATE CorsiOperAziende SET COD_ATECO='7'", "D", 8, "77"},
                      Campo{"AtecoSenzaPunto", "UPDATE CorsiOperAziende SET COD_ATECO='8559'", "D", 8, "8559"},
                      Campo{"SoggettoNullo", "UPDATE CorsiOperAziende SET TipoSoggetto=NULL", "D", 10, ""},
                      Campo{"AreaDiUnaCifra", "UPDATE CorsiProp SET area='7 MECCANICA'", "E", 15, "7"},
                      Campo{"VoceMinuscola", "UPDATE CorsiSottoVociSpesa SET VoceSpesa='Q'", "I", 9, "q"}),
    [](const auto& info) { return std::string(info.param.nome); });

// One comma at most is replaced, so 1,2,3 becomes 1.2,3. A comma at the end stays, while one at
// the start is replaced.
TEST(VirgolaInPunto, SoloLaPrimaVirgolaENonInUltimaPosizione) {
  const std::pair<const char*, const char*> casi[] = {
      {"1234,50", "1234.50"}, {"1234.50", "1234.50"}, {"1234", "1234"}, {"1,2,3", "1.2,3"}, {"12,", "12,"}, {"", ""},
      {",5", ".5"},
  };
  for (const auto& [dentro, fuori] : casi) EXPECT_EQ(VirgolaInPunto(dentro), QString(fuori)) << dentro;
}

// Takes booleans, integers and reals alike; -1 matters because it is the Visual Basic value of
// True.
TEST(ValoreSN, OgniValoreDiversoDaZeroESi) {
  EXPECT_EQ(ValoreSN(true), "S");
  EXPECT_EQ(ValoreSN(-1), "S");
  EXPECT_EQ(ValoreSN(2.5), "S");
  EXPECT_EQ(ValoreSN(false), "N");
  EXPECT_EQ(ValoreSN(0), "N");
}

}  // namespace
