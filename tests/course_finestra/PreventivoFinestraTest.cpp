// The estimate and its split as the user types in them: a stored edition
// loaded into the window, hours typed into txt11Ore and percentages into
// txt70P, each key running the chain of totals and the split.
// A load splits the total it reaches, not the ones it passes through.
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMap>
#include <functional>

#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {
class PreventivoFinestra : public FinestraCorsiProva {};

TEST_F(PreventivoFinestra, LaCatenaDeiTotaliSegueOgniTastoESiFermaAlPrimoTotaleInvariato) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);  // one other company: the award line is locked
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  auto t = [&](const char* nome) { return f.testo(QString::fromLatin1(nome)); };
  EXPECT_EQ(t("lbl11Tot"), "5.320,00");
  EXPECT_EQ(t("lblTot"), "5.320,00");
  EXPECT_EQ(t("txt71"), "3.192,00");
  EXPECT_EQ(t("lblTotDettaglioP"), "100");
  EXPECT_EQ(t("lblTotDettaglio"), "5.320,00");
  EXPECT_FALSE(f.editor().var.Modificato);

  // The window locks the hours; unlocked here to type into them.
  f.abilita("txt11Ore", true);
  f.SSTab1->setCurrentIndex(5);
  digita(f, "txt11Ore", "4000");
  EXPECT_EQ(t("txt11Ore"), "4.000") << "grouped as it is typed";
  EXPECT_EQ(t("lbl12Ore"), "0") << "the award line counts no hours while locked";
  EXPECT_EQ(t("lbl11Tot"), "532.000,00");
  EXPECT_EQ(t("lbl1Tot"), "532.000,00");
  EXPECT_EQ(t("lblTot"), "532.000,00");
  // The split follows the grand total of a stored edition too.
  EXPECT_EQ(t("txt71"), "319.200,00");
  EXPECT_TRUE(f.editor().var.Modificato);

  f.SSTab1->setCurrentIndex(6);
  digita(f, "txt70P", "5");
  EXPECT_EQ(t("txt70"), "26.600,00");
  EXPECT_EQ(t("txt71"), "319.200,00");
  EXPECT_EQ(t("lblTotDettaglioP"), "95");
  EXPECT_EQ(t("lblTotDettaglio"), "505.400,00");
  EXPECT_EQ(t("txt70Pformaz"), "5,00");
  digita(f, "txt71P", "65");
  EXPECT_EQ(t("lblTotDettaglioP"), "100");
  EXPECT_EQ(t("txt71"), "345.800,00");
  EXPECT_EQ(t("lblTotDettaglio"), "532.000,00");
  // Items a) to d) take 90 of the training total (e) takes the rest): the
  // percentage column totals 100, so the shares are pushed by a cent on the
  // two items that strayed most, ties in item order.
  EXPECT_EQ(t("txt70Pformaz"), "5,01");
  EXPECT_EQ(t("txt71Pformaz"), "65,01");

  // Emptied, the item counts nothing and the totals keep their texts; on
  // leaving, the box reads "0" and the totals follow.
  digita(f, "txt72P", QString());
  QTest::keyClick(w<QLineEdit>(f, "txt72P"), Qt::Key_Backspace);
  EXPECT_EQ(t("txt72"), "0,00");
  EXPECT_EQ(t("lblTotDettaglioP"), "100");
  w<QLineEdit>(f, "txt73P")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(t("txt72P"), "0");
  EXPECT_EQ(t("lblTotDettaglioP"), "90");

  // Typing limits and the numeric filter: three characters, digits only.
  ui->expectBox("Campo Numerico", ui::vbOK, "Carattere non numerico");
  digita(f, "txt70P", "1234x");
  EXPECT_EQ(t("txt70P"), "123");
  EXPECT_TRUE(ui->boxes.size() == 1);
}

TEST_F(PreventivoFinestra, LaCasellaDegliImportiTieneIlTestoDigitatoERiformattaQuandoSiEsce) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  auto t = [&](const char* nome) { return f.testo(QString::fromLatin1(nome)); };
  f.SSTab1->setCurrentIndex(5);
  // Ticked, a zero income starts equal to training and transfers.
  w<QCheckBox>(f, "chkRetribuzioneAllievi")->click();
  EXPECT_EQ(t("txt4B2"), "5.320,00");
  EXPECT_EQ(t("lblTot"), "10.640,00");
  EXPECT_EQ(t("txtB2P"), "50");

  digita(f, "txt4B2", "12,5");
  EXPECT_EQ(t("txt4B2"), "12,5") << "kept as typed while the box has the focus";
  EXPECT_EQ(t("txtB2"), "12,5");
  EXPECT_EQ(t("lblTot"), "5.332,50") << "the total follows every key";
  EXPECT_TRUE(f.editor().var.InModificaB2);
  // A message box or another window taking the focus is no leaving.
  QFocusEvent via(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(w<QLineEdit>(f, "txt4B2"), &via);
  EXPECT_EQ(t("txt4B2"), "12,5");
  EXPECT_TRUE(f.editor().var.InModificaB2);
  w<QCheckBox>(f, "chkRetribuzioneAllievi")->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(f.editor().var.InModificaB2);
  EXPECT_EQ(t("txt4B2"), "12,50");
  EXPECT_EQ(t("txtB2"), "12,50");

  // Written by code while not typing, the box rewrites itself at once; the
  // rewrite runs its reactions again inside the first run.
  f.impostaTesto("txt4B2", "13,3");
  EXPECT_EQ(t("txt4B2"), "13,30");
  EXPECT_EQ(t("txtB2"), "13,30");
  EXPECT_EQ(t("lblTot"), "5.333,30");
  f.impostaTesto("txt4B2", "1,2,3");
  EXPECT_EQ(t("txt4B2"), "0,00");
  EXPECT_EQ(t("lblTot"), "5.320,00");

  // Unticked, the income is locked at zero.
  w<QCheckBox>(f, "chkRetribuzioneAllievi")->click();
  EXPECT_FALSE(w<QLineEdit>(f, "txt4B2")->isEnabled());
  EXPECT_EQ(t("txtB2P"), "0");
}

// A load writes the estimate box by box: the totals it passes through are not
// split. Here the trainees' income of the edition shown meets the next
// edition's zero training total half-way, which no split can divide.
TEST_F(PreventivoFinestra, UnCaricamentoNonRipartisceITotaliDiPassaggio) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1000.0}, {"CostoTotale", 6320.0}});
  edizione("0002", {{"a11_ParamC1", 0}, {"CostoTotale", 0.0}});
  // Printed final, a move neither validates nor stores: only the loads run.
  ContestoDiProva().DomandaStampata = true;
  ui->expectBox("Corsi proposti", ui::vbOK, "Domanda già inviata");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  ASSERT_EQ(f.testo("lblTot"), "6.320,00");
  f.cmdNext->click();
  ASSERT_EQ(f.testo("lblCorso"), "0002");
  EXPECT_EQ(f.testo("lblTot"), "0,00");
  EXPECT_EQ(f.testo("txt71"), "0,00");
}
// The first parameter fetch of a load fills an empty estimate after the
// load's own split: the total it reaches is split too.
TEST_F(PreventivoFinestra, IlPreventivoVuotoRiempitoDalCaricamentoVieneRipartito) {
  edizione("0001", {{"a11_ParamC1", 0}, {"CostoTotale", 0.0}});
  azienda("0001", "C", 9, 1, 10);  // class 2
  sql("INSERT INTO TipoFormazioneParamAC (Prov, CodAzi, ParamA1, ParamC1, ParamA2, ParamC2) "
      "VALUES ('001', 2, 13.3, 10, 0, 0)");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  ASSERT_EQ(f.testo("txt11C1"), "10");
  EXPECT_EQ(f.testo("lblTot"), "5.320,00");
  EXPECT_EQ(f.testo("txt71"), "3.192,00");
  EXPECT_EQ(f.testo("lblTotDettaglio"), "5.320,00");
}

// A count emptied with Backspace before the new one is typed: on an edition
// whose trainees' income is counted, the training total passes through zero
// while the grand total keeps the income. The split waits for the count and
// then shows what typing it straight over the old one shows.
struct CasellaConteggio {
  const char* nome;  // the box, by its name
  int scheda;        // the tab that holds it
};
using nome_caso::PrintTo;

class ConteggioSvuotato : public FinestraCorsiProva, public ::testing::WithParamInterface<CasellaConteggio> {
 protected:
  // Every figure of the estimate and its split, by control.
  QMap<QString, QString> cifre(Corsi& f) {
    QMap<QString, QString> r;
    for (const char* nome : {"lbl11Tot",     "lbl1Tot",      "lblSFTot",        "lblTot",          "txt70",
                             "txt71",        "txt72",        "txt73",           "txt74",           "txtB2",
                             "txt70P",       "txt71P",       "txt72P",          "txt73P",          "txt74P",
                             "txtB2P",       "txt70Pformaz", "txt71Pformaz",    "txt72Pformaz",    "txt73Pformaz",
                             "txt74Pformaz", "txtB2Pformaz", "txTotPercFormaz", "lblTotDettaglio", "lblTotDettaglioP"})
      r.insert(QString::fromLatin1(nome), f.testo(QString::fromLatin1(nome)));
    return r;
  }

  // The edition loaded into a window shown on the box's tab; `tasti` types
  // the new count of 8 over the old 10.
  QMap<QString, QString> nuovoConteggio(const std::function<void(Corsi&, QLineEdit*)>& tasti) {
    Corsi f;
    EXPECT_TRUE(f.Form_Load());
    mostra(f);
    EXPECT_EQ(f.testo("lblTot"), "6.320,00");
    f.SSTab1->setCurrentIndex(GetParam().scheda);
    auto* b = w<QLineEdit>(f, GetParam().nome);
    EXPECT_EQ(b->text(), "10");
    tasti(f, b);
    EXPECT_EQ(b->text(), "8");
    EXPECT_EQ(f.testo("lblTot"), "5.256,00");
    return cifre(f);
  }
};

TEST_P(ConteggioSvuotato, LaRipartizioneAttendeIlNuovoConteggioSenzaMessaggi) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1000.0}, {"CostoTotale", 6320.0}});
  const auto dritto = nuovoConteggio([this](Corsi& f, QLineEdit*) { digita(f, GetParam().nome, "8"); });
  ASSERT_TRUE(ui->boxes.empty());

  const auto svuotato = nuovoConteggio([](Corsi& f, QLineEdit* b) {
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_End);
    for (int i = 0; i < 5 && !b->text().isEmpty(); ++i) QTest::keyClick(b, Qt::Key_Backspace);
    ASSERT_TRUE(b->text().isEmpty());
    EXPECT_EQ(f.testo("lbl1Tot"), "0,00");
    EXPECT_EQ(f.testo("lblTot"), "1.000,00") << "the income alone";
    QTest::keyClicks(b, QStringLiteral("8"));
  });
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text.toStdString();
  EXPECT_EQ(svuotato, dritto);
  EXPECT_EQ(dritto.value("txtB2P"), "19") << "the income's share of the new total";
}

const CasellaConteggio kCaselle[] = {{"txtNumAll", 1}, {"txt11C1", 5}};
INSTANTIATE_TEST_SUITE_P(Caselle, ConteggioSvuotato, ::testing::ValuesIn(kCaselle), NomeCaso());
}  // namespace
