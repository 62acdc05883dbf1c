// The options window: what it shows, the order of its save, the restart
// message of an installation change, and the question of Annulla, the close
// box and Esc.
#include <QApplication>
#include <QTest>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/frmOpzioni.h"
#include "platform/db/Db.h"
#include "tests/foundation_startup/AmbienteAvvio.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {

// Each test starts as a stand-alone server station with a known database path. The user settings
// are separate from that file, and tests that need some write them first.
class Opzioni : public AmbienteAvvio {
 protected:
  void SetUp() override {
    AmbienteAvvio::SetUp();
    scriviIni(QStringLiteral("StandAlone"), QStringLiteral("/dati/QB63ZAL.mdb"), QStringLiteral("SERVER"));
  }
  // The marker as default tells a setting that was not stored from one stored as empty or "0".
  QString utente(const char* chiave) {
    return LeggiImpostazioneUtente(QLatin1String(chiave), QStringLiteral("<assente>"));
  }
  // Sends real key presses instead of setting the text, so that the window's key handling, such as
  // the refusal of "#", runs as it does for a user.
  void scrivi(QLineEdit* box, const QString& testo) {
    box->clear();
    QTest::keyClicks(box, testo);
  }
};

// Without stored settings the window shows its defaults, and the placeholder in the e-mail box is
// not a valid address, so a save stops before writing any user setting.
TEST_F(Opzioni, SenzaImpostazioniSalvataggioRifiutato) {
  frmOpzioni f;
  EXPECT_EQ(f.txtEMail->text(), QStringLiteral("Indirizzo e-mail..."));
  // True just when none of the three mail servers is selected.
  EXPECT_FALSE(f.optServKVR->isChecked() || f.optServKVRINT->isChecked() || f.optMioServ->isChecked());
  // isHidden() and not isVisible(), because the window is not shown here and isVisible() would be
  // false for every child.
  EXPECT_TRUE(f.txtMioServ->isHidden());
  EXPECT_EQ(f.lblUltimoAgg->text(), QStringLiteral("Data ultimo aggiornamento:  __/__/____"));
  EXPECT_FALSE(f.ckSottolinea->isChecked());
  EXPECT_FALSE(f.ckAumenta->isChecked());
  EXPECT_TRUE(f.ckCambia->isChecked());
  EXPECT_TRUE(f.optLocale->isChecked());
  EXPECT_EQ(f.txtDatabase->text(), QStringLiteral("/dati/QB63ZAL.mdb"));
  // Filling the controls must not count as a change by the user; otherwise "Annulla" would ask
  // about saving in an untouched window.
  EXPECT_FALSE(f.OpzioniModificate);
  EXPECT_FALSE(f.InstallazioneModificata);
  // The placeholder breaks the e-mail rules: nothing can be saved yet.
  ui->expectBox(QStringLiteral("Indirizzo e-mail"));
  QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
  EXPECT_EQ(utente("E-Mail"), QStringLiteral("<assente>"));
  EXPECT_EQ(utente("OptCambia"), QStringLiteral("<assente>"));
}

// Changing the installation type, in either direction, saves everything, tells the user to restart
// and then ends the program.
TEST_F(Opzioni, CambioInstallazioneScriveTermina) {
  struct Caso {
    const char* tipoPrima;
    bool multiutenza;  // the option chosen
    const char* tipoScritto;
  } casi[] = {{"StandAlone", true, "Multiutenza"}, {"Multiutenza", false, "StandAlone"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipoScritto);
    // Replaces the file prepared by SetUp, since each case needs its own starting type.
    scriviIni(QLatin1String(c.tipoPrima), QStringLiteral("/dati/QB63ZAL.mdb"), QStringLiteral("SERVER"));
    // A connection is really open here, which gives the check at the end of the case that it was
    // closed its meaning.
    DE().CorsiDB = db::Connection::open(creaBaseDati(QLatin1String(c.tipoScritto) + QStringLiteral(".mdb")),
                                        QString::fromLatin1(kPasswordBaseDati));
    frmOpzioni f;
    f.show();
    // The window must start on the opposite option; if it were already on the chosen one,
    // setChecked would change nothing.
    EXPECT_EQ(f.optMultiutenza->isChecked(), !c.multiutenza);
    (c.multiutenza ? f.optMultiutenza : f.optLocale)->setChecked(true);
    // A valid address is needed, because the e-mail check would otherwise stop the save before the
    // restart message.
    scrivi(f.txtEMail, QStringLiteral("mario.rossi@esempio.it"));
    f.optServKVRINT->setChecked(true);
    f.ckSottolinea->setChecked(true);
    ui->expectBox(QStringLiteral("Salvataggio dati"),
                  QStringLiteral("Sono state modificate delle impostazioni di installazione.\r\nE' necessario "
                                 "riavviare l'applicativo."),
                  ui::vbOKOnly + ui::vbInformation, ui::vbOK);
    // Clears the end recorded by the previous case, which would satisfy the check below without
    // any new end.
    ui->endedWith.reset();
    QString sottolineaAllaFine;
    // Reads the setting at the moment the program ends. Reading it after the click would not show
    // whether it was stored before the end or after it.
    ui->onEnd = [&] { sottolineaAllaFine = utente("OptSottolinea"); };
    QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
    EXPECT_TRUE(ui->endedWith.has_value()) << "the handler ends the program";
    EXPECT_EQ(sottolineaAllaFine, QStringLiteral("1")) << "the hover options are stored before the end";
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QLatin1String(c.tipoScritto));
    // The change concerns the type alone: the database path stays, and NFileDB holds its last
    // part.
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), QStringLiteral("/dati/QB63ZAL.mdb"));
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB")), QStringLiteral("QB63ZAL.mdb"));
    EXPECT_EQ(utente("E-Mail"), QStringLiteral("mario.rossi@esempio.it"));
    // The selected option is stored as the address of the server it stands for, not as an option
    // number.
    EXPECT_EQ(utente("ServerMail"), QString::fromLatin1(kServerPostaInterno));
    EXPECT_EQ(utente("OptAumenta"), QStringLiteral("0"));
    EXPECT_EQ(utente("OptCambia"), QStringLiteral("1"));
    EXPECT_TRUE(OpzioniUtente().OptSottolinea);
    EXPECT_FALSE(BaseDatiAperta()) << "the connection is closed before the end";
  }
}

// The "#" is refused in the e-mail and database boxes but accepted in the own-server box.
TEST_F(Opzioni, CancellettoRifiutatoSoloNelleCaselleFiltrate) {
  frmOpzioni f;
  f.show();
  // The own-server box is shown just while this option is selected, and it has to be visible to be
  // typed in.
  f.optMioServ->setChecked(true);
  struct Caso {
    QLineEdit* box;
    bool rifiutato;
  } casi[] = {{f.txtEMail, true}, {f.txtDatabase, true}, {f.txtMioServ, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    c.box->clear();
    if (c.rifiutato)
      ui->expectBox(QStringLiteral("Verifica cancelletto"), ui::vbOK,
                    QStringLiteral("Non è possibile inserire il carattere #."));
    // The refusal drops one character and typing goes on after the message, so "a#b" leaves "ab"
    // in a filtered box.
    QTest::keyClicks(c.box, QStringLiteral("a#b"));
    EXPECT_EQ(c.box->text(), c.rifiutato ? QStringLiteral("ab") : QStringLiteral("a#b"));
  }
}

// The save writes the installation settings first and checks the address afterwards. A refused
// address therefore leaves the new database path in the file and no e-mail among the user
// settings.
TEST_F(Opzioni, InstallazioneScrittaPrimaDellEmailRifiutata) {
  frmOpzioni f;
  f.show();
  scrivi(f.txtDatabase, QStringLiteral("/altro/Dati.mdb"));
  scrivi(f.txtEMail, QStringLiteral("senza-chiocciola"));
  ui->expectBox(QStringLiteral("Indirizzo e-mail"));
  QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), QStringLiteral("/altro/Dati.mdb"));
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QStringLiteral("StandAlone"));
  EXPECT_EQ(utente("E-Mail"), QStringLiteral("<assente>"));
  EXPECT_TRUE(f.isVisible());
}

// The save goes step by step: the address is stored before the own server is checked, so an empty
// server stops it with the e-mail already written. The window stays open and a second save
// completes the rest.
TEST_F(Opzioni, ProprioServerVuotoDopoLEmail) {
  frmOpzioni f;
  f.show();
  scrivi(f.txtEMail, QStringLiteral("anna@esempio.it"));
  f.optMioServ->setChecked(true);
  EXPECT_TRUE(f.txtMioServ->isVisible());
  ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK,
                QStringLiteral("Indicare l'indirizzo del proprio server di posta."));
  QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
  EXPECT_EQ(utente("E-Mail"), QStringLiteral("anna@esempio.it"));
  EXPECT_EQ(utente("ServerMail"), QStringLiteral("<assente>"));
  EXPECT_TRUE(f.isVisible());
  // Typing "#" in the own-server box is accepted.
  QTest::keyClicks(f.txtMioServ, QStringLiteral("posta#1.it"));
  QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
  EXPECT_EQ(utente("ServerMail"), QStringLiteral("posta#1.it"));
  EXPECT_EQ(utente("OptCambia"), QStringLiteral("1"));
  // The hover options are stored as "1" or "0", here with their defaults, once the server has been
  // accepted.
  EXPECT_EQ(utente("OptSottolinea"), QStringLiteral("0"));
  EXPECT_FALSE(f.isVisible());
  // The options held in memory must follow the stored ones, so that the running program uses them
  // without a restart.
  EXPECT_TRUE(OpzioniUtente().OptCambia);
}

TEST_F(Opzioni, AnnullaChiedeSoloDopoUnaModifica) {
  {
    // Lives in its own block so that this window is destroyed before the next one is created.
    frmOpzioni f;
    f.show();
    QTest::mouseClick(f.cmdAnnulla, Qt::LeftButton);  // no change: no question
    EXPECT_FALSE(f.isVisible());
  }
  frmOpzioni f;
  f.show();
  f.ckAumenta->setChecked(true);
  // "No" closes the window and discards the change; nothing is stored, not even as "0".
  ui->expectBox(QStringLiteral("Salvataggio"), ui::vbNo, QStringLiteral("Salvare le modifiche effettuate?"));
  QTest::mouseClick(f.cmdAnnulla, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(utente("OptAumenta"), QStringLiteral("<assente>"));
}

// The close box and Esc leave as "Annulla" does.
struct ModoDiChiusura {
  const char* nome;
  // A plain function pointer, which is enough because the lambdas that fill it capture nothing.
  void (*chiudi)(frmOpzioni&);
};
// Found by GoogleTest through its argument type; a failure then shows the name instead of the raw
// bytes of the struct.
void PrintTo(const ModoDiChiusura& m, std::ostream* os) { *os << m.nome; }

class ChiusuraOpzioni : public Opzioni, public ::testing::WithParamInterface<ModoDiChiusura> {};

// Three situations in turn: unchanged, changed and answered No, changed and answered Yes. The last
// runs twice, first with the placeholder address, which stops the save, then with a valid one.
TEST_P(ChiusuraOpzioni, ChiedeComeAnnullaEPoiFaQuelCheSiRisponde) {
  const auto chiudi = GetParam().chiudi;
  const QString domanda = QStringLiteral("Salvare le modifiche effettuate?");
  const int stile = ui::vbYesNo + ui::vbInformation;
  {
    frmOpzioni f;
    f.show();
    chiudi(f);  // no change: no question
    EXPECT_FALSE(f.isVisible());
  }
  {
    frmOpzioni f;
    f.show();
    f.ckAumenta->setChecked(true);
    ui->expectBox(QStringLiteral("Salvataggio"), domanda, stile, ui::vbNo);
    chiudi(f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(utente("OptAumenta"), QStringLiteral("<assente>"));
  }
  frmOpzioni f;
  f.show();
  f.ckAumenta->setChecked(true);
  // Yes saves; a save that the e-mail rules stop keeps the window open.
  ui->expectBox(QStringLiteral("Salvataggio"), domanda, stile, ui::vbYes);
  // The boxes are expected in this order: the question first, then the refusal by the save that
  // Yes starts.
  ui->expectBox(QStringLiteral("Indirizzo e-mail"));
  chiudi(f);
  EXPECT_TRUE(f.isVisible());
  // The hover options come after the e-mail in the save, so a refused address leaves them
  // unwritten.
  EXPECT_EQ(utente("OptAumenta"), QStringLiteral("<assente>"));
  scrivi(f.txtEMail, QStringLiteral("mario.rossi@esempio.it"));
  // The failed save did not clear the mark of a pending change, so closing asks again.
  ui->expectBox(QStringLiteral("Salvataggio"), domanda, stile, ui::vbYes);
  chiudi(f);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(utente("OptAumenta"), QStringLiteral("1"));
  EXPECT_EQ(utente("E-Mail"), QStringLiteral("mario.rossi@esempio.it"));
}

// An address without "@" refused at the save that Yes runs: the check puts
// the focus back into the e-mail box, which the user finds as left, the
// selection included, so that the next keys replace what was selected.
TEST_P(ChiusuraOpzioni, UnIndirizzoRifiutatoTornaConLaSuaSelezione) {
  frmOpzioni f;
  f.show();
  QApplication::setActiveWindow(&f);
  // Activation and focus arrive through the event loop. Without them the later checks on focus
  // would fail for reasons unrelated to the window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
  // With the mouse as reason the line edit does not select its whole text by itself, as it does
  // when reached with Tab.
  f.txtEMail->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtEMail->hasFocus(); }));
  // Selected so that the first key typed replaces the placeholder.
  f.txtEMail->selectAll();
  QTest::keyClicks(f.txtEMail, QStringLiteral("mario.rossi"));
  // Five steps to the left with Shift select the last five characters: "rossi" out of
  // "mario.rossi".
  for (int i = 0; i < 5; ++i) QTest::keyClick(f.txtEMail, Qt::Key_Left, Qt::ShiftModifier);
  const QString domanda = QStringLiteral("Salvare le modifiche effettuate?");
  const int stile = ui::vbYesNo + ui::vbInformation;
  ui->expectBox(QStringLiteral("Salvataggio"), domanda, stile, ui::vbYes);
  ui->expectBox(QStringLiteral("Indirizzo e-mail"), ui::vbOK,
                QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'."));
  GetParam().chiudi(f);
  ASSERT_TRUE(f.isVisible());
  ASSERT_TRUE(f.txtEMail->hasFocus());
  EXPECT_EQ(f.txtEMail->text(), QStringLiteral("mario.rossi"));
  EXPECT_EQ(f.txtEMail->selectedText(), QStringLiteral("rossi"));
  QTest::keyClicks(f.txtEMail, QStringLiteral("rossi@esempio.it"));
  EXPECT_EQ(f.txtEMail->text(), QStringLiteral("mario.rossi@esempio.it"));
  ui->expectBox(QStringLiteral("Salvataggio"), domanda, stile, ui::vbYes);
  GetParam().chiudi(f);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(utente("E-Mail"), QStringLiteral("mario.rossi@esempio.it"));
}

// The last argument turns each mode's name into the test's suffix, so names must be unique and
// hold just letters, digits and underscores. Esc is sent to the e-mail box, which shows that it
// reaches the window from a control with the focus.
INSTANTIATE_TEST_SUITE_P(
    Opzioni, ChiusuraOpzioni,
    ::testing::Values(ModoDiChiusura{"Esc", [](frmOpzioni& f) { QTest::keyClick(f.txtEMail, Qt::Key_Escape); }},
                      ModoDiChiusura{"CasellaDiChiusura", [](frmOpzioni& f) { CasellaDiChiusura(f); }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Opzioni, F1ApreIlSuoArgomento) {
  // Names the index file; the page of a topic is looked for beside it under the topic's number.
  Installazione().FileHelp = cartella.file(QStringLiteral("Aiuto/QB63ZAL.htm"));
  cartella.write(QStringLiteral("Aiuto/1200.htm"), "<html><body>Opzioni</body></html>");
  frmOpzioni f;
  f.show();
  // The key goes to a text box, so the request for help must pass from the control to its window.
  QTest::keyClick(f.txtEMail, Qt::Key_F1);
  ASSERT_NE(AiutoAperto(), nullptr);
  EXPECT_EQ(AiutoAperto()->argomento(), 1200);
  EXPECT_TRUE(AiutoAperto()->pagina().endsWith(QStringLiteral("1200.htm")));
}

// A stored server that matches neither built-in option selects the own-server option and is shown
// in its box.
TEST_F(Opzioni, ServerSconosciutoNelProprioServer) {
  // Stored before the window is created, since the controls are filled from these values.
  ScriviImpostazioneUtente(QStringLiteral("ServerMail"), QStringLiteral("posta.mia.it"));
  ScriviImpostazioneUtente(QStringLiteral("LastUpdate"), QStringLiteral("03/02/2019"));
  ScriviImpostazioneUtente(QStringLiteral("OptCambia"), QStringLiteral("0"));
  frmOpzioni f;
  f.show();
  EXPECT_TRUE(f.optMioServ->isChecked());
  EXPECT_EQ(f.txtMioServ->text(), QStringLiteral("posta.mia.it"));
  EXPECT_TRUE(f.txtMioServ->isVisible());
  EXPECT_FALSE(f.ckCambia->isChecked());
  EXPECT_TRUE(f.lblUltimoAgg->text().endsWith(QStringLiteral("  03/02/2019")));
  // Loading stored values, even ones that differ from the defaults, is not a change by the user.
  EXPECT_FALSE(f.OpzioniModificate);
}

}  // namespace
