/*
 * Checks reading and writing of INI files byte for byte, mostly on a copy of one awkward fixture
 * placed in a temporary folder. Read cases compare a looked-up value or its default; write cases
 * build the expected file by one replacement in the fixture's bytes and compare the whole file, so
 * an unwanted change anywhere shows. Smaller tests with files of their own cover buffer limits,
 * line ends, missing files and refused writes.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/ini/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

// Comments, blank lines, blanks around names and values, quotes, a repeated
// section, an accented key and a last line without its end.
const QString kFixture = QStringLiteral("ini-comments-duplicates-no-final-end.ini");

// EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
// value. If the fixture does not open, the failure is recorded and the result is empty.
QByteArray fixtureBytes() {
  QFile f(fixturePath(kFixture));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

struct ReadCase {
  const char* name;
  QString section;
  QString key;
  QString defaultValue;
  QString expected;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class IniReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadCases, ReadsAsThePlatform) {
  TempFolder t;
  t.write("QB63ZAL.INI", fixtureBytes());
  const IniFile ini(t.file("QB63ZAL.INI"));
  const auto& c = GetParam();
  EXPECT_EQ(ini.read(c.section, c.key, c.defaultValue), c.expected);
}

// Where the default could hide a mistake it differs from the expected value: Versione is present
// but empty, so with the default "x" the answer must still be "". The commented-out key is asked
// for both with and without its semicolon.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniReadCases,
    ::testing::Values(ReadCase{"KeyCaseIgnored", "BaseDati", "numDoma", "0", "12"},
                      ReadCase{"SectionCaseIgnored", "BASEDATI", "Database", "", "C:\\QB63ZAL\\corsi.mdb"},
                      ReadCase{"BlanksAroundTrimmed", "Installazione", "Tipo", "", "StandAlone"},
                      ReadCase{"QuotesTakenOff", "Installazione", "PROVIDER", "", "Provider.Dati.4.0"},
                      ReadCase{"EmptyValueIsNotTheDefault", "Installazione", "Versione", "x", ""},
                      ReadCase{"MissingKeyGivesDefault", "BaseDati", "FileBackup", "nessuno", "nessuno"},
                      ReadCase{"MissingSectionGivesDefault", "Altro", "Tipo", "0", "0"},
                      ReadCase{"CommentIsNoKey", "Installazione", "; Commento", "d", "d"},
                      ReadCase{"CommentedKeyIsNoKey", "Installazione", "Commento", "d", "d"},
                      ReadCase{"FirstOfRepeatedSections", "installazione", "Tipo", "", "StandAlone"},
                      ReadCase{"KeyOfAnotherSectionNotFound", "BaseDati", "NREG", "-", "-"},
                      ReadCase{"Cp1252KeyAndValue", "CONNESSIONE", QString::fromUtf8("CITTÀ"), "",
                               QString::fromUtf8("Cagliari è qui")},
                      ReadCase{"LastLineWithoutEnd", "Help", "FILEHELP", "", "qb63zal.hlp"}),
    [](const auto& i) { return std::string(i.param.name); });

// The size counts a closing terminator, as in the platform's own call: 5 leaves room for 4
// characters. The 300 characters read without a size come back as 254, and a default is cut by the
// same rule as a stored value.
TEST(IniRead, CutToTheCallersBuffer) {
  TempFolder t;
  const QByteArray longValue(300, 'x');
  t.write("a.ini", "[S]\r\nK=" + longValue + "\r\n");
  const IniFile ini(t.file("a.ini"));
  EXPECT_EQ(ini.read("S", "K", "").size(), 254);
  EXPECT_EQ(ini.read("S", "K", "", 5), "xxxx");
  EXPECT_EQ(ini.read("S", "missing", "abcdefgh", 5), "abcd");
}

TEST(IniRead, LineFeedAloneEndsALineToo) {
  TempFolder t;
  t.write("lf.ini", QByteArray("[BaseDati]\nNumDoma=12\nDatabase=corsi.db\n[Installazione]\nTipo=StandAlone\n"));
  IniFile ini(t.file("lf.ini"));
  EXPECT_EQ(ini.read("BaseDati", "NumDoma", "0"), "12");
  EXPECT_EQ(ini.read("BaseDati", "Database", ""), "corsi.db");
  EXPECT_EQ(ini.read("Installazione", "Tipo", ""), "StandAlone");
  // Tipo exists only in the next section, so this shows that a section ends at the following
  // header even with bare line feeds.
  EXPECT_EQ(ini.read("BaseDati", "Tipo", "-"), "-");
  ASSERT_TRUE(ini.write("BaseDati", "NumDoma", "7"));
  // A replaced line keeps its line feed, but an added line gets a carriage return and line feed,
  // even in a file that has none.
  ASSERT_TRUE(ini.write("BaseDati", "NFileDB", "1"));
  // Untouched lines keep their own ends.
  EXPECT_EQ(t.read("lf.ini"),
            QByteArray("[BaseDati]\nNumDoma=7\nDatabase=corsi.db\nNFileDB=1\r\n[Installazione]\nTipo=StandAlone\n"));
}

TEST(IniRead, MissingFileGivesDefaultAndIsNotCreated) {
  TempFolder t;
  const IniFile ini(t.file("none.ini"));
  EXPECT_FALSE(ini.exists());
  EXPECT_EQ(ini.read("BaseDati", "NumDoma", "0"), "0");
  EXPECT_TRUE(ini.keys("BaseDati").isEmpty());
  EXPECT_FALSE(t.exists("none.ini"));
}

// Only the first of the repeated sections is listed, with names spelled as in the file and
// comments left out.
TEST(IniRead, KeysInFileOrder) {
  TempFolder t;
  t.write("QB63ZAL.INI", fixtureBytes());
  EXPECT_EQ(IniFile(t.file("QB63ZAL.INI")).keys("installazione"), QStringList({"Tipo", "PROVIDER", "Versione"}));
}

// The section, key and value go to write(); replace and by describe the one change expected in the
// file. The text in replace must occur in the fixture, and its first occurrence is the one that
// counts.
struct WriteCase {
  const char* name;
  QString section;
  QString key;
  QString value;
  // The fixture's bytes with `replace` turned into `by`.
  QByteArray replace;
  QByteArray by;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class IniWriteCases : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteCases, ChangesOnlyWhatItMust) {
  TempFolder t;
  const QByteArray before = fixtureBytes();
  t.write("QB63ZAL.INI", before);
  IniFile ini(t.file("QB63ZAL.INI"));
  const auto& c = GetParam();
  ASSERT_TRUE(ini.write(c.section, c.key, c.value));
  QByteArray expected = before;
  ASSERT_TRUE(expected.contains(c.replace));
  // Replaces by position, so only the first match changes; the overload that takes two byte
  // strings would change every match.
  expected.replace(expected.indexOf(c.replace), c.replace.size(), c.by);
  EXPECT_EQ(t.read("QB63ZAL.INI"), expected);
  // Another object on the same file sees the value at once.
  EXPECT_EQ(IniFile(t.file("QB63ZAL.INI")).read(c.section, c.key, "<default>"), c.value);
}

// A new key goes after the section's last line that is not blank: FileBackup lands between
// NumDoma=12 and the empty line. An existing key keeps the file's spelling, so writing NUMDOMA
// gives NumDoma=7, while blanks around the old name and value are dropped. A last line without an
// end is given one before anything is added. The bytes e8 and e9 are è and é in code page 1252.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWriteCases,
    ::testing::Values(WriteCase{"ReplacesKeepingTheFilesSpelling", "basedati", "NUMDOMA", "7", "NumDoma=12\r\n",
                                "NumDoma=7\r\n"},
                      WriteCase{"EmptyValue", "BaseDati", "NumDoma", "", "NumDoma=12\r\n", "NumDoma=\r\n"},
                      WriteCase{"BlanksAroundOldValueGo", "Installazione", "Tipo", "Multiutenza",
                                " Tipo = StandAlone \r\n", "Tipo=Multiutenza\r\n"},
                      WriteCase{"NewKeyAfterTheSectionsLastLine", "BaseDati", "FileBackup", "C:\\b.zip",
                                "NumDoma=12\r\n\r\n", "NumDoma=12\r\nFileBackup=C:\\b.zip\r\n\r\n"},
                      WriteCase{"NewKeyBeforeTheNextSection", "CONNESSIONE", "AZIENDE", "http://x/y",
                                "\xe8 qui\r\n[installazione]", "\xe8 qui\r\nAZIENDE=http://x/y\r\n[installazione]"},
                      WriteCase{"NewKeyInTheLastSectionEndsItsLine", "Help", "Altro", "1", "qb63zal.hlp",
                                "qb63zal.hlp\r\nAltro=1\r\n"},
                      WriteCase{"NewSectionAtTheEnd", "Nuova", "Chiave", QString::fromUtf8("perché"), "qb63zal.hlp",
                                "qb63zal.hlp\r\n[Nuova]\r\nChiave=perch\xe9\r\n"},
                      WriteCase{"WritesIntoTheFirstOfRepeatedSections", "Installazione", "Versione", "SERVER",
                                "Versione=\r\n", "Versione=SERVER\r\n"}),
    [](const auto& i) { return std::string(i.param.name); });

// The first write makes the file and the section header; the second finds that section and adds
// its key below, without a second header.
TEST(IniWrite, CreatesAMissingFile) {
  TempFolder t;
  IniFile ini(t.file("nuovo.ini"));
  ASSERT_TRUE(ini.write("BaseDati", "NumDoma", "3"));
  ASSERT_TRUE(ini.write("BaseDati", "NFileDB", "corsi.db"));
  EXPECT_EQ(t.read("nuovo.ini"), QByteArray("[BaseDati]\r\nNumDoma=3\r\nNFileDB=corsi.db\r\n"));
}

// A line end inside a value or section would split one entry into several lines, here even forging
// a second [BaseDati] header. With an equals sign in the key, a=b and 1 would be stored as a=b=1,
// where the key's end is lost.
TEST(IniWrite, RefusesWhatWouldBreakTheFileAndChangesNothing) {
  TempFolder t;
  const QByteArray before = fixtureBytes();
  t.write("QB63ZAL.INI", before);
  IniFile ini(t.file("QB63ZAL.INI"));
  struct C {
    const char* name;
    QString section, key, value;
  };
  for (const C& c :
       {C{"LineEndInValue", "BaseDati", "NumDoma", "1\r\n[BaseDati]"},
        C{"LineFeedInValue", "BaseDati", "NumDoma", "1\nx"}, C{"LineEndInSection", "Base\r\nDati", "NumDoma", "1"},
        C{"EmptyKey", "BaseDati", "", "1"}, C{"EqualsInKey", "BaseDati", "a=b", "1"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ini.write(c.section, c.key, c.value));
    // Compared after each case, because all of them share one file and a refused write must not
    // leave even a partial change.
    EXPECT_EQ(t.read("QB63ZAL.INI"), before);
  }
}

// The folder manca does not exist; write() reports this by returning false and leaves no file
// there.
TEST(IniWrite, FailsWhereTheFileCannotBeWritten) {
  TempFolder t;
  EXPECT_FALSE(IniFile(t.file("manca/qb.ini")).write("S", "K", "V"));
  EXPECT_FALSE(t.exists("manca/qb.ini"));
}

TEST(IniWrite, ReadOnlyFileFailsAndStaysAsItWas) {
  TempFolder t;
  t.write("ro.ini", "[S]\r\nK=1\r\n");
  // Leaves the owner only the right to read, so the write must fail with the old value still in
  // place.
  QFile::setPermissions(t.file("ro.ini"), QFile::ReadOwner);
  EXPECT_FALSE(IniFile(t.file("ro.ini")).write("S", "K", "2"));
  EXPECT_EQ(t.read("ro.ini"), QByteArray("[S]\r\nK=1\r\n"));
}

}  // namespace
