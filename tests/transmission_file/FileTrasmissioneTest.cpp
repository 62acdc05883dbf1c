// The transmission file as a whole: its name and place, its bytes against a
// file written out by hand, and the anomalies that stop it.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/RigaDiComando.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "app/transmission/mdCreaFileTrasm_p.h"
#include "platform/text/Lines.h"
#include "tests/support/DomandaTrasmissione.h"
#include "tests/support/NomeCaso.h"

namespace {

// The name holds the number of the Domanda, 987, and the extension holds the group and code of its
// body, A and 17.
const QString kNome = QStringLiteral("QB63ZAL_987.A17");

// A missing fixture gives a text instead of empty bytes, since TempFolder::read returns empty
// bytes for a file it cannot open and the two would compare equal.
QByteArray atteso() {
  QFile f(fixturePath("transmission-golden.A17"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture");
}

// The comparison is on raw bytes, so line ends, encoding and field order all count, and a change
// to the format means changing the fixture too.
TEST_F(DomandaTrasmissione, IlFileDellaDomandaCompletaEIdenticoAQuelloScrittoAMano) {
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(Trasmissione().NomeFileTrasmissione, kNome);
  EXPECT_EQ(cartella.read(kNome), atteso());
  EXPECT_TRUE(ui->boxes.empty());
  // The territorial area of the context comes back from the Domanda's row.
  EXPECT_EQ(Contesto().CodAreaTerr, QStringLiteral("VL1"));
}

// The old file is far longer than the new one, so writing over it without truncating would leave a
// tail of x and the old line after the last record.
TEST_F(DomandaTrasmissione, UnFilePiuLungoConLoStessoNomeVieneSostituitoPerIntero) {
  cartella.write(kNome, QByteArray(100000, 'x') + "\r\n#vecchio#\r\n");
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(cartella.read(kNome), atteso());
}

TEST_F(DomandaTrasmissione, ConLaRigaDiComandoDebugIlNomeHaIlPrefissoDopoIlMessaggio) {
  // This is program-wide state, set before CreaFile because the file's name depends on it; the
  // fixture puts it back after the test.
  RigaDiComando().Debug = true;
  ui->expectBox("Corsalia", ui::vbOK, "Modifico il nome dell'allegato in modo che non venga acquisito.");
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(Trasmissione().NomeFileTrasmissione, "DEBUG_" + kNome);
  EXPECT_TRUE(cartella.exists("DEBUG_" + kNome));
  EXPECT_FALSE(cartella.exists(kNome));
}

// The ninth header field is the version without its points, as 1.0.5 would give 105. The loop
// below starts at the second line and takes two fewer than the total, which leaves out the header
// and the closing #Z#,#EOF#.
TEST_F(DomandaTrasmissione, DataDiCreazioneEVersioneNellIntestazione) {
  ASSERT_TRUE(CreaFile(987));
  const QStringList intestazione = campiDi(righe(kNome).value(0));
  EXPECT_EQ(intestazione.value(8), VersioneProgrammaCompatta());
  EXPECT_EQ(VersioneProgrammaCompatta(), QString(VersioneProgramma()).remove(u'.'));
  // Every record carries the one date taken when the file was started.
  for (const QString& r : righe(kNome).mid(1, righe(kNome).size() - 2))
    EXPECT_EQ(campiDi(r).constLast(), QStringLiteral("20180305")) << r.toStdString();
}

// Each anomaly: the writer's own box, then the creator's box with no error
// pending, no name, and a second attempt that succeeds once the data are whole.
struct Anomalia {
  // A row breaks the data with rimuovi and mends them with ripristina. The titolo names the writer
  // that must notice, and testo may be just the opening of the message, as in "Errore  94 --> ".
  const char* nome;
  const char* rimuovi;
  const char* ripristina;
  const char* titolo;
  const char* testo;
};

class Anomalie : public DomandaTrasmissione, public ::testing::WithParamInterface<Anomalia> {};

TEST_P(Anomalie, FermanoIlFileConIlMessaggioDelloScrittoreEPoiDelCreatore) {
  const Anomalia& a = GetParam();
  sql(QString::fromUtf8(a.rimuovi));
  ui->expectBox(QString::fromUtf8(a.titolo), ui::vbOK, QString::fromUtf8(a.testo));
  ui->expectBox("Creazione file di trasmissione - Nomina_e_Crea", ui::vbOK,
                "Errore  0 --> \n\rdurante la creazione del file di trasmissione con i dati della domanda");
  EXPECT_FALSE(CreaFile(987));
  // A failed attempt may leave lines on disk, so the empty name is what tells a caller that there
  // is no file to send.
  EXPECT_TRUE(Trasmissione().NomeFileTrasmissione.isEmpty());
  // The expectations above do not mention the style, so it is read from the recorded boxes; the
  // first one is the writer's own.
  EXPECT_EQ(ui->boxes.front().style, ui::vbCritical);

  // Repeating the call in the same test shows that a failure leaves no state behind that would
  // stop the next attempt.
  sql(QString::fromUtf8(a.ripristina));
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(Trasmissione().NomeFileTrasmissione, kNome);
}

using nome_caso::PrintTo;

// The first three rows leave a writer with no rows, by an operator that does not match or by
// moving rows to Domanda 988, and give an ANOMALIA message. The others surface as runtime errors:
// 3021 is the ADO error for no current record, here from an IdPiano or IdMacroCorso that leads
// nowhere, and 94 is Visual Basic's invalid use of Null.
INSTANTIATE_TEST_SUITE_P(
    Casi, Anomalie,
    ::testing::Values(
        Anomalia{"NessunaSede", "UPDATE CorsiCompo SET Operatore=99", "UPDATE CorsiCompo SET Operatore=17",
                 "Creazione file di trasmissione - ScriviRec_C",
                 "ANOMALIA: nessuna sede interessata trovata. Impossibile continuare"},
        Anomalia{"NessunaAziendaSuiCorsi", "UPDATE CorsiOperAziende SET NumDoma=988 WHERE OperatoreAzienda=601",
                 "UPDATE CorsiOperAziende SET NumDoma=987", "Creazione file di trasmissione - ScriviRec_D",
                 "ANOMALIA: nessuna azienda interessata trovata. Impossibile continuare"},
        Anomalia{"NessunCorso", "UPDATE CorsiProp SET NumDoma=988", "UPDATE CorsiProp SET NumDoma=987",
                 "Creazione file di trasmissione - ScriviRec_E",
                 "ANOMALIA: nessun corso trovato. Impossibile continuare"},
        Anomalia{"PianoSenzaRiga", "UPDATE Domande SET IdPiano=799", "UPDATE Domande SET IdPiano=700",
                 "Creazione file di trasmissione - ScriviRec_A", "Errore  3021 --> "},
        Anomalia{"MacrocorsoMancante", "UPDATE CorsiProp SET IdMacroCorso=799 WHERE SedeInteressata=2",
                 "UPDATE CorsiProp SET IdMacroCorso=702 WHERE SedeInteressata=2",
                 "Creazione file di trasmissione - ScriviRec_E", "Errore  3021 --> "},
        Anomalia{"ImportoNullo", "UPDATE CorsiProp SET Param74Pformaz=NULL", "UPDATE CorsiProp SET Param74Pformaz=0",
                 "Creazione file di trasmissione - ScriviRec_E", "Errore  94 --> Uso non valido di Null"},
        Anomalia{"AtecoNullo", "UPDATE CorsiOperAziende SET COD_ATECO=NULL",
                 "UPDATE CorsiOperAziende SET COD_ATECO='85.59'", "Creazione file di trasmissione - ScriviRec_D",
                 "Errore  94 --> "}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DomandaTrasmissione, UnoScrittoreCheFallisceLasciaIlFileParzialeCheLaVoltaDopoVieneSostituito) {
  sql("UPDATE CorsiProp SET NumDoma=988");
  ui->expectBox("Creazione file di trasmissione - ScriviRec_E");
  ui->expectBox("Creazione file di trasmissione - Nomina_e_Crea");
  EXPECT_FALSE(CreaFile(987));
  // Z, A, C (two sites) and D were written before the writer said no.
  EXPECT_EQ(righe(kNome).size(), 5);
  EXPECT_TRUE(righe(kNome).constLast().startsWith("#D#"));
}

// Without Debug the same Null gives one ScriviRec_E box, as in the ImportoNullo case above. With
// it the writer tries again, so the box comes twice before the creator's.
TEST_F(DomandaTrasmissione, ConDebugUnEdizioneCheFallisceVieneRiprovataUnaVoltaSola) {
  RigaDiComando().Debug = true;
  sql("UPDATE CorsiProp SET Param74Pformaz=NULL WHERE SedeInteressata=2");
  ui->expectBox("Corsalia", ui::vbOK, "Modifico il nome dell'allegato");
  ui->expectBox("Creazione file di trasmissione - ScriviRec_E", ui::vbOK, "Errore  94 --> ");
  ui->expectBox("Creazione file di trasmissione - ScriviRec_E", ui::vbOK, "Errore  94 --> ");
  ui->expectBox("Creazione file di trasmissione - Nomina_e_Crea", ui::vbOK, "Errore  0 --> ");
  EXPECT_FALSE(CreaFile(987));
}

TEST_F(DomandaTrasmissione, UnGruppoConLApostrofoNonRompeLaRicercaDelleCommittenti) {
  // In SQL '''' is a string of one apostrophe. Placed unescaped in a search text, that group would
  // end the literal early and break the query. Both tables change together so that they go on
  // naming the same company.
  sql("UPDATE CorsiOperAziende SET GrupOpeAzienda='''' WHERE OperatoreAzienda=601");
  sql("UPDATE CorsiPropAziende SET GrupOpeAzienda='''' WHERE OperatoreAzienda=601");
  EXPECT_TRUE(AziendaSuiCorsi(987, "'", 601));
  // The same company number under another group must not match, which shows that the group takes
  // part in the search.
  EXPECT_FALSE(AziendaSuiCorsi(987, "B", 601));
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(record(kNome, "D").value(7), "8559");
}

TEST_F(DomandaTrasmissione, UnaDomandaMancanteNonCreaNeCambiaAlcunFile) {
  ui->expectBox("Creazione file di trasmissione - NomeFile", ui::vbOK,
                "ANOMALIA: domanda non trovata nella tavola delle domande. Impossibile continuare");
  // The territorial area of a missing row cannot be read: the creator's box.
  ui->expectBox("Creazione file di trasmissione - Nomina_e_Crea", ui::vbOK, "Errore  3021 --> ");
  EXPECT_FALSE(CreaFile(555));
  // The underscore in the pattern keeps QB63ZAL.mdb, the database in the same folder, out of the
  // list.
  EXPECT_EQ(QDir(cartella.path()).entryList({"QB63ZAL_*"}, QDir::Files), QStringList());
}

// ScriviRec_F is called on its own, so its box comes without the creator's; the test has to supply
// the output that CreaFile would otherwise set up.
TEST_F(DomandaTrasmissione, SenzaCommittentiIlRecordFDaLAnomaliaENonScriveNulla) {
  sql("DELETE FROM CorsiPropAziende");
  ui->expectBox("Creazione file di trasmissione - ScriviRec_F", ui::vbOK,
                "ANOMALIA: nessuna committente trovata sui corsi della domanda selezionata. Impossibile continuare");
  textfile::LineWriter w(cartella.file("f.txt"));
  trasm::File().uscita = &w;
  EXPECT_FALSE(ScriviRec_F(987));
  // The shared state holds a bare pointer to a local writer, so it is cleared before the writer
  // goes out of scope and later code cannot write through it.
  trasm::File().uscita = nullptr;
  w.close();
  EXPECT_TRUE(cartella.read("f.txt").isEmpty());
}

TEST_F(DomandaTrasmissione, UnaConnessioneDaRicollegareVieneRicollegataUnaVoltaSola) {
  // The connection opened again without attaching the commands: record A
  // attaches them once and goes on.
  DE().CorsiDB = db::Connection::open(cartella.file("QB63ZAL.mdb"), kPasswordBaseDati);
  // If the new connection were already attached, the final check would pass without any
  // reattaching, so the starting state is checked first.
  ASSERT_FALSE(DE().Collegato());
  // CreaFile is not run here, so the date that ends each record has to be set by hand.
  trasm::File().DataCreazione = "20180305";
  textfile::LineWriter w(cartella.file("a.txt"));
  trasm::File().uscita = &w;
  EXPECT_TRUE(ScriviRec_A(987));
  trasm::File().uscita = nullptr;
  w.close();
  EXPECT_TRUE(DE().Collegato());
  EXPECT_TRUE(cartella.read("a.txt").startsWith("#A#,#987#"));
}

// Unlike a Null amount, a Null Sottofase does not stop the file: the reader reports error 94 in
// its own box and returns nothing. The filled field 18 shows that the gap stays within field 19.
TEST_F(DomandaTrasmissione, LaSottofaseIlleggibileDaIlSuoMessaggioEUnCampoVuoto) {
  sql("UPDATE Domande SET Sottofase=NULL");
  ui->expectBox("Errore", ui::vbOK, "leggiSottoFase - 94 - Uso non valido di Null");
  ui->expectBox("Errore", ui::vbOK, "leggiSottoFase - 94 - ");
  ASSERT_TRUE(CreaFile(987));
  EXPECT_EQ(record(kNome, "E").value(18), QString());
  EXPECT_EQ(record(kNome, "E").value(17), QStringLiteral("1"));
}

TEST_F(DomandaTrasmissione, UnTestoScrittoSuPiuRigheNonSpezzaIRecord) {
  // Typed into a multi-line box, as the partner's activity and the
  // delegation's reasons are; stored as the box reads.
  QPlainTextEdit casella;
  casella.show();
  QTest::keyClicks(&casella, "Analisi");
  QTest::keyClick(&casella, Qt::Key_Return);
  QTest::keyClicks(&casella, "presso le aziende");
  QTest::keyClick(&casella, Qt::Key_Return);
  QTest::keyClicks(&casella, "e sul campo");
  // The editor keeps its lines as separate blocks; TestoCasella joins them with CR LF, the form in
  // which the text is stored.
  const QString testo = TestoCasella(&casella);
  EXPECT_EQ(testo, "Analisi\r\npresso le aziende\r\ne sul campo");
  sql("UPDATE CorsiPartner SET AttivitaSvolta=?", {testo});
  sql("UPDATE CorsiProp SET DelegaMotivazioni=?", {testo});

  ASSERT_TRUE(CreaFile(987));
  const QStringList righe = this->righe(kNome);
  // Lines are split at CR LF or CR, so a break left inside a text would raise this count.
  ASSERT_EQ(righe.size(), 16);
  // Field counts include the record letter. The 10 for Z is the header's; the closing line has the
  // same letter but two fields, which is why the loop stops after 15 lines.
  const QMap<QString, int> campiPerRecord = {{"Z", 10}, {"A", 16}, {"C", 16}, {"D", 12}, {"E", 41},
                                             {"F", 15}, {"G", 12}, {"H", 11}, {"I", 11}};
  for (const QString& riga : righe.mid(0, 15)) {
    const QStringList campi = campiDi(riga);
    EXPECT_EQ(campi.size(), campiPerRecord.value(campi.value(0))) << riga.toStdString();
    // A lone LF does not split a line for righe, so it would escape the line count and needs its
    // own check.
    EXPECT_FALSE(riga.contains(u'\n')) << riga.toStdString();
  }
  // Each CR LF becomes a single space, not two.
  EXPECT_EQ(record(kNome, "G").value(10), "Analisi presso le aziende e sul campo");
  EXPECT_EQ(record(kNome, "H").value(9), "Analisi presso le aziende e sul campo");
  EXPECT_EQ(righe.constLast(), "#Z#,#EOF#");
}

// A CR LF already present must count as one break, or it would be doubled. ParagraphSeparator is
// the character Qt's text documents use between blocks.
TEST(ACapoCrLf, OgniFineRigaDiventaCrLf) {
  EXPECT_EQ(ACapoCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(ACapoCrLf(QString("a") + QChar::ParagraphSeparator + "b"), "a\r\nb");
  EXPECT_EQ(ACapoCrLf("senza"), "senza");
}

}  // namespace
