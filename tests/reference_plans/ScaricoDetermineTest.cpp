// The whole plan load: safety copy, the four loaders in one transaction, the
// area propagation, and where the files and the copy end.
#include <QDir>

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/ui/Ui.h"
#include "tests/reference_plans/PianiRighe.h"
#include "tests/support/AmbienteRiferimento.h"
#include "tests/support/ErrorOf.h"

namespace {

const QStringList kTabelle = {QStringLiteral("Piani_Macrocorsi"), QStringLiteral("Macrocorsi_Spese"),
                              QStringLiteral("Piani_Comuni")};
// Names without extension: a file arrives as .txt and ends as .car after a good load or .bad after
// a failed one.
const QStringList kFile = {QStringLiteral("Piani"), QStringLiteral("Macrocorsi"), QStringLiteral("Macrocorsi_Spese"),
                           QStringLiteral("Piani_Comuni")};

class ScaricoDetermineTest : public AmbienteRiferimento {
 protected:
  void SetUp() override {
    // The base fixture goes first because the inserts need its database. Course 800101 starts with
    // area 1 under a plan of area 7, so a propagation limited to newly loaded plans would leave it
    // at 1.
    AmbienteRiferimento::SetUp();
    // An earlier download: plan 800001 of area 7 with one course.
    db().execute(
        QStringLiteral("INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, CodAreaTerr) VALUES "
                       "(800001, 'P', 800001, '7'), (800101, 'M', 800001, '1')"));
  }
  // The caller chooses the fourth file. An empty list still loads well, while a line such as
  // #x#,#001002# makes the last loader fail after the other three have stored their rows.
  void scriviPacchetto(const QStringList& comuni) {
    scrivi(QStringLiteral("Piani.txt"), {rigaPiano("903001"), rigaPiano("903002")});
    scrivi(QStringLiteral("Macrocorsi.txt"), {rigaCorso("903101", "903001"), rigaCorso("903102", "903002")});
    scrivi(QStringLiteral("Macrocorsi_Spese.txt"),
           {rigaSpesa("903101", "41", "1"), rigaSpesa("903101", "1", "10"), rigaSpesa("903102", "41", "1")});
    scrivi(QStringLiteral("Piani_Comuni.txt"), comuni);
  }
  // QDir also returns an empty list for a folder that does not exist, so an empty result does not
  // prove that the folder is there.
  QStringList presenti(const QString& sotto) const { return QDir(dir() + sotto).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ScaricoDetermineTest, SuccessFilesTheFourInCarAndPropagatesEveryPlansArea) {
  scriviPacchetto({QStringLiteral("#903001#,#001001#")});
  // An older load in CAR is replaced.
  cartella.write(QStringLiteral("CAR/Piani.car"), "vecchio");
  EXPECT_TRUE(ScaricoDetermine());
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(presenti(QStringLiteral("CAR")),
            QStringList({"Macrocorsi.car", "Macrocorsi_Spese.car", "Piani.car", "Piani_Comuni.car"}));
  EXPECT_NE(cartella.read(QStringLiteral("CAR/Piani.car")), QByteArray("vecchio"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
  for (const QString& f : kFile) EXPECT_FALSE(cartella.exists(f + QStringLiteral(".txt"))) << f.toStdString();
  // Course 800101 goes from 1 to the 7 of its earlier plan. The new courses show 1, the area a
  // plan gets when it is first inserted.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT IdAttivita, CodAreaTerr FROM Piani_Macrocorsi WHERE TipoAttivita='M' "
                                   "ORDER BY 1")),
            QStringList({"800101|7", "903101|1", "903102|1"}));
  EXPECT_EQ(conta(QStringLiteral("Macrocorsi_Spese")), 3);
  EXPECT_EQ(conta(QStringLiteral("Piani_Comuni")), 1);
}

TEST_F(ScaricoDetermineTest, EmptyMunicipalitiesFileIsASuccess) {
  scriviPacchetto({});
  EXPECT_TRUE(ScaricoDetermine());
  EXPECT_EQ(conta(QStringLiteral("Piani_Comuni")), 0);
}

TEST_F(ScaricoDetermineTest, FourthLoaderFailingUndoesEveryLoadAndSendsAllFourToBad) {
  // Taken after SetUp, so it holds plan 800001 and its course: the undo must bring these back, not
  // just empty the tables.
  const QStringList prima = istantanea(kTabelle);
  scriviPacchetto({QStringLiteral("#903001#,#001001#"), QStringLiteral("#x#,#001002#")});
  // The boxes come in this order: the loader names its error, the whole load reports the failure,
  // then the restore reports success.
  ui->expectBox(QStringLiteral("Aggiornamento Base Dati - AggPiani_Comuni"))
      .expectBox(QStringLiteral("Scarico Determine Finanziate"), ui::vbOK,
                 QStringLiteral("L' aggiornamento della base dati non è andato a buon fine, verrà ripristinata la "
                                "situazione iniziale. Contattare il servizio di assistenza K.V.R."))
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK,
                 QStringLiteral("Ripristino della base dati riuscito"));
  EXPECT_FALSE(ScaricoDetermine());
  ASSERT_EQ(ui->boxes.size(), 3u);
  EXPECT_EQ(ui->boxes[2].icon(), ui::vbInformation);
  // The first municipality line was good and its row must be gone too, along with the plans,
  // courses and costs.
  EXPECT_EQ(istantanea(kTabelle), prima);
  EXPECT_EQ(presenti(QStringLiteral("BAD")),
            QStringList({"Macrocorsi.bad", "Macrocorsi_Spese.bad", "Piani.bad", "Piani_Comuni.bad"}));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
  EXPECT_TRUE(presenti(QStringLiteral("CAR")).isEmpty());
}

TEST_F(ScaricoDetermineTest, FailingPropagationIsAFailedLoad) {
  const QStringList prima = istantanea(kTabelle);
  scriviPacchetto({});
  // The loaders only insert new rows here, so they do not set off this trigger. The propagation
  // does, with its update of CodAreaTerr, and ABORT turns that into a database error. No loader
  // box is therefore expected.
  db().execute(QStringLiteral(
      "CREATE TRIGGER rifiuta BEFORE UPDATE OF CodAreaTerr ON Piani_Macrocorsi BEGIN SELECT RAISE(ABORT, 'no'); "
      "END"));
  ui->expectBox(QStringLiteral("Scarico Determine Finanziate"))
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK,
                 QStringLiteral("Ripristino della base dati riuscito"));
  EXPECT_FALSE(ScaricoDetermine());
  EXPECT_EQ(istantanea(kTabelle), prima);
  EXPECT_EQ(presenti(QStringLiteral("BAD")).size(), 4);
}

TEST_F(ScaricoDetermineTest, FailedSafetyCopyChangesNothingAndMovesNothing) {
  const QStringList prima = istantanea(kTabelle);
  scriviPacchetto({});
  // A folder with content takes the name of the safety copy, so a file cannot be written there and
  // a plain delete does not clear it.
  QDir(dir()).mkpath(QStringLiteral("QB63ZAL.mdb_BAK/dentro"));
  ui->expectBox(QStringLiteral("Installazione/Aggiornamento Base Dati"), ui::vbOK, QStringLiteral("Crea_DB_Backup - "))
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK,
                 QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare "
                                "l'operazione di aggiornamento."));
  EXPECT_FALSE(ScaricoDetermine());
  EXPECT_EQ(istantanea(kTabelle), prima);
  // The load stops before touching the files, so all four are still in place for another run.
  for (const QString& f : kFile) EXPECT_TRUE(cartella.exists(f + QStringLiteral(".txt"))) << f.toStdString();
  EXPECT_FALSE(QDir(dir() + QStringLiteral("BAD")).exists());
}

}  // namespace

namespace {

TEST_F(ScaricoDetermineTest, FilesThatCannotBeFiledAfterTheCommitLeaveTheLoadDone) {
  scriviPacchetto({});
  // A file named CAR where the folder should be: the moves fail.
  cartella.write(QStringLiteral("CAR"), "non una cartella");
  // The rows are committed before the files are moved, so a failed move cannot undo them: the
  // result stays true and no box appears.
  EXPECT_TRUE(ScaricoDetermine());
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(conta(QStringLiteral("Macrocorsi_Spese")), 3);
  EXPECT_TRUE(cartella.exists(QStringLiteral("Piani.txt"))) << "left where it was";
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
}

}  // namespace

namespace {

using Connessione = AmbienteRiferimento;

TEST_F(Connessione, OpenedAgainIsAttachedOnceThenTheErrorGoesOn) {
  // CorsiDB opened again without its commands attached: error 3709.
  ChiudiBaseDati();
  DE().CorsiDB = db::Connection::open(database(), QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
  EXPECT_EQ(errorOf([] { DE().Connessione(QStringLiteral("Piani_Macrocorsi")); }), db::code::ConnectionClosed);
  // The same error is met here, but the commands are attached and the call is tried again; 0 means
  // that no error came out.
  EXPECT_EQ(errorOf([] { aggiorna::ConnessioneAggiornamento(QStringLiteral("Piani_Macrocorsi")); }), 0);
  // Closed: attaching again does not cure it.
  ChiudiBaseDati();
  // With the connection closed the second try fails as well, and its error reaches the caller
  // instead of starting another round.
  EXPECT_EQ(errorOf([] { aggiorna::ConnessioneAggiornamento(QStringLiteral("Piani_Macrocorsi")); }),
            db::code::ConnectionClosed);
}

}  // namespace
