// The five dialogs of the PFA window: the municipality and ATECO pickers, the
// site picker, and the two association dialogs, each reached from the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include "app/foundation/ContestoFinestre.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEco.h"
#include "app/parties/frmTerritoriale.h"
#include "app/plan/SelCompoATS.h"
#include "app/plan/SelOpeATS.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea.h"
#include "app/plan/frmTabCompo.h"
#include "tests/support/ArchivioPiano.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {

// The card is stored with a name and area 1 before any window is built, so the window finds a
// completed card and does not start it again empty. A handler given to onDialog works the dialog
// while the click that opens it is still running, so it has to be registered before that click.
class Dialoghi : public ArchivioPiano {
 protected:
  void SetUp() override {
    ArchivioPiano::SetUp();
    sql(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (7, '0001', 'P', 1)"));
  }
  template <class T>
  static T& come(QDialog& d) {
    // The cast is not checked at run time, so T must be the class that really opens under the name
    // given to onDialog.
    return static_cast<T&>(d);
  }
};

// The picker refuses a duplicate itself and stays open. Closing it afterwards must leave no choice
// behind, or the window would take the refused municipality as chosen.
TEST_F(Dialoghi, UnComuneGiàInElencoChiusoDalBoxNonAggiungeNulla) {
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')"));
  frmPianoArea f;
  f.show();
  ui->onDialog(QStringLiteral("frmTerritoriale"), [this](QDialog& d) {
    auto& p = come<frmTerritoriale>(d);
    // Typed in lower case and confirmed with Return, which starts the same search as the button
    // and shows that case is ignored.
    QTest::keyClicks(p.txtRicComu, QStringLiteral("castel"));
    QTest::keyClick(p.txtRicComu, Qt::Key_Return);
    EXPECT_EQ(p.rigaCorrente(), 2);  // ALBA SUL LAGO, BORGO BASSO, CASTEL DEL LAGO, VELLARO
    ui->expectBox(QStringLiteral("Area Territoriale"), ui::vbOK, QStringLiteral("Comune già presente in elenco!"));
    p.cmdSele2->click();
    EXPECT_TRUE(p.isVisible());
    CasellaDiChiusura(p);
  });
  f.cmdAggCom->click();
  EXPECT_EQ(Parti().CodComuneScelto, QString());
  EXPECT_EQ(f.lstTerritoriale->count(), 1);

  ui->onDialog(QStringLiteral("frmTerritoriale"), [this](QDialog& d) {
    auto& p = come<frmTerritoriale>(d);
    // Nothing starts with ZZ: the search only beeps, without a box, and the current line stays on
    // the first one, which is what the selection then takes.
    p.txtRicComu->setText(QStringLiteral("ZZ"));
    p.cmdCerca2->click();
    EXPECT_EQ(ui->beeps, 1);
    p.cmdSele2->click();  // the first line: ALBA SUL LAGO
  });
  f.cmdAggCom->click();
  // The new entry is at position 0 although it was added second, because the list is ordered by
  // name.
  EXPECT_EQ(f.lstTerritoriale->item(0)->text(), QStringLiteral("001011 - ALBA SUL LAGO - VL"));
}

TEST_F(Dialoghi, IlSettoreEntraConLaSuaSezione) {
  // The area is changed before the window is built, so the window reads it when it opens and works
  // with the sectoral list.
  sql(QStringLiteral("UPDATE SchedePFA SET COD_AREA=2"));
  frmPianoArea f;
  f.show();
  ui->onDialog(QStringLiteral("TabAEco"), [](QDialog& d) {
    auto& p = come<TabAEco>(d);
    // The final "p" is needed. Sector 150 begins with the same words and goes on with CARNE, so a
    // shorter text would stop there instead of at 160.
    p.txtRicComu->setText(QStringLiteral("lavorazione e conservazione di p"));
    p.cmdCerca2->click();
    p.cmdSele2->click();
  });
  f.cmdAggSett->click();
  EXPECT_EQ(righe(QStringLiteral("SELECT ID_ATECO, COD_SEZIONE FROM SchedePFA_ATECO")), QStringList({"160|C"}));
  // Leaving through Esci chooses nothing, so the list keeps its single sector.
  ui->onDialog(QStringLiteral("TabAEco"), [](QDialog& d) { come<TabAEco>(d).cmdEsci2->click(); });
  f.cmdAggSett->click();
  EXPECT_EQ(f.lstSettoriale->count(), 1);
}

TEST_F(Dialoghi, LaSedeAccreditataSiCercaSiRifiutaSeDoppiaESiToglie) {
  frmPianoArea f;
  f.show();
  ui->onDialog(QStringLiteral("frmTabCompo"), [this](QDialog& d) {
    auto& p = come<frmTabCompo>(d);
    // Queued first because the search for L'ARTE finds nothing and shows its box at once. The
    // search for AULE that follows succeeds and needs no answer.
    ui->expectBox(QStringLiteral("Ricerca componente"), ui::vbOK, QStringLiteral("Nessun componente trovato"));
    p.txtRicComu->setText(QStringLiteral("L'ARTE"));  // an apostrophe is only a character
    p.cmdCerca2->click();
    p.txtRicComu->setText(QStringLiteral("AULE"));
    p.cmdCerca2->click();
    p.cmdSele2->click();
  });
  f.cmdAggiungi->click();
  // The picker hands its choice back as a condition on the three key columns, with the group
  // quoted as text and the two numbers bare.
  EXPECT_EQ(Finestre().FiltroSede, QStringLiteral("GrupOpe='B' And Operatore=20 And Componente=3"));
  ui->onDialog(QStringLiteral("frmTabCompo"), [this](QDialog& d) {
    auto& p = come<frmTabCompo>(d);
    p.txtRicComu->setText(QStringLiteral("AULE"));
    p.cmdCerca2->click();
    // The second attempt picks the same site. After the refusal and the closing the filter is
    // empty, so the earlier choice is not added again.
    ui->expectBox(QStringLiteral("Sedi accreditate"), ui::vbOK, QStringLiteral("Sede Accreditata già presente"));
    p.cmdSele2->click();
    CasellaDiChiusura(p);
  });
  f.cmdAggiungi->click();
  EXPECT_EQ(Finestre().FiltroSede, QString());
  EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore, Componente FROM SchedePFA_SediAccreditate")),
            QStringList({"B|20|3"}));
  f.cmdCancella->click();  // no current line: nothing
  EXPECT_EQ(f.grdSedi->model()->rowCount(), 1);
  // The removal works on the current line, so one has to be set first. Without it the click above
  // changed nothing.
  f.grdSedi->setCurrentIndex(f.grdSedi->model()->index(0, 4));
  f.cmdCancella->click();
  EXPECT_EQ(f.grdSedi->model()->rowCount(), 0);
}

TEST_F(Dialoghi, LAssociazioneEntraConLaSedeLaTipologiaEIlCapofila) {
  frmPianoArea f;
  f.show();
  ui->onDialog(QStringLiteral("SelOpeATS"), [this](QDialog& d) {
    auto& s = come<SelOpeATS>(d);
    // The refused body leaves the dialog open, so the same handler can move on to B 20 and confirm
    // again.
    s.cmbOpe->setCurrentIndex(2);  // C 30: no site in area 6
    ui->expectBox(
        QStringLiteral("Operatore non selezionabile"), ui::vbOK,
        QStringLiteral("L'ente selezionato, C-30, non ha sedi nell'ambito territoriale indicato nella domanda."));
    s.cmdConfer->click();
    EXPECT_TRUE(s.isVisible());
    s.cmbOpe->setCurrentIndex(1);
    s.cmdConfer->click();
  });
  f.cmdAggiungiEnte->click();
  // The lead flag is set on purpose on a body that may not lead, so the save further down has to
  // bring it back to 0. The type L must survive it.
  sql(QStringLiteral("UPDATE CorsiOperAtt SET TipoErogazione='L', Capofila=-1"));
  // The table was changed behind the window's back, so the grid is reloaded before its line is
  // passed to the dialog. The current line is set after the reload.
  f.RicaricaGrigliaRT();
  f.grdATSAtt->setCurrentIndex(f.grdATSAtt->model()->index(0, 1));

  ui->onDialog(QStringLiteral("SelCompoATS"), [this](QDialog& d) {
    auto& s = come<SelCompoATS>(d);
    // The list of types is filled only after the dialog has opened, so the test lets events run
    // until both entries are there. Reading the current text earlier could find an empty list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.CmbTipoEroga->count() == 2; }));
    EXPECT_TRUE(s.chkCapofila->isHidden());  // another body never leads
    EXPECT_EQ(s.CmbTipoEroga->currentText(), QStringLiteral("L - Lavoro"));
    EXPECT_EQ(s.cmbCompo->currentIndex(), -1);  // the line has no site
    // Conferma without a site shows this box and keeps the dialog open, so the handler can choose
    // one and confirm again.
    ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Nessuna componente selezionata."));
    s.cmdConfer->click();
    s.cmbCompo->setCurrentIndex(0);
    s.cmdConfer->click();
  });
  f.cmdSedeAccreditata->click();
  EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore, Componente, Capofila, TipoErogazione FROM CorsiOperAtt")),
            QStringList({"B|20|3|0|L"}));

  // Closed by its box after a refused Conferma: nothing stored.
  f.grdATSAtt->setCurrentIndex(f.grdATSAtt->model()->index(0, 1));
  ui->onDialog(QStringLiteral("SelCompoATS"), [](QDialog& d) { CasellaDiChiusura(d); });
  f.cmdSedeAccreditata->click();
  // "0" stands for no site chosen, and the stored component 3 is left alone.
  EXPECT_EQ(Piano().SedeSceltaRT, QStringLiteral("0"));
  EXPECT_EQ(righe(QStringLiteral("SELECT Componente FROM CorsiOperAtt")), QStringList({"3"}));

  f.grdATSAtt->setCurrentIndex(f.grdATSAtt->model()->index(0, 1));
  ui->expectBox(QStringLiteral("Cancellazione sede accreditata."), ui::vbYes);
  f.cmdRimuoviSede->click();
  // This is the body's only row, so it is kept and only its site goes: the component returns to 0.
  // The grid shows that 0 as an empty cell.
  EXPECT_EQ(righe(QStringLiteral("SELECT Componente, Capofila FROM CorsiOperAtt")), QStringList({"0|0"}));
  EXPECT_EQ(f.grdATSAtt->model()->data(f.grdATSAtt->model()->index(0, 5)).toString(), QString());
}

}  // namespace
