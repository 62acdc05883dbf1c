// The print dialogs: the check for editions, the pause, the final-print mark,
// the emergency button under "DEBUG", texts and help by request kind, and the
// trial print window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/draftprint/BozzaEmergenza.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "app/print/StBozza.h"
#include "app/print/Stampa.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam.h"
#include "app/print/frmNOTEstampa.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/Pdf.h"

namespace {

class Dialoghi : public DomandaStampa {
 protected:
  void SetUp() override {
    DomandaStampa::SetUp();
    copiaModelli(cartella.path());
  }
  void TearDown() override {
    Stampa() = StatoStampa{};
    StampaBozzaEmergenzaHook() = nullptr;
    OpzioniBozzaEmergenza() = OpzioniBozza{};
    DomandaStampa::TearDown();
  }
  static void clic(QDialog& d, const char* nome) { d.findChild<QPushButton*>(nome)->click(); }
  // Presses the print window's "Annulla" as soon as it shows, before its run.
  static void annullaAllaComparsa() {
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ViewStam*>(w); v && v->isVisible()) v->cmAnnStamp->click();
    });
  }
};

TEST(IntervalloDaTesto, SecondiInMillisecondi) {
  struct Caso {
    const char* testo;
    int32_t atteso;
  };
  for (const Caso& k : {Caso{"0", 7000}, Caso{"", 7000}, Caso{"0,6", 7000}, Caso{"2", 2000}, Caso{"1,5", 2000},
                        Caso{"2,5", 2000}, Caso{"1,2,3", 7000}, Caso{"3000000", 7000}}) {
    SCOPED_TRACE(k.testo);
    EXPECT_EQ(IntervalloDaTesto(k.testo, 7000), k.atteso);
  }
}

TEST_F(Dialoghi, DomandaSenzaEdizioni) {
  sql("DELETE FROM CorsiProp");
  ui->expectBox("Stampa Modulo di Domanda", ui::vbOK,
                "Nessun corso nella domanda selezionata: impossibile effettuare la stampa!");
  ui->onDialog("SelBozza", [](QDialog&) {});
  EXPECT_FALSE(StampaDefinitivo());
  EXPECT_EQ(ui->boxes.front().icon(), ui::vbCritical);
  EXPECT_EQ(ui->dialogsShown, QStringList{"SelBozza"});
}

// The draft through both dialogs: the pause asked, a whole run, the dialog
// left with "Annulla".
TEST_F(Dialoghi, BozzaDallaConfermaAllaFine) {
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
  ui->expectBox("Compilazione File di stampa");
  ui->onDialog("SelBozza", [](QDialog&) {});
  ui->onDialog("StBozza", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Stampa Bozza");
    EXPECT_EQ(d.findChild<QLabel*>("lblTipoStampa")->text(), "STAMPA DELLA BOZZA DELLA DOMANDA.");
    EXPECT_EQ(d.findChild<QLabel*>("lblProposta")->text(), "4567");
    d.findChild<QLineEdit*>("txtIntervallo")->setText("1,5");
    clic(d, "cmdSt");
    clic(d, "cmdAnnSt");
  });
  ui->onDialog("ViewStam", [](QDialog& d) {
    EXPECT_EQ(d.findChild<QLabel*>("Label4")->text(), "Compilazione BOZZA in corso ...");
  });
  ApriStampaBozza();
  EXPECT_EQ(ui->dialogsShown, QStringList({"SelBozza", "StBozza", "ViewStam"}));
  EXPECT_TRUE(QFile::exists(cartella.file("QB63ZAL-A123-VL-Domanda4567.pdf")));
  EXPECT_EQ(ui->sleeps, std::vector<int>(27, 2000));
  EXPECT_FALSE(Stampa().StampaEseguita);
  EXPECT_EQ(Stampa().SedeInteressata, "");  // the dialog's choice, every site, stands
}

// A final print counts as done once its window has shown and closed, even when
// the user cancelled it before any page.
TEST_F(Dialoghi, DefinitivoAnnullatoSegnaLaStampa) {
  ui->onDialog("SelBozza", [](QDialog&) {});
  ui->onDialog("StBozza", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Stampa Originale, Copia");
    EXPECT_EQ(d.findChild<QLabel*>("lblTipoStampa")->text(), "STAMPA DEL MODULO DI DOMANDA ORIGINALE E IN COPIA.");
    annullaAllaComparsa();
    clic(d, "cmdSt");
    clic(d, "cmdAnnSt");
  });
  ui->onDialog("ViewStam", [](QDialog&) {});
  EXPECT_TRUE(StampaDefinitivo());
  EXPECT_EQ(Stampa().TipoModello, "ORIGINALE");
  EXPECT_FALSE(QFile::exists(cartella.file("QB63ZAL-A123-VL-Domanda4567.pdf")));
}

// "Annulla" of the print window pressed as a page begins, one case per kind
// of page: the run stops there. No box at all (none of "Errore in fase di
// stampa" for the pages it cut short, no end message), no pause after them,
// no PDF; the pages saved before the cancel stay, and a final copy counts as
// printed all the same.
struct CasoAnnullo {
  const char* nome;
  bool definitivo;
  int pagina;  // the page at whose start "Annulla" is pressed
};

void PrintTo(const CasoAnnullo& c, std::ostream* os) { *os << c.nome; }

class AnnulloDellaStampa : public Dialoghi, public ::testing::WithParamInterface<CasoAnnullo> {};

TEST_P(AnnulloDellaStampa, LaStampaSiFermaAllAnnullo) {
  const CasoAnnullo& k = GetParam();
  // The print window shows the number of the page in progress until the next
  // page begins, by letting the window's events through.
  bool premuto = false;
  QTimer annullo;
  annullo.setInterval(0);
  QObject::connect(&annullo, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* v = qobject_cast<ViewStam*>(w);
      if (!v || !v->isVisible() || v->lblPag->text() != QString::number(k.pagina - 1)) continue;
      premuto = true;
      annullo.stop();
      v->cmAnnStamp->click();
    }
  });
  annullo.start();
  ui->onDialog("SelBozza", [](QDialog&) {});
  ui->onDialog("StBozza", [](QDialog& d) {
    d.findChild<QLineEdit*>("txtIntervallo")->setText("1");
    clic(d, "cmdSt");
    clic(d, "cmdAnnSt");
  });
  ui->onDialog("ViewStam", [](QDialog&) {});
  if (k.definitivo) {
    EXPECT_TRUE(StampaDefinitivo());
  } else {
    ApriStampaBozza();
    EXPECT_FALSE(Stampa().StampaEseguita);
  }
  ASSERT_TRUE(premuto);
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(ui->sleeps, std::vector<int>(k.pagina - 1, 1000));
  EXPECT_FALSE(QFile::exists(cartella.file("QB63ZAL-A123-VL-Domanda4567.pdf")));
  EXPECT_EQ(QDir(cartella.path()).entryList({"*.pdf", "*.parziale"}, QDir::Files), QStringList());
  EXPECT_EQ(pagineRimaste(cartella.path()), pagineFinoA(k.pagina - 1));
}

INSTANTIATE_TEST_SUITE_P(PerTipoDiPagina, AnnulloDellaStampa,
                         ::testing::Values(CasoAnnullo{"PaginaDellaBozza", false, 9},
                                           CasoAnnullo{"PaginaDellOriginale", true, 14},
                                           CasoAnnullo{"Sezione1", true, 3}, CasoAnnullo{"Allegati", false, 2},
                                           CasoAnnullo{"Sezione1Bis", false, 6}, CasoAnnullo{"SchedaDelCorso", true, 8},
                                           CasoAnnullo{"Preventivo", false, 11}),
                         [](const ::testing::TestParamInfo<CasoAnnullo>& i) { return std::string(i.param.nome); });

// Esc or the close box of the print window while it prints, then at once
// "Conferma" of the dialog under it: the run stops as "Annulla" stops it (no
// box, no PDF, the pages before it kept), the window never hides with its run
// going on, and no second run starts inside the first.
struct ViaDiUscita {
  const char* nome;
  void (*agisci)(ViewStam& v);
};

void PrintTo(const ViaDiUscita& c, std::ostream* os) { *os << c.nome; }

class UscitaDuranteLaStampa : public Dialoghi, public ::testing::WithParamInterface<ViaDiUscita> {};

TEST_P(UscitaDuranteLaStampa, FermaComeAnnullaENonNeAvviaUnAltra) {
  constexpr int kPagina = 3;
  QPointer<QPushButton> conferma;
  bool premuto = false;
  bool nascostaDuranteLaCorsa = false;
  QTimer via;
  via.setInterval(0);
  QObject::connect(&via, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* v = qobject_cast<ViewStam*>(w);
      if (!v || !v->isVisible() || v->lblPag->text() != QString::number(kPagina - 1)) continue;
      premuto = true;
      via.stop();
      GetParam().agisci(*v);
      nascostaDuranteLaCorsa = !v->isVisible() && !v->Run().StampaInterrotta;
      if (conferma) QTest::mouseClick(conferma, Qt::LeftButton);
    }
  });
  via.start();
  ui->onDialog("SelBozza", [](QDialog&) {});
  ui->onDialog("StBozza", [&](QDialog& d) {
    d.findChild<QLineEdit*>("txtIntervallo")->setText("1");
    conferma = d.findChild<QPushButton*>("cmdSt");
    clic(d, "cmdSt");
    clic(d, "cmdAnnSt");
  });
  ui->onDialog("ViewStam", [](QDialog&) {});
  ApriStampaBozza();
  ASSERT_TRUE(premuto);
  EXPECT_FALSE(nascostaDuranteLaCorsa);
  EXPECT_EQ(ui->dialogsShown, QStringList({"SelBozza", "StBozza", "ViewStam"}));
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(ui->sleeps, std::vector<int>(kPagina - 1, 1000));
  EXPECT_EQ(QDir(cartella.path()).entryList({"*.pdf", "*.parziale"}, QDir::Files), QStringList());
  EXPECT_EQ(pagineRimaste(cartella.path()), pagineFinoA(kPagina - 1));
}

INSTANTIATE_TEST_SUITE_P(PerVia, UscitaDuranteLaStampa,
                         ::testing::Values(ViaDiUscita{"Esc", [](ViewStam& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
                                           ViaDiUscita{"CasellaDiChiusura", [](ViewStam& v) { CasellaDiChiusura(v); }}),
                         [](const ::testing::TestParamInfo<ViaDiUscita>& i) { return std::string(i.param.nome); });

TEST_F(Dialoghi, PulsanteDiEmergenzaEAiuto) {
  QStringList chiamato;
  StampaBozzaEmergenzaHook() = [&](QWidget* pulsante, const QString& sede) {
    chiamato << pulsante->objectName() << sede;
  };
  struct Caso {
    const char* riga;
    const char* tipo;
    bool visibile;
    int aiuto;
  };
  for (const Caso& k : {Caso{"DEBUG", "Stampa Bozza", true, 8000}, Caso{"debug", "Stampa Definitivo", false, 9000}}) {
    SCOPED_TRACE(k.riga);
    RigaDiComando().RigaComando = k.riga;
    RigaDiComando().Debug = QString(k.riga) == "DEBUG";
    Stampa().TipoStampa = k.tipo;
    StBozza d;
    EXPECT_EQ(!d.cmdPreinterBozza->isHidden(), k.visibile);
    EXPECT_EQ(d.ContestoAiuto(), k.aiuto);
  }
  // The emergency draft gets the button and the site choice (all sites).
  StBozza d;
  d.cmdPreinterBozza_Click();
  EXPECT_EQ(chiamato, QStringList({"cmdPreinterBozza", ""}));
  d.CmdImpStamp_Click();
  EXPECT_EQ(ui->printerSetups, 1);
}

// A print of all sites, then the emergency draft from the same dialog: the
// draft too has every site's pages, not only those of the last site printed.
TEST_F(Dialoghi, BozzaDiEmergenzaDopoUnaStampaDiTutteLeSedi) {
  RigaDiComando().RigaComando = "DEBUG";
  RigaDiComando().Debug = true;
  StampaBozzaEmergenzaHook() = [](QWidget* pulsante, const QString& sede) { cmdPreinterBozza_Click(pulsante, sede); };
  OpzioniBozzaEmergenza().SoloPdf = true;
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
  ui->expectBox("Compilazione File di stampa");
  ui->expectBox("Stampa Bozza", ui::vbYes, "Confermare?")
      .expectBox("Stampa Bozza", ui::vbOK, "E' stato creato il file ");
  ui->onDialog("SelBozza", [](QDialog&) {});
  ui->onDialog("StBozza", [](QDialog& d) {
    clic(d, "cmdSt");
    clic(d, "cmdPreinterBozza");
    clic(d, "cmdAnnSt");
  });
  ui->onDialog("ViewStam", [](QDialog&) {});
  ApriStampaBozza();
  const QString bozza = cartella.file("BozzaEmergenza-4567.pdf");
  ASSERT_TRUE(QFile::exists(bozza));
  EXPECT_EQ(infoPdf(bozza).value("Pages").toInt(), 27);
  EXPECT_EQ(infoPdf(cartella.file("QB63ZAL-A123-VL-Domanda4567.pdf")).value("Pages").toInt(), 27);
}

TEST_F(Dialoghi, ProvaDiStampaDeiModelliVuoti) {
  frmNOTEstampa f;
  EXPECT_EQ(f.Label6->text(), "C:\\ ProgrammiKVR \\ZE47HOLV");
  EXPECT_TRUE(f.Label7->text().endsWith("nella cartella "));
  EXPECT_TRUE(f.Label2->font().bold());
  ui->onDialog("ViewStam", [](QDialog&) {});
  ui->expectBox("Compilazione File di stampa", ui::vbOK, "QB63ZAL-Prova Modelli Vuoti-4567.pdf");
  f.cmdProvaStampa->click();
  EXPECT_EQ(Stampa().TipoModello, "PROVA-VUOTA");
  EXPECT_EQ(infoPdf(cartella.file("QB63ZAL-Prova Modelli Vuoti-4567.pdf")).value("Pages"), "1");
}

}  // namespace
