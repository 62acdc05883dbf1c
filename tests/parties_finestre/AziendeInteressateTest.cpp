// The companies window on Domanda 7 (A 101, B 202, Z 999 missing from the
// registry) and Domanda 12 (none): opening roads, moves and their buttons,
// insertion through the picker, delete, exit, and the printed-final Domanda.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "app/foundation/Contesto.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEcoL4.h"
#include "app/parties/frmAziendeInteressate.h"
#include "app/parties/frmElenchiCompilati.h"
#include "app/parties/frmElencoAziende.h"
#include "app/parties/frmVaiAzienda.h"
#include "platform/controls/Control.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/NomeCaso.h"

namespace {

using F = frmAziendeInteressate;

class AziendeInteressate : public ArchivioParti {
 protected:
  // Opens the window and runs `script` while it is shown; `attivazione`
  // queues what the window's first activation opens.
  void apri(const std::function<void(F&)>& script, const std::function<void()>& attivazione = {}) {
    // The script is queued under the window's name before the window opens, because it has to run
    // while ApriAziendeInteressate is still at work.
    ui->onDialog(QStringLiteral("frmAziendeInteressate"), [script](QDialog& d) { script(static_cast<F&>(d)); });
    // Queued after the window's own script and before the opening, since these dialogs appear
    // during the first activation.
    if (attivazione) attivazione();
    ApriAziendeInteressate(nullptr);
  }
  // One digit per button in the order of the list, 1 for enabled. "00111111" is thus the first of
  // several companies: Primo and Precedente are off, the other six are on.
  static QString abilitati(F& f) {
    QString s;
    for (const char* k : {"Primo", "Precedente", "Successivo", "Ultimo", "Vai", "Inserisci", "Elimina", "Salva"})
      s += f.Pulsante(QLatin1String(k))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  // Triggers the action directly, with no mouse click and so no change of focus. Tests about the
  // focus click the button on the toolbar instead.
  static void premi(F& f, const char* chiave) { f.Pulsante(QLatin1String(chiave))->trigger(); }
};

TEST_F(AziendeInteressate, LaDomandaSiApreSullaPrimaAziendaESiPercorre) {
  apri([&](F& f) {
    EXPECT_EQ(f.lblProposta->text(), QStringLiteral("7"));
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
    EXPECT_EQ(f.lblDenom->text(), QStringLiteral("ACCIAIERIE DEL NORD SPA"));
    // The caption names the code that is shown. A 101 has a fiscal code; for B 202, whose fiscal
    // code is Null, caption and value switch to the VAT number.
    EXPECT_EQ(f.lblCodFiscPIva->text(), QStringLiteral("CODICE FISCALE"));
    EXPECT_EQ(F::Testo(f.txtAteco).left(8), QStringLiteral("25.11 - "));
    EXPECT_TRUE(f.optGrande->isChecked());
    EXPECT_EQ(f.cmbFormaGiuridica->currentText(), QStringLiteral("SP - SOCIETA' PER AZIONI"));
    // On the first company only the two backward buttons are off.
    EXPECT_EQ(abilitati(f), QStringLiteral("00111111"));
    premi(f, "Successivo");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    EXPECT_EQ(f.lblCodFiscPIva->text(), QStringLiteral("PARTITA IVA"));
    EXPECT_EQ(f.lblCodFisc->text(), QStringLiteral("04567890014"));
    EXPECT_EQ(abilitati(f), QStringLiteral("11111111"));
    // The last company is missing from the registry: its stored sheet, no move.
    premi(f, "Successivo");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("Z999"));
    EXPECT_EQ(f.lblDenom->text(), QString());
    EXPECT_EQ(f.lblDenSL->text(), QStringLiteral("AZIENDA CESSATA"));
    // On the last company Successivo and Ultimo are off, the third and fourth digit.
    EXPECT_EQ(abilitati(f), QStringLiteral("11001111"));
    premi(f, "Precedente");
    premi(f, "Precedente");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
    EXPECT_EQ(abilitati(f), QStringLiteral("00111111"));
    premi(f, "Ultimo");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("Z999"));
    premi(f, "Esci");
    EXPECT_FALSE(f.isVisible());
  });
  // Walking through untouched sheets raises no message at all.
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(AziendeInteressate, UnaSchedaRifiutataTieneFermoIlMovimento) {
  apri([&](F& f) {
    // Zero employees fail the check that runs before a move, so the message comes up and the
    // window stays on A 101.
    F::SetTesto(f.txNumAddetti, QStringLiteral("0"));
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QStringLiteral("numero degli addetti"));
    premi(f, "Successivo");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
    // 321 passes, and the move itself stores it: Salva is not pressed in this test, yet the query
    // at the end finds the new number.
    F::SetTesto(f.txNumAddetti, QStringLiteral("321"));
    premi(f, "Successivo");  // stored before the move
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    premi(f, "Esci");
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT NumAddetti FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A'")),
            QStringList{"321"});
}

TEST_F(AziendeInteressate, SoloLaDimensioneCambiataEsciChiede) {
  apri([&](F& f) {
    f.optMedia->setChecked(true);
    // The size lives in the shared window state as its letter, kept in step with the option
    // buttons.
    EXPECT_EQ(Parti().DimAziendaScelta, QStringLiteral("M"));
    EXPECT_FALSE(f.optGrande->isChecked());
    // A different size alone is enough for the exit question. Cancel keeps the window open with
    // the change still in it; No, further down, closes without storing, so the row keeps G.
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbCancel,
                  QStringLiteral("dell'AZIENDA INTERESSATA\r\nSalvare le modifiche ?"));
    premi(f, "Esci");
    EXPECT_TRUE(f.isVisible());
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo);
    premi(f, "Esci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT DimAzienda FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A'")),
            QStringList{"G"});
}

TEST_F(AziendeInteressate, InserisciScegliCompilaESalva) {
  apri([&](F& f) {
    // Both dialogs are scripted before the buttons are pressed, because each opens inside the call
    // that presses its button.
    ui->onDialog(QStringLiteral("frmElencoAziende"), [](QDialog& d) {
      auto& e = static_cast<frmElencoAziende&>(d);
      // Choosing a group filters the registry and makes its first row current, so confirming takes
      // F 301 without a search.
      e.optF->setChecked(true);
      e.cmdConferma->click();  // F 301, the first of group F
    });
    ui->onDialog(QStringLiteral("TabAEcoL4"), [](QDialog& d) {
      auto& t = static_cast<TabAEcoL4&>(d);
      t.txtRicComu->setText(QStringLiteral("INGEGNERIA"));
      t.cmdCerca2->click();
      t.cmdSele2->click();
    });
    premi(f, "Inserisci");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("F301"));
    EXPECT_EQ(f.lblDenom->text(), QStringLiteral("STUDIO TECNICO VERDI"));
    EXPECT_EQ(f.lblComuneSL->text(), QStringLiteral("VELLARO"));
    // During an insertion only Inserisci and Salva are on: with no stored row yet there is nothing
    // to move from or delete.
    EXPECT_EQ(abilitati(f), QStringLiteral("00000101"));
    f.cmdAtecoL4->click();
    EXPECT_EQ(F::Testo(f.txtAteco).left(5), QStringLiteral("71.12"));
    f.optMicro->setChecked(true);
    F::SetTesto(f.txNumAddetti, QStringLiteral("3"));
    // Position 0 is the empty entry; 2 is "5 - Professionista" and, in the next combo, 1 is the
    // form DI, as the stored row below shows.
    f.cmbTipoSoggetto->setCurrentIndex(2);
    f.txtFineEsercizio->setText(QStringLiteral("31/12"));
    f.cmbFormaGiuridica->setCurrentIndex(1);
    ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK, QStringLiteral("Salvataggio effettuato con successo."));
    premi(f, "Salva");
    // A successful store ends the insertion, and the window goes on showing the company as a row
    // of the list.
    EXPECT_FALSE(f.NuovaAzienda);
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("F301"));
    EXPECT_EQ(abilitati(f), QStringLiteral("11111111"));  // third of four, before Z 999
    premi(f, "Esci");
  });
  // The municipality code was not typed by the test: it came with the company chosen from the
  // registry.
  EXPECT_EQ(righe(QStringLiteral("SELECT DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FormaGiuridica, CodComuneSL "
                                 "FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='F'")),
            QStringList{"Y|3|71.12|5 - Professionista|DI|001001"});
}

TEST_F(AziendeInteressate, InserisciEAnnullaLasciaLaSchedaNuovaCheNonSiSalva) {
  apri([&](F& f) {
    ui->onDialog(QStringLiteral("frmElencoAziende"),
                 [](QDialog& d) { static_cast<frmElencoAziende&>(d).cmdAnnulla->click(); });
    premi(f, "Inserisci");
    // Cancelling the picker does not cancel the insertion; an empty new sheet stays on screen.
    EXPECT_TRUE(f.NuovaAzienda);
    EXPECT_EQ(f.lblCodAnagOper->text(), QString());
    EXPECT_EQ(abilitati(f), QStringLiteral("00000101"));
    // The sheet names no company, so the very first check refuses the store.
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QStringLiteral("E' indispensabile scegliere un'azienda"));
    premi(f, "Salva");
    // An unfinished new sheet makes the exit ask even though nothing was filled in. No drops it,
    // and the three stored companies stay as they were.
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo,
                  QStringLiteral("Salvare le modifiche ?"));
    premi(f, "Esci");
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma=7")), QStringList{"3"});
}

TEST_F(AziendeInteressate, EliminareUnaCommittenteAvvisaEToglieAncheLeSueRighe) {
  apri([&](F& f) {
    // Two questions are asked for A 101 because it has a commissioning row. Refusing the second
    // one cancels the whole delete, and the company stays on screen.
    ui->expectBox(QStringLiteral("Elimina azienda"), ui::vbYes, QStringLiteral("Eliminare l'azienda dall'elenco?"));
    ui->expectBox(QStringLiteral("Elimina azienda"), ui::vbNo, QStringLiteral("\r\n\r\nCancellare l'azienda?"));
    premi(f, "Elimina");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
    ui->expectBox(QStringLiteral("Elimina azienda"), ui::vbYes);
    ui->expectBox(QStringLiteral("Elimina azienda"), ui::vbYes);
    premi(f, "Elimina");
    // After the delete the window shows the next company in order.
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    premi(f, "Esci");
  });
  // The commissioning rows went together with the company.
  EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM CorsiPropAziende WHERE NumDoma=7")), QStringList{"0"});
  EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma=7")), QStringList{"2"});
}

TEST_F(AziendeInteressate, UnaDomandaSenzaAziendeOffreLaCopiaPoiMostraLaPrima) {
  rendiCorrente(12);
  // Domanda 12 has no companies while Domanda 7 has, so the opening offers a copy. Yes brings up
  // the list of the other Domande.
  ui->expectBox(QStringLiteral("Inserimento aziende"), ui::vbYes, QStringLiteral("\r\n altre domande."));
  apri(
      [&](F& f) {
        // The copy is done during the activation, so by the time of this check the window already
        // shows the first of the three copied companies.
        EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
        EXPECT_EQ(f.NumAziende, 3);
        premi(f, "Esci");
      },
      [&] {
        ui->onDialog(QStringLiteral("frmElenchiCompilati"), [&](QDialog& d) {
          auto& e = static_cast<frmElenchiCompilati&>(d);
          // Only Domanda 7 is on offer. The assertion leaves just this inner function when it
          // fails, but it does keep the next line from reading a missing item.
          ASSERT_EQ(e.lstDomande->count(), 1);
          EXPECT_EQ(e.lstDomande->item(0)->text().left(6), QStringLiteral("    7 "));
          // Queued before the click, since the confirmation appears while the click is being
          // handled.
          ui->expectBox(QStringLiteral("Copia elenco"), ui::vbOK, QStringLiteral("della Domanda 7 è stato copiato"));
          e.cmdConferma->click();
        });
      });
}

TEST_F(AziendeInteressate, SenzaCopiaLaDomandaDInserimentoENoChiude) {
  rendiCorrente(12);
  ui->expectBox(QStringLiteral("Inserimento aziende"), ui::vbYes);
  // Cancelling the copy leads to a second question, whether to insert a first company. No at this
  // point closes the window.
  ui->expectBox(QStringLiteral("Aziende interessate"), ui::vbNo, QStringLiteral("Nessuna azienda committente."));
  // Starts as false, so the test also fails if the window's script never runs.
  bool chiusa = false;
  apri([&](F& f) { chiusa = !f.isVisible(); },
       [&] {
         ui->onDialog(QStringLiteral("frmElenchiCompilati"),
                      [](QDialog& d) { static_cast<frmElenchiCompilati&>(d).cmdAnnulla->click(); });
       });
  EXPECT_TRUE(chiusa);
  // No source is left chosen for a later copy.
  EXPECT_EQ(Parti().NumDomaDaCopiare, 0);
}

TEST_F(AziendeInteressate, VaiPortaAllAziendaScelta) {
  apri([&](F& f) {
    // Two scripts under the same name serve the two presses of Vai in order: the first chooses,
    // the second cancels.
    ui->onDialog(QStringLiteral("frmVaiAzienda"), [](QDialog& d) {
      auto& v = static_cast<frmVaiAzienda&>(d);
      // Z 999 is missing from the registry and is not among the lines, so row 1 is B 202, the last
      // that can be chosen.
      ASSERT_EQ(v.lstAziende->count(), 2);
      v.lstAziende->setCurrentRow(1);
      v.cmdConferma->click();
    });
    ui->onDialog(QStringLiteral("frmVaiAzienda"),
                 [](QDialog& d) { static_cast<frmVaiAzienda&>(d).cmdAnnulla->click(); });
    premi(f, "Vai");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    EXPECT_EQ(abilitati(f), QStringLiteral("11111111"));
    premi(f, "Vai");  // Annulla: stays
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    premi(f, "Esci");
  });
}

// Notes how the focus leaves and enters a box, for the user's own moves (a
// message box or another window taking the focus is neither).
class PassiDelFuoco : public QObject {
 public:
  // The box becomes the parent and deletes this object with itself, which is why the test can
  // create it with new and keep no pointer.
  PassiDelFuoco(QWidget* casella, QStringList& passi) : QObject(casella), passi_(passi) {
    casella->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
    const auto motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
      passi_ << (e->type() == QEvent::FocusIn ? QStringLiteral("entrata") : QStringLiteral("uscita"));
    // False lets the event go on to the box; the filter only watches.
    return false;
  }

 private:
  QStringList& passi_;
};

// The toolbar takes no focus: a click on one of its buttons leaves the box
// being typed in first, so that the box's leaving rule has run on what the
// button stores, and gives it the focus back once done.
TEST_F(AziendeInteressate, LaBarraLasciaPrimaLaCasellaEPoiGlielaRende) {
  apri([&](F& f) {
    // The line edit may sit inside the control's widget or be that widget itself, so both places
    // are tried.
    QLineEdit* addetti = f.txNumAddetti->widget()->findChild<QLineEdit*>();
    if (!addetti) addetti = qobject_cast<QLineEdit*>(f.txNumAddetti->widget());
    ASSERT_NE(addetti, nullptr);
    QStringList passi;
    new PassiDelFuoco(addetti, passi);
    addetti->setFocus(Qt::MouseFocusReason);
    // Focus arrives through the event loop, so the test waits for it before typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return addetti->hasFocus(); }));
    addetti->selectAll();
    QTest::keyClicks(addetti, QStringLiteral("321"));
    // Forgets the steps made while preparing the box; from here on only those caused by the click
    // are noted.
    passi.clear();
    // Puts the message box into the same list as the focus steps, which is what makes their order
    // comparable.
    ui->onBox = [&](const ui::MessageBoxCall&) { passi << QStringLiteral("riquadro"); };
    ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK, QStringLiteral("Salvataggio effettuato con successo."));
    // A real mouse click is needed, because triggering the action would leave the focus where it
    // is.
    QTest::mouseClick(f.Toolbar->widgetForAction(f.Pulsante(QStringLiteral("Salva"))), Qt::LeftButton);
    EXPECT_EQ(passi, QStringList({"uscita", "riquadro", "entrata"}));
    EXPECT_TRUE(addetti->hasFocus());
    // The handler refers to the local list passi, so it is taken away before the script ends.
    ui->onBox = nullptr;
    premi(f, "Esci");
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT NumAddetti FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A'")),
            QStringList{"321"});
}

// The box left for a toolbar button that did not close the window: "Esci"
// did not happen, so the box comes back as the user left it, what was
// pasted into it before its leaving rule rewrote each "#" as "SHARP", with
// its selection; after the other buttons it keeps what their store saw,
// the caret at its end. Each button here is stopped by the check of the
// number of employees, which puts the focus back into the box.
struct PulsanteFermato {
  const char* nome;
  const char* chiave;
  // Queues the message boxes this button raises, in the order in which they appear.
  std::function<void(ScriptedUi&)> riquadri;
  const char* testo;  // the box's text afterwards
  const char* selezione;
  const char* dopoIndietro;  // its text once Backspace is pressed
};
using nome_caso::PrintTo;

class CasellaDopoLaBarra : public AziendeInteressate, public ::testing::WithParamInterface<PulsanteFermato> {};

TEST_P(CasellaDopoLaBarra, ComeLasciataSoloDopoEsci) {
  const PulsanteFermato& k = GetParam();
  apri([&](F& f) {
    QLineEdit* addetti = f.txNumAddetti->widget()->findChild<QLineEdit*>();
    if (!addetti) addetti = qobject_cast<QLineEdit*>(f.txNumAddetti->widget());
    ASSERT_NE(addetti, nullptr);
    QApplication::setActiveWindow(&f);
    // A box can hold the focus only in the active window, so the activation is awaited first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
    addetti->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return addetti->hasFocus(); }));
    // The box's own keys take digits only; a paste from its context menu
    // inserts whatever the clipboard holds.
    addetti->selectAll();
    addetti->insert(QStringLiteral("12#"));
    ASSERT_EQ(addetti->text(), QStringLiteral("12#"));
    // Selects the final "#". After Esci this selection must come back together with the text.
    QTest::keyClick(addetti, Qt::Key_Left, Qt::ShiftModifier);
    k.riquadri(*ui);
    QTest::mouseClick(f.Toolbar->widgetForAction(f.Pulsante(QLatin1String(k.chiave))), Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(addetti->hasFocus());
    // After Esci the box holds "12#" again with "#" selected. After the others it holds "12SHARP"
    // with nothing selected.
    EXPECT_EQ(addetti->text(), k.testo);
    EXPECT_EQ(addetti->selectedText(), k.selezione);
    // Backspace shows where the caret really is: it removes the restored selection, "12#" becoming
    // "12", or the last letter, "12SHARP" becoming "12SHAR".
    QTest::keyClick(addetti, Qt::Key_Backspace);
    EXPECT_EQ(addetti->text(), k.dopoIndietro);
    // The box still differs from the stored 320, so the exit asks once more; No leaves the row
    // untouched.
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo);
    premi(f, "Esci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT NumAddetti FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A'")),
            QStringList{"320"});
}

// Neither "12#" nor "12SHARP" is a whole number, so the check of the employees refuses both with
// this message.
void AddettiRifiutati(ScriptedUi& ui) {
  ui.expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QStringLiteral("numero degli addetti"));
}
// The question Esci puts when the sheet has changed; the answer is what distinguishes the cases
// that use it.
void DomandaDiEsci(ScriptedUi& ui, int risposta) {
  ui.expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), risposta,
               QStringLiteral("dell'AZIENDA INTERESSATA\r\nSalvare le modifiche ?"));
}

INSTANTIATE_TEST_SUITE_P(
    AziendeInteressate, CasellaDopoLaBarra,
    ::testing::Values(PulsanteFermato{"EsciAnnullato", "Esci", [](ScriptedUi& ui) { DomandaDiEsci(ui, ui::vbCancel); },
                                      "12#", "#", "12"},
                      PulsanteFermato{"EsciSiERifiutato", "Esci",
                                      [](ScriptedUi& ui) {
                                        // The question has to be queued first: only a Yes starts
                                        // the store whose check then raises the second box.
                                        DomandaDiEsci(ui, ui::vbYes);
                                        AddettiRifiutati(ui);
                                      },
                                      "12#", "#", "12"},
                      PulsanteFermato{"SalvaRifiutato", "Salva", AddettiRifiutati, "12SHARP", "", "12SHAR"},
                      PulsanteFermato{"SuccessivoRifiutato", "Successivo", AddettiRifiutati, "12SHARP", "", "12SHAR"}),
    NomeCaso());

TEST_F(AziendeInteressate, UnaDomandaStampataSiGuardaSoltanto) {
  rendiCorrente(7, true);
  // IFNULL keeps a Null visible as a word, so a change between Null and empty text would show in
  // the comparison.
  const QString addettiDelGruppoB = QStringLiteral(
      "SELECT OperatoreAzienda || ' ' || IFNULL(NumAddetti, 'NULL') FROM CorsiOperAziende WHERE NumDoma=7 AND "
      "GrupOpeAzienda='B' ORDER BY OperatoreAzienda");
  const QStringList prima = righe(addettiDelGruppoB);
  // Guards the last comparison, which two empty lists would satisfy without proving anything.
  ASSERT_FALSE(prima.isEmpty());
  // The notice of a printed Domanda comes with the opening, and is the one box this test expects.
  ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbOK,
                QStringLiteral("Domanda già inviata \r\nNon sarà possibile modificare i dati\r\ndell'elenco Aziende "
                               "Interessate"));
  apri([&](F& f) {
    // The three buttons that change data are hidden, while moving between the companies still
    // works.
    for (const char* k : {"Inserisci", "Elimina", "Salva"}) EXPECT_FALSE(f.Pulsante(QLatin1String(k))->isVisible());
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_FALSE(f.Frame3->isEnabled());
    premi(f, "Successivo");
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    // A field changed all the same is neither asked about nor stored.
    QLineEdit* addetti = f.txNumAddetti->widget()->findChild<QLineEdit*>();
    if (!addetti) addetti = qobject_cast<QLineEdit*>(f.txNumAddetti->widget());
    ASSERT_NE(addetti, nullptr);
    // Set from code, so the text changes although the frame around the box is disabled.
    addetti->setText(QStringLiteral("321"));
    premi(f, "Esci");
    EXPECT_FALSE(f.isVisible());
  });
  // Just the notice from the opening: neither the move nor the exit asked about saving.
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(righe(addettiDelGruppoB), prima);
}

TEST_F(AziendeInteressate, UnaDomandaStampataSenzaAziendeNonOffreNulla) {
  rendiCorrente(12, true);
  // Only the notice is expected. The copy and insertion questions that an unprinted Domanda 12
  // raises are left out.
  ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbOK);
  apri([&](F& f) {
    EXPECT_TRUE(f.isVisible());
    // The first five digits are the navigation buttons, all off with an empty list.
    EXPECT_EQ(abilitati(f).left(5), QStringLiteral("00000"));
    premi(f, "Esci");
  });
  EXPECT_TRUE(righe(QStringLiteral("SELECT * FROM CorsiOperAziende WHERE NumDoma=12")).isEmpty());
}

}  // namespace

namespace {

TEST_F(AziendeInteressate, SenzaAltriElenchiSoloLaDomandaDInserimentoSiPortaAlRegistro) {
  // Empties the table for all Domande, so there is no list to copy from and the insertion question
  // comes straight away.
  c().execute(QStringLiteral("DELETE FROM CorsiOperAziende"));
  ui->expectBox(QStringLiteral("Aziende interessate"), ui::vbYes, QStringLiteral("Nessuna azienda committente."));
  apri(
      [&](F& f) {
        EXPECT_TRUE(f.NuovaAzienda);
        // Yes opened the registry, and cancelling it leaves the same empty new sheet as Inserisci
        // does.
        EXPECT_EQ(abilitati(f), QStringLiteral("00000101"));
        EXPECT_EQ(f.lblCodAnagOper->text(), QString());
        ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo);
        premi(f, "Esci");
      },
      [&] {
        ui->onDialog(QStringLiteral("frmElencoAziende"),
                     [](QDialog& d) { static_cast<frmElencoAziende&>(d).cmdAnnulla->click(); });
      });
}

TEST_F(AziendeInteressate, SenzaLaLibreriaDelControlloLaFinestraNonSiApre) {
  TempFolder vuota;
  // An empty object registers no control, and the environment variable below points the program to
  // this file.
  vuota.write(QStringLiteral("controls.json"), QByteArray("{}"));
  const QByteArray prima = qgetenv("QB63ZAL_CONTROL_REGISTRY");
  qputenv("QB63ZAL_CONTROL_REGISTRY", vuota.file(QStringLiteral("controls.json")).toLocal8Bit());
  // Stays 0 if nothing is thrown, so the final comparison also catches a window that opens after
  // all.
  long errore = 0;
  try {
    ApriAziendeInteressate(nullptr);
  } catch (const VbError& e) {
    errore = e.number;
  }
  // Puts the earlier registry path back for the tests that run afterwards in this process; it is
  // reached after the caught error too.
  qputenv("QB63ZAL_CONTROL_REGISTRY", prima);
  EXPECT_EQ(errore, 429);
}

}  // namespace

namespace {

// A new company F 301 on the sheet, filled and ready to store.
void compilaF301(F& f, ScriptedUi& ui) {
  // The picker opens while Inserisci is being handled, so its script must be in place beforehand.
  ui.onDialog(QStringLiteral("frmElencoAziende"), [](QDialog& d) {
    auto& e = static_cast<frmElencoAziende&>(d);
    e.optF->setChecked(true);
    e.cmdConferma->click();
  });
  f.Pulsante(QStringLiteral("Inserisci"))->trigger();
  // Written straight into the box without the activity picker. The description is shortened, as
  // only the code in front of it is stored.
  F::SetTesto(f.txtAteco, QStringLiteral("71.12 - STUDI"));
  f.optMicro->setChecked(true);
  F::SetTesto(f.txNumAddetti, QStringLiteral("3"));
  f.cmbTipoSoggetto->setCurrentIndex(2);
  f.txtFineEsercizio->setText(QStringLiteral("31/12"));
  f.cmbFormaGiuridica->setCurrentIndex(1);
}

TEST_F(AziendeInteressate, UnAziendaGiaInseritaDaAltriSiSalvaInSilenzioSullaRigaEsistente) {
  apri([&](F& f) {
    compilaF301(f, *ui);
    // Another station stored the same company meanwhile.
    c().execute(
        QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, NumAddetti) "
                       "VALUES (7, 'F', 301, 77)"));
    // The insert meets the existing key, but no error box is expected, only the usual save
    // message.
    ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK);
    premi(f, "Salva");
    EXPECT_FALSE(f.NuovaAzienda);
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("F301"));
    // The window now stands on the other station's row, whose 77 employees were not overwritten by
    // the 3 on the sheet.
    EXPECT_EQ(f.rsAziende.at(static_cast<size_t>(f.Corrente)).NumAddetti.toInt(), 77);
    // The sheet and the stored row still differ, so the exit asks.
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo);
    premi(f, "Esci");
  });
}

TEST_F(AziendeInteressate, UnBloccoSuUnaNuovaAziendaDaIlRiquadroEAnnullaChiude) {
  // A short wait, so that the store blocked below gives up quickly and the test does not stall.
  c().setBusyTimeout(50);
  apri([&](F& f) {
    compilaF301(f, *ui);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing anything, so the window's insert
    // is refused while the other connection holds it.
    Peer altra;
    ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"), {QStringLiteral("BEGIN IMMEDIATE")}),
              QStringLiteral("ready"));
    // The error number is the same generic one that a duplicate key carries, yet here the user is
    // asked. Cancel closes the window, and the new company is not stored.
    ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbCancel, QStringLiteral("Errore -2147467259"));
    premi(f, "Salva");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(righe(QStringLiteral("SELECT * FROM CorsiOperAziende WHERE GrupOpeAzienda='F'")).isEmpty());
}

}  // namespace

namespace {

TEST_F(AziendeInteressate, ConUnaSolaAziendaIlGruppoDiNavigazioneESpento) {
  // Leaves B 202 as the only company of Domanda 7.
  c().execute(QStringLiteral("DELETE FROM CorsiOperAziende WHERE GrupOpeAzienda<>'B'"));
  apri([&](F& f) {
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    // With one company all five navigation buttons are off, Vai included; Inserisci, Elimina and
    // Salva stay on.
    EXPECT_EQ(abilitati(f), QStringLiteral("00000111"));
    // Deleting the last company leads to the empty-list question.
    ui->expectBox(QStringLiteral("Elimina azienda"), ui::vbYes);
    // Just one delete confirmation comes before this, as B 202 has no commissioning rows. No does
    // not close the window here, as it does on opening; it leaves an empty new sheet.
    ui->expectBox(QStringLiteral("Aziende interessate"), ui::vbNo, QStringLiteral("Nessuna azienda committente."));
    premi(f, "Elimina");
    EXPECT_TRUE(f.NuovaAzienda);
    EXPECT_EQ(abilitati(f), QStringLiteral("00000101"));
    EXPECT_EQ(f.lblCodAnagOper->text(), QString());
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbNo);
    premi(f, "Esci");
  });
}

}  // namespace

namespace {

TEST_F(AziendeInteressate, LAltraStazioneEliminaLAziendaMostrata) {
  // Both answers run on the same database, No first: it leaves the company deleted, so the second
  // round has to put the row back before it starts.
  for (int risposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(risposta);
    if (righe(QStringLiteral("SELECT * FROM CorsiOperAziende WHERE GrupOpeAzienda='B'")).isEmpty())
      c().execute(
          QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, "
                         "DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, FormaGiuridica) VALUES "
                         "(7, 'B', 202, 'A', 12, 'P', 12, '16.23', '5 - Professionista', '30/06', 'SR')"));
    apri([&](F& f) {
      premi(f, "Successivo");
      ASSERT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
      // Changes the sheet, so that after the other station's delete there is an entered value to
      // lose or to keep.
      F::SetTesto(f.txNumAddetti, QStringLiteral("44"));
      Peer altra;
      ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                            {QStringLiteral("DELETE FROM CorsiOperAziende WHERE GrupOpeAzienda='B'")}),
                QStringLiteral("ready"));
      // The other station must be done before Salva is pressed, so that the store meets a missing
      // row and not a lock.
      altra.finish();
      ui->expectBox(QStringLiteral("Accesso concorrente"), risposta, QStringLiteral("Reinserire il record?"));
      // Yes stores the sheet as a new row and raises two more boxes, which No does not.
      if (risposta == ui::vbYes) {
        ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, QStringLiteral("Azienda reinserita."));
        ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK);
      }
      premi(f, "Salva");
      // No: what is stored, from the first company; Yes: the window's values.
      EXPECT_EQ(f.lblCodAnagOper->text(), risposta == ui::vbNo ? QStringLiteral("A101") : QStringLiteral("B202"));
      premi(f, "Esci");
    });
    // After No the row stays deleted; after Yes it is back with the 44 typed in the window.
    EXPECT_EQ(righe(QStringLiteral("SELECT NumAddetti FROM CorsiOperAziende WHERE GrupOpeAzienda='B'")),
              risposta == ui::vbNo ? QStringList{} : QStringList{"44"});
    // Clears the recorded boxes before the next answer is tried.
    ui->boxes.clear();
  }
}

}  // namespace

namespace {

// A size class the sheet cannot show: the company keeps it until the user
// chooses one, whatever the company shown before had.
struct DimensioneIgnota {
  const char* nome;
  const char* valore;  // nullptr: Null
};
void PrintTo(const DimensioneIgnota& d, std::ostream* os) { *os << d.nome; }

class DimensioneNonMostrabile : public AziendeInteressate, public ::testing::WithParamInterface<DimensioneIgnota> {
 protected:
  // IFNULL is needed because righe writes a Null as empty text.
  QStringList dimensioneB() {
    return righe(QStringLiteral("SELECT IFNULL(DimAzienda, 'NULL') FROM CorsiOperAziende WHERE GrupOpeAzienda='B'"));
  }
};

TEST_P(DimensioneNonMostrabile, NonPrendeLaDimensioneDellAziendaPrecedente) {
  // An empty QVariant is bound as Null, which is how the case without a value reaches the column.
  const QVariant valore = GetParam().valore ? QVariant(QString::fromLatin1(GetParam().valore)) : QVariant();
  c().execute(QStringLiteral("UPDATE CorsiOperAziende SET DimAzienda=? WHERE GrupOpeAzienda='B'"), {valore});
  const QStringList prima = dimensioneB();
  apri([&](F& f) {
    // The size of A 101 must be showing first; otherwise the test could not tell whether it is
    // carried over to B 202.
    ASSERT_TRUE(f.optGrande->isChecked());  // A 101 is large
    premi(f, "Successivo");
    ASSERT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
    // No option may be checked, neither one left over from A 101 nor a default.
    for (QRadioButton* o : {f.optGrande, f.optMedia, f.optPiccola, f.optMicro}) EXPECT_FALSE(o->isChecked());
    const QString manca = QStringLiteral("E' indispensabile scegliere la dimensione dell'azienda");
    // With no size chosen the check refuses the store. The same message is queued for Salva and
    // for the move, which stores first.
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, manca);
    premi(f, "Salva");
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, manca);
    premi(f, "Primo");  // the store before the move
    EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B202"));
  });
  // Both attempts were refused, so the column still holds the Null or the unknown letter.
  EXPECT_EQ(dimensioneB(), prima);
}

INSTANTIATE_TEST_SUITE_P(AziendeInteressate, DimensioneNonMostrabile,
                         ::testing::Values(DimensioneIgnota{"Null", nullptr}, DimensioneIgnota{"Ignota", "X"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AziendeInteressate, LaCasellaDiChiusuraChiedeComeEsci) {
  apri([&](F& f) {
    compilaF301(f, *ui);
    const QString domanda = QStringLiteral("dell'AZIENDA INTERESSATA\r\nSalvare le modifiche ?");
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbCancel, domanda);
    // Closing the window by its close box asks the same question as Esci, and Cancel keeps it open
    // with the new company still on the sheet.
    CasellaDiChiusura(f);
    EXPECT_TRUE(f.isVisible());
    // Yes stores first and closes afterwards, so the save message comes between the answer and the
    // closing.
    ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), ui::vbYes, domanda);
    ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK, QStringLiteral("Salvataggio effettuato con successo."));
    CasellaDiChiusura(f);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(righe(QStringLiteral("SELECT DimAzienda, NumAddetti FROM CorsiOperAziende WHERE GrupOpeAzienda='F'")),
            QStringList{"Y|3"});
}

}  // namespace

namespace {

TEST_F(AziendeInteressate, LAttivitaSiLeggeDallInizioAncheSeLunga) {
  // Gives A 101 an activity whose description is too long for the box.
  c().execute(QStringLiteral("UPDATE CorsiOperAziende SET COD_ATECO='82.19' WHERE GrupOpeAzienda='A'"));
  apri([&](F& f) {
    QLineEdit* casella = f.txtAteco->widget()->findChild<QLineEdit*>();
    ASSERT_NE(casella, nullptr);
    // A text that fits would show its beginning wherever the caret stood, so the test first makes
    // sure that this one does not.
    ASSERT_GT(casella->fontMetrics().horizontalAdvance(casella->text()), casella->width());
    EXPECT_EQ(casella->cursorPosition(), 0);  // the code shows, not the description's end
    ui->onDialog(QStringLiteral("TabAEcoL4"), [](QDialog& d) {
      auto& t = static_cast<TabAEcoL4&>(d);
      // Finds the same activity again, so the box is filled a second time, now from the picker,
      // and must still show its beginning.
      t.txtRicComu->setText(QStringLiteral("FOTOCOPIATURA"));
      t.cmdCerca2->click();
      t.cmdSele2->click();
    });
    f.cmdAtecoL4->click();
    EXPECT_EQ(F::Testo(f.txtAteco).left(5), QStringLiteral("82.19"));
    EXPECT_EQ(casella->cursorPosition(), 0);
  });
}

}  // namespace

namespace {

// A field of A 101 stored as Null and filled in by the user: the exit asks;
// No leaves the Null, Yes stores what was entered.
struct CampoNullo {
  const char* nome;
  const char* colonna;
  // Fills the field as a user would, on the open window, queueing the picker first where one is
  // needed.
  std::function<void(F&, ScriptedUi&)> compila;
  const char* salvato;
};
void PrintTo(const CampoNullo& c, std::ostream* os) { *os << c.nome; }

class CampoNulloCompilato : public AziendeInteressate, public ::testing::WithParamInterface<CampoNullo> {};

TEST_P(CampoNulloCompilato, EsciChiedeNoLasciaIlNullSiLoSalva) {
  const CampoNullo& p = GetParam();
  const QString colonna = QLatin1String(p.colonna);
  // A column name cannot be bound as a parameter, so it is put into the text of the statement.
  c().execute(
      QStringLiteral("UPDATE CorsiOperAziende SET %1=NULL WHERE NumDoma=7 AND GrupOpeAzienda='A'").arg(colonna));
  const QString valore =
      QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='A'")
          .arg(colonna);
  // No comes first because it must leave the Null in place, which gives the Yes round the same
  // starting point.
  for (const int risposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(risposta == ui::vbYes ? "Yes" : "No");
    apri([&](F& f) {
      ASSERT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
      p.compila(f, *ui);
      ui->expectBox(QStringLiteral("Sezione 1 BIS - Aziende Interessate"), risposta,
                    QStringLiteral("dell'AZIENDA INTERESSATA\r\nSalvare le modifiche ?"));
      // Only Yes leads to a store and therefore to its message.
      if (risposta == ui::vbYes)
        ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK,
                      QStringLiteral("Salvataggio effettuato con successo."));
      premi(f, "Esci");
      EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(righe(valore), QStringList{risposta == ui::vbYes ? QLatin1String(p.salvato) : QLatin1String("NULL")});
  }
}

void scrivi(QWidget* casella, const QString& testo) {
  // Takes either a plain line edit or a control that contains one, so the same helper serves the
  // employees and the closing date.
  QLineEdit* riga = qobject_cast<QLineEdit*>(casella);
  if (!riga) riga = casella->findChild<QLineEdit*>();
  ASSERT_NE(riga, nullptr);
  ASSERT_EQ(riga->text(), QString());  // the Null shows as an empty box
  // Sent as key strokes, so the box's own rules for typing apply as they do for a user.
  QTest::keyClicks(riga, testo);
}

INSTANTIATE_TEST_SUITE_P(
    AziendeInteressate, CampoNulloCompilato,
    ::testing::Values(CampoNullo{"Ateco", "COD_ATECO",
                                 [](F& f, ScriptedUi& ui) {
                                   ui.onDialog(QStringLiteral("TabAEcoL4"), [](QDialog& d) {
                                     auto& t = static_cast<TabAEcoL4&>(d);
                                     t.txtRicComu->setText(QStringLiteral("FOTOCOPIATURA"));
                                     t.cmdCerca2->click();
                                     t.cmdSele2->click();
                                   });
                                   // Confirms that the Null is shown as empty before the picker
                                   // fills the box.
                                   EXPECT_EQ(F::Testo(f.txtAteco), QString());
                                   f.cmdAtecoL4->click();
                                 },
                                 "82.19"},
                      CampoNullo{"Addetti", "NumAddetti",
                                 [](F& f, ScriptedUi&) { scrivi(f.txNumAddetti->widget(), "321"); }, "321"},
                      CampoNullo{"FormaGiuridica", "FormaGiuridica",
                                 [](F& f, ScriptedUi&) {
                                   // A Null selects the empty entry at the top of the list.
                                   EXPECT_EQ(f.cmbFormaGiuridica->currentIndex(), 0);
                                   // The entry is looked up by its code because the line also
                                   // holds the description; only SR reaches the column.
                                   f.cmbFormaGiuridica->setCurrentIndex(
                                       f.cmbFormaGiuridica->findText(QStringLiteral("SR - "), Qt::MatchStartsWith));
                                 },
                                 "SR"},
                      CampoNullo{"Dimensione", "DimAzienda",
                                 [](F& f, ScriptedUi&) {
                                   // With a Null size no option is checked, so this click is a
                                   // real change even though A 101 was large before.
                                   EXPECT_FALSE(f.optGrande->isChecked());
                                   f.optGrande->click();
                                 },
                                 "G"},
                      CampoNullo{"FineEsercizio", "FineEsercizio",
                                 [](F& f, ScriptedUi&) { scrivi(f.txtFineEsercizio, "30/06"); }, "30/06"},
                      CampoNullo{"TipoSoggetto", "TipoSoggetto",
                                 [](F& f, ScriptedUi&) {
                                   EXPECT_EQ(f.cmbTipoSoggetto->currentIndex(), 0);
                                   // The same position as in the insertion test, "5 -
                                   // Professionista"; this column keeps the whole entry, not just
                                   // its code.
                                   f.cmbTipoSoggetto->setCurrentIndex(2);
                                 },
                                 "5 - Professionista"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AziendeInteressate, UnAziendaConINullNonToccataEsceSenzaDomanda) {
  // Sets all six fields that the change test compares to Null at once.
  c().execute(
      QStringLiteral("UPDATE CorsiOperAziende SET COD_ATECO=NULL, NumAddetti=NULL, FormaGiuridica=NULL, "
                     "DimAzienda=NULL, FineEsercizio=NULL, TipoSoggetto=NULL WHERE NumDoma=7 AND GrupOpeAzienda='A'"));
  apri([&](F& f) {
    ASSERT_EQ(f.lblCodAnagOper->text(), QStringLiteral("A101"));
    premi(f, "Esci");  // no box expected
    EXPECT_FALSE(f.isVisible());
  });
  // An untouched sheet of empty boxes equals a row of Nulls, so the exit neither asks nor refuses.
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
