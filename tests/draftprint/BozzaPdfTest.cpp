// The draft as a station without a printer gets it: a PDF file, read back
// with the poppler tools. And the emergency button around the run.
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "app/foundation/Contesto.h"
#include "tests/draftprint/BozzaFixture.h"

namespace {

// Waits up to 60 seconds for the program to finish and returns what it wrote to standard output;
// its error output is not part of the result.
QString esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  EXPECT_TRUE(p.waitForFinished(60000)) << programma.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pagine(const QString& pdf) {
  // When pdfinfo prints no page count the result is -1, which no expected count can equal.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(esegui("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// First and last page are the same, so only page p is read. The final "-" sends the text to
// standard output, where esegui collects it.
QString testoPagina(const QString& pdf, int p) {
  return esegui("pdftotext", {"-layout", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
}

// The -1 values mean that the word was not found. Positions on the page are positive, so a missing
// word fails the comparisons on its own.
struct Parola {
  double xMin = -1, yMin = -1;
};
// The first word of page p equal to `parola`, with its box in points.
Parola parola(const QString& pdf, int p, const QString& cercata) {
  const QString html = esegui("pdftotext", {"-bbox", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
  // The word is escaped to be matched literally and must fill the whole element: a search for "3"
  // does not stop at "13".
  const QRegularExpression re(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">%1</word>")
          .arg(QRegularExpression::escape(cercata)));
  const QRegularExpressionMatch m = re.match(html);
  if (!m.hasMatch()) return {};
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

class BozzaPdf : public Bozza {
 protected:
  // The file name carries the number of the request that SetUp puts in the context.
  QString pdf() const { return cartella.file(QStringLiteral("BozzaEmergenza-4567.pdf")); }
  void conferma() { ui->expectBox(QStringLiteral("Stampa Bozza"), ui::vbYes, QStringLiteral("Confermare?")); }
};

TEST_F(BozzaPdf, LaBozzaInUnPdfLeggibile) {
  OpzioniBozzaEmergenza().SoloPdf = true;
  QPushButton pulsante;
  // The expected boxes are queued before the click, in the order they appear: first the question,
  // then the notice with the path of the file.
  conferma();
  ui->expectBox(QStringLiteral("Stampa Bozza"), ui::vbOK, QStringLiteral("E' stato creato il file ") + pdf() + ".");
  cmdPreinterBozza_Click(&pulsante, QString());
  ASSERT_TRUE(QFile::exists(pdf()));
  EXPECT_TRUE(pulsante.isEnabled());
  EXPECT_EQ(pagine(pdf()), 27);
  for (int p : {1, 8, 27}) {
    SCOPED_TRACE(p);
    QStringList righe;
    // pdftotext closes a page with a form feed, which trimmed() removes as white space, so it
    // cannot pass for the last line.
    for (const QString& r : testoPagina(pdf(), p).split('\n'))
      if (!r.trimmed().isEmpty()) righe << r;
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.last().trimmed(), QString::number(p)) << "the page number stands last";
  }
  EXPECT_TRUE(testoPagina(pdf(), 8).contains(QStringLiteral("2.1 SCHEDA DELL’EDIZIONE DEL CORSO")));
  // Points are twips / 20.
  const Parola bozza = parola(pdf(), 3, QStringLiteral("Bozza"));
  // The header word stands at 10602.9 by 567 twips, which is 530.1 by 28.35 points; one point of
  // tolerance absorbs the difference between the drawing position and the box of the word.
  EXPECT_NEAR(bozza.xMin, 530.1, 1.0);
  EXPECT_NEAR(bozza.yMin, 28.35, 1.0);
  const Parola numero = parola(pdf(), 3, QStringLiteral("3"));
  EXPECT_NEAR(numero.xMin, 283.5, 1.0);
  EXPECT_NEAR(numero.yMin, 793.8, 1.0);
  const Parola azienda = parola(pdf(), 8, QStringLiteral("1500"));
  EXPECT_NEAR(azienda.xMin, 166 * 56.7 / 20, 1.0);
  EXPECT_NEAR(azienda.yMin, 213 * 56.7 / 20, 1.0);
  // The draft asks for Arial, and the PDF is expected to hold Liberation Sans, which has the same
  // character widths.
  EXPECT_TRUE(esegui("pdffonts", {pdf()}).contains(QStringLiteral("LiberationSans")));
}

// A service that interferes with the run at a given page start.
class UiCheInterviene : public ScriptedUi {
 public:
  int allaChiamata = 0;
  std::function<void()> intervento;
  void processEvents() override {
    ScriptedUi::processEvents();
    // The count is read after the base class has handled the call and must be equal, so the
    // intervention runs at that one call and not at later ones.
    if (processEventsCalls == allaChiamata && intervento) intervento();
  }
};

TEST_F(BozzaPdf, AnnullaConsegnaIFogliDisegnatiPrimaDellaFine) {
  OpzioniBozzaEmergenza().SoloPdf = true;
  UiCheInterviene u;
  // The previous service is kept and put back right after the run, because u is a local object and
  // must not stay installed once the test returns.
  ui::Service* prima = ui::installService(&u);
  QPushButton pulsante;
  bool disabilitato = true;
  // At the start of sheet 19, the last of site 1: the editions of the next
  // site cannot be read any more.
  u.allaChiamata = 19;
  u.intervento = [&] {
    // Once the button has been seen enabled the flag stays false, whatever a later call finds.
    disabilitato = disabilitato && !pulsante.isEnabled();
    c().execute(QStringLiteral("DROP VIEW QryCorsi"));
  };
  u.expectBox(QStringLiteral("Stampa Bozza"), ui::vbYes, QStringLiteral("Confermare?"));
  // The failed read brings up the general error box, and the answer Cancel is what ends the
  // program, caught below by expectProgramEnd.
  u.expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbCancel,
              QStringLiteral("Si è verificato un errore imprevisto,"));
  const std::optional<int> fine = expectProgramEnd([&] { cmdPreinterBozza_Click(&pulsante, QString()); });
  ui::installService(prima);
  EXPECT_TRUE(fine.has_value());
  EXPECT_TRUE(disabilitato) << "the button stays off while the run goes on";
  // Seven sheets come before the editions and the first site has three editions of four sheets, 7
  // + 12 = 19. All of them reach the file although the run broke off.
  EXPECT_EQ(pagine(pdf()), 19);
  EXPECT_EQ(u.boxes.back().icon(), ui::vbExclamation);
}

TEST_F(BozzaPdf, NoNonStampaNulla) {
  QPushButton pulsante;
  ui->expectBox(QStringLiteral("Stampa Bozza"), ui::vbNo,
                QStringLiteral("Confermando l'operazione verrà prodotta la "
                               "stampa della bozza.\r\nConfermare?"));
  cmdPreinterBozza_Click(&pulsante, QString());
  EXPECT_FALSE(QFile::exists(pdf()));
  // The box is looked at after the run to make sure that it offered a choice, and not just a
  // confirmation.
  EXPECT_EQ(ui->boxes.at(0).buttons(), ui::vbYesNo);
}

}  // namespace
