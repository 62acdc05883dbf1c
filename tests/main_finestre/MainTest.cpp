// The main window: the strip, the hover highlighting, the labels that run
// their commands, the calendar, the links, the clock and the update command by
// the station's role and the Domanda's state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/foundation/Contesto.h"
#include "app/foundation/Finestra.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/ControllaDomanda.h"
#include "app/main/Controlli.h"
#include "app/main/Main.h"
#include "app/main/Main_Comandi.h"
#include "app/main/Seldoma_Comandi.h"
#include "platform/ui/QtService.h"
#include "tests/support/AmbienteMain.h"
#include "tests/support/Foto.h"
#include "tests/support/NomeCaso.h"

// Readable places in a failure.
void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

class FinestraMain : public AmbienteMain {
 protected:
  void SetUp() override {
    AmbienteMain::SetUp();
    cartella.write("QB63ZAL.INI", "[BaseDati]\r\nNumDoma=0\r\n[Installazione]\r\nVersione=SERVER\r\n");
    FileINI().setNomeFile(cartella.file("QB63ZAL.INI"));
    salvati_ = Apritori();
  }
  void TearDown() override {
    ScaricaMain();
    Apritori() = salvati_;
    AmbienteMain::TearDown();
  }
  QColor colore(QLabel* l) const { return l->palette().color(QPalette::WindowText); }
  ApritoriMain salvati_;
};

// Counts the events of one type that reach an object.
struct ContaEventi : QObject {
  ContaEventi(QObject* o, QEvent::Type tipo) : tipo_(tipo) { o->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == tipo_) ++n;
    return false;
  }
  int n = 0;

 private:
  QEvent::Type tipo_;
};

TEST_F(FinestraMain, StrisciaDelCorpoEDellaDomanda) {
  sql("UPDATE CorsiOper SET Denominazione = ? WHERE Operatore = 123", {QString(25, 'N')});
  sql("UPDATE Domande SET DenominazioneOp = ? WHERE NumDoma = 1001", {QString(25, 'N')});
  sql("UPDATE Domande SET DenominazioneOp = ? WHERE NumDoma = 1002", {QString(24, 'M')});
  Main& m = FormMain();
  RendiCorrente(1001);
  m.MostraStriscia();
  EXPECT_EQ(m.lblGrOpe->text(), "A");
  EXPECT_EQ(m.lblCodOpe->text(), "123");
  EXPECT_EQ(m.lblDenOpe->text(), "-  " + QString(24, 'N') + "...");
  EXPECT_EQ(m.lblDenOpe->toolTip(), QString(25, 'N'));
  EXPECT_EQ(m.LblNumDoma->text(), "1001");
  RendiCorrente(1002);
  m.MostraStriscia();
  EXPECT_EQ(m.lblDenOpe->text(), "-  " + QString(24, 'M'));
  EXPECT_EQ(m.lblDenOpe->toolTip(), QString());
  EXPECT_TRUE(m.windowTitle().endsWith(" ***SERVER***"));
  const QByteArray foto = qgetenv("QB_SCREENSHOTS");
  if (!foto.isEmpty()) {
    m.EvidenziaEtichetta("Label11");
    m.Pannello[1]->setText("Compilazione schede Caratteristiche dei Corsi");
    m.panel_Attesa->hide();
    m.grab().save(QString::fromLocal8Bit(foto) + "/Main.png");
  }
}

TEST_F(FinestraMain, EtichetteEvidenziateEComandiDalleEtichette) {
  Main& m = FormMain();
  QLabel* selDoma = m.EtichettaDi("Label8");
  QLabel* corsi = m.EtichettaDi("Label11");
  // Defaults: only the colour changes.
  m.EvidenziaEtichetta("Label11");
  EXPECT_EQ(colore(corsi), QColor(255, 0, 0));
  EXPECT_EQ(colore(selDoma), QColor(0, 0, 255));
  EXPECT_FALSE(corsi->font().bold());
  m.EvidenziaEtichetta("XX");
  EXPECT_EQ(colore(corsi), QColor(0, 0, 255));

  // With no Domanda the command behind a label refuses.
  ui->expectBox("Funzione non disponibile");
  static_cast<EtichettaAttiva*>(corsi)->clicked();
  EXPECT_EQ(ui->boxes.size(), 1u);

  // The hidden commands stay hidden.
  for (const char* n : {"cmdOpe", "cmdSoggPromotori", "cmdPianoArea", "cmdSedeLeg", "cmdProvaStampa"})
    EXPECT_TRUE(m.Pulsante(n)->isHidden()) << n;
}

TEST_F(FinestraMain, TestiDiAiutoAlPassaggioDelMouse) {
  Main& m = FormMain();
  auto entra = [&](const char* nome) {
    QObject* o = m.findChild<QObject*>(QLatin1String(nome));
    ASSERT_NE(o, nullptr) << nome;
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(o, &e);
  };
  QLabel* stato = m.Pannello[1];
  entra("cmdCorsi");
  EXPECT_EQ(stato->text(), "Compilazione schede Caratteristiche dei Corsi");
  EXPECT_EQ(colore(m.EtichettaDi("Label11")), QColor(255, 0, 0));
  // A button without a help line leaves the label and the text as they were.
  entra("cmdCompo");
  EXPECT_EQ(stato->text(), "Compilazione schede Caratteristiche dei Corsi");
  EXPECT_EQ(colore(m.EtichettaDi("Label11")), QColor(255, 0, 0));
  entra("Label2");
  EXPECT_EQ(stato->text(), "Sedi operative");
  entra("cmdBackup");
  EXPECT_EQ(stato->text(), "Salvataggio/ Recupero Dati");
  // The call's description: every label plain, the help line kept.
  entra("Label3");
  EXPECT_EQ(colore(m.EtichettaDi("Label16")), QColor(0, 0, 255));
  EXPECT_EQ(stato->text(), "Salvataggio/ Recupero Dati");

  // Bold and underline by the options; with every option off nothing changes look.
  OpzioniUtente().OptAumenta = true;
  OpzioniUtente().OptSottolinea = true;
  entra("Label14");
  EXPECT_TRUE(m.EtichettaDi("Label14")->font().bold());
  EXPECT_TRUE(m.EtichettaDi("Label14")->font().underline());
  OpzioniUtente().OptAumenta = OpzioniUtente().OptSottolinea = OpzioniUtente().OptCambia = false;
  entra("Label15");
  EXPECT_TRUE(m.EtichettaDi("Label14")->font().bold());
  EXPECT_FALSE(m.EtichettaDi("Label15")->font().bold());
  EXPECT_EQ(stato->text(), "Esci a Windows");
}

TEST_F(FinestraMain, OpzioniEAnnullaAggiornamento) {
  Main& m = FormMain();
  QLabel* opzioni = m.EtichettaDi("Label21");
  m.EvidenziaEtichetta("Label21");
  ASSERT_EQ(colore(opzioni), QColor(255, 0, 0));
  ui->onDialog("frmOpzioni", [](QDialog& d) { d.reject(); });
  m.Pulsante("cmdOpzioni")->click();
  // Plain again, even though the pointer was on it when it was clicked.
  EXPECT_EQ(colore(opzioni), QColor(0, 0, 255));
  EXPECT_FALSE(opzioni->font().bold());
  EXPECT_FALSE(opzioni->font().underline());

  m.pnlAttesa->show();
  m.RispostaAggiornamento = "#1#,#parziale";
  m.cmdAnnullaAgg_Click();
  EXPECT_TRUE(m.pnlAttesa->isHidden());
  EXPECT_TRUE(m.RispostaAggiornamento.isEmpty());
}

TEST_F(FinestraMain, CalendarioCollegamentiEOrologio) {
  QDateTime ora(QDate(2026, 3, 4), QTime(9, 7));
  ui->setNow(ora);
  Main& m = FormMain();
  EXPECT_EQ(m.Pannello[2]->text(), "09:07");
  EXPECT_EQ(m.Pannello[0]->text(), "K.V.R. Borvalle");
  m.lblCalendario_Click();
  EXPECT_FALSE(m.calendario->isHidden());
  EXPECT_EQ(m.lblCalendario->toolTip(), "Nascondi calendario");
  m.lblCalendario_Click();
  EXPECT_TRUE(m.calendario->isHidden());
  EXPECT_EQ(m.lblCalendario->toolTip(), "Mostra calendario");

  ui->expectBox("Collegamento a http://www.kvr-borvalle.example", ui::vbNo,
                "Collegamento alla pagina principale del KVR Borvalle.\r\nProcedere?");
  m.lblKVR->clicked();
  EXPECT_TRUE(ui->openedUrls.isEmpty());
  ui->expectBox("Collegamento a http://www.regione-borvalle.example/formaz/", ui::vbYes,
                "Collegamento alla pagina principale della Regione Borvalle (formazione professionale).");
  m.lblRegione->clicked();
  EXPECT_EQ(ui->openedUrls, QStringList{"http://www.regione-borvalle.example/formaz/"});
}

// A device that keeps the texts painted on it, each with the point where it
// starts, and draws nothing.
class TestiDipinti : public QPaintDevice {
 public:
  explicit TestiDipinti(QSize misura) : misura_(misura) { motore_.testi = &testi; }
  QPaintEngine* paintEngine() const override { return &motore_; }
  std::vector<std::pair<QPointF, QString>> testi;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return misura_.width();
      case PdmHeight:
        return misura_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }

 private:
  struct Motore : QPaintEngine {
    Motore() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      testi->push_back({painter()->transform().map(p), t.text()});
    }
    Type type() const override { return User; }
    std::vector<std::pair<QPointF, QString>>* testi = nullptr;
  };
  QSize misura_;
  mutable Motore motore_;
};

// The banner over which the four links stand shows each site's name in its
// link's area, whole (on as many lines as the area needs).
TEST_F(FinestraMain, OgniCollegamentoHaIlSuoNomeSulBanner) {
  Main& m = FormMain();
  Apritori().Seldoma = [] { RendiCorrente(1001); };
  m.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.LblNumDoma->text() == "1001"; }));
  auto* banner = m.findChild<QWidget*>(QStringLiteral("Image4"));
  ASSERT_NE(banner, nullptr);
  TestiDipinti dipinti(banner->size());
  banner->render(&dipinti);
  for (const auto& [area, nome] : {std::pair<QWidget*, QString>{m.lblKVR, "KVR Borvalle"},
                                   {m.lblMinistero, "Ministero del lavoro"},
                                   {m.lblRegione, "Regione Borvalle"},
                                   {m.lblFSE, "Fondo sociale europeo"}}) {
    QStringList dentro;
    for (const auto& [punto, testo] : dipinti.testi)
      if (QRectF(area->geometry()).contains(punto)) dentro << testo;
    EXPECT_EQ(dentro.join(' ').simplified(), nome) << area->objectName().toStdString();
  }
}

// A workstation where no browser takes the address: the link says so with
// the help desk window's words, the address below them to copy into a
// browser, and the pointer is back to normal.
TEST_F(FinestraMain, CollegamentoSenzaBrowserDaLIndirizzoDaCopiare) {
  Main& m = FormMain();
  ui->openUrlSucceeds = false;
  const struct {
    EtichettaAttiva* etichetta;
    QString indirizzo;
    QString pagina;
  } casi[] = {
      {m.lblKVR, "http://www.kvr-borvalle.example", "principale del KVR Borvalle"},
      {m.lblRegione, "http://www.regione-borvalle.example/formaz/",
       "principale della Regione Borvalle (formazione professionale)"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.indirizzo.toStdString());
    ui->expectBox("Collegamento a " + c.indirizzo, ui::vbYes);
    ui->expectBox("Errore di collegamento",
                  "Impossibile aprire la pagina " + c.pagina + ": copiare l'indirizzo qui sotto nel proprio browser.",
                  ui::vbOKOnly + ui::vbCritical, ui::vbOK);
    c.etichetta->clicked();
    EXPECT_EQ(ui->boxes.back().toCopy, c.indirizzo);
    EXPECT_FALSE(ui->waitCursor);
  }
  EXPECT_EQ(ui->openedUrls.size(), 2);
}

// The same link in the program's own boxes, as the user meets it: the address
// under the error's words is selected, Ctrl+C puts it on the clipboard, the
// keyboard selects it again, and Enter closes the box.
TEST_F(FinestraMain, LIndirizzoDaCopiareVaNegliAppuntiConCtrlC) {
  Main& m = FormMain();
  struct SenzaBrowser : ui::QtService {
    bool openUrl(const QString&) override { return false; }
  } servizio;
  struct Rimetti {
    ui::Service* prima;
    ~Rimetti() { ui::installService(prima); }
  } rimetti{ui::installService(&servizio)};
  const QString indirizzo = "http://www.kvr-borvalle.example";
  QClipboard* appunti = QApplication::clipboard();
  appunti->clear();
  QString selezionato, copiato, copiatoDaTastiera, fuoco;
  bool chiusoDaInvio = false;
  // Each box of the link answered as it shows: Sì to the question, and the
  // error's box worked with the keyboard.
  QTimer rispondi;
  QObject::connect(&rispondi, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (box->windowTitle() != "Errore di collegamento") {
      if (QAbstractButton* si = box->button(QMessageBox::Yes)) si->click();
      return;
    }
    rispondi.stop();
    QWidget* casella = box->focusWidget();
    fuoco = casella ? casella->metaObject()->className() : QString();
    if (!casella) casella = box;
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) selezionato = riga->selectedText();
    QTest::keyClick(casella, Qt::Key_C, Qt::ControlModifier);
    copiato = appunti->text();
    appunti->clear();
    QTest::keyClick(casella, Qt::Key_End);
    QTest::keyClick(casella, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(casella, Qt::Key_C, Qt::ControlModifier);
    copiatoDaTastiera = appunti->text();
    QTest::keyClick(casella, Qt::Key_Return);
    chiusoDaInvio = !box->isVisible();
    if (!chiusoDaInvio) box->button(QMessageBox::Ok)->click();
  });
  rispondi.start(10);
  m.lblKVR->clicked();
  rispondi.stop();
  EXPECT_EQ(fuoco, "QLineEdit") << "the address's box holds the focus";
  EXPECT_EQ(selezionato, indirizzo);
  EXPECT_EQ(copiato, indirizzo);
  EXPECT_EQ(copiatoDaTastiera, indirizzo);
  EXPECT_TRUE(chiusoDaInvio);
}

// The pixels of a control's text drawn in the labels' blue (or near it, where
// the text's edges blend with the background).
int PuntiBlu(QWidget* w) {
  const QImage im = w->grab().toImage();
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QColor c = im.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++n;
    }
  return n;
}

TEST_F(FinestraMain, AggiornamentoSpentoPerLaDomandaStampata) {
  Main& m = FormMain();
  QToolButton* agg = m.Pulsante("cmdAggInst");
  QLabel* etichetta = m.EtichettaDi("lblAggiorna");
  // The activation runs at the first showing; a body with plans and no Domanda
  // opens the choice, which here makes Domanda 1005 (printed final) current.
  Apritori().Seldoma = [] { RendiCorrente(1005); };
  m.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.LblNumDoma->text() == "1005"; }));
  EXPECT_FALSE(agg->isEnabled());
  EXPECT_FALSE(etichetta->isEnabled());
  EXPECT_TRUE(m.panel_Attesa->isHidden());
  // The label shows greyed, as a disabled label does, not in the blue of the others.
  EXPECT_EQ(etichetta->palette().color(QPalette::Disabled, QPalette::WindowText),
            QApplication::palette(etichetta).color(QPalette::Disabled, QPalette::WindowText));
  EXPECT_EQ(PuntiBlu(etichetta), 0);
  EXPECT_GT(PuntiBlu(m.EtichettaDi("Label15")), 0) << "the other labels keep their blue";
  SalvaFoto(m, "Main-DomandaStampata");

  // A Domanda not printed final made current (the choice closes): the button
  // is enabled again; its label is shown and keeps its enabled state, so it
  // stays greyed.
  RendiCorrente(1001);
  {
    Finestra scelta(&m);
    scelta.show();
    scelta.close();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.LblNumDoma->text() == "1001"; }));
  EXPECT_TRUE(agg->isEnabled());
  EXPECT_TRUE(etichetta->isVisible());
  EXPECT_FALSE(etichetta->isEnabled());
  EXPECT_EQ(PuntiBlu(etichetta), 0);

  // The whole window disabled, as the backup window leaves it: the labels
  // that are enabled on their own keep their blue.
  m.setEnabled(false);
  EXPECT_GT(PuntiBlu(m.EtichettaDi("Label15")), 0);
}

// The mouse over the shown window, as the window system moves it: only what
// the user can use reacts. A label disabled on its own (the update label
// beside a Domanda printed final), or any control or the background of the
// window while the backup window has it disabled, neither changes a label's
// look nor writes the help line, though the pointer's Enter or move reaches it.
struct PuntatoreSu {
  const char* nome;
  long domanda;              // current when the window shows (1005: printed final)
  const char* prima;         // under the pointer first, the window enabled; nullptr: the background
  bool finestraSpenta;       // then the window disabled, as the backup window leaves it
  const char* controllo;     // then under the pointer; nullptr: the background
  const char* testoDiAiuto;  // the help line then; nullptr: as it was
  const char* rossa;         // the label red then; nullptr: none
};
using nome_caso::PrintTo;

class PuntatoreSuMain : public FinestraMain, public ::testing::WithParamInterface<PuntatoreSu> {
 protected:
  // Moves the pointer over a control of the window, or its background, and
  // waits until the control has had it.
  void punta(Main& m, const char* nome) {
    QWidget* sfondo = m.centralWidget();
    QWidget* sotto = nome ? m.findChild<QWidget*>(QLatin1String(nome)) : sfondo;
    ASSERT_NE(sotto, nullptr) << nome;
    ASSERT_TRUE(sotto->isVisible()) << nome;
    QPoint punto = sotto->rect().center();
    if (!nome) {
      // Two places side by side: a pointer already resting on one still moves.
      punto = QPoint(-1, -1);
      for (int y = 2; y < sfondo->height() && punto.x() < 0; y += 4)
        for (int x = 2; x + 1 < sfondo->width() && punto.x() < 0; x += 4)
          if (!sfondo->childAt(x, y) && !sfondo->childAt(x + 1, y)) punto = QPoint(x, y);
      ASSERT_GE(punto.x(), 0) << "a place of the background";
      QTest::mouseMove(sotto, punto + QPoint(1, 0));
    }
    ContaEventi arrivati(sotto, nome ? QEvent::Enter : QEvent::MouseMove);
    QTest::mouseMove(sotto, punto);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivati.n > 0; }))
        << "the pointer reaches " << (nome ? nome : "the background");
  }
  static QStringList rosse(Main& m) {
    QStringList r;
    for (QLabel* l : m.findChildren<QLabel*>())
      if (l->palette().color(QPalette::Active, QPalette::WindowText) == QColor(255, 0, 0)) r << l->objectName();
    return r;
  }
};

TEST_P(PuntatoreSuMain, ReagisceSoloCioCheSiPuoUsare) {
  const PuntatoreSu& c = GetParam();
  Main& m = FormMain();
  Apritori().Seldoma = [n = c.domanda] { RendiCorrente(n); };
  m.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.LblNumDoma->text() == QString::number(c.domanda); }));
  QLabel* stato = m.Pannello[1];
  // Wherever the last case left the pointer, it crosses the background first.
  punta(m, nullptr);
  ASSERT_EQ(stato->text(), QString());
  if (c.prima) punta(m, c.prima);
  const QString testoPrima = stato->text();
  const QStringList rossePrima = rosse(m);
  if (c.finestraSpenta) m.setEnabled(false);

  punta(m, c.controllo);
  if (c.testoDiAiuto) {
    EXPECT_EQ(stato->text(), QString::fromUtf8(c.testoDiAiuto));
    EXPECT_EQ(rosse(m), c.rossa ? QStringList{QLatin1String(c.rossa)} : QStringList());
  } else {
    EXPECT_EQ(stato->text(), testoPrima);
    EXPECT_EQ(rosse(m), rossePrima);
  }
}

const char* const kAggiorna =
    "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi";
const PuntatoreSu kPuntatore[] = {
    {"EtichettaDaUsare", 1001, nullptr, false, "Label15", "Esci a Windows", "Label15"},
    {"PulsanteDaUsare", 1001, nullptr, false, "cmdEsci", "Esci a Windows", "Label15"},
    {"AggiornamentoPerLaDomandaNonStampata", 1001, nullptr, false, "lblAggiorna", kAggiorna, "lblAggiorna"},
    {"SfondoDaUsare", 1001, "Label15", false, nullptr, "", nullptr},
    {"AggiornamentoDopoLaStampaDefinitiva", 1005, nullptr, false, "lblAggiorna", nullptr, nullptr},
    {"AggiornamentoDopoLaStampaDefinitivaDaUnAltraEtichetta", 1005, "Label15", false, "lblAggiorna", nullptr, nullptr},
    {"EtichettaDellaFinestraSpenta", 1001, nullptr, true, "Label15", nullptr, nullptr},
    {"PulsanteDellaFinestraSpenta", 1001, nullptr, true, "cmdEsci", nullptr, nullptr},
    {"EtichettaSenzaPulsanteDellaFinestraSpenta", 1001, "Label15", true, "Label2", nullptr, nullptr},
    {"SfondoDellaFinestraSpenta", 1001, "Label15", true, nullptr, nullptr, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Casi, PuntatoreSuMain, ::testing::ValuesIn(kPuntatore), NomeCaso());

// A wait panel shows over the window's commands: neither the window nor a
// command moves while it shows, and it lies inside the window, in front.
TEST_F(FinestraMain, IPannelliDiAttesaNonSpostanoNulla) {
  Main& m = FormMain();
  Apritori().Seldoma = [] { RendiCorrente(1001); };
  m.resize(1000, 700);
  m.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.LblNumDoma->text() == "1001"; }));
  QApplication::processEvents();
  const QRect finestra = m.geometry();
  auto posti = [&] {
    QList<QRect> r;
    for (const char* n : {"cmdSelDoma", "cmdEsci", "cmdMailHelp"})
      r << QRect(m.Pulsante(n)->mapTo(&m, QPoint()), m.Pulsante(n)->size());
    r << QRect(m.lblDenOpe->mapTo(&m, QPoint()), m.lblDenOpe->size());
    return r;
  };
  const QList<QRect> prima = posti();
  auto dentroEDavanti = [&](QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QRect r(w->mapTo(&m, QPoint()), w->size());
    EXPECT_TRUE(m.rect().contains(r)) << w->objectName().toStdString();
    EXPECT_EQ(m.childAt(r.center()), w) << w->objectName().toStdString();
  };
  const struct {
    const char* nome;
    std::function<void()> mostra, nascondi;
    std::vector<QWidget*> visibili;
  } attese[] = {
      {"controllo",
       [] { AttesaDelControllo().Mostra(12); },
       [] { AttesaDelControllo().Nascondi(); },
       {m.panel_Attesa, m.PB1}},
      {"riepilogo", [] { MostraAttesaMain(); }, [] { NascondiAttesaMain(); }, {m.panel_Attesa}},
      {"aggiornamento",
       [&] {
         m.pnlAttesa->show();
         m.cmdAnnullaAgg->show();
       },
       [&] { m.cmdAnnullaAgg_Click(); },
       {m.pnlAttesa, m.cmdAnnullaAgg}},
  };
  for (const auto& a : attese) {
    SCOPED_TRACE(a.nome);
    a.mostra();
    QApplication::processEvents();
    for (QWidget* w : a.visibili) dentroEDavanti(w);
    if (const QByteArray foto = qgetenv("QB_SCREENSHOTS"); !foto.isEmpty())
      m.grab().save(QString::fromLocal8Bit(foto) + "/Main-attesa-" + a.nome + ".png");
    EXPECT_EQ(m.geometry(), finestra);
    EXPECT_EQ(posti(), prima);
    a.nascondi();
    QApplication::processEvents();
    EXPECT_EQ(m.geometry(), finestra);
    EXPECT_EQ(posti(), prima);
  }
}

}  // namespace
