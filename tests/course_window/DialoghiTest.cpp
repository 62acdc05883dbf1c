// The dialogs around the editions window: the text dialog in both modes, the
// list of editions, the new-edition dialog and the template it fills.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/EleCorsi.h"
#include "app/course/SelComp.h"
#include "app/course/SelComp_Dati.h"
#include "app/course/Testo.h"
#include "app/foundation/Contesto.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Without the variable the tests run and write nothing. grab renders a widget that was never
// shown, so dialogs that were only loaded can be pictured too. File names are fixed by the
// callers, so a new run into the same folder replaces the earlier pictures.
void fotografa(QWidget& w, const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  QDir().mkpath(cartella);
  w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class Dialoghi : public EdizioniProva {};

// The dialog takes its input from the shared context and gives its result back there, so the
// fields must be set before Form_Load. TestoModificato starts true on purpose: the check after the
// load then proves that loading clears it.
TEST_F(Dialoghi, TestoInScritturaLimitaEConfermaRestituisceIlTesto) {
  ContestoCorsi& cc = ContestoCorso();
  cc.TestoDescrittivo = QStringLiteral("A");
  cc.PosizioneCursore = 1;
  cc.TitoloTesto = QStringLiteral("MOTIVAZIONE DEL CORSO.");
  cc.MaxRighe = 10;
  cc.ModalitaTesto = QStringLiteral("READWRITE");
  cc.TestoModificato = true;
  Testo t;
  t.Form_Load();
  EXPECT_EQ(t.lblMaxRighe->text(), "Numero massimo di righe:  10");
  // isVisibleTo asks whether the label would appear if the dialog were shown. The dialog is still
  // hidden here, so isVisible would be false whatever the mode.
  EXPECT_FALSE(t.lblNonModif->isVisibleTo(&t));
  EXPECT_EQ(t.cmAnnTesto->text(), "Annulla");
  EXPECT_FALSE(cc.TestoModificato);
  t.show();
  t.txtTesto->setFocus();
  QTest::keyClicks(t.txtTesto, "bc");
  // The box is announced before the key that raises it, because the answer must be ready while the
  // keystroke is being handled. The refused character leaves the text at "Abc".
  ui->expectBox("Verifica cancelletto", ui::vbOK);
  QTest::keyClicks(t.txtTesto, "#");
  QTest::keyClick(t.txtTesto, Qt::Key_Return);
  // Far more keys than fit. "Abc" and the line break take 5 of the 700 stored characters, so 695
  // of the 800 x's enter and the rest are dropped: 3 + 1 + 695 = 699 in the box, 3 + 2 + 695 = 700
  // once confirmed.
  QTest::keyClicks(t.txtTesto, QString(800, QLatin1Char('x')));
  const QString scritto = t.txtTesto->toPlainText();
  EXPECT_TRUE(scritto.startsWith("Abc\n"));
  EXPECT_EQ(scritto.size(), 699) << "typing stops at 700 characters as stored, the line break counting as CR LF";
  fotografa(t, "Testo-scrittura");
  t.cmdConfTesto_Click();
  EXPECT_TRUE(cc.TestoDescrittivo.startsWith("Abc\r\nxx")) << "line ends stored as CR LF";
  EXPECT_EQ(cc.TestoDescrittivo.size(), 700);
  EXPECT_EQ(cc.PosizioneCursore, 0);
}

TEST_F(Dialoghi, TestoInLetturaNonSiModificaEAnnullaNonRestituisceNulla) {
  ContestoCorsi& cc = ContestoCorso();
  // The text holds a "#" and the caret is at 3, neither being a default, so the closing checks can
  // tell that leaving the dialog wrote nothing back to the context.
  cc.TestoDescrittivo = QStringLiteral("già scritto #1");
  cc.PosizioneCursore = 3;
  cc.TitoloTesto = QStringLiteral(
      "Descrizione dei locali (aule e laboratori) destinati alla formazione\r\n(mq, dotazione "
      "collettiva, ecc...)");
  cc.MaxRighe = 6;
  cc.ModalitaTesto = QStringLiteral("READ");
  Testo t;
  t.Form_Load();
  EXPECT_TRUE(t.lblNonModif->isVisibleTo(&t));
  EXPECT_EQ(t.lblNonModif->text(), "Testo descrittivo NON MODIFICABILE");
  EXPECT_FALSE(t.cmdConfTesto->isEnabled());
  EXPECT_EQ(t.cmAnnTesto->text(), "Esci");
  EXPECT_TRUE(t.txtTesto->isReadOnly());
  EXPECT_EQ(t.txtTesto->toPlainText(), "già scritto #1") << "a # already there stays";
  fotografa(t, "Testo-lettura");
  t.cmAnnTesto_Click();
  EXPECT_EQ(cc.TestoDescrittivo, "già scritto #1");
  EXPECT_EQ(cc.PosizioneCursore, 3);
}

// Editions are inserted out of order to show that the list sorts them: "0003" goes in first and
// comes out at index 2. "0004", created with 13 as its third argument, is left out, which makes
// the count 3. The row selected at opening is 1, that of "0002", the current edition.
TEST_F(Dialoghi, EleCorsiElencaLeEdizioniDellaSedeESelezionaQuellaMostrata) {
  edizione("0003", {{"DenCorso", "TERZA"}}, 12, 901);
  edizione("0001", {{"DenCorso", "PRIMA"}});
  edizione("0002", {{"DenCorso", "SECONDA"}});
  edizione("0004", {}, 13);
  ContestoCorso().Corso = QStringLiteral("0002");
  ContestoCorso().CorsoSelezionato = QStringLiteral("0002");
  {
    // The first dialog lives in its own block so that it is gone before the second is built.
    // Leaving it with Esci must keep the earlier selection.
    EleCorsi e;
    ASSERT_TRUE(e.Form_Load());
    ASSERT_EQ(e.lstAllCorsi->count(), 3);
    EXPECT_EQ(e.lstAllCorsi->item(2)->text(), "0003 TERZA");
    EXPECT_EQ(e.lstAllCorsi->currentRow(), 1);
    fotografa(e, "EleCorsi");
    e.cmdEsci2_Click();
    EXPECT_EQ(ContestoCorso().CorsoSelezionato, "0002");
  }
  EleCorsi e;
  e.Form_Load();
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  QListWidgetItem* terza = e.lstAllCorsi->item(2);
  e.lstAllCorsi->setCurrentItem(terza);
  // The signal is emitted directly instead of simulating the mouse, so the test depends on the
  // handler and not on where the row is drawn.
  emit e.lstAllCorsi->itemDoubleClicked(terza);
  EXPECT_EQ(ContestoCorso().CorsoSelezionato, "0003");
  EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST_F(Dialoghi, SelCompElencaSediEMacrocorsiEControllaLeScelte) {
  // Site 13 and the occasional site share town Z999, in province 099, yet only the occasional one
  // is listed. With the entry at index 0 and site 12 that gives three entries.
  sql("INSERT INTO Comuni (CodComune, Prov) VALUES ('A001', '001'), ('Z999', '099')");
  sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, Denominazione, TipoCompo, Indirizzo, CodComune) VALUES "
      "('B', 123, 12, 'SEDE CON UN NOME DI QUARANTA CARATTERI!!', 'SL', 'VIA UNO', 'A001'), "
      "('B', 123, 13, 'FUORI REGIONE', 'SO', 'VIA DUE', 'Z999')");
  sql("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, TipoCompo, Indirizzo, CodComune) VALUES "
      "(1000, 'OCCASIONALE', 'OC', 'VIA TRE', 'Z999')");
  // Two of the body's sites use the occasional site: it is still one line.
  sql("INSERT INTO CorsiSediOccUtil (SedeOcc, GrupOpe, Operatore, Componente) VALUES (1000, 'B', 123, 12), "
      "(1000, 'B', 123, 13)");
  const QStringList sedi = VociSedi();
  ASSERT_EQ(sedi.size(), 3);
  // The name is 40 characters long and the entry keeps the first 35, ending in "CARATT". The code
  // stays in front, where CodiceVoce reads it back.
  EXPECT_EQ(sedi[1], "12 - SEDE CON UN NOME DI QUARANTA CARATT - SL - VIA UNO");
  EXPECT_EQ(sedi[2], "1000 - OCCASIONALE - OC - VIA TRE   (SEDE OCCASIONALE)");
  EXPECT_EQ(CodiceVoce(sedi[2]), "1000");
  EXPECT_EQ(VociMacrocorsi(), (QStringList{"", "900 - PA-9 - 2 - CORSO MACRO"}));

  SelComp s;
  s.Form_Load();
  EXPECT_TRUE(s.cmdConfer->isVisibleTo(&s));
  fotografa(s, "SelComp");
  ui->expectBox("Selezione Sede", ui::vbOK, "Selezionare la sede interessata di svolgimento dell'edizione.");
  s.cmdConfer_Click();
  // Index 1 is site 12, while index 0 of the macro-courses is the blank entry. The site is checked
  // first, so the message about the macro-course can appear only once a site is chosen.
  s.cmbCompo->setCurrentIndex(1);
  s.cmbMacro->setCurrentIndex(0);
  ui->expectBox("Selezione componente", ui::vbOK, "Selezionare il macrocorso di riferimento.");
  s.cmdConfer_Click();
}

TEST_F(Dialoghi, SelCompSenzaPianoNascondeConferma) {
  sql("DELETE FROM Piani_Macrocorsi WHERE TipoAttivita='P'");
  SelComp s;
  // Here the question comes from Form_Load itself, so it is announced before the load. The two
  // entries counted below are the blank one and macro-course 900.
  ui->expectBox("Selezione attività", ui::vbOK, "Non è stata trovata l'attività principale della domanda.");
  s.Form_Load();
  EXPECT_FALSE(s.cmdConfer->isVisibleTo(&s));
  EXPECT_EQ(s.cmbMacro->count(), 2) << "the list is filled all the same";
}

TEST_F(Dialoghi, CompilaEdizioniRiempieIlModelloOppureRifiutaPerLaFase) {
  sql("UPDATE Piani_Macrocorsi SET LineaIntervento='25', CreditoForm='S', PresenzaMinimaOre='30', "
      "DurataAnnOreFad=8, Id_Ambito=7, finalita=3, IdPercorso=55 WHERE IdAttivita=900");
  sql("INSERT INTO Macrocorsi_Spese (IdAttivita, Cod_Gruppo, Cod_Spesa, StatoAvanzamentoSpesa, Parametro_Spesa, "
      "Ore_Spesa, Allievi_Valore) VALUES (900, 41, 2, 0, 99, 99, 99)");
  // Values left by an earlier test would hide a field that is not filled, so the context is
  // emptied first. The reference cc taken below stays valid through the later calls, as
  // ContestoCorso hands out the same object.
  ContestoCorso() = ContestoCorsi{};
  ASSERT_TRUE(CompilaEdizioni(900));
  const ContestoCorsi& cc = ContestoCorso();
  EXPECT_EQ(cc.ProtocolloDomanda, "PROT-1");
  EXPECT_EQ(cc.MacroDenCorso, "CORSO MACRO");
  EXPECT_EQ(cc.MacroLineaIntervento, 25);
  EXPECT_EQ(cc.MacroPresenzaMinimaOre, 30);
  EXPECT_EQ(cc.MacroArea, 7);
  EXPECT_EQ(cc.MacroSottoarea, 2);
  EXPECT_EQ(cc.MacroParametroSpesa, 0) << "only the spend row 41/1 is read";
  // The same activity now gets the row 41/1 beside 41/2. The second run must pick up 13.3 and 10
  // from it, not the 99s of the other row.
  sql("INSERT INTO Macrocorsi_Spese (IdAttivita, Cod_Gruppo, Cod_Spesa, StatoAvanzamentoSpesa, Parametro_Spesa, "
      "Ore_Spesa, Allievi_Valore) VALUES (900, 41, 1, 0, 13.3, 40, 10)");
  ASSERT_TRUE(CompilaEdizioni(900));
  EXPECT_DOUBLE_EQ(ContestoCorso().MacroParametroSpesa, 13.3);
  EXPECT_EQ(ContestoCorso().MacroAllieviValore, 10);

  // With no phase on the application the template is refused: a message is shown and the result is
  // false.
  sql("UPDATE Domande SET Fase=NULL");
  ui->expectBox("Corsalia", ui::vbOK, "deve essere indicata la FASE");
  EXPECT_FALSE(CompilaEdizioni(900));
}
}  // namespace

namespace {
TEST_F(Dialoghi, ConfermaApreLaFinestraSullaSedeESulMacrocorsoScelti) {
  sql("INSERT INTO Comuni (CodComune, Prov) VALUES ('A001', '001')");
  sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, Denominazione, TipoCompo, Indirizzo, CodComune) VALUES "
      "('B', 123, 14, 'SEDE', 'SL', 'VIA UNO', 'A001')");
  sql("UPDATE Piani_Macrocorsi SET Fase=1 WHERE IdAttivita=800");
  // The chosen site is 14, so this edition must not count: the window still opens on " ---- " and
  // asks whether to insert one.
  edizione("0001", {}, 12);  // another site's edition
  SelComp s;
  s.Form_Load();
  s.cmbCompo->setCurrentIndex(1);
  s.cmbMacro->setCurrentIndex(1);
  ui->expectBox("Edizioni del corso", ui::vbNo, " Nessuna edizione ");
  // cmdConfer_Click returns only after the editions window has closed, so the handler that
  // inspects and closes it has to be registered beforehand.
  ui->onDialog("Corsi", [](QDialog& d) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return ContestoCorso().SedeInteressata == "14" && d.isVisible(); }));
    EXPECT_EQ(d.findChild<QLabel*>("lblCorso")->text(), " ---- ");
    // Lets the events still pending run before the click, so that the window is not closed in the
    // middle of its first activation.
    QTest::qWait(0);
    d.findChild<QPushButton*>("cmdEsci")->click();
  });
  s.cmdConfer_Click();
  // The filter keeps both the application and the site, and the list of dialogs shows that the
  // editions window was the only one opened.
  EXPECT_EQ(ContestoCorso().MacroCorso, 900);
  EXPECT_EQ(ContestoCorso().FiltroSede, "NumDoma=500 AND SedeInteressata=14");
  EXPECT_EQ(ui->dialogsShown, QStringList{"Corsi"});
}

TEST_F(Dialoghi, UnErroreNelCaricamentoConAnnullaChiudeSenzaMostrare) {
  DE().CorsiDB.reset();  // the connection cannot be used
  Corsi f;
  // Cancel on the load error makes Form_Load return false, which tells the caller not to show the
  // window. endedWith stays empty: giving up on this window does not end the program.
  ui->expectBox("Form_Load", ui::vbCancel, "3709");
  EXPECT_FALSE(f.Form_Load());
  EXPECT_FALSE(ui->endedWith.has_value());
}
}  // namespace
