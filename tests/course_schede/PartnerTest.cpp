// The partners of an edition: add with its checks, the duplicate fiscal
// code, the delete question, and another station's delete; the store of the
// edition's two answers, and the answer stored with an added partner.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/course/FrmPartner.h"
#include "app/course/GrigliaCorso.h"
#include "platform/controls/Control.h"
#include "tests/course_schede/SchedeProva.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {
class SchedaPartner : public SchedeProva {
 protected:
  GrigliaCorso* griglia() { return c_<GrigliaCorso>(*f, "GrdPartner"); }
  QPushButton* pulsante(const char* nome) { return c_<QPushButton>(*f, nome); }
  // Fills the dialog's three boxes.
  static void scrivi(FrmPartner& p, const QString& nome, const QString& codice, const QString& attivita) {
    p.impostaTesto(p.txtDenominazione, nome);
    p.impostaTesto(p.txtCodFiscale, codice);
    p.txtAttivitaSvolta->setPlainText(attivita);
  }
};

TEST_F(SchedaPartner, AggiuntaCodiceRipetutoECancellazione) {
  edizione("0001", {{"Partner", "S"}});
  f = apri();
  EXPECT_TRUE(pulsante("CmdInsPartner")->isEnabled()) << "the stored Si unlocks the buttons";
  const QString lungo = QStringLiteral("CONSORZIO PER LA FORMAZIONE PROFESSIONALE DI VALLE");
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    EXPECT_EQ(p.windowTitle(), "Dati Anagrafici Soggetto Partner");
    ui->expectBox("Verifica dati", ui::vbOK, "Inserire la denominazione");
    p.cmdSalva->click();
    scrivi(p, lungo, "AAA", "DOCENZA");
    Fotografa(p, "FrmPartner");
    p.cmdSalva->click();
  });
  pulsante("CmdInsPartner")->click();
  ASSERT_EQ(griglia()->Righe(), 1);
  EXPECT_EQ(griglia()->TestoCorrente(0), lungo);

  // The same fiscal code again: refused by name, then stored under another.
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    scrivi(p, "BETA", "AAA", "TUTORAGGIO");
    ui->expectBox(
        "Corsalia",
        "Il soggetto partner 'AAA' è stato già inserito.\r\nCambiare il codice fiscale e riprovare a salvare.",
        ui::vbCritical, ui::vbOK);
    p.cmdSalva->click();
    EXPECT_TRUE(p.isVisible());
    p.impostaTesto(p.txtCodFiscale, "BBB");
    p.cmdSalva->click();
    EXPECT_FALSE(p.isVisible());
  });
  pulsante("CmdInsPartner")->click();
  EXPECT_EQ(righe("CorsiPartner", "0001"), 2);
  f->SSTab1->setCurrentIndex(3);
  Fotografa(*f, "Corsi-scheda3");

  // The delete question names the partner cut to 30 characters.
  griglia()->TrovaRiga({1}, {"AAA"});
  ui->expectBox("Partner", QStringLiteral("Confermi cancellazione di\r\n") + lungo.left(30).trimmed() + "...",
                ui::vbInformation + ui::vbYesNo, ui::vbNo);
  pulsante("CmdCancPartner")->click();
  EXPECT_EQ(righe("CorsiPartner", "0001"), 2);
  ui->expectBox("Partner", ui::vbYes, "Confermi cancellazione di");
  pulsante("CmdCancPartner")->click();
  EXPECT_EQ(righe("CorsiPartner", "0001"), 1);
  EXPECT_EQ(griglia()->TestoCorrente(1), "BBB");
}

// The close box and Esc leave the dialog as Esci does: typed data is never
// dropped without the question.
TEST_F(SchedaPartner, LaCasellaDiChiusuraChiedeComeEsci) {
  edizione("0001", {{"Partner", "S"}});
  partner("0001", "AAA");
  sql("UPDATE CorsiPartner SET AttivitaSvolta='DOCENZA'");
  f = apri();
  const QString domanda = QStringLiteral("Salvare le modifiche ?");
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    p.impostaTesto(p.txtDenominazione, "GAMMA");
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbCancel, domanda);
    CasellaDiChiusura(p);
    EXPECT_TRUE(p.isVisible()) << "Cancel keeps what was typed";
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbYes, domanda);
    ui->expectBox("Verifica dati", ui::vbOK, "Inserire il codice fiscale");
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible()) << "a refused save stays open";
    p.impostaTesto(p.txtCodFiscale, "GGG");
    p.txtAttivitaSvolta->setPlainText("TUTORAGGIO");
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbYes, domanda);
    CasellaDiChiusura(p);
    EXPECT_FALSE(p.isVisible());
  });
  pulsante("CmdInsPartner")->click();
  EXPECT_EQ(griglia()->Righe(), 2) << "Yes stored the new partner";

  // A stored partner shown unchanged closes without a question; once changed,
  // No closes without storing.
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    CasellaDiChiusura(p);
    EXPECT_FALSE(p.isVisible());
  });
  pulsante("CmdModPartner")->click();
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    p.impostaTesto(p.txtDenominazione, "CAMBIATO");
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbNo, domanda);
    CasellaDiChiusura(p);
    EXPECT_FALSE(p.isVisible());
  });
  pulsante("CmdModPartner")->click();
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiPartner WHERE Denominazione='CAMBIATO'").toInt(), 0);
}

// The close box and Esc save what the box holding the focus shows once left:
// the "#" typed into the activity is stored as "SHARP", as after a click on
// "Salva Modifiche".
TEST_F(SchedaPartner, LaChiusuraLasciaPrimaLaCasellaColCancelletto) {
  edizione("0001", {{"Partner", "S"}});
  f = apri();
  struct Modo {
    const char* nome;
    std::function<void(FrmPartner&)> chiudi;
  };
  for (const Modo& m : {Modo{"CasellaDiChiusura", [](FrmPartner& p) { CasellaDiChiusura(p); }},
                        Modo{"Esc", [](FrmPartner& p) { QTest::keyClick(p.txtAttivitaSvolta, Qt::Key_Escape); }}}) {
    SCOPED_TRACE(m.nome);
    sql("DELETE FROM CorsiPartner");
    ui->onDialog("FrmPartner", [&](QDialog& d) {
      auto& p = static_cast<FrmPartner&>(d);
      scrivi(p, "ALFA", "AAA", QString());
      p.txtAttivitaSvolta->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.txtAttivitaSvolta->hasFocus(); }));
      QTest::keyClicks(p.txtAttivitaSvolta, "x#y");
      ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbYes, "Salvare le modifiche ?");
      m.chiudi(p);
      EXPECT_FALSE(p.isVisible());
    });
    pulsante("CmdInsPartner")->click();
    EXPECT_EQ(c().scalar("SELECT AttivitaSvolta FROM CorsiPartner").toString(), "xSHARPy");
  }
}

TEST_F(SchedaPartner, UnaRigaCancellataDaUnAltraStazione) {
  edizione("0001", {{"Partner", "S"}});
  partner("0001", "AAA");
  sql("UPDATE CorsiPartner SET AttivitaSvolta='DOCENZA'");
  f = apri();
  auto altra = altraStazione();
  // A change whose row is gone: Yes inserts it again and the dialog stays
  // on it; Esci then leaves without a question.
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    EXPECT_EQ(p.testo(p.txtCodFiscale), "AAA");
    altra->execute("DELETE FROM CorsiPartner");
    p.impostaTesto(p.txtDenominazione, "PARTNER NUOVO");
    ui->expectBox("Accesso concorrente", ui::vbYes, "Reinserire il record?");
    ui->expectBox("Accesso concorrente", ui::vbOK, "Partner reinserito.");
    p.cmdSalva->click();
    EXPECT_TRUE(p.isVisible());
    p.cmdEsci->click();
    EXPECT_FALSE(p.isVisible());
  });
  pulsante("CmdModPartner")->click();
  EXPECT_EQ(c().scalar("SELECT Denominazione FROM CorsiPartner").toString(), "PARTNER NUOVO");
  EXPECT_EQ(griglia()->TestoCorrente(0), "PARTNER NUOVO");

  // The delete of a row already gone says so and reloads the grid.
  altra->execute("DELETE FROM CorsiPartner");
  ui->expectBox("Partner", ui::vbYes);
  ui->expectBox("Accesso concorrente", ui::vbOK, "già stato cancellato da un'altra postazione. ");
  pulsante("CmdCancPartner")->click();
  EXPECT_EQ(griglia()->Righe(), 0);

  // No to partners without rows locks the buttons without a question.
  f->impostaValore("OptPartner(1)", 1);
  EXPECT_FALSE(pulsante("CmdInsPartner")->isEnabled());
}
}  // namespace

namespace {
TEST_F(SchedaPartner, CancellettoRifiutatoOSostituitoEAltriGuastiConRiprova) {
  edizione("0001", {{"Partner", "S"}});
  f = apri();
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    QWidget* nome = p.txtDenominazione->widget()->focusProxy();
    nome->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
    ui->expectBox("Verifica cancelletto", ui::vbOK, "Non è possibile inserire il carattere #.");
    QTest::keyClicks(nome, "ab#c");
    EXPECT_EQ(p.testo(p.txtDenominazione), "ABC");
    p.txtAttivitaSvolta->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.txtAttivitaSvolta->hasFocus(); }));
    QTest::keyClicks(p.txtAttivitaSvolta, "x#y");
    nome->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.txtAttivitaSvolta->toPlainText() == "xSHARPy"; }));
    // A failure that is no duplicate key: Riprova tries again, Annulla leaves.
    p.impostaTesto(p.txtCodFiscale, QString(17, QLatin1Char('K')));
    ui->expectBox("SalvaPartner - Accesso concorrente", ui::vbRetry, "Scegliere riprova");
    ui->expectBox("SalvaPartner - Accesso concorrente", ui::vbCancel, "Scegliere riprova");
    p.cmdSalva->click();
    EXPECT_FALSE(p.isVisible());
  });
  c_<QPushButton>(*f, "CmdInsPartner")->click();
  EXPECT_EQ(righe("CorsiPartner", "0001"), 0);
}
}  // namespace

namespace {
QString rispostaMemorizzata(db::Connection& c, const char* colonna) {
  return c.scalar(QStringLiteral("SELECT %1 FROM CorsiProp WHERE Corso='0001'").arg(QString::fromLatin1(colonna)))
      .toString();
}

// The debug output of the window while a test runs.
class MessaggiDiDebug {
 public:
  MessaggiDiDebug() {
    raccolti().clear();
    precedente_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { raccolti() << m; });
  }
  ~MessaggiDiDebug() { qInstallMessageHandler(precedente_); }
  static QStringList& raccolti() {
    static QStringList m;
    return m;
  }

 private:
  QtMessageHandler precedente_;
};

TEST_F(SchedaPartner, IlSalvataggioTrovaLeDueOpzioniEMemorizzaLeRisposte) {
  // Both answers stored "Si", both turned to "No" in the window.
  edizione("0001", {{"Partner", "S"}, {"Delega", "S"}});
  partner("0001", "AAA");
  azienda("0001", "C", 77, 1, 10);
  f = apri();
  ui->expectBox("Corsalia", ui::vbYes, "Sono presenti dei partner");
  c_<QRadioButton>(*f, "OptPartner(1)")->click();
  ui->expectBox("Corsalia", ui::vbYes, "Sono presenti delle sotto voci di spesa");
  c_<QRadioButton>(*f, "OptDelega(1)")->click();
  MessaggiDiDebug debug;
  f->cmdSalva->click();
  EXPECT_EQ(rispostaMemorizzata(c(), "Partner"), "N");
  EXPECT_EQ(rispostaMemorizzata(c(), "Delega"), "N");
  EXPECT_TRUE(MessaggiDiDebug::raccolti().filter("no control").isEmpty())
      << MessaggiDiDebug::raccolti().join('\n').toStdString();
}

// A partner stored by the dialog carries the edition's "Si" with it: a run
// ended before the edition is saved leaves no partner that the stored
// answer denies.
TEST_F(SchedaPartner, UnPartnerAggiuntoMemorizzaConSeLaRispostaSiDellEdizione) {
  edizione("0001");  // stored "No"
  f = apri();
  c_<QRadioButton>(*f, "OptPartner(0)")->click();
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    scrivi(p, "ALFA", "AAA", "DOCENZA");
    p.cmdSalva->click();
  });
  pulsante("CmdInsPartner")->click();
  EXPECT_EQ(righe("CorsiPartner", "0001"), 1);
  EXPECT_EQ(rispostaMemorizzata(c(), "Partner"), "S") << "without the edition's save";
}
}  // namespace
