// The whole training-body update: the installation check, the decoding
// tables, the six steps under the safety copy, the log and where the files end.
#include <QDir>

#include "app/reference/AggiornaBaseDati.h"
#include "platform/ui/Ui.h"
#include "tests/reference_update/RigheRegistro.h"
#include "tests/support/AmbienteRiferimento.h"

namespace {

// The tables that the tests compare before and after a run; a change in another table does not
// show in the snapshot.
const QStringList kTabelle = {QStringLiteral("CorsiOper"),        QStringLiteral("PromotoriSostenitori_Oper"),
                              QStringLiteral("Operatori"),        QStringLiteral("CorsiCompo"),
                              QStringLiteral("Componenti"),       QStringLiteral("CorsiSediOcc"),
                              QStringLiteral("CorsiSediOccUtil"), QStringLiteral("Domande")};

// Adds to the base environment one known body, two Domande and a main window title that each test
// can change, since the update reads the installation type from that title.
class AggiornaBaseDatiTest : public AmbienteRiferimento {
 protected:
  void SetUp() override {
    AmbienteRiferimento::SetUp();
    // The lambda reads titolo when it is called, so a test may assign a new title after SetUp.
    TitoloMain = [this] { return titolo; };
    // Corrispondenza starts at 0, so a later value of 3 shows that the update filled it in from
    // the legal seat.
    db().execute(QStringLiteral(
        "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, Corrispondenza) VALUES ('A', 12, 'Vecchio', 0)"));
    // Domanda 1001 is open, 1002 printed final; both name the legal seat 3.
    db().execute(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, DenominazioneOp, LegNome, Componente, Cap, "
                       "DomandaStampata) VALUES (1001, 'A', 12, 'Vecchio', 'Bianchi Rita', 3, '', 0), "
                       "(1002, 'A', 12, 'Vecchio', NULL, 3, '', -1)"));
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
    TitoloMain = nullptr;
    AmbienteRiferimento::TearDown();
  }
  // Writes a matching set of the four files the update needs. The bodies, occasional site 5 and
  // its use by site 3 of body A 12 are fixed; the caller chooses the site lines, which is where
  // the tests differ.
  void scriviRegistro(const QStringList& compo) {
    scrivi(QStringLiteral("oper.tx1"), {kOperA12});
    scrivi(QStringLiteral("compo.tx1"), compo);
    scrivi(QStringLiteral("sediocc.tx1"), {QStringLiteral("#5#,#Sala#,#Via Sette#,#001002#,#10107#,##,##,##,##,##")});
    scrivi(QStringLiteral("sediutil.tx1"), {QStringLiteral("#A#,#12#,#3#,#5#")});
  }
  // Names come back sorted, so expected lists must be alphabetical; a folder that does not exist
  // gives an empty list.
  QStringList presenti(const QString& sotto) const { return QDir(dir() + sotto).entryList(QDir::Files, QDir::Name); }
  QString titolo = QStringLiteral("QB63ZAL ***SERVER***");
};

// The title decides the outcome: a CLIENT marker gives the refusal, and a title with neither
// marker gives the anomaly box. In both cases the update stops before it touches the tables or the
// files.
TEST_F(AggiornaBaseDatiTest, ClientOrUnknownInstallationChangesNothing) {
  scriviRegistro({kCompoA12Sede});
  const QStringList prima = istantanea(kTabelle);
  struct {
    const char* titolo;
    const char* box;
    const char* testo;
  } casi[] = {
      {"QB63ZAL ___CLIENT___", "Funzione non disponibile",
       "La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di tipo SERVER."},
      {"QB63ZAL", "Anomalia",
       "ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). \r\n\r\nContattare il "
       "servizio di assistenza K.V.R. riportando questo messaggio."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.titolo);
    // Boxes pile up across the cases, so they are cleared for the size check below to count this
    // case alone.
    ui->boxes.clear();
    titolo = QString::fromUtf8(c.titolo);
    ui->expectBox(QString::fromUtf8(c.box));
    EXPECT_FALSE(AggiornaBaseDati());
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, QString::fromUtf8(c.testo));
    EXPECT_EQ(istantanea(kTabelle), prima);
    EXPECT_TRUE(cartella.exists(QStringLiteral("oper.tx1")));
  }
}

// With no body files present the call returns false without a box, yet the decoding table has been
// loaded by then. False therefore does not mean that nothing changed.
TEST_F(AggiornaBaseDatiTest, DecodingTablesAloneAreLoadedButTheResultIsFalse) {
  cartella.write(QStringLiteral("aggiorna.tab"), "");
  // The heading line AGGIORNAMENTO is not loaded as data: the query below finds the single row VL.
  scrivi(QStringLiteral("ParamPFA.tx1"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#VL#,#1000#,#50000#")});
  scrivi(QStringLiteral("Qualifica.txt"), {QStringLiteral("#Q1#,#Qualifica#")});
  cartella.write(QStringLiteral("Car/ParamPFA.txt"), "vecchio");
  EXPECT_FALSE(AggiornaBaseDati());
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(righeDi(QStringLiteral("SELECT SIGPROV, MinSpesaCorsi, MaxSpesaCorsi FROM ParamPFA")),
            QStringList({"VL|1000|50000"}));
  // The old copy under Car is replaced by the loaded file, while Qualifica.txt stays where it was
  // and aggiorna.tab is used up.
  EXPECT_NE(cartella.read(QStringLiteral("Car/ParamPFA.txt")), QByteArray("vecchio"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("ParamPFA.tx1")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Qualifica.txt")));
  EXPECT_FALSE(cartella.exists(QStringLiteral("aggiorna.tab")));
}

TEST_F(AggiornaBaseDatiTest, UseFileMissingIsAnIncompleteBaseAndTheThreeGoToBad) {
  scriviRegistro({kCompoA12Sede});
  // Removing one file of the four is enough to refuse the whole set; the other three are moved to
  // BAD with the extension car, so a later run does not pick them up again.
  QFile::remove(dir() + QStringLiteral("sediutil.tx1"));
  const QStringList prima = istantanea(kTabelle);
  ui->expectBox(QStringLiteral("Installazione Base Dati"), ui::vbOK,
                QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari."));
  EXPECT_FALSE(AggiornaBaseDati());
  EXPECT_EQ(istantanea(kTabelle), prima);
  EXPECT_EQ(presenti(QStringLiteral("BAD")), QStringList({"compo.car", "oper.car", "sediocc.car"}));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
}

TEST_F(AggiornaBaseDatiTest, FailingSiteStepUndoesTheBodiesAndFilesGoToBad) {
  // The first line is valid and the second has x where the body's number belongs, so the failure
  // comes after the bodies' step has succeeded and there is work to undo.
  scriviRegistro({kCompoA12Sede, QStringLiteral("#A#,#x#,#4#")});
  const QStringList prima = istantanea(kTabelle);
  // Two boxes in this order: first the failing step reports its error, then the update reports
  // that the database was restored.
  ui->expectBox(QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"))
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK,
                 QStringLiteral("Ripristino della base dati riuscito"));
  EXPECT_FALSE(AggiornaBaseDati());
  EXPECT_EQ(istantanea(kTabelle), prima) << "the bodies changed by the first step are back";
  EXPECT_EQ(presenti(QStringLiteral("BAD")), QStringList({"compo.car", "oper.car", "sediocc.car", "sediutil.car"}));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
  EXPECT_FALSE(cartella.exists(QStringLiteral("AggiornaDB.LOG")));
}

TEST_F(AggiornaBaseDatiTest, LockedDomandaIsLoggedAndTheLogOffered) {
  scriviRegistro({kCompoA12Sede, kCompoA12Altra});
  // An older archived file of the same name must not block the move; its content is checked again
  // after the run.
  cartella.write(QStringLiteral("CAR/oper.car"), "vecchio");
  const QString log = dir() + QStringLiteral("AggiornaDB.LOG");
  // The answer No keeps the test from opening the log that the box offers.
  ui->expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbNo,
                QStringLiteral("E' stato creato un file di log con nome: ") + log +
                    QStringLiteral(", contenente alcune note all'aggiornamento. E' possibile leggerlo usando il "
                                   "Blocco Note di Windows.\r\n\r\nVisualizzare subito il file di log?"));
  EXPECT_TRUE(AggiornaBaseDati());
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].buttons(), ui::vbYesNo);
  EXPECT_EQ(ui->boxes[0].icon(), 0);
  // Domanda 1002 is skipped twice, once for the body's data and once for the legal seat's data, so
  // it leaves two lines.
  EXPECT_EQ(leggi(QStringLiteral("AggiornaDB.LOG")),
            QStringList({"- Proposta N. 1002 dell'Operatore A-12 non aggiornata perchè bloccata (stampata in "
                         "definitivo)",
                         "- Dati relativi alla sede legale della Proposta N. 1002 dell'Operatore A-12 non aggiornati "
                         "perchè bloccati (proposta sostituita o stampata in definitivo)"}));
  // Domanda 1001 takes the new name and the seat's data but keeps Bianchi Rita, although the file
  // brings Rossi Anna. Domanda 1002 keeps all its old values, Null ones included.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT NumDoma, DenominazioneOp, LegNome, DenominazioneSL, Cap FROM Domande "
                                   "ORDER BY 1")),
            QStringList({"1001|Centro Prova Nuovo|Bianchi Rita|Sede legale|10100", "1002|Vecchio|<null>|<null>|"}));
  // Corrispondenza goes from 0 to 3, the number of the site marked SL in the file.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Denominazione, Corrispondenza FROM CorsiOper")),
            QStringList({"Centro Prova Nuovo|3"}));
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 1);
  EXPECT_EQ(presenti(QStringLiteral("CAR")), QStringList({"compo.car", "oper.car", "sediocc.car", "sediutil.car"}));
  EXPECT_NE(cartella.read(QStringLiteral("CAR/oper.car")), QByteArray("vecchio"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
  // The next update starts with a log of its own.
  scriviRegistro({kCompoA12Sede});
  // Unlocking 1002 removes the reason for a log, so the log of the first run must disappear during
  // the second.
  db().execute(QStringLiteral("UPDATE Domande SET DomandaStampata=0"));
  EXPECT_TRUE(AggiornaBaseDati());
  EXPECT_FALSE(cartella.exists(QStringLiteral("AggiornaDB.LOG"))) << "no locked Domanda, no log, no question";
}

TEST_F(AggiornaBaseDatiTest, DatabaseHeldByAnotherStationDeletesTheDownloadedFiles) {
  scriviRegistro({kCompoA12Sede});
  // Another station: a second connection holds the database open.
  auto altra = db::Connection::open(database(), QStringLiteral("QB63ZAL"), db::OpenMode::Shared);
  // The second connection stays in scope until the test ends, so the database is still held while
  // the update runs.
  ui->expectBox(QStringLiteral("Vindrelo"));
  EXPECT_FALSE(AggiornaBaseDati());
  EXPECT_TRUE(QDir(dir()).entryList({QStringLiteral("*.tx1")}, QDir::Files).isEmpty());
}

}  // namespace
