// The join of the drawing threads' PDFs and the document information, on parts
// it was not written for: each is either joined right (qpdf finds nothing to
// say, every sheet shows its text, in the order asked) or refused, with no
// file left where the result would go, so that the PDF is made from the page
// files instead.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/print/Assemblatore.h"
#include "platform/print/Foglio.h"
#include "platform/print/UnionePdf.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/Pdf.h"

namespace {

const print::InfoPdf kInfo{QStringLiteral("Morandel"), QStringLiteral("KVR Borvalle"),
                           QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC)};

// A part as the drawing threads write it: two sheets, one text line each.
QString parteQt(const QString& cartella) {
  const QString file = cartella + QStringLiteral("/parte-qt.pdf");
  QPdfWriter w(file);
  print::preparaPdf(w, kInfo);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 14));
  p.drawText(300, 300, QStringLiteral("Qt pagina 1"));
  w.newPage();
  p.drawText(300, 300, QStringLiteral("Qt pagina 2"));
  p.end();
  return file;
}

// qpdf's check: its exit status and what it said.
std::pair<int, QString> controlloQpdf(const QString& pdf) {
  QProcess q;
  q.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  q.waitForFinished(60000);
  return {q.exitCode(), QString::fromUtf8(q.readAllStandardOutput() + q.readAllStandardError())};
}

struct Caso {
  const char* nome;
  const char* fixture;              // the second part, after the one Qt wrote
  QStringList testi;                // its sheets' texts; empty: the join refuses it
  const char* dettaglio = nullptr;  // bytes the joined file holds as they were
};

// Sheets of the result: Qt 1, part 1, Qt 2, then the rest of the part.
std::vector<int> ordine(const Caso& c) {
  std::vector<int> o{0, 1, 0};
  for (qsizetype i = 1; i < std::max<qsizetype>(c.testi.size(), 2); ++i) o.push_back(1);
  return o;
}

const Caso kCasi[] = {
    {"StringaCheSembraUnRiferimento",
     "pdf-part-string-like-reference.pdf",
     {"Riferimento pagina 1", "Riferimento pagina 2"},
     "(vedi 4 0 R e 12 0 R)"},
    {"DueSottosezioniDeiRiferimenti", "pdf-part-two-xref-subsections.pdf", {"Sezioni pagina 1", "Sezioni pagina 2"}},
    {"AggiornamentoIncrementale",
     "pdf-part-incremental-update.pdf",
     {"Revisione pagina 1", "Revisione pagina 2 nuova"}},
    {"AlberoDellePagineSuPiuLivelli",
     "pdf-part-nested-page-tree.pdf",
     {"Albero pagina 1", "Albero pagina 2", "Albero pagina 3"}},
    {"RiferimentiInUnoStream", "pdf-part-xref-stream.pdf", {}},
    {"VoceCheNonPuntaAlSuoOggetto", "pdf-part-xref-entry-off.pdf", {}},
    {"ParteTroncata", "pdf-part-truncated.pdf", {}},
    {"ParteSenzaLaFineDelTrailer", "pdf-part-truncated-tail.pdf", {}},
};

using nome_caso::PrintTo;

class UnionePdf : public ::testing::TestWithParam<Caso> {
 protected:
  QTemporaryDir dir;
};

TEST_P(UnionePdf, UnisceGiustoORifiuta) {
  const Caso& c = GetParam();
  const QString risultato = dir.filePath(QStringLiteral("unito.pdf"));
  const QStringList parti{parteQt(dir.path()), QStringLiteral(QB_FIXTURES_DIR "/") + c.fixture};
  const bool unito = print::unisciPdf(parti, ordine(c), risultato, kInfo);
  if (c.testi.isEmpty()) {
    EXPECT_FALSE(unito);
    EXPECT_FALSE(QFile::exists(risultato));
    return;
  }
  ASSERT_TRUE(unito);
  const auto [stato, detto] = controlloQpdf(risultato);
  EXPECT_EQ(stato, 0) << detto.toStdString();
  EXPECT_FALSE(detto.contains(QStringLiteral("WARNING"))) << detto.toStdString();
  QStringList attesi{QStringLiteral("Qt pagina 1"), c.testi[0], QStringLiteral("Qt pagina 2")};
  attesi += c.testi.mid(1);
  const QStringList pagine = testoPagine(risultato);
  ASSERT_EQ(pagine.size(), attesi.size());
  for (qsizetype i = 0; i < attesi.size(); ++i)
    EXPECT_EQ(pagine[i].trimmed().toStdString(), attesi[i].toStdString()) << "sheet " << i + 1;
  const QMap<QString, QString> info = infoPdf(risultato);
  EXPECT_EQ(info.value("Title").toStdString(), "Morandel");
  EXPECT_EQ(info.value("Author").toStdString(), "KVR Borvalle");
  EXPECT_EQ(info.value("Producer").toStdString(), "Qt " QT_VERSION_STR);
  if (c.dettaglio) {
    QFile f(risultato);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(c.dettaglio)) << c.dettaglio;
  }
}

INSTANTIATE_TEST_SUITE_P(Parti, UnionePdf, ::testing::ValuesIn(kCasi), NomeCaso());

// The document information goes into a sound PDF whatever its layout, and a
// PDF that cannot be read whole is refused rather than patched.
TEST(InfoPdf, SuUnPdfAggiornatoORifiutato) {
  QTemporaryDir dir;
  const QString aggiornato = dir.filePath(QStringLiteral("aggiornato.pdf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QB_FIXTURES_DIR "/pdf-part-incremental-update.pdf"), aggiornato));
  QFile::setPermissions(aggiornato, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(print::aggiornaInfoPdf(aggiornato, kInfo));
  EXPECT_EQ(controlloQpdf(aggiornato).first, 0);
  EXPECT_EQ(infoPdf(aggiornato).value("Author").toStdString(), "KVR Borvalle");
  EXPECT_EQ(testoPagine(aggiornato).value(1).trimmed().toStdString(), "Revisione pagina 2 nuova");

  const QString troncato = dir.filePath(QStringLiteral("troncato.pdf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QB_FIXTURES_DIR "/pdf-part-truncated-tail.pdf"), troncato));
  QFile::setPermissions(troncato, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_FALSE(print::aggiornaInfoPdf(troncato, kInfo));
}

}  // namespace
