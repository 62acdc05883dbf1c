// The window Corsi offscreen: what it shows after its load, its buttons and
// their pictures, no way out but cmdEsci, the first-activation question, and
// the reactions of the boxes of tabs 0 and 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/foundation/Contesto.h"
#include "tests/course/EdizioniProva.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/ErrorOf.h"

namespace {
// The lists of tabs 0 and 1 as their fillers would leave them for the fixture.
void riempiListe() {
  static bool fatto = false;
  if (fatto) return;
  fatto = true;
  RegistraEstensioneCorsi([](Corsi& f) {
    auto riempi = [&f](const char* filler, const char* combo, QStringList voci) {
      f.registraAzione(QString::fromLatin1(filler), [&f, combo, voci] {
        auto* c = qobject_cast<QComboBox*>(f.controllo(QString::fromLatin1(combo)));
        QSignalBlocker b(c);
        c->clear();
        c->addItems(voci);
      });
    };
    riempi("IniAsse", "cmbAsse", {"E  ASSE E"});
    riempi("IniMisura", "cmbMisura", {"1  MISURA UNO"});
    riempi("IniAzione", "cmbAzione", {"2  AZIONE DUE"});
    riempi("IniCert", "cmbCert", {"2  FREQUENZA E PROFITTO"});
    riempi("IniCmbArea", "cmbArea", {"7  AREA SETTE"});
    riempi("IniCmbSottoArea", "cmbSottoArea", {"", "72  SOTTOAREA DUE"});
    riempi("IniCmbFinalita", "cmbFinalita", {"", "FINALITA TRE"});
  });
}

// Saves a picture of a window when QB_SCREENSHOTS names a folder.
void fotografa(QWidget& w, const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  QDir().mkpath(cartella);
  w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class FinestraCorsi : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    riempiListe();
  }
  template <class T>
  T* c_(Corsi& f, const char* nome) {
    return f.findChild<T*>(QString::fromLatin1(nome));
  }
};

TEST_F(FinestraCorsi, SiApreSullaPrimaEdizioneConIPulsantiDelloStato) {
  edizione("0001", {{"DenCorso", "PRIMA"}});
  edizione("0002");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(f.windowTitle(), "Sezione 2 - Caratteristiche dell'edizione del corso");
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(c_<QLabel>(f, "lblCorso")->text(), "0001");
  EXPECT_EQ(c_<QLabel>(f, "lblDenCorso")->text(), "PRIMA");
  EXPECT_EQ(c_<QLabel>(f, "lblProposta")->text(), "500");
  EXPECT_EQ(c_<QLabel>(f, "lblCodCorso")->text(), "PA-9 - 2");
  EXPECT_EQ(c_<QComboBox>(f, "cmbAsse")->currentText(), "E  ASSE E");
  EXPECT_EQ(c_<QLineEdit>(f, "txtDenCorso")->text(), "PRIMA");
  EXPECT_EQ(f.SSTab1->count(), 11);
  EXPECT_EQ(f.SSTab1->tabText(5), "Sez. 2.5");
  struct Atteso {
    const char* nome;
    const char* immagine;
  };
  for (const Atteso& a :
       {Atteso{"cmdFirst", "imgPrimoD"}, Atteso{"cmdPrevious", "imgDietroD"}, Atteso{"cmdNext", "imgAvanti"},
        Atteso{"cmdVai", "imgVai"}, Atteso{"cmdSalva", "imgSalva"}, Atteso{"cmdElimina", "imgCance"}}) {
    SCOPED_TRACE(a.nome);
    auto* b = c_<QPushButton>(f, a.nome);
    EXPECT_EQ(b->property("immagine").toString(), a.immagine);
    EXPECT_EQ(b->isEnabled(), !QString::fromLatin1(a.immagine).endsWith('D'));
    EXPECT_FALSE(b->autoDefault());
  }
  EXPECT_EQ(c_<QPushButton>(f, "cmdStampa")->toolTip(), "Stampa Bozza dell Edizione");
  f.show();
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible()) << "Esc does nothing";
  CasellaDiChiusura(f);
  EXPECT_TRUE(f.isVisible()) << "neither does the close box";
  fotografa(f, "Corsi-scheda0");
  f.SSTab1->setCurrentIndex(1);
  fotografa(f, "Corsi-scheda1");
  f.hide();
}

TEST_F(FinestraCorsi, SenzaEdizioniAllaPrimaAttivazioneChiedeDiInserirne) {
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(c_<QLabel>(f, "lblCorso")->text(), " ---- ");
  EXPECT_EQ(c_<QPushButton>(f, "cmdDuplica")->property("immagine").toString(), "imgDuplicaD");
  ui->expectBox("Edizioni del corso", ui::vbNo, " Nessuna edizione ");
  f.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->boxes.empty(); }));
  EXPECT_TRUE(f.editor().var.NessunaEdizione);
  f.editor().cmdEsci_Click();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FinestraCorsi, LeCaselleDelleSchede0e1ReagisconoAncheAiValoriDaCodice) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  f.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor().var.PrimaAttivazione; }));
  EXPECT_FALSE(f.editor().var.Modificato);
  // The name is locked to the macro-course's, but follows into the header.
  f.impostaTesto("txtDenCorso", "EDIZIONE 0001 BIS");
  EXPECT_EQ(c_<QLabel>(f, "lblDenCorso")->text(), "EDIZIONE 0001 BIS");
  EXPECT_TRUE(f.editor().var.Modificato);
  f.impostaTesto("txtDurataOre", "1500");
  EXPECT_EQ(f.testo("txtDurataOre"), "1.500");
  f.impostaTesto("txtDurataOre", "abc");
  EXPECT_EQ(f.testo("txtDurataOre"), "abc");
  // Choosing an item of a classification list is no edit of the edition:
  // only typing would run those lists' change handlers, and they take none.
  f.editor().var.Modificato = false;
  f.impostaTesto("cmbAsse", "E  ASSE E");
  EXPECT_FALSE(f.editor().var.Modificato);
  EXPECT_NE(errorOf([&] { f.impostaTesto("cmbAsse", "X  NESSUNO"); }), 0);
  // The subtitle is stored nowhere: its box takes no typing to drop.
  auto* sott = c_<QLineEdit>(f, "txtSottCorso");
  EXPECT_FALSE(sott->isEnabled());
  sott->setFocus();
  EXPECT_FALSE(sott->hasFocus());
  f.hide();
}

TEST_F(FinestraCorsi, LeOpzioniSiEscludonoAManoEPossonoRestareEntrambeVuote) {
  edizione("0001", {{"Partner", QVariant()}});
  // The partner options live on tab 3: a stand-in pair for this test.
  Corsi f;
  auto* si = CreaControllo<QRadioButton>(f.pagina(3), "OptPartner(0)", "Si");
  auto* no = CreaControllo<QRadioButton>(f.pagina(3), "OptPartner(1)", "No");
  si->setAutoExclusive(false);
  no->setAutoExclusive(false);
  f.impostaValore("OptPartner(0)", 1);
  f.impostaValore("OptPartner(1)", 1);
  EXPECT_FALSE(si->isChecked());
  EXPECT_TRUE(no->isChecked());
  f.impostaValore("OptPartner(1)", 0);
  EXPECT_FALSE(si->isChecked() || no->isChecked());
}

// Tab runs down the page shown and then along the bar beneath it, as the
// window reads; the bar is built before the pages.
TEST_F(FinestraCorsi, IlTabScendeLungoLaSchedaEPoiLungoLaBarra) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.SSTab1->setCurrentIndex(1);
  QStringList ordine;
  for (QWidget* w = f.nextInFocusChain(); w != &f; w = w->nextInFocusChain())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) ordine << w->objectName();
  const qsizetype allievi = ordine.indexOf("txtNumAll");
  ASSERT_GE(allievi, 0) << ordine.join(' ').toStdString();
  EXPECT_LT(allievi, ordine.indexOf("cmdAiuto")) << ordine.join(' ').toStdString();
  EXPECT_EQ(ordine.mid(ordine.indexOf("cmdAiuto")),
            QStringList({"cmdAiuto", "cmdInserisci", "cmdDuplica", "cmdStampa", "cmdElimina", "cmdSalva", "cmdEsci"}));
  f.hide();
}
}  // namespace
