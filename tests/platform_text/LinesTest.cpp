/*
 * Checks how text files are cut into lines and written back. A table drives splitLines on bytes in
 * memory, then the reader and writer are run on files in a temporary folder. A line ends at CR LF
 * or at CR alone, while LF alone is ordinary text.
 */
#include <gtest/gtest.h>

#include "platform/text/Lines.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/TempFolder.h"

namespace {

// The input is bytes and the expected lines are decoded text, so each row covers the decoding too.
struct LineCase {
  const char* name;
  QByteArray bytes;
  QStringList lines;
};

class LineReaderCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReaderCases, SplitsAtCrLfOrCrAlone) { EXPECT_EQ(textfile::splitLines(GetParam().bytes), GetParam().lines); }

using nome_caso::PrintTo;

// An end closes a line and does not open another: "a\r\n" is one line, not two. In "a\r\r\nb" the
// first CR stands alone and the second pairs with the LF, which leaves an empty line between.
INSTANTIATE_TEST_SUITE_P(Ends, LineReaderCases,
                         ::testing::Values(LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                           LineCase{"CrOnly", "a\rb\rc", {"a", "b", "c"}},
                                           LineCase{"LfOnlyStaysInsideTheLine", "a\nb\n", {"a\nb\n"}},
                                           LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                                           LineCase{"EmptyFile", "", {}}, LineCase{"EmptyLines", "\r\n\r\n", {"", ""}},
                                           LineCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                                           LineCase{"LfCr", "a\n\rb", {"a\n", "b"}},
                                           LineCase{"Accents", "citt\xE0\r\n", {QString::fromUtf8("città")}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineWriter, WritesCrLfInCp1252AndAppends) {
  TempFolder t;
  {
    // The inner block destroys the writer, so the file is closed before it is opened again to
    // append.
    textfile::LineWriter w(t.file("out.txt"));
    ASSERT_TRUE(w.isOpen());
    w.writeLine(QString::fromUtf8("perché"));
    w.writeLine("");
  }
  {
    textfile::LineWriter w(t.file("out.txt"), textfile::LineWriter::Mode::Append);
    w.writeLine("x");
  }
  EXPECT_EQ(t.read("out.txt"), QByteArray("perch\xE9\r\n\r\nx\r\n"));
}

TEST(LineReader, FilesWithCrOnlyAndLfOnlyEnds) {
  TempFolder t;
  t.write("cr.txt", "#A#,#B#\r#C#\rEOF");
  t.write("lf.txt", "#A#,#B#\n#C#\n");
  QStringList lines;
  ASSERT_TRUE(textfile::readAllLines(t.file("cr.txt"), lines));
  EXPECT_EQ(lines, QStringList({"#A#,#B#", "#C#", "EOF"}));
  // The list still holds the three lines of the first file, so this also shows that readAllLines
  // replaces its contents.
  ASSERT_TRUE(textfile::readAllLines(t.file("lf.txt"), lines));
  EXPECT_EQ(lines, QStringList({"#A#,#B#\n#C#\n"}));
  // The byte reader splits the same way and leaves the bytes undecoded.
  textfile::LineReader r(t.file("cr.txt"));
  QByteArray raw;
  QList<QByteArray> all;
  while (r.readLineBytes(raw)) all << raw;
  EXPECT_EQ(all, QList<QByteArray>({"#A#,#B#", "#C#", "EOF"}));
}

TEST(LineReader, MissingFileReportsAnError) {
  TempFolder t;
  textfile::LineReader r;
  EXPECT_FALSE(r.open(t.file("none.txt")));
  EXPECT_FALSE(r.errorString().isEmpty());
}

}  // namespace
