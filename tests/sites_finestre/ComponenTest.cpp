// The sites window on the body A 12: own sites 1 (legal seat), 2, 3 and the
// occasional sites 1001, 1002.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/sites/Componen.h"
#include "app/sites/FrmEleSedi.h"
#include "app/sites/StatoSedi.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/NomeCaso.h"

namespace {

// Drives the sites window with scripted clicks and keys, then checks its labels, its buttons and
// the tables behind it. Each test hands apri a script that runs inside the open dialog, and
// announces a message box with expectBox before the click that raises it. Moving to another site
// stores the one shown first, unless the Domanda is already printed, so the order of clicks
// decides what the tables hold. Results of the exit are checked after apri returns. Sedi() and
// Finestre() are shared state that can be read once the window is gone, and ControlliAttivi keeps
// its value there.
class SediFinestra : public ArchivioParti {
 protected:
  void apri(const std::function<void(Componen&)>& script, bool sedeLegale = false) {
    // The script is registered before the window is opened, because the calls below come back only
    // when the dialog is over. The cast relies on the dialog named "Componen" being that class.
    ui->onDialog(QStringLiteral("Componen"), [script](QDialog& d) { script(static_cast<Componen&>(d)); });
    if (sedeLegale)
      ApriSedeLegale(nullptr);
    else
      ApriSediInteressate(nullptr);
  }
  // One digit for each button, in the order first, previous, next, last, go to; 1 is enabled.
  // "00111" is the first site, with no way back, and "11001" the last, with no way on.
  static QString pulsanti(Componen& f) {
    QString s;
    for (QPushButton* b : {f.cmdFirst, f.cmdPrevious, f.cmdNext, f.cmdLast, f.cmdVai})
      s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  QStringList sede(int n) {
    return righe(QStringLiteral("SELECT Cap, Tel, Riferimento FROM CorsiCompo WHERE Componente=?"), {n});
  }
};

TEST_F(SediFinestra, LaSedeLegaleMostraIContattiDellaDomandaEIlPassoLiScrive) {
  apri([&](Componen& f) {
    EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("Sede interessata"));
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("1"));
    EXPECT_EQ(f.cmbTipoCompo->currentText(), QStringLiteral("SL  Sede legale"));
    // The site's own row holds 10101 and RIF SEDE; the window shows 10100 and RIF DOMANDA because
    // the legal seat's contacts are taken from the Domanda.
    EXPECT_EQ(f.txtCap->text(), QStringLiteral("10100"));
    EXPECT_EQ(f.txtRiferimento->text(), QStringLiteral("RIF DOMANDA"));
    EXPECT_EQ(pulsanti(f), QStringLiteral("00111"));
    f.cmdNext->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("2"));
    EXPECT_EQ(pulsanti(f), QStringLiteral("11111"));
    f.cmdEsci->click();
  });
  // The store before the move wrote the Domanda's copy into the site's row.
  EXPECT_EQ(sede(1), QStringList{"10100|0111111|RIF DOMANDA"});
  // Leaving clears the query, while the code of the last site shown stays behind for other
  // windows.
  EXPECT_TRUE(Sedi().QuerySedi.isEmpty());
  EXPECT_EQ(Finestre().SedeInteressata, QStringLiteral("2"));
}

TEST_F(SediFinestra, AvantiFinoAlleSediOccasionali) {
  apri([&](Componen& f) {
    f.cmdNext->click();
    f.cmdNext->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtComDes->text(), QString());  // municipality unknown
    // The own sites and the occasional ones form a single walk: 1, 2, 3, 1001, 1002. This step
    // crosses from one kind to the other.
    f.cmdNext->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("1001"));
    // The type and the second tab belong to own sites, so both go out of reach here and have to
    // come back when cmdFirst returns to site 1.
    EXPECT_TRUE(f.cmbTipoCompo->isHidden());
    EXPECT_FALSE(f.SSTab1->isTabEnabled(1));
    EXPECT_EQ(f.lblProv->text(), QStringLiteral("001"));
    // The shared filter follows the site on display, with the occasional site's code in it.
    EXPECT_EQ(Finestre().FiltroSede, QStringLiteral("GrupOpe='A' AND Operatore=12 And SedeInteressata = 1001"));
    f.cmdNext->click();
    EXPECT_EQ(pulsanti(f), QStringLiteral("11001"));
    f.cmdFirst->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.cmbTipoCompo->isHidden());
    EXPECT_TRUE(f.SSTab1->isTabEnabled(1));
    f.cmdEsci->click();
  });
}

TEST_F(SediFinestra, SalvaControllaIContattiEEsciChiedeSoloSeCambiato) {
  apri([&](Componen& f) {
    f.cmdNext->click();
    // An empty contact person is refused only by the checks that Salva switches on, so the box
    // below also shows that they ran.
    f.txtRiferimento->clear();
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QStringLiteral("Inserire la persona di riferimento."));
    f.cmdSalva->click();
    // The flag stays on even though this save was refused, and later stores are checked as well.
    EXPECT_TRUE(Sedi().ControlliAttivi);
    f.txtRiferimento->setText(QStringLiteral("NUOVO RIF"));
    f.cmdSalva->click();
    // Read while the window is still open: Salva itself has stored the site, not the exit.
    EXPECT_EQ(sede(2), QStringList{"10020|0115555|NUOVO RIF"});
    f.txtTel->setText(QStringLiteral("0119999"));
    // Cancel drops neither the window nor the typed telephone, so the next exit asks the same
    // question again, and only its Yes stores 0119999.
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbCancel,
                  QStringLiteral("dati della Componente\r\nSalvare le modifiche ?"));
    f.cmdEsci->click();
    EXPECT_TRUE(f.isVisible());
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbYes);
    f.cmdEsci->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(sede(2), QStringList{"10020|0119999|NUOVO RIF"});
  EXPECT_TRUE(Sedi().ControlliAttivi);  // it outlives the window
}

TEST_F(SediFinestra, VaiConIlPicker) {
  apri([&](Componen& f) {
    // Two handlers, one for each click on cmdVai further down, used in the order they are
    // registered.
    ui->onDialog(QStringLiteral("FrmEleSedi"), [](QDialog& d) {
      auto& p = static_cast<FrmEleSedi&>(d);
      EXPECT_EQ(p.lstSedi->currentRow(), 0);  // the site shown
      // Row 3, counting from 0, leads to site 1002. In the walk of the Next button that position
      // is site 1001, so a row of the picker must not be taken for a step of the walk.
      p.lstSedi->setCurrentRow(3);
      p.cmdSele2->click();
    });
    ui->onDialog(QStringLiteral("FrmEleSedi"), [](QDialog& d) {
      auto& p = static_cast<FrmEleSedi&>(d);
      p.lstSedi->clearSelection();
      p.cmdSele2->click();  // no line: as Annulla
    });
    f.cmdVai->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("1002"));
    EXPECT_EQ(pulsanti(f), QStringLiteral("11001"));
    // The second picker closes without a selected line, and the window must stay on site 1002.
    f.cmdVai->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("1002"));
    f.cmdEsci->click();
  });
}

TEST_F(SediFinestra, ModoSedeLegale) {
  apri(
      [&](Componen& f) {
        EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("Sede legale"));
        EXPECT_EQ(f.Frame1->title(), QStringLiteral("Dati anagrafici riferiti alla sede legale "));
        // The legal seat is the only site in this mode, so there is nowhere to move and nothing to
        // pick.
        EXPECT_EQ(pulsanti(f), QStringLiteral("00000"));
        // The two copies of the legal seat's contacts differ: the exit asks
        // although nothing was typed.
        ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbNo);
        f.cmdEsci->click();
      },
      true);
  // Takes the SL type away from every own site, so that the next opening finds no legal seat.
  c().execute(QStringLiteral("UPDATE CorsiCompo SET TipoCompo='SO'"));
  ui->expectBox(QStringLiteral("Sede Legale"), ui::vbOK,
                QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\r\nImpossibile gestire la proposta "
                               "corsi"));
  // Starts as false so that a script that never ran fails the test as well. The script does run,
  // but finds the window already hidden.
  bool chiusa = false;
  apri([&](Componen& f) { chiusa = !f.isVisible(); }, true);
  EXPECT_TRUE(chiusa);
}

TEST_F(SediFinestra, UnaDomandaStampataNonScrive) {
  // Makes Domanda 7 the current one, as already printed; the box expected below announces it when
  // the window opens.
  rendiCorrente(7, true);
  const QString tel = QStringLiteral("SELECT Tel FROM CorsiCompo WHERE Componente=2");
  // Read before the window opens, to be compared with the same query after the exit.
  const QStringList telPrima = righe(tel);
  ui->expectBox(QStringLiteral("Sezione 1.4 - Sede Legale"), ui::vbOK,
                QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"));
  apri([&](Componen& f) {
    EXPECT_FALSE(f.cmdSalva->isEnabled());
    EXPECT_FALSE(f.txtTel->isEnabled());
    EXPECT_FALSE(f.chkSez22_Acc_A->isEnabled());
    // Writing is blocked but browsing is not: these are the same buttons as on the first site of
    // an open Domanda.
    EXPECT_EQ(pulsanti(f), QStringLiteral("00111"));
    f.cmdNext->click();
    // A box changed all the same is neither asked about nor stored.
    f.txtTel->setText(QStringLiteral("0119999"));
    f.cmdEsci->click();
    EXPECT_FALSE(f.isVisible());
  });
  // On an open Domanda the step to site 2 would have written 10100|0111111|RIF DOMANDA into this
  // row; here it keeps its own contacts.
  EXPECT_EQ(sede(1), QStringList{"10101|0113333|RIF SEDE"});
  EXPECT_EQ(righe(tel), telPrima);
}

TEST_F(SediFinestra, LAltraStazioneEliminaLaSedeMostrataESalvaLaReinserisce) {
  apri([&](Componen& f) {
    f.cmdNext->click();
    f.txtRiferimento->setText(QStringLiteral("RIF B"));
    Peer altra;
    // Site 2 is already on display when the other station deletes it, so the window knows nothing
    // of it until Salva finds the row gone.
    ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                          {QStringLiteral("DELETE FROM CorsiCompo WHERE Componente=2")}),
              QStringLiteral("ready"));
    altra.finish();
    // The flag outlives a window, so it is brought to a known value before Salva.
    Sedi().ControlliAttivi = false;
    ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbYes, QStringLiteral("Reinserire il record?"));
    ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, QStringLiteral("Componente reinserito."));
    f.cmdSalva->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("2"));
    f.cmdEsci->click();
  });
  // The name was not typed in this test: it comes back from what the window was showing, next to
  // the new contact.
  EXPECT_EQ(righe(QStringLiteral("SELECT Denominazione, Riferimento FROM CorsiCompo WHERE Componente=2")),
            QStringList{"LABORATORIO BORGO ALTO|RIF B"});
}

}  // namespace

namespace {

TEST_F(SediFinestra, UnNullSiMostraVuotoESenzaFermarsiAMeta) {
  // The Nulls sit in columns shown before the contact person, so a fill that stopped at one of
  // them would leave the previous site's contact in its box.
  c().execute(QStringLiteral("UPDATE CorsiCompo SET Indirizzo=NULL, Tel=NULL, Denominazione=NULL WHERE Componente=2"));
  apri([&](Componen& f) {
    f.cmdNext->click();
    EXPECT_EQ(f.lblComponente->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtDenominazione->text(), QString());
    EXPECT_EQ(f.txtIndirizzo->text(), QString());
    EXPECT_EQ(f.txtTel->text(), QString());
    // The fields after them are this site's, not the previous one's.
    EXPECT_EQ(f.txtRiferimento->text(), QStringLiteral("RIF LABORATORIO"));
    EXPECT_TRUE(f.chkSez22_Acc_C->isChecked());
    f.cmdFirst->click();  // stores site 2 as shown
    f.cmdEsci->click();
  });
  // Had the fill stopped halfway, the store on the way back to site 1 would have written another
  // site's contact here.
  EXPECT_EQ(righe(QStringLiteral("SELECT Riferimento FROM CorsiCompo WHERE Componente=2")),
            QStringList{"RIF LABORATORIO"});
}

}  // namespace

namespace {

TEST_F(SediFinestra, UnTipoSenzaDescrizioneResta) {
  // No item of the type list matches ZZ. The window can only show the empty item, which must count
  // neither as a change nor as a new type.
  c().execute(QStringLiteral("UPDATE CorsiCompo SET TipoCompo='ZZ' WHERE Componente=2"));
  const QString tipo = QStringLiteral("SELECT TipoCompo FROM CorsiCompo WHERE Componente=2");
  apri([&](Componen& f) {
    f.cmdNext->click();
    ASSERT_EQ(f.lblComponente->text(), QStringLiteral("2"));
    EXPECT_EQ(f.cmbTipoCompo->currentIndex(), 0);  // the empty item
    f.cmdEsci->click();                            // nothing typed: no question
    EXPECT_FALSE(f.isVisible());
  });
  // The first opening tested the silent exit; this one tests the two stores, by Salva and by
  // moving away.
  apri([&](Componen& f) {
    f.cmdNext->click();
    f.cmdSalva->click();
    // Checked inside the script, so that the result of Salva is seen apart from the store that the
    // next click makes.
    EXPECT_EQ(righe(tipo), QStringList{"ZZ"});
    f.cmdPrevious->click();  // the store before the move
    f.cmdEsci->click();
  });
  EXPECT_EQ(righe(tipo), QStringList{"ZZ"});
}

TEST_F(SediFinestra, LaCasellaDiChiusuraChiedeComeEsci) {
  apri([&](Componen& f) {
    f.cmdNext->click();
    f.txtTel->setText(QStringLiteral("0119999"));
    const QString domanda = QStringLiteral("dati della Componente\r\nSalvare le modifiche ?");
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbCancel, domanda);
    // The close box must obey Cancel just as cmdEsci does, otherwise the window would vanish with
    // the change unsaved.
    CasellaDiChiusura(f);
    EXPECT_TRUE(f.isVisible());
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbYes, domanda);
    CasellaDiChiusura(f);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(sede(2), QStringList{"10020|0119999|RIF LABORATORIO"});
  EXPECT_TRUE(Sedi().QuerySedi.isEmpty());
}

}  // namespace

namespace {

// Esc or the close box, Yes to the save question, and the e-mail check
// refuses the address: the check puts the focus back into the box, which
// the user finds as left, the selection included, so that the next keys
// replace what was selected.
struct Chiusura {
  const char* nome;
  bool esc;  // Esc in the box, or the close box
};
using nome_caso::PrintTo;

// Runs the same test once for each way of closing; chiudi picks the way from the parameter.
class EmailRifiutataAllaChiusura : public SediFinestra, public ::testing::WithParamInterface<Chiusura> {
 protected:
  void chiudi(Componen& f) {
    if (GetParam().esc)
      QTest::keyClick(f.txtPostaElettronica, Qt::Key_Escape);
    else
      CasellaDiChiusura(f);
  }
};

TEST_P(EmailRifiutataAllaChiusura, LaCasellaTornaConLaSuaSelezione) {
  apri([&](Componen& f) {
    f.cmdNext->click();
    f.cmdSalva->click();  // the contact checks apply from here on
    // A widget has the focus only in an active window, and activation arrives later from the
    // window system, hence the two waits before any key is sent.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
    QLineEdit* email = f.txtPostaElettronica;
    email->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return email->hasFocus(); }));
    // Selects the stored address so that typing replaces it instead of adding to it.
    email->selectAll();
    QTest::keyClicks(email, QStringLiteral("mario@rossi"));
    // Typing leaves the cursor at the end; five steps to the left with Shift select "rossi", the
    // part after the '@'.
    for (int i = 0; i < 5; ++i) QTest::keyClick(email, Qt::Key_Left, Qt::ShiftModifier);
    const QString domanda = QStringLiteral("dati della Componente\r\nSalvare le modifiche ?");
    // The question comes first, and only its Yes leads to the check that finds no dot in "rossi".
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbYes, domanda);
    ui->expectBox(
        QStringLiteral("Indirizzo e-mail"), ui::vbOK,
        QStringLiteral(
            "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'"));
    chiudi(f);
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(email->hasFocus());
    EXPECT_EQ(email->text(), QStringLiteral("mario@rossi"));
    EXPECT_EQ(email->selectedText(), QStringLiteral("rossi"));
    QTest::keyClicks(email, QStringLiteral("rossi.it"));
    EXPECT_EQ(email->text(), QStringLiteral("mario@rossi.it"));
    // The address now passes, so the second closing meets the question alone and the window goes.
    ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), ui::vbYes, domanda);
    chiudi(f);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT Email FROM CorsiCompo WHERE Componente=2")), QStringList{"mario@rossi.it"});
}

INSTANTIATE_TEST_SUITE_P(Sedi, EmailRifiutataAllaChiusura,
                         ::testing::Values(Chiusura{"Esc", true}, Chiusura{"CasellaDiChiusura", false}), NomeCaso());

}  // namespace

namespace {

// A contact stored as Null and typed into: the exit asks; No leaves the Null,
// Yes stores what was typed.
struct ContattoNullo {
  const char* nome;
  bool occasionale;     // site 1002, else own site 2
  const char* tabella;  // where the column lives
  const char* colonna;
  // The parameters are built before any window exists, so the box is named as a member and looked
  // up in the open window with f.*p.casella.
  QLineEdit* Componen::*casella;
  const char* scritto;
};
// GoogleTest prints a parameter through this; without it a failure would show the bytes of the
// structure.
void PrintTo(const ContattoNullo& c, std::ostream* os) { *os << c.nome; }

class ContattoNulloScritto : public SediFinestra, public ::testing::WithParamInterface<ContattoNullo> {};

TEST_P(ContattoNulloScritto, EsciChiedeNoLasciaIlNullSiLoSalva) {
  const ContattoNullo& p = GetParam();
  const QString tabella = QLatin1String(p.tabella);
  const QString colonna = QLatin1String(p.colonna);
  // CorsiSediOcc and CorsiSediOccUtil are both keyed by SedeOcc, so one key serves either table.
  const QString chiave = p.occasionale ? QStringLiteral("SedeOcc=1002") : QStringLiteral("Componente=2");
  c().execute(QStringLiteral("UPDATE %1 SET %2=NULL WHERE %3").arg(tabella, colonna, chiave));
  // IFNULL turns a Null into the word NULL, so that it cannot be mistaken for an empty text in the
  // result.
  const QString valore = QStringLiteral("SELECT IFNULL(%2, 'NULL') FROM %1 WHERE %3").arg(tabella, colonna, chiave);
  ASSERT_EQ(righe(valore), QStringList{"NULL"});
  const QString domanda = p.occasionale ? QStringLiteral("dati della Sede Occasionale\r\nSalvare le modifiche ?")
                                        : QStringLiteral("dati della Componente\r\nSalvare le modifiche ?");
  // No comes first because it must leave the Null in place, which is the starting point the round
  // with Yes needs.
  for (const int risposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(risposta == ui::vbYes ? "Yes" : "No");
    apri([&](Componen& f) {
      (p.occasionale ? f.cmdLast : f.cmdNext)->click();
      // From site 1 a single click reaches either site: Next for 2, Last for 1002.
      ASSERT_EQ(f.lblComponente->text(), p.occasionale ? QStringLiteral("1002") : QStringLiteral("2"));
      QLineEdit* casella = f.*p.casella;
      EXPECT_EQ(casella->text(), QString());
      QTest::keyClicks(casella, QLatin1String(p.scritto));
      ui->expectBox(QStringLiteral("Sez.2 - Sedi Interessate"), risposta, domanda);
      f.cmdEsci->click();
      EXPECT_FALSE(f.isVisible());
    });
    // After No the column must still be a true Null, not the empty text that the box showed at the
    // start.
    EXPECT_EQ(righe(valore), QStringList{risposta == ui::vbYes ? QLatin1String(p.scritto) : QLatin1String("NULL")});
  }
}

// Five contacts for each kind of site. Those of an own site are all in CorsiCompo; for an
// occasional one CAP, telephone and fax are in CorsiSediOcc, contact person and e-mail in
// CorsiSediOccUtil.
INSTANTIATE_TEST_SUITE_P(
    SediFinestra, ContattoNulloScritto,
    ::testing::Values(ContattoNullo{"CapPropria", false, "CorsiCompo", "Cap", &Componen::txtCap, "10099"},
                      ContattoNullo{"TelPropria", false, "CorsiCompo", "Tel", &Componen::txtTel, "0110000"},
                      ContattoNullo{"FaxPropria", false, "CorsiCompo", "Fax", &Componen::txtFax, "0110001"},
                      ContattoNullo{"RiferimentoPropria", false, "CorsiCompo", "Riferimento", &Componen::txtRiferimento,
                                    "NUOVO RIF"},
                      ContattoNullo{"EmailPropria", false, "CorsiCompo", "Email", &Componen::txtPostaElettronica,
                                    "nuova@ente.example"},
                      ContattoNullo{"CapOccasionale", true, "CorsiSediOcc", "Cap", &Componen::txtCap, "10099"},
                      ContattoNullo{"TelOccasionale", true, "CorsiSediOcc", "Tel", &Componen::txtTel, "0110000"},
                      ContattoNullo{"FaxOccasionale", true, "CorsiSediOcc", "Fax", &Componen::txtFax, "0110001"},
                      ContattoNullo{"RiferimentoOccasionale", true, "CorsiSediOccUtil", "Riferimento",
                                    &Componen::txtRiferimento, "NUOVO RIF"},
                      ContattoNullo{"EmailOccasionale", true, "CorsiSediOccUtil", "Email",
                                    &Componen::txtPostaElettronica, "nuova@ente.example"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SediFinestra, UnaSedeConINullNonToccataEsceSenzaDomanda) {
  // Every text set to Null here is shown as empty. An exit that compared Null and empty as
  // different would ask to save a site nobody touched.
  c().execute(
      QStringLiteral("UPDATE CorsiCompo SET Denominazione=NULL, Cap=NULL, Indirizzo=NULL, Tel=NULL, Fax=NULL, "
                     "StatoEstero=NULL, CittaEstero=NULL, Riferimento=NULL, Email=NULL WHERE Componente=2"));
  c().execute(
      QStringLiteral("UPDATE CorsiSediOcc SET Denominazione=NULL, Cap=NULL, Indirizzo=NULL, Tel=NULL, Fax=NULL "
                     "WHERE SedeOcc=1002"));
  c().execute(QStringLiteral("UPDATE CorsiSediOccUtil SET Riferimento=NULL, Email=NULL WHERE SedeOcc=1002"));
  for (const bool occasionale : {false, true}) {
    SCOPED_TRACE(occasionale ? "1002" : "2");
    apri([&](Componen& f) {
      (occasionale ? f.cmdLast : f.cmdNext)->click();
      ASSERT_EQ(f.lblComponente->text(), occasionale ? QStringLiteral("1002") : QStringLiteral("2"));
      f.cmdEsci->click();  // no box expected
      EXPECT_FALSE(f.isVisible());
    });
  }
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
