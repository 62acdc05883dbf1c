// The companies of an edition: add to a new edition, change, delete, the
// dialog's checks and search, and another station's delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/course/GrigliaCorso.h"
#include "app/course/TabAzComm.h"
#include "app/course/frmAC.h"
#include "tests/course_schede/SchedeProva.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {
// Picks an entry by its exact text, as a user would. The assertion is fatal to this helper alone:
// on a missing text it returns before touching the combo, and the calling test goes on with the
// failure recorded.
void scegli(QComboBox* c, const QString& testo) {
  const int i = c->findText(testo);
  ASSERT_GE(i, 0) << testo.toStdString();
  c->setCurrentIndex(i);
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so it is emitted by
  // hand for handlers that listen to it.
  emit c->activated(i);
}

// Collects the entries in list order, blank ones included, so a comparison also checks the sorting
// and the empty first entry.
QStringList voci(QComboBox* c) {
  QStringList v;
  for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
  return v;
}

class SchedaAziende : public SchedeProva {
 protected:
  GrigliaCorso* griglia() { return c_<GrigliaCorso>(*f, "dgAziende"); }
  // The name is pasted into the SQL as it stands, so an expression works as well as a column.
  // There is no WHERE: use it while the table holds a single row.
  QVariant colonna(const char* nome) {
    return c().scalar(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM CorsiPropAziende"));
  }
};

TEST_F(SchedaAziende, AggiuntaSuEdizioneNuovaPoiModificaEdEliminazione) {
  // No edition yet: the first activation offers a new one.
  ui->expectBox("Edizioni del corso", ui::vbYes, " Nessuna edizione ");
  f = apri();
  ASSERT_TRUE(f->editor().var.InInserimento);
  f->impostaTesto("txtNumAll", "10");
  f->impostaValore("OptPartner(1)", 1);
  ui->expectBox("Inserimento Corso",
                "PRIME VERIFICHE OK\r\nCorso inserito\r\nCompilare le altre sezioni della scheda Corso.",
                ui::vbInformation, ui::vbOK);
  // The handler is registered before the click that opens the dialog, because that click does not
  // return until the dialog has closed. What the dialog stored is therefore checked after the
  // click.
  ui->onDialog("frmAC", [](QDialog& d) {
    auto& ac = static_cast<frmAC&>(d);
    EXPECT_EQ(ac.windowTitle(), "AGGIUNGI Azienda / Ente committente del corso");
    EXPECT_EQ(voci(ac.cmbAzienda), (QStringList{"", "A 5 - ALFA SRL", "C 77 - L'ORTO SNC", "D 9 - ZETA SPA"}));
    // Until a company is chosen the components hold just the blank entry; the choice of company
    // fills them.
    EXPECT_EQ(voci(ac.cmbComponente), QStringList{""});
    EXPECT_EQ(ac.txtNumAll->text(), "0");
    EXPECT_TRUE(ac.lblAzienda->isVisible());
    scegli(ac.cmbAzienda, "C 77 - L'ORTO SNC");
    // Only the component in the region is offered.
    EXPECT_EQ(voci(ac.cmbComponente), (QStringList{"", "1 - SEDE ORTO"}));
    scegli(ac.cmbComponente, "1 - SEDE ORTO");
    EXPECT_EQ(ac.lblComune->text(), "VELLARO (VL)");
    EXPECT_EQ(ac.lblIndirizzo->text(), "VIA DUE 2");
    ac.txtNumAll->setText("1,5");
    ac.chkCatSvant->setChecked(true);
    Fotografa(ac, "frmAC-aggiungi");
    ac.cmdConfTesto->click();
  });
  c_<QPushButton>(*f, "cmdAziendeAgg")->click();
  // A company row belongs to a stored edition, so the button saves the edition still being entered
  // before it opens the dialog. That is why the "Corso inserito" box is expected ahead of the
  // dialog.
  ASSERT_EQ(righe("CorsiProp", "0001"), 1) << "the new edition is stored first";
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 1);
  EXPECT_EQ(colonna("NumAll").toInt(), 2) << "1,5 trainees round to the even 2";
  EXPECT_TRUE(colonna("Cod_Quartiere").isNull()) << "district 0 is stored as Null";
  // The ticked box is stored as -1, and the unticked one as 0 further down.
  EXPECT_EQ(colonna("DestSvantaggiati").toInt(), -1);
  EXPECT_EQ(colonna("CodComune").toString(), "001010");
  ASSERT_EQ(griglia()->Righe(), 1);
  EXPECT_EQ(griglia()->TestoCorrente(17), "SI");
  EXPECT_EQ(griglia()->TestoCorrente(10), "VELLARO");
  EXPECT_TRUE(f->editor().var.Modificato);
  f->SSTab1->setCurrentIndex(2);
  Fotografa(*f, "Corsi-scheda2");

  // The change rewrites municipality, district, flag and trainees only.
  sql("UPDATE CorsiPropAziende SET Cod_Quartiere=3, CodComune='XXXXXX'");
  f->editor().AggControl();
  // Cleared here so that the check after the change proves the change itself set it, not the
  // earlier insertion.
  f->editor().var.Modificato = false;
  ui->onDialog("frmAC", [](QDialog& d) {
    auto& ac = static_cast<frmAC&>(d);
    EXPECT_EQ(ac.windowTitle(), "MODIFICA Azienda / Ente committente del corso");
    EXPECT_FALSE(ac.cmbAzienda->isEnabled());
    EXPECT_FALSE(ac.cmbComponente->isEnabled());
    EXPECT_FALSE(ac.cmdRicerca->isEnabled());
    EXPECT_FALSE(ac.lblAzienda->isVisible());
    EXPECT_EQ(ac.cmbAzienda->currentText(), "C 77 - L'ORTO SNC");
    EXPECT_EQ(ac.txtNumAll->text(), "2");
    EXPECT_TRUE(ac.chkCatSvant->isChecked());
    Fotografa(ac, "frmAC-modifica");
    ac.txtNumAll->setText("7");
    ac.chkCatSvant->setChecked(false);
    ac.cmdConfTesto->click();
  });
  c_<QPushButton>(*f, "cmdAziendeModif")->click();
  EXPECT_EQ(colonna("NumAll").toInt(), 7);
  EXPECT_EQ(colonna("DestSvantaggiati").toInt(), 0);
  // The 3 and the XXXXXX planted by SQL are both gone: the change writes the district and
  // municipality of the component, not those the row held.
  EXPECT_TRUE(colonna("Cod_Quartiere").isNull());
  EXPECT_EQ(colonna("CodComune").toString(), "001010");
  // The key columns joined, C + 77 + 1 + 0001, give C7710001: the change leaves the row's identity
  // alone.
  EXPECT_EQ(colonna("GrupOpeAzienda || OperatoreAzienda || Componente || Corso").toString(), "C7710001");
  EXPECT_EQ(griglia()->TestoCorrente(16), "7");
  EXPECT_TRUE(f->editor().var.Modificato);

  // Delete: No keeps the row, Yes removes it.
  ui->expectBox("Aziende committenti", ui::vbNo,
                "Confermi eliminazione dell'azienda C 77 - 1 dall'elenco committenti per il presente corso ?\r\n"
                "(L'azienda non verrà comunque eliminata dall'elenco committenti compilato in Sezione 2 BIS");
  c_<QPushButton>(*f, "cmdAziendeCanc")->click();
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 1);
  ui->expectBox("Aziende committenti", ui::vbYes);
  c_<QPushButton>(*f, "cmdAziendeCanc")->click();
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 0);
  EXPECT_EQ(griglia()->Righe(), 0);
  // With an empty grid both buttons stop at a message: no confirmation is asked for the delete and
  // no dialog opens for the change.
  ui->expectBox("Elimina Azienda committente", ui::vbOK, "Nessuna riga da eliminare!");
  c_<QPushButton>(*f, "cmdAziendeCanc")->click();
  ui->expectBox("Modifica Azienda committente", ui::vbOK, "Nessuna riga da modificare!");
  c_<QPushButton>(*f, "cmdAziendeModif")->click();
}

TEST_F(SchedaAziende, IlDialogoControllaInOrdineERicerca) {
  edizione("0001");
  azienda("0001", "C", 77, 1, 4);
  // The dialog is built here without the editions window, so Form_Load has to be called by hand
  // before it is shown. The key names the edition that already has company C 77, which the
  // duplicate check below relies on.
  frmAC ac(nullptr, "AGGIUNGI", DatiCommittente{}, ChiaveEdizione{500, 12, "0001"});
  ac.Form_Load();
  ac.show();
  // Queues the box that the next click must raise; call it before each click on the confirm
  // button.
  const auto attesa = [&](const char* testo) { ui->expectBox("Verifica Dati", ui::vbOK, QString::fromUtf8(testo)); };
  attesa("Selezionare l'azienda/ente committente del corso");
  ac.cmdConfTesto->click();
  // A company whose only component lies outside the region.
  scegli(ac.cmbAzienda, "D 9 - ZETA SPA");
  EXPECT_EQ(voci(ac.cmbComponente), QStringList{""});
  attesa("Selezionare una componente dell'azienda committente");
  ac.cmdConfTesto->click();
  scegli(ac.cmbAzienda, "C 77 - L'ORTO SNC");
  scegli(ac.cmbComponente, "1 - SEDE ORTO");
  // The trainees are still at 0 here, yet the duplicate is what gets reported: the checks run
  // company, component, duplicate, trainees, and stop at the first that fails.
  attesa("Azienda già indicata tra le committenti del corso.");
  ac.cmdConfTesto->click();
  scegli(ac.cmbAzienda, "A 5 - ALFA SRL");
  EXPECT_EQ(ac.lblComune->text(), "") << "a new company asks for its component again";
  scegli(ac.cmbComponente, "1 - SEDE ALFA");
  // Three ways to have no trainees: a plain 0, a 0,5 that goes to 0 under the same half-to-even
  // rounding that takes 1,5 to 2, and a comma without digits.
  for (const char* allievi : {"0", "0,5", ","}) {
    SCOPED_TRACE(allievi);
    ac.txtNumAll->setText(allievi);
    attesa("Indicare gli allievi partecipanti");
    ac.cmdConfTesto->click();
  }
  // None of the refused confirmations has set an answer; it stays empty until the dialog really
  // ends.
  EXPECT_TRUE(ac.EsitoCommittente().isEmpty());

  // The search: typed in capitals, by name (an apostrophe is a character),
  // then nothing found, then confirmed.
  ui->onDialog("TabAzComm", [this](QDialog& d) {
    auto& t = static_cast<TabAzComm&>(d);
    EXPECT_EQ(t.GrdAzComm->TestoCorrente(4), "ALFA SRL") << "starts on the dialog's company";
    t.txtRicAzComm->setFocus();
    // Sent as key presses because the capitals are made while typing. Return then starts the
    // search, as the button does below.
    QTest::keyClicks(t.txtRicAzComm, "l'o");
    EXPECT_EQ(t.txtRicAzComm->text(), "L'O");
    QTest::keyClick(t.txtRicAzComm, Qt::Key_Return);
    EXPECT_EQ(t.GrdAzComm->TestoCorrente(4), "L'ORTO SNC");
    t.txtRicAzComm->setText("99999");
    t.cmdCerca2->click();
    EXPECT_EQ(t.GrdAzComm->TestoCorrente(2), "D") << "found by fiscal code";
    t.txtRicAzComm->setText("NESSUNA");
    ui->expectBox("Ricerca Azienda Committente", ui::vbOK, "Nessuna Azienda trovata");
    t.cmdCerca2->click();
    EXPECT_EQ(t.GrdAzComm->TestoCorrente(2), "D") << "the row before the search";
    Fotografa(t, "TabAzComm");
    t.cmdSele2->click();
  });
  ac.cmdRicerca->click();
  EXPECT_EQ(ac.cmbAzienda->currentText(), "D 9 - ZETA SPA");
  ui->onDialog("TabAzComm", [](QDialog& d) { static_cast<TabAzComm&>(d).cmdEsci2->click(); });
  ac.cmdRicerca->click();
  EXPECT_EQ(ac.cmbAzienda->currentText(), "D 9 - ZETA SPA") << "a cancelled search changes nothing";

  // The close box asks as Annulla does, and never leaves the answer empty.
  ui->expectBox("Annulla AGGIUNGI Azienda / Ente", "Confermi Annullamento ?", ui::vbYesNo, ui::vbNo);
  // Answered No, the dialog stays open; the second attempt, answered Yes, closes it and leaves
  // ANNULLA as the answer.
  CasellaDiChiusura(ac);
  EXPECT_TRUE(ac.isVisible());
  ui->expectBox("Annulla AGGIUNGI Azienda / Ente", ui::vbYes);
  CasellaDiChiusura(ac);
  EXPECT_FALSE(ac.isVisible());
  EXPECT_EQ(ac.EsitoCommittente(), "ANNULLA");
}

TEST_F(SchedaAziende, UnaRigaCancellataDaUnAltraStazione) {
  edizione("0001");
  azienda("0001", "A", 5, 1, 4);
  azienda("0001", "C", 77, 1, 3);
  f = apri();
  ASSERT_EQ(griglia()->Righe(), 2);
  auto altra = altraStazione();
  // The change finds its row gone: Yes inserts it again with the new values.
  ui->onDialog("frmAC", [&](QDialog& d) {
    // Deleted while the dialog is open: the form has already found the row to change, but has not
    // yet written it.
    altra->execute("DELETE FROM CorsiPropAziende WHERE GrupOpeAzienda='A'");
    auto& ac = static_cast<frmAC&>(d);
    ac.txtNumAll->setText("9");
    ac.cmdConfTesto->click();
  });
  ui->expectBox("Accesso concorrente", ui::vbYes, "Reinserire il record?");
  ui->expectBox("Accesso concorrente", ui::vbOK, "Record reinserito.");
  c_<QPushButton>(*f, "cmdAziendeModif")->click();
  EXPECT_EQ(c().scalar("SELECT NumAll FROM CorsiPropAziende WHERE GrupOpeAzienda='A'").toInt(), 9);
  // The reinserted row is the current one again, although C 77 is also in the grid.
  EXPECT_EQ(griglia()->TestoCorrente(5), "A");

  // No reloads the edition without the row.
  ui->onDialog("frmAC", [&](QDialog& d) {
    altra->execute("DELETE FROM CorsiPropAziende WHERE GrupOpeAzienda='A'");
    static_cast<frmAC&>(d).cmdConfTesto->click();
  });
  ui->expectBox("Accesso concorrente", ui::vbNo, "Reinserire il record?");
  c_<QPushButton>(*f, "cmdAziendeModif")->click();
  EXPECT_EQ(griglia()->Righe(), 1);

  // The delete of a row already gone says so and goes on.
  altra->execute("DELETE FROM CorsiPropAziende");
  ui->expectBox("Aziende committenti", ui::vbYes);
  ui->expectBox("Accesso concorrente", ui::vbOK, "già stato cancellato da un'altra postazione. ");
  // Cleared so that the last check shows that even a delete that found no row marks the edition as
  // modified.
  f->editor().var.Modificato = false;
  c_<QPushButton>(*f, "cmdAziendeCanc")->click();
  EXPECT_EQ(griglia()->Righe(), 0);
  EXPECT_TRUE(f->editor().var.Modificato);
}
}  // namespace

namespace {
TEST_F(SchedaAziende, IComponentiResponsabiliDiUnaSedeOccasionale) {
  // Must match the SedeOcc of the rows below and be set before a form loads, since the list of
  // components is built during Form_Load.
  ContestoCorso().SedeInteressata = "1000";
  // One number that fits three places and one that does not.
  for (long componente : {5, 1234}) {
    sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
        "VALUES ('B', 123, ?, 'UL', 'SEDE', 'VIA ROMA 1')",
        {qlonglong(componente)});
    sql("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('B', 123, ?, 1000)",
        {qlonglong(componente)});
  }
  // A component number wider than three places breaks the list: No shows
  // the error box, whose Cancel ends the program.
  ui->expectBox("Anomalia del Corso", ui::vbNo, "Eliminare il corso?");
  ui->expectBox("IniCompoResp", ui::vbCancel);
  Corsi rotta;
  EXPECT_EQ(expectProgramEnd([&] { rotta.Form_Load(); }), 1);

  // Removing the link is enough: component 1234 stays in CorsiCompo but no longer reaches the
  // list.
  sql("DELETE FROM CorsiSediOccUtil WHERE Componente=1234");
  Corsi w;
  ASSERT_TRUE(w.Form_Load());
  // The number is padded to three places before the separator: "5" and two spaces, then " - ".
  EXPECT_EQ(voci(c_<QComboBox>(w, "cmbCompoResp")), (QStringList{"", "5   - SEDE - UL - VIA ROMA 1"}));
}
}  // namespace
