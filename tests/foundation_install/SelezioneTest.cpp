// The selection window and its confirmation window, without the server.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/frmConferma.h"
#include "app/foundation/frmInstOper.h"
#include "tests/foundation_install/AmbienteInstallazione.h"

namespace {

// Holds one selection window per test: gtest builds a new fixture object for each test, so entries
// never carry over from one to the next.
class SelezioneTest : public AmbienteInstallazione {
 protected:
  // Fills both boxes and clicks the insert button. setText overwrites whatever a refused entry
  // left behind, so one call does not depend on the one before.
  void inserisci(const QString& gruppo, const QString& codice) {
    finestra.TxtGrup->setText(gruppo);
    finestra.TxtOper->setText(codice);
    finestra.CmdIns->click();
  }
  QStringList voci() const {
    QStringList out;
    for (int i = 0; i < finestra.LstElenco->count(); ++i) out << finestra.LstElenco->item(i)->text();
    return out;
  }
  frmInstOper finestra;
};

// Four insertions leave two rows: the repeated A/12 is dropped, while B without a code still
// counts as an entry. A row is the group, six blanks, a dash, a blank and the code right-aligned
// in five places, so 12 comes out after four blanks.
TEST_F(SelezioneTest, EntriesAreAlignedAndADuplicateIsDroppedSilently) {
  inserisci(QStringLiteral("A"), QStringLiteral("12"));
  inserisci(QStringLiteral("A"), QStringLiteral("12"));
  inserisci(QStringLiteral("B"), QString());
  inserisci(QString(), QStringLiteral("77"));  // no group: nothing happens, the box keeps its code
  EXPECT_EQ(voci(), (QStringList{"A      -    12", "B      -      "}));
  EXPECT_TRUE(finestra.TxtGrup->text().isEmpty());
  EXPECT_EQ(finestra.TxtOper->text(), QStringLiteral("77"));
  EXPECT_TRUE(finestra.TrovaDoppi(QStringLiteral("A      -    12")));
  // The duplicate search is case-sensitive: the same row with a small letter is not found.
  EXPECT_FALSE(finestra.TrovaDoppi(QStringLiteral("a      -    12")));
  // The body carries the code without its padding, and an empty code still sends its c=, which
  // keeps groups and codes paired by position.
  EXPECT_EQ(finestra.CorpoRichiesta(), QStringLiteral("g=A&c=12&g=B&c="));
}

TEST_F(SelezioneTest, TheGroupBoxTakesOneUpperCaseLetter) {
  finestra.show();
  // Typed with key events rather than setText: the a arrives as A, and the b is not taken because
  // the box already holds its one letter.
  QTest::keyClicks(finestra.TxtGrup, QStringLiteral("ab"));
  EXPECT_EQ(finestra.TxtGrup->text(), QStringLiteral("A"));
}

TEST_F(SelezioneTest, EnterInTheCodeBoxInsertsTheEntry) {
  finestra.show();
  finestra.TxtGrup->setText(QStringLiteral("B"));
  QTest::keyClicks(finestra.TxtOper, QStringLiteral("345"));
  QTest::keyClick(finestra.TxtOper, Qt::Key_Return);
  EXPECT_EQ(voci(), QStringList{"B      -   345"});
  // Return in a dialog can also press a default button, so the window must be seen to stay open
  // after the insertion.
  EXPECT_TRUE(finestra.isVisible());
  EXPECT_TRUE(finestra.TxtOper->text().isEmpty());
}

TEST_F(SelezioneTest, TheRequestBodyCannotBeGivenExtraFields) {
  inserisci(QStringLiteral("A"), QStringLiteral("12"));
  inserisci(QStringLiteral("B"), QStringLiteral("345"));
  // The & and = must travel as %26 and %3D inside the third code; sent bare, they would add a
  // fourth g to the body.
  inserisci(QStringLiteral("C"), QStringLiteral("1&g=Z"));
  EXPECT_EQ(finestra.CorpoRichiesta(), QStringLiteral("g=A&c=12&g=B&c=345&g=C&c=1%26g%3DZ"));
}

TEST_F(SelezioneTest, The151stBodyIsRefused) {
  // The codes differ because a repeated one would be dropped and the limit of 150 would not be
  // reached.
  for (int i = 1; i <= 150; ++i) inserisci(QStringLiteral("A"), QString::number(i));
  ASSERT_EQ(finestra.LstElenco->count(), 150);
  // Expected boxes are declared before the action that raises them.
  ui->expectBox(QStringLiteral("Attenzione"), ui::vbOK,
                QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"));
  inserisci(QStringLiteral("B"), QStringLiteral("151"));
  EXPECT_EQ(finestra.LstElenco->count(), 150);
  EXPECT_EQ(finestra.TxtGrup->text(), QStringLiteral("B"));
  EXPECT_EQ(finestra.TxtOper->text(), QStringLiteral("151"));
}

TEST_F(SelezioneTest, AClickPutsTheEntryBackAndCancellaRemovesIt) {
  inserisci(QStringLiteral("A"), QStringLiteral("12"));
  inserisci(QStringLiteral("D"), QStringLiteral("4"));
  finestra.LstElenco->setCurrentRow(1);
  // Selecting the row from code is not a click, so the handler is called directly. It refills the
  // code box with the padded column, four blanks and the 4.
  finestra.LstElenco_Click();
  EXPECT_EQ(finestra.TxtGrup->text(), QStringLiteral("D"));
  EXPECT_EQ(finestra.TxtOper->text(), QStringLiteral("    4"));
  finestra.CmdCanc->click();
  EXPECT_EQ(voci(), QStringList{"A      -    12"});
  EXPECT_TRUE(finestra.TxtOper->text().isEmpty());
}

TEST_F(SelezioneTest, AnEmptyListCannotBeConfirmedAndAnnullaSaysSo) {
  ui->expectBox(QStringLiteral("Corsalia"), QStringLiteral("E' necessario imputare almeno un Operatore."),
                ui::vbOKOnly + ui::vbCritical, ui::vbOK);
  finestra.cmdConferma->click();
  // Confirming an empty list only raises the box: the window still has no answer until Annulla
  // gives one.
  EXPECT_FALSE(finestra.Risposta().has_value());
  finestra.cmdAnnulla->click();
  EXPECT_EQ(finestra.Risposta(), std::optional<QString>(QStringLiteral("annulla")));
}

// ---------------------------------------------------------------------------
TEST(EstraiCampo, PiecesAreCutAtTheSeparator) {
  // Pieces are counted from 1 and the one before the first # counts too: "#A#,#1#" gives an empty
  // piece, A, the comma, then 1, hence 2 for A and 4 for 1. A number past the end yields 1 again,
  // and a text without a separator loses its last character.
  struct {
    QString testo;
    short n;
    QString atteso;
  } casi[] = {{"#A#,#1#", 2, "A"}, {"#A#,#1#", 4, "1"}, {"#A#,#1#", 9, "1"}, {"", 1, ""}, {"abc", 1, "ab"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo.toStdString() + " " + std::to_string(c.n));
    EXPECT_EQ(frmConferma::EstraiCampo(c.testo, QLatin1Char('#'), c.n), c.atteso);
  }
}

TEST(RigaLista, CodeColumnAndNameCut) {
  // Group and code share ten places, so A123 is followed by six blanks; three blanks part the next
  // column from the name.
  EXPECT_EQ(frmConferma::RigaLista("A", "123", "X", "Nome"), QStringLiteral("A123      X   Nome"));
  const QString n42(42, 'n');
  EXPECT_EQ(frmConferma::RigaLista("A", "1", "X", n42), QStringLiteral("A1        X   ") + n42);
  // A name of 42 characters is kept whole; the 43rd is replaced by three dots.
  EXPECT_EQ(frmConferma::RigaLista("A", "1", "X", n42 + "m"), QStringLiteral("A1        X   ") + n42 + "...");
}

class ConfermaTest : public SelezioneTest {};

TEST_F(ConfermaTest, ListsTheDownloadedBodiesAndKeepsAnInvalidAddressOpen) {
  // Written before the window is built, because the list is already filled when the constructor
  // returns.
  scrivi(QStringLiteral("OPER.TX1"), {kRigaOperatore});
  frmConferma conferma(&finestra);
  ASSERT_EQ(conferma.Lista->count(), 1);
  EXPECT_EQ(conferma.Lista->item(0)->text(), QStringLiteral("A12       80012340012   Centro Prova"));
  // The hint is ordinary text in the box, so confirming it untouched is the invalid address of
  // this test.
  EXPECT_EQ(conferma.txtEMail->text(), QStringLiteral("Indirizzo e-mail..."));
  conferma.show();
  ui->expectBox(QStringLiteral("Indirizzo e-mail"));
  conferma.cmdConferma->click();
  EXPECT_TRUE(conferma.isVisible());
  EXPECT_EQ(LeggiImpostazioneUtente(QStringLiteral("E-Mail")), QString());
}

TEST_F(ConfermaTest, AValidAddressIsSavedAndClosesBothWindows) {
  // The selection window is shown too, so that its closing along with the confirmation can be
  // observed.
  finestra.show();
  frmConferma conferma(&finestra);
  conferma.show();
  conferma.txtEMail->setText(QStringLiteral("segreteria@formazione.example.it"));
  conferma.cmdConferma->click();
  EXPECT_EQ(LeggiImpostazioneUtente(QStringLiteral("E-Mail")), QStringLiteral("segreteria@formazione.example.it"));
  EXPECT_EQ(conferma.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_FALSE(finestra.isVisible());
}

TEST_F(ConfermaTest, AnnullaDeletesEveryTx1FileOfTheProgramFolder) {
  // Mixed upper and lower case names show that the extension is matched without regard to case;
  // Asse.txt shows that other files stay.
  for (const char* f : {"oper.tx1", "compo.tx1", "ALTRO.TX1"}) scrivi(QLatin1String(f), {"#x#"});
  scrivi(QStringLiteral("Asse.txt"), {"INSTALLAZIONE"});
  frmConferma conferma(&finestra);
  conferma.cmdAnnulla->click();
  for (const char* f : {"oper.tx1", "compo.tx1", "ALTRO.TX1"}) EXPECT_FALSE(cartella.exists(QLatin1String(f))) << f;
  EXPECT_TRUE(cartella.exists(QStringLiteral("Asse.txt")));
  EXPECT_EQ(conferma.Lista->count(), 0);
  EXPECT_EQ(conferma.result(), QDialog::Rejected);
}

}  // namespace
