// The unexpected-error box, help by topic, the log viewer, the text-file
// reader, the trace messages and the printing of a text at a position.
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MessaggioDebug.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/print/Canvas.h"
#include "tests/foundation_startup/AmbienteAvvio.h"

namespace {

using Servizi = AmbienteAvvio;

// The box puts together the error number, the description and a fixed request to retry. An empty
// title is replaced by the program's name, and an empty description leaves its line blank.
TEST_F(Servizi, ErroreImprevistoTestoEPulsanti) {
  struct Caso {
    const char* descrizione;
    const char* titolo;
    const char* titoloAtteso;
  } casi[] = {{"Nessun record corrente", "IniAsse", "IniAsse"}, {"", "", "Corsalia"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.titoloAtteso);
    ui->expectBox(QString::fromLatin1(c.titoloAtteso), ui::vbRetry);
    // The return value is the button pressed, on which the retry helpers depend.
    EXPECT_EQ(ErroreImprevisto(3021, QString::fromUtf8(c.descrizione), QString::fromLatin1(c.titolo)), ui::vbRetry);
    const ui::MessageBoxCall& b = ui->boxes.back();
    EXPECT_EQ(b.text, QStringLiteral("Errore 3021\r\n") + QString::fromUtf8(c.descrizione) +
                          QStringLiteral("\r\n\r\nSi è verificato un errore imprevisto,scegliere riprova per ritentare "
                                         "l'operazione."));
    EXPECT_EQ(b.buttons(), ui::vbRetryCancel);
    EXPECT_EQ(b.icon(), ui::vbExclamation);
    // The first button is Retry, so confirming with the keyboard repeats the operation.
    EXPECT_EQ(b.defaultButton(), 1);
  }
}

// Both helpers repeat a step for as long as the user chooses Retry. They differ on Cancel:
// RiprovaOTermina ends the program, while RiprovaOAnnulla returns false and leaves the decision to
// its caller.
TEST_F(Servizi, RiprovaRipeteIlPassoAnnullaTermina) {
  int tentativi = 0;
  ui->expectBox(QStringLiteral("VerifCorso"), ui::vbRetry).expectBox(QStringLiteral("VerifCorso"), ui::vbRetry);
  // The step fails on attempts 1 and 2, each answered with Retry, and succeeds on the third; two
  // boxes therefore go with three attempts.
  RiprovaOTermina(QStringLiteral("VerifCorso"), [&] {
    if (++tentativi < 3) vb::raise(3021);
  });
  EXPECT_EQ(tentativi, 3);

  ui->expectBox(QStringLiteral("Form_Load"), ui::vbCancel);
  EXPECT_FALSE(RiprovaOAnnulla(QStringLiteral("Form_Load"), [] { vb::raise(5); })) << "the window closes";

  ui->expectBox(QStringLiteral("CountCorsi"), ui::vbCancel);
  // The program's end is caught by expectProgramEnd, so the test itself goes on.
  EXPECT_TRUE(expectProgramEnd([] { RiprovaOTermina(QStringLiteral("CountCorsi"), [] { vb::raise(5); }); }));

  // A handler may take some errors itself before the box.
  bool gestito = false;
  // The handler returns true for an error it has dealt with; then there is no box and no repeat.
  // This step fails at every call, so a repeat could not succeed.
  RiprovaOTermina(
      QStringLiteral("cmdElimina_Click"), [] { vb::raise(3021); },
      [&](const VbError& e) { return gestito = e.number == 3021; });
  EXPECT_TRUE(gestito);
}

// Help needs the index file: without it there is a message and no viewer. With it, a topic opens
// its own page, or the index when it has none.
TEST_F(Servizi, AiutoPerArgomento) {
  Installazione().FileHelp = cartella.file(QStringLiteral("Aiuto/QB63ZAL.htm"));
  ui->expectBox(QStringLiteral("Aiuto"), ui::vbOK, QStringLiteral("File di Aiuto non presente"));
  MostraAiuto(15000);
  EXPECT_EQ(AiutoAperto(), nullptr);
  // Drops the box about the missing file, so that the final check covers the two successful calls
  // alone.
  ui->boxes.clear();

  cartella.write(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Indice</body></html>");
  cartella.write(QStringLiteral("Aiuto/15000.htm"), "<html><body>Impostazioni della postazione</body></html>");
  MostraAiuto(15000);
  ASSERT_NE(AiutoAperto(), nullptr);
  EXPECT_TRUE(AiutoAperto()->browser()->toPlainText().contains(QStringLiteral("Impostazioni della postazione")));
  // A topic without a page of its own shows the index.
  MostraAiuto(4242);
  EXPECT_TRUE(AiutoAperto()->browser()->toPlainText().contains(QStringLiteral("Indice")));
  EXPECT_TRUE(ui->boxes.empty());
}

// Help asked for from a modal window shows on top of it and can be used
// (scrolled, here) while that window waits, and stays within the screen.
TEST_F(Servizi, AiutoUsabileSopraUnaFinestraModale) {
  Installazione().FileHelp = cartella.file(QStringLiteral("Aiuto/QB63ZAL.htm"));
  cartella.write(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Indice</body></html>");
  QByteArray lunga = "<html><body>";
  // Enough lines to exceed the height of the window, so that the End key has something to scroll.
  for (int i = 0; i < 300; ++i) lunga += "<p>Riga " + QByteArray::number(i) + "</p>";
  cartella.write(QStringLiteral("Aiuto/15000.htm"), lunga + "</body></html>");
  QDialog modale;
  modale.setObjectName(QStringLiteral("modale"));
  modale.resize(300, 200);
  // Stays at -1 if the lambda does not get as far as reading the scroll bar, so the check for a
  // value above 0 fails then too.
  int scorsa = -1;
  QRect cornice;
  // exec() blocks until the dialog closes, so the work is scheduled beforehand and runs inside the
  // dialog's own event loop, while it is modal.
  QTimer::singleShot(0, &modale, [&] {
    MostraAiuto(15000);
    VisualizzatoreAiuto* aiuto = AiutoAperto();
    ASSERT_NE(aiuto, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(aiuto));
    aiuto->browser()->setFocus();
    // Sent to the native window and not to the widget: this way the key passes the point where Qt
    // holds back input for windows blocked by a modal one.
    QTest::keyClick(aiuto->windowHandle(), Qt::Key_End);
    scorsa = aiuto->browser()->verticalScrollBar()->value();
    // Taken while the window is shown, and with its frame, since the title bar too must fit on the
    // screen.
    cornice = aiuto->frameGeometry();
    // Ends exec(); without it the test would not return.
    modale.reject();
  });
  modale.exec();
  EXPECT_GT(scorsa, 0) << "the help window took no key while the modal window waited";
  EXPECT_TRUE(modale.screen()->availableGeometry().contains(cornice));
  // The viewer outlives the window that asked for it.
  ASSERT_NE(AiutoAperto(), nullptr);
  EXPECT_TRUE(AiutoAperto()->isVisible());
  // The viewer does not close along with the dialog, so it is closed explicitly.
  ChiudiAiuto();
}

// The help shipped with the program: a page of its own for every topic that a
// window opens, each reached from the index file that [Help] FILEHELP names.
TEST_F(Servizi, AiutoConsegnatoHaUnaPaginaPerArgomento) {
  // QB_SOURCE_DIR must expand to a string literal, which the compiler joins to the text after it.
  const QString indice = QStringLiteral(QB_SOURCE_DIR "/data/help/QB63ZAL.htm");
  ASSERT_TRUE(QFileInfo(indice).isFile());
  QFile f(indice);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray elenco = f.readAll();
  // The list is kept by hand: a window that opens a new topic needs its number here, a page of
  // that name and a link in the index.
  for (int argomento : {900, 1000, 1200, 3000, 4000, 6000, 7100, 8000, 9000, 9100, 15000, 16000, 17000, 18000, 20000}) {
    SCOPED_TRACE(argomento);
    const QString pagina = QString::number(argomento) + QStringLiteral(".htm");
    // A topic without a page falls back to the index, so the end of the path is compared to catch
    // a missing page.
    EXPECT_TRUE(PaginaAiuto(indice, argomento).endsWith(QLatin1Char('/') + pagina));
    EXPECT_TRUE(elenco.contains("href=\"" + pagina.toLatin1() + "\""));
  }
}

// An existing file is passed to the text viewer with its full path. A missing one gives a critical
// message and does not stop the program.
TEST_F(Servizi, VisLogMostraOAvvisa) {
  cartella.write(QStringLiteral("AggiornaDB.LOG"), "- riga\r\n");
  VisLog(cartella.file(QStringLiteral("AggiornaDB.LOG")));
  EXPECT_EQ(ui->shownTextFiles, QStringList{cartella.file(QStringLiteral("AggiornaDB.LOG"))});
  ui->expectBox(QStringLiteral("QB63ZAL"), ui::vbOK,
                QStringLiteral("Impossibile visualizzare il file di log.\r\n\r\nSarà possibile visualizzarlo in un "
                               "secondo tempo entrando in Gestione Risorse"));
  VisLog(cartella.file(QStringLiteral("Scarico.log")));
  // The message opens with the name of the procedure and the error number, 53 being "file not
  // found".
  EXPECT_TRUE(ui->boxes.back().text.startsWith(QStringLiteral("VisLog - 53 - ")));
  EXPECT_EQ(ui->boxes.back().icon(), ui::vbCritical);
}

// The result is the file's name followed by its lines, each ended by a single "\n". CR, LF and CR
// LF all end a line: "uno\rdue\nsenza fine" gives three. A last line without an ending receives
// one, and an ending at the close of the file adds no empty line.
TEST_F(Servizi, LeggiFileTesto) {
  struct Caso {
    const char* nome;
    QByteArray contenuto;
    const char* atteso;
  } casi[] = {{"vuoto.txt", "", "vuoto.txt\n"},
              {"righe.txt", "#A#\r\n#B#\r\n", "righe.txt\n#A#\n#B#\n"},
              {"misto.txt", "uno\rdue\nsenza fine", "misto.txt\nuno\ndue\nsenza fine\n"},
              {"fineLF.txt", "a\nb\n", "fineLF.txt\na\nb\n"},
              {"righeVuote.txt", "\r\n\r\nc", "righeVuote.txt\n\n\nc\n"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella.write(QLatin1String(c.nome), c.contenuto);
    EXPECT_EQ(LeggiFileTesto(QLatin1String(c.nome)), QLatin1String(c.atteso));
  }
  // A missing file raises an error, which keeps it distinct from an empty one, whose result is the
  // name alone.
  EXPECT_THROW(LeggiFileTesto(QStringLiteral("manca.txt")), VbError);
}

// Either of the two flags is enough to show the message; with both off the call has no visible
// effect.
TEST_F(Servizi, MessaggioDebugSoloNeiModiDiagnostici) {
  struct Caso {
    bool debug, stampa, mostra;
  } casi[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : casi) {
    // Gives each case its own number in the trace: 0, 2 and 1.
    SCOPED_TRACE(c.debug * 2 + c.stampa);
    RigaDiComando().Debug = c.debug;
    RigaDiComando().StampaSuFile = c.stampa;
    if (c.mostra) ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("traccia"));
    // The boxes add up across the cases, so the growth is compared and not the total.
    const size_t prima = ui->boxes.size();
    MessaggioDebug(QStringLiteral("traccia"));
    EXPECT_EQ(ui->boxes.size(), prima + (c.mostra ? 1 : 0));
    if (c.mostra) {
      EXPECT_EQ(ui->boxes.back().style, ui::vbOKOnly);
    }
  }
}

TEST_F(Servizi, StampaTestoAllaPosizioneEVaACapo) {
  // Starts from a printer without a canvas, for which printing raises error 482, the printer
  // error, instead of being ignored.
  Stampante() = StampanteDiSistema{};
  try {
    StampaTesto(QStringLiteral("x"), 10, 10, 12, QStringLiteral("Liberation Sans"), false, false, false);
    ADD_FAILURE() << "no page: the printer's error reaches the caller";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 482);
  }
  QImage pagina(400, 200, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter g(&pagina);
  print::PainterCanvas tela(&g);
  // The shared printer keeps a bare pointer to a local object, so it must be reset before tela
  // goes out of scope.
  Stampante().Tela = &tela;
  StampaTesto(QStringLiteral("BOZZA"), 50, 40, 14, QStringLiteral("Liberation Sans"), true, true, true);
  // Detaches the canvas as soon as the text is printed; the checks below read tela directly.
  Stampante() = StampanteDiSistema{};
  g.end();
  EXPECT_EQ(tela.currentX(), 0) << "the line is ended";
  // Printing started at height 40, and ending the line must have moved the position down by more
  // than 10.
  EXPECT_GT(tela.currentY(), 40 + 10);
  const QFont f = tela.currentFont();
  EXPECT_EQ(f.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(f.pointSize(), 14);
  EXPECT_TRUE(f.bold() && f.italic() && f.underline());
  // Each pixel that is not white sets one of the two flags, depending on whether it lies right of
  // and below the start (50, 40) and above the end of the line. The margin of 2 pixels allows for
  // strokes that reach slightly past the position.
  bool dentro = false, fuori = false;
  for (int y = 0; y < pagina.height(); ++y)
    for (int x = 0; x < pagina.width(); ++x)
      if (pagina.pixel(x, y) != qRgb(255, 255, 255))
        (x >= 48 && y >= 38 && y < tela.currentY() + 2 ? dentro : fuori) = true;
  EXPECT_TRUE(dentro) << "the text is printed";
  EXPECT_FALSE(fuori) << "from the position on, within its line";
}

}  // namespace
