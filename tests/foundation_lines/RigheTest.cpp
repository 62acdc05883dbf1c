// The line codec, the package splitter and the file helpers around them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "platform/text/VbError.h"
#include "tests/support/TempFolder.h"

namespace {

// ---------------------------------------------------------------- SeparaCampi

struct CasoRiga {
  // Becomes part of the gtest name, so it must be unique in its table and hold only letters and
  // digits.
  const char* nome;
  QString riga;
  std::map<int, QString> attesi;  // slots not listed must be empty
  long errore = 0;                // 0: no error expected
};

// Builds a line of n filled fields: 2 gives #v0#,#v1#. With vuotoInFondo one more field, an empty
// one, is appended, so 51 then gives 52 fields.
QString Campi51(int n, bool vuotoInFondo = false) {
  QStringList v;
  for (int i = 0; i < n; ++i) v << QStringLiteral("v%1").arg(i);
  QString r = QLatin1Char('#') + v.join(QLatin1String("#,#")) + QLatin1Char('#');
  if (vuotoInFondo) r += QLatin1String(",##");
  return r;
}

// The slots that a line from Campi51 must fill. The case with 52 full fields also expects
// Slot(51): the first 51 values are already stored when the error comes.
std::map<int, QString> Slot(int n) {
  std::map<int, QString> m;
  for (int i = 0; i < n; ++i) m[i] = QStringLiteral("v%1").arg(i);
  return m;
}

// The reader goes by position, not by separator: it skips one character, reads up to the next #,
// then skips two more whatever they are. So "#A#;#B#" reads like a comma line, while in "#A# ,#B#"
// the blank and the comma are the two skipped, the # that should open B closes an empty field, and
// B is lost. After the last closing #, two stray characters are skipped quietly, but a third
// starts a field that is not closed: z is stored and error 6 follows.
std::vector<CasoRiga> CasiRiga() {
  // With its two # this makes a line of 32767 characters. The closing # sits at position 32767,
  // counted from one, so the next field would start at 32770, past what 16 bits hold: the value is
  // stored, then error 6.
  const QString x32765(32765, QLatin1Char('x'));
  // Three characters shorter: the closing # is at 32764 and the next start at 32767, which still
  // fits, so there is no error.
  const QString x32762(32762, QLatin1Char('x'));
  return {
      {"DueCampi", "#A#,#B#", {{0, "A"}, {1, "B"}}},
      {"CampoVuotoInMezzo", "#A#,##,#D#", {{0, "A"}, {2, "D"}}},
      {"RigaVuota", "", {}},
      {"SoloCancelletto", "#", {}},
      {"PrimoCarattereSaltato", "AB#,#D#", {{0, "B"}, {1, "D"}}},
      {"SeparatoreNonControllato", "#A#;#B#", {{0, "A"}, {1, "B"}}},
      {"BlancoDopoChiusuraPerdeCampo", "#A# ,#B#", {{0, "A"}}},
      {"ValoriConVirgoleSpaziAccenti",
       QString::fromUtf8("#Via Roma, 1#,# città €#"),
       {{0, "Via Roma, 1"}, {1, QString::fromUtf8(" città €")}}},
      {"CampiAttornoAOttoCaratteri",
       "#12345678#,#123456789012345#,#1234567#,#1234567890123456#",
       {{0, "12345678"}, {1, "123456789012345"}, {2, "1234567"}, {3, "1234567890123456"}}},
      {"CinquantunoCampi", Campi51(51), Slot(51)},
      {"CinquantaduesimoVuotoAccettato", Campi51(51, true), Slot(51)},
      {"CinquantaduesimoPienoErrore9", Campi51(52), Slot(51), 9},
      {"UltimoCampoNonChiuso", "#A#,#B", {{0, "A"}, {1, "B"}}, 6},
      {"TreCaratteriDopoUltimaChiusura", "#A#xyz", {{0, "A"}, {1, "z"}}, 6},
      {"DueCaratteriDopoUltimaChiusura", "#A#xy", {{0, "A"}}},
      {"OltreTrentaduemilaCaratteri", QLatin1Char('#') + QString(32767, QLatin1Char('y')), {}, 6},
      {"LungaEntroLimite", QLatin1Char('#') + x32762 + QLatin1Char('#'), {{0, x32762}}},
      {"ChiusuraOltreLimitePosizione", QLatin1Char('#') + x32765 + QLatin1Char('#'), {{0, x32765}}, 6},
  };
}

class SeparaCampiTest : public ::testing::TestWithParam<CasoRiga> {};

TEST_P(SeparaCampiTest, RiempieGliSlotPerPosizione) {
  const CasoRiga& c = GetParam();
  // Leftovers of an earlier split must never survive.
  for (QString& s : Campi) s = QStringLiteral("vecchio");
  long errore = 0;
  try {
    // An error is caught and recorded rather than ending the test, because the slots filled before
    // it are checked as well.
    SeparaCampi(c.riga);
  } catch (const VbError& e) {
    errore = e.number;
  }
  EXPECT_EQ(errore, c.errore);
  // Goes through the slots one by one, not just the listed ones, so a leftover "vecchio" in an
  // unused slot fails the case. An empty and a null QString compare equal.
  for (int i = 0; i < kNumCampi; ++i) {
    const auto it = c.attesi.find(i);
    const QString atteso = it == c.attesi.end() ? QString() : it->second;
    EXPECT_EQ(Campi[size_t(i)], atteso) << "slot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Righe, SeparaCampiTest, ::testing::ValuesIn(CasiRiga()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(SeparaCampi, UnoSlotCondivisoDalChiamanteNonVieneToccato) {
  SeparaCampi(u"#uno#,#due#");
  // QString shares its buffer on copy, so a splitter that wrote into the slots' memory in place
  // would change this copy too.
  const QString copia = Campi[0];
  SeparaCampi(u"#tre#");
  EXPECT_EQ(copia, "uno");
  EXPECT_EQ(Campi[0], "tre");
  EXPECT_EQ(Campi[1], "");
}

// ------------------------------------------------------------------ RigaTesto

TEST(RigaTesto, IlLettoreRestituisceIValoriScritti) {
  // Commas, blanks and accents inside a value need no escaping, since only # ends a field. The
  // last case, a single empty value, must read back as an empty slot.
  const std::vector<QStringList> casi = {
      {"A", "B"},
      {"", "x", ""},
      {"1.234,50", "Via Po, 3", QString::fromUtf8("perché"), "NULL"},
      {""},
  };
  for (const QStringList& valori : casi) {
    SCOPED_TRACE(valori.join('|').toStdString());
    const QString riga = RigaTesto(valori);
    SeparaCampi(riga);
    // Slots beyond the written values must be empty, which also proves that the longer line of an
    // earlier case was cleared.
    for (int i = 0; i < kNumCampi; ++i) EXPECT_EQ(Campi[size_t(i)], i < valori.size() ? valori[i] : QString());
  }
  EXPECT_EQ(RigaTesto({u"A", u"", u"C"}), "#A#,##,#C#");
  SeparaCampi(Campi51(51));
  // The other overload takes the slots and a count: splitting a full line and writing 51 slots
  // must give the same line back.
  EXPECT_EQ(RigaTesto(Campi, 51), Campi51(51));
}

TEST(RigaTesto, PiuDiCinquantunoValoriErrore9) {
  QStringList valori;
  // One value more than the 51 a line may hold; the writer refuses with the same number 9 that the
  // reader gives for a full 52nd field.
  for (int i = 0; i < 52; ++i) valori << "v";
  try {
    RigaTesto(valori);
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 9);
  }
}

// ------------------------------------------------------------------ DividiFile

struct CasoPacchetto {
  const char* nome;
  QByteArray pacchetto;                // or the fixture below
  const char* fixture;                 // tests/fixtures file, when set
  std::map<QString, QByteArray> file;  // every file expected afterwards, exact bytes
};

// A data line holding every byte from blank to 0xFF except '#'.
QByteArray TuttiIByte() {
  QByteArray riga = "#";
  // An int counter is needed: one byte wide would wrap from 0xFF to 0 and the loop would not end.
  // The # is left out because it would close the field early.
  for (int b = 0x20; b <= 0xFF; ++b)
    if (b != '#') riga += char(b);
  return riga + "#";
}

// The splitter decides line by line. A line starting with # is data for the open file;
// INSTALLAZIONE and AGGIORNAMENTO, in capitals and with blanks around them allowed, are copied as
// read; EOF or a blank line closes the file; other lines are taken as a file name. Hence eof,
// Installazione and " #1#" with its leading blank become files. Data and keywords met while no
// file is open are dropped.
std::vector<CasoPacchetto> CasiPacchetto() {
  // Lines end at CR, with or without LF after it, and are written with CR LF; a lone LF stays
  // inside its line. Bytes such as 0xE9 must come through undecoded. A name that reaches the next
  // name without EOF closes the file before it.
  return {
      {"ConEOF",
       "oper.tx1\r\nINSTALLAZIONE\r\n#1#,#2#\r\nEOF\r\ncompo.tx1\r\n#3#\r\nEOF\r\n",
       nullptr,
       {{"oper.tx1", "INSTALLAZIONE\r\n#1#,#2#\r\n"}, {"compo.tx1", "#3#\r\n"}}},
      {"RigheVuoteInveceDiEOF",
       "oper.tx1\r\nAGGIORNAMENTO\r\n#1#\r\n\r\ncompo.tx1\r\n#3#\r\n   \r\n",
       nullptr,
       {{"oper.tx1", "AGGIORNAMENTO\r\n#1#\r\n"}, {"compo.tx1", "#3#\r\n"}}},
      {"EofMinuscoloENomeDiFile",
       "oper.tx1\r\n#1#\r\neof\r\n#2#\r\nEOF\r\n",
       nullptr,
       {{"oper.tx1", "#1#\r\n"}, {"eof", "#2#\r\n"}}},
      {"InstallazioneMistaENomeDiFile",
       "a.tx1\r\nInstallazione\r\n#1#\r\nEOF\r\n",
       nullptr,
       {{"a.tx1", ""}, {"Installazione", "#1#\r\n"}}},
      {"BlanchiEPuntiInCodaAlNomeTolti", "oper.tx1 . \r\n#1#\r\nEOF\r\n", nullptr, {{"oper.tx1", "#1#\r\n"}}},
      {"BlancoInTestaENomeDiFile",
       "oper.tx1\r\n #1#\r\n#2#\r\nEOF\r\n",
       nullptr,
       {{"oper.tx1", ""}, {" #1#", "#2#\r\n"}}},
      {"ParolaChiaveConBlanchiScrittaComeLetta",
       "a.tx1\r\n  INSTALLAZIONE \r\n#1#\r\nEOF  \r\n#fuori#\r\n",
       nullptr,
       {{"a.tx1", "  INSTALLAZIONE \r\n#1#\r\n"}}},
      {"RigheDatiSenzaFileScartate", "#0#\r\nINSTALLAZIONE\r\na.tx1\r\n#1#\r\n", nullptr, {{"a.tx1", "#1#\r\n"}}},
      {"ByteEAccapiInterniConservati",
       "a.tx1\r\n#caf\xe9#,#x\ny#\rEOF\r",
       nullptr,
       {{"a.tx1", "#caf\xe9#,#x\ny#\r\n"}}},
      {"IlPacchettoNonSovrascriveSeStesso",
       "$TMP.TX1\r\n#1#\r\nEOF\r\na.tx1\r\n#2#\r\nEOF\r\n",
       nullptr,
       {{"a.tx1", "#2#\r\n"}}},
      {"OgniByteDelCodicePaginaConservato",
       "a.tx1\r\n" + TuttiIByte() + "\r\nEOF\r\n",
       nullptr,
       {{"a.tx1", TuttiIByte() + "\r\n"}}},
      {"NomeSenzaEOFChiudeIlFileAperto",
       {},
       "package-missing-eof.txt",
       {{"oper.tx1", "INSTALLAZIONE\r\n#1#,#2#\r\n"}, {"compo.tx1", "#3#\r\n"}}},
      {"NomiCheEsconoDallaCartellaRifiutati",
       {},
       "package-path-escape.txt",
       {{"ok.tx1", "#1#\r\n"}, {"ultimo.tx1", "#6#\r\n"}}},
  };
}

// gtest finds these overloads by argument type and shows the case name on a failure instead of a
// dump of the struct.
void PrintTo(const CasoPacchetto& c, std::ostream* os) { *os << c.nome; }
void PrintTo(const CasoRiga& c, std::ostream* os) { *os << c.nome; }

class DividiFileTest : public ::testing::TestWithParam<CasoPacchetto> {};

TEST_P(DividiFileTest, CreaEsattamenteIFileDelPacchetto) {
  const CasoPacchetto& c = GetParam();
  TempFolder radice;
  // The program folder lies one level below the temporary one, so that a name with ../ would leave
  // its file where the listing at the end can see it.
  const QString cartella = radice.file("prog");
  QDir().mkpath(cartella);
  QByteArray dati = c.pacchetto;
  if (c.fixture) {
    QFile f(fixturePath(c.fixture));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.fixture;
    dati = f.readAll();
  }
  // The package is laid down byte for byte, under a name that one case also uses inside the
  // package, in capitals.
  radice.write("prog/$tmp.tx1", dati);
  // An existing file the package names is replaced.
  if (c.file.count("oper.tx1")) radice.write("prog/oper.tx1", "vecchio contenuto\r\n");

  DividiFile(cartella, "$tmp.tx1");

  // Hidden files are listed too, otherwise a file created with a leading dot would go unnoticed.
  QStringList trovati = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
  trovati.removeAll("$tmp.tx1");
  EXPECT_EQ(radice.read("prog/$tmp.tx1"), dati);  // the package itself is only read
  QStringList attesi;
  for (const auto& [nome, contenuto] : c.file) {
    attesi << nome;
    EXPECT_EQ(radice.read("prog/" + nome), contenuto) << nome.toStdString();
  }
  // Both lists are sorted by the same rule, as the order from QDir need not match that of the map.
  trovati.sort();
  attesi.sort();
  EXPECT_EQ(trovati, attesi);
  // Nothing may land beside or above the program folder.
  EXPECT_EQ(QDir(radice.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"prog"});
  // An absolute path lies outside the temporary folder, so the listing above cannot show it and it
  // needs its own check.
  EXPECT_FALSE(QFileInfo::exists("/tmp/assoluto-qb63zal.tx1"));
}

INSTANTIATE_TEST_SUITE_P(Pacchetti, DividiFileTest, ::testing::ValuesIn(CasiPacchetto()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(DividiFile, PacchettoMancanteNonFaNulla) {
  TempFolder t;
  // A missing package is no error: an exception here would fail the test.
  DividiFile(t.path(), "manca.tx1");
  EXPECT_TRUE(QDir(t.path()).entryList(QDir::Files).isEmpty());
}

TEST(DividiFile, UnNomeCheDifferisceSoloPerMaiuscoleSostituisceIlFile) {
  TempFolder t;
  t.write("OPER.TX1", "vecchio\r\n");
  t.write("p.tx1", "oper.tx1\r\n#1#\r\nEOF\r\n");
  // The folder may end in a slash, and the package is found although its name is given in
  // capitals.
  DividiFile(t.path() + "/", "P.TX1");
  // The file takes the spelling used by the package and the old spelling disappears, so no two
  // files differ only by case.
  EXPECT_EQ(t.read("oper.tx1"), "#1#\r\n");
  EXPECT_FALSE(t.exists("OPER.TX1"));
}

// A package from the server may name the program's own files: the database
// (the delivered name, the one in the settings, any case), its journal and
// lock, the settings file, the executable, the libraries, a safety copy. Each
// is dropped like an escaping name, and the files stay as they were.
TEST(DividiFile, IFileDelProgrammaNonSonoScritti) {
  // Installazione() hands out the shared state itself, so a copy is kept to put it back after the
  // split.
  const StatoInstallazione salvato = Installazione();
  TempFolder t;
  Installazione().Database = t.file("Corsi.mdb");
  Installazione().NFileDB = "Corsi.mdb";
  const QStringList propri = {"QB63ZAL.mdb", "Corsi.mdb", "QB63ZAL.INI", "QB63ZAL", "Quillmark.so", "Duskline.so"};
  // Each file holds its own name, so a swap or an overwrite between them would show in the final
  // comparison.
  for (const QString& nome : propri) t.write(nome, "originale " + nome.toLatin1());
  QFile f(fixturePath("package-own-files.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  t.write("$tmp.tx1", f.readAll());

  DividiFile(t.path(), "$tmp.tx1");
  Installazione() = salvato;

  QStringList trovati = QDir(t.path()).entryList(QDir::Files | QDir::Hidden);
  trovati.sort();
  QStringList attesi = propri + QStringList{"$tmp.tx1", "oper.tx1"};
  attesi.sort();
  EXPECT_EQ(trovati, attesi);
  for (const QString& nome : propri) EXPECT_EQ(t.read(nome), "originale " + nome.toLatin1()) << nome.toStdString();
  // The one harmless name in the package is still written: a refused name drops its own lines
  // without stopping the split.
  EXPECT_EQ(t.read("oper.tx1"), "#1#\r\n");
}

TEST(NomeFileSemplice, SoloNomiNudi) {
  // A leading or inner blank is allowed, which is what lets " #1#" be a file name in the package
  // cases.
  for (const char* buono : {"oper.tx1", " #1#", "eof", "a b.txt"}) EXPECT_TRUE(NomeFileSemplice(buono)) << buono;
  // Refused are names of only blanks or dots, both kinds of slash, a colon, a line break, and two
  // dots in a row even inside a name such as x..y.
  for (const char* cattivo : {"", "  ", ".", " . ", "..", "../x", "a/b", "a\\b", "/etc/x", "C:x", "x..y", "a\nb"})
    EXPECT_FALSE(NomeFileSemplice(cattivo)) << cattivo;
}

// ------------------------------------------------------------ file helpers

TEST(SpostaFile, SpostaCreaLaCartellaESostituisceLaDestinazione) {
  TempFolder t;
  t.write("oper.tx1", "nuovo\r\n");
  SpostaFile(t.file("oper.tx1"), t.file("CAR/oper.car"));
  EXPECT_FALSE(t.exists("oper.tx1"));
  EXPECT_EQ(t.read("CAR/oper.car"), "nuovo\r\n");

  t.write("oper.tx1", "ancora\r\n");
  SpostaFile(t.file("oper.tx1"), t.file("CAR/oper.car"));
  EXPECT_EQ(t.read("CAR/oper.car"), "ancora\r\n");

  // "Car" and "CAR" name one folder, and OPER.CAR the same file.
  t.write("Oper.TX1", "terzo\r\n");
  // The source is found as Oper.TX1. The existing folder keeps its spelling CAR, while the file
  // takes the new one, OPER.CAR, and replaces oper.car.
  SpostaFile(t.file("oper.tx1"), t.file("Car/OPER.CAR"));
  EXPECT_EQ(QDir(t.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"CAR"});
  EXPECT_EQ(QDir(t.file("CAR")).entryList(QDir::Files), QStringList{"OPER.CAR"});
  EXPECT_EQ(t.read("CAR/OPER.CAR"), "terzo\r\n");
  EXPECT_FALSE(t.exists("Oper.TX1"));
}

TEST(SpostaFile, SorgenteMancanteONascostaNonCambiaNulla) {
  TempFolder t;
  t.write(".nascosto", "x");
  SpostaFile(t.file("manca.tx1"), t.file("CAR/manca.car"));
  SpostaFile(t.file(".nascosto"), t.file("CAR/nascosto.car"));
  // The destination folder is made only when there is something to move. A hidden source counts as
  // missing and stays where it is.
  EXPECT_FALSE(t.exists("CAR"));
  EXPECT_TRUE(t.exists(".nascosto"));
}

TEST(SpostaFile, CartellaDiDueLivelliErrore76ESorgenteIntatta) {
  TempFolder t;
  t.write("a.tx1", "x");
  try {
    // Only one missing folder level is created: with uno absent, uno/due fails with error 76
    // before the source is touched.
    SpostaFile(t.file("a.tx1"), t.file("uno/due/a.car"));
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 76);
  }
  EXPECT_EQ(t.read("a.tx1"), "x");
}

TEST(FileVuoto, MancanteVuotoONascostoSonoVuoti) {
  TempFolder t;
  t.write("zero.tx1", "");
  t.write("accapo.tx1", "\r\n");
  t.write("soloLF.tx1", "\n");
  t.write(".nascosto.tx1", "#1#\r\n");
  EXPECT_TRUE(FileVuoto(t.file("manca.tx1")));
  EXPECT_TRUE(FileVuoto(t.file("zero.tx1")));
  EXPECT_FALSE(FileVuoto(t.file("accapo.tx1")));
  // A single byte is enough to count as not empty, even if it is only a line end.
  EXPECT_FALSE(FileVuoto(t.file("soloLF.tx1")));
  EXPECT_FALSE(FileVuoto(t.file("ACCAPO.TX1")));  // names are read case-insensitively
  // Reported empty in spite of its content, because hidden files are treated as missing.
  EXPECT_TRUE(FileVuoto(t.file(".nascosto.tx1")));
}

TEST(ContaOccorrenze, ConteggioNonSovrapposto) {
  struct Caso {
    QString testo, cercato;
    // True means that upper and lower case must match: EOF is then found once instead of twice.
    bool maiuscole;
    int atteso;
  };
  const Caso casi[] = {
      {"#a#\r\nEOF\r\neof", "EOF", false, 2},
      {"#a#\r\nEOF\r\neof", "EOF", true, 1},
      {"aaaa", "aa", true, 2},
      {"aaa", "aa", true, 1},
      {"", "x", true, 0},
      {QString::fromUtf8("città CITTÀ"), QString::fromUtf8("CITTÀ"), false, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo.toStdString() + " / " + c.cercato.toStdString());
    EXPECT_EQ(ContaOccorrenze(c.testo, c.cercato, c.maiuscole), c.atteso);
  }
  try {
    // An empty search text has no meaningful count and gives error 6, unlike an empty text to
    // search, which gives 0.
    ContaOccorrenze("abc", "", true);
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 6);
  }
}

}  // namespace
