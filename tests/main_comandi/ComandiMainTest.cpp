// Every command of the main window, wired as the entry point wires it, clicked
// in each state a user may reach it from: no Domanda, a Domanda without
// editions, a Domanda printed final, and another station holding the database
// exclusively. Each reaches its window (or the message that refuses it), the
// window closes, and the program goes on with the database open as installed.
// A wait that is over is gone from the screen before the box that follows it.
// A command given while the update menu has the database closed is dropped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <variant>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"
#include "app/main/Main_Comandi.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/print/ViewStam.h"
#include "app/program/Collegamenti.h"
#include "app/sites/Componen.h"
#include "app/sites/StatoSedi.h"
#include "platform/ui/Job.h"
#include "tests/support/ApritoriNominati.h"
#include "tests/support/BaseTest.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/Foto.h"

namespace {

enum class Stato { SenzaDomanda, SenzaEdizioni, StampataDefinitiva, AltraPostazione };

const char* nomeStato(Stato s) {
  switch (s) {
    case Stato::SenzaDomanda:
      return "SenzaDomanda";
    case Stato::SenzaEdizioni:
      return "SenzaEdizioni";
    case Stato::StampataDefinitiva:
      return "StampataDefinitiva";
    case Stato::AltraPostazione:
      return "AltraPostazione";
  }
  return "";
}

// What a click is expected to show, in order: a message box answered, a modal
// window closed by its close box, a window shown without waiting (closed
// after), or the end of the program.
struct Box {
  const char* titolo;
  int risposta = ui::vbOK;
};
struct Modale {
  const char* nome;
};
struct Finestra {
  const char* nome;
};
struct Fine {};
using Evento = std::variant<Box, Modale, Finestra, Fine>;

struct Caso {
  const char* comando;
  Stato stato;
  std::vector<Evento> attesi;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.comando << "_" << nomeStato(c.stato); }

// The scripted service, which also lets the other station go at the first box
// (that box is where the user, told the database is busy, waits and retries).
class UiConAltraPostazione : public ScriptedUi {
 public:
  std::function<void()> primaDelPrimoBox;
  int messageBox(const ui::MessageBoxCall& call) override {
    if (primaDelPrimoBox) std::exchange(primaDelPrimoBox, nullptr)();
    return ScriptedUi::messageBox(call);
  }
};

// The program wired as the entry point wires it, on the delivered database
// with Domanda 4567 of print-domanda.sql, a shared installation.
class ProgrammaCollegato : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    precedente_ = ui::installService(&ui_);
    database_ = copiaBaseDati(QStringLiteral("QB63ZAL.mdb"), Dati::Consegnati);
    cartella.write(QStringLiteral("QB63ZAL.INI"),
                   "[BaseDati]\r\nNumDoma=0\r\n[Installazione]\r\nVersione=SERVER\r\nTipo=Multiutenza\r\n"
                   "PROVIDER=Microsoft.Jet.OLEDB.4.0\r\n");
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    Installazione().Database = database_;
    Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
    Installazione().FileHelp = QStringLiteral(QB_SOURCE_DIR "/data/help/QB63ZAL.htm");
    ApriBaseDati();
    QFile f(fixturePath(QStringLiteral("print-domanda.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    db::Transaction t(DE().ConnessioneAperta());
    DE().ConnessioneAperta().executeScript(QString::fromUtf8(f.readAll()));
    t.commit();
    salvati_ = Apritori();
    CollegaSottosistemi();
  }
  void TearDown() override {
    altra_.finish();
    ui_.clearExpectations();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && (!MainCaricata() || w != &FormMain())) w->close();
    ChiudiAiuto();
    ScaricaMain();
    ChiudiBaseDati();
    Apritori() = salvati_;
    RilasciaFileINI();
    ui::installService(precedente_);
    BaseTest::TearDown();
  }

  // The state the command is clicked in.
  void prepara(Stato s) {
    db::Connection& c = DE().ConnessioneAperta();
    if (s == Stato::SenzaEdizioni)
      for (const char* t : {"CorsiSottoVociSpesa", "CorsiPartner", "CorsiPropAziende", "CorsiProp"})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE NumDoma = 4567").arg(QLatin1String(t)));
    if (s == Stato::StampataDefinitiva) c.execute(QStringLiteral("UPDATE Domande SET DomandaStampata = -1"));
    RendiCorrente(s == Stato::SenzaDomanda ? 0 : 4567);
    if (s == Stato::SenzaDomanda) CaricaOperatore();
    FormMain().MostraStriscia();
    if (s == Stato::AltraPostazione) {
      ASSERT_EQ(altra_.start(database_, QStringLiteral("shared"), {QStringLiteral("BEGIN EXCLUSIVE")},
                             QString::fromLatin1(kPasswordBaseDati)),
                QStringLiteral("ready"));
      DE().ConnessioneAperta().setBusyTimeout(100);
      ui_.primaDelPrimoBox = [this] { altra_.finish(); };
    }
  }

  // The main window shown, its first activation over, Domanda 4567 current.
  Main& mostrato() {
    RendiCorrente(4567);
    Main& m = FormMain();
    m.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.panel_Attesa->isHidden(); })) << "the first activation's wait";
    return m;
  }

  // The update menu up to its outcome: its two questions answered, "Aggiorna
  // base dati" chosen, and the body's download accepted in the operator window
  // (after `allaConferma`).
  void aggiornamentoConfermato(std::function<void()> allaConferma = {}) {
    // The settings the update's safety copy reads the installation from again.
    FileINI().setSezione(QStringLiteral("BaseDati"));
    FileINI().Scrivi(QStringLiteral("Database"), database_);
    FileINI().setSezione(QStringLiteral("Help"));
    FileINI().Scrivi(QStringLiteral("FILEHELP"), QStringLiteral("QB63ZAL.htm"));
    cartella.write(QStringLiteral("QB63ZAL.htm"), "");
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    FileINI().Scrivi(QStringLiteral("NREG"), QStringLiteral("http://127.0.0.1/registrazione/"));
    // The body's registry files, as the operator window leaves them once
    // its download is accepted.
    cartella.write(QStringLiteral("oper.tx1"),
                   "#A#,#123#,#ENTE FORMAZIONE ALFA#,#EF#,#80012345678#,##,##,##,##,##,##,##,##\r\n");
    cartella.write(QStringLiteral("compo.tx1"),
                   "#A#,#123#,#1#,#SL#,#ENTE FORMAZIONE ALFA - SEDE CENTRALE#,#001001#,#10100#,"
                   "#VIA DEI MILLE 12#,##,#011 555 1234#,##,##,##,##,##,##\r\n");
    ui_.expectBox(QStringLiteral("Trasmissione dati"), ui::vbOK);
    ui_.expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbYes);
    ui_.onDialog(QStringLiteral("frmFlagAgg"), [](QDialog& d) { d.findChild<QPushButton*>("cmdOK")->click(); });
    ui_.onDialog(QStringLiteral("frmInstOper"), [allaConferma](QDialog& d) {
      if (allaConferma) allaConferma();
      d.accept();
    });
  }

  UiConAltraPostazione ui_;
  QString database_;
  Peer altra_;

 private:
  ui::Service* precedente_ = nullptr;
  ApritoriMain salvati_;
};

class ComandiMain : public ProgrammaCollegato, public ::testing::WithParamInterface<Caso> {};

TEST_P(ComandiMain, RaggiungeLaSuaFinestraEIlProgrammaProsegue) {
  const Caso& caso = GetParam();
  prepara(caso.stato);
  QStringList senzaAttesa;
  bool fine = false;
  for (const Evento& e : caso.attesi) {
    if (const auto* b = std::get_if<Box>(&e)) ui_.expectBox(QString::fromUtf8(b->titolo), b->risposta);
    if (const auto* m = std::get_if<Modale>(&e)) ui_.onDialog(QLatin1String(m->nome), [](QDialog& d) { d.close(); });
    if (const auto* w = std::get_if<Finestra>(&e)) senzaAttesa << QLatin1String(w->nome);
    if (std::holds_alternative<Fine>(e)) fine = true;
  }
  QToolButton* pulsante = FormMain().Pulsante(QLatin1String(caso.comando));
  ASSERT_NE(pulsante, nullptr);
  pulsante->click();
  for (const QString& nome : senzaAttesa) {
    QWidget* finestra = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) finestra = w;
      return finestra != nullptr;
    })) << nome.toStdString();
    if (finestra) finestra->close();
  }
  EXPECT_EQ(ui_.endedWith.has_value(), fine);
  if (fine) return;
  // The program goes on: the database open again as installed, so that the
  // other stations are not locked out.
  ASSERT_TRUE(QTest::qWaitFor([] { return BaseDatiAperta(); }));
  EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Shared);
  altra_.finish();
  Peer dopo;
  EXPECT_EQ(dopo.start(database_, QStringLiteral("shared"), {}, QString::fromLatin1(kPasswordBaseDati)),
            QStringLiteral("ready"));
  EXPECT_TRUE(MainCaricata());
}

std::vector<Caso> casi() {
  std::vector<Caso> out;
  for (Stato s : {Stato::SenzaDomanda, Stato::SenzaEdizioni, Stato::StampataDefinitiva, Stato::AltraPostazione}) {
    // Without a Domanda a command that needs one is refused by its message.
    auto con = [s](std::vector<Evento> e) {
      return s == Stato::SenzaDomanda ? std::vector<Evento>{Box{"Funzione non disponibile"}} : e;
    };
    // Held by another station, the first read waits, then fails with the
    // unexpected-error box; Retry, once the other station lets go, goes on.
    auto letta = [s](std::vector<Evento> e) {
      if (s == Stato::AltraPostazione) e.insert(e.begin(), Box{"Corsalia", ui::vbRetry});
      return e;
    };
    // A Domanda printed final is shown read-only, after its notice.
    auto stampata = [s](const char* titolo, std::vector<Evento> e) {
      if (s == Stato::StampataDefinitiva) e.insert(e.begin(), Box{titolo});
      return e;
    };
    const bool senzaEdizioni = s == Stato::SenzaEdizioni;
    out.push_back(
        {"cmdSelDoma", s,
         s == Stato::SenzaDomanda ? std::vector<Evento>{Modale{"Seldoma"}, Fine{}} : letta({Modale{"Seldoma"}})});
    out.push_back({"cmdCompo", s, con(letta(stampata("Sezione 1.4 - Sede Legale", {Modale{"Componen"}})))});
    out.push_back({"cmdAzInt", s,
                   con(letta(stampata("Sezione 1 BIS - Aziende Interessate", {Modale{"frmAziendeInteressate"}})))});
    out.push_back({"cmdCorsi", s, con(letta({Modale{"SelComp"}}))});
    out.push_back({"cmdAllega", s, con(letta(stampata("Riepilogo dati della Proposta", {Modale{"frmRiepDomanda"}})))});
    // The checks before printing refuse the Domanda of the fixture (an edition
    // without its companies) unless it is printed final already; the draft's
    // selection then goes on by itself to the print window.
    const bool definitiva = s == Stato::StampataDefinitiva;
    const Box rifiutata{"Stampa non disponibile"};
    out.push_back({"cmdStBozza", s,
                   con(letta(definitiva ? std::vector<Evento>{Modale{"SelBozza"}, Modale{"StBozza"}}
                                        : std::vector<Evento>{rifiutata}))});
    out.push_back({"cmdInvia1", s,
                   con(letta(senzaEdizioni ? std::vector<Evento>{Box{"Invio domanda"}}
                             : definitiva  ? std::vector<Evento>{Modale{"Invia"}}
                                           : std::vector<Evento>{rifiutata}))});
    out.push_back({"cmdAggInst", s,
                   con({Box{"Trasmissione dati"}, Box{"Aggiornamento Base Dati", ui::vbYes}, Modale{"frmFlagAgg"}})});
    out.push_back({"cmdScaricoDetermine", s,
                   s == Stato::AltraPostazione ? std::vector<Evento>{Box{"ERRORE"}, Modale{"FrmScaricoDB"}}
                                               : std::vector<Evento>{Modale{"FrmScaricoDB"}}});
    out.push_back({"cmdBackup", s, letta({Finestra{"frmBackup"}})});
    out.push_back({"cmdMailHelp", s, {Box{"Corsalia"}, Finestra{"Browser"}}});
    out.push_back({"cmdOpzioni", s, {Modale{"frmOpzioni"}}});
    out.push_back({"cmdHelp", s, {Finestra{"VisualizzatoreAiuto"}}});
    out.push_back({"cmdEsci", s, {Fine{}}});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Main, ComandiMain, ::testing::ValuesIn(casi()), [](const auto& info) {
  return std::string(info.param.comando) + "_" + nomeStato(info.param.stato);
});

// Every opener of the main window's table is filled, the ones its windows
// reach further (the summary's editions, the sending window's final print) too.
TEST_F(ComandiMain, NessunComandoSenzaFinestra) {
  const auto apritori = ApritoriNominati();
  for (const auto& [apritore, nome] : apritori) EXPECT_TRUE(*apritore) << nome;
  EXPECT_EQ(sizeof(ApritoriMain), std::size(apritori) * sizeof(std::function<void()>))
      << "an opener added to the table is checked here too";
}

// A second station (a second process, the installation shared) works on the
// same Domanda while this one has its sites open: the site shown is deleted
// there, then the other station holds the database while this one saves.
// The concurrent-access questions come, and nothing either station wrote is lost.
TEST_F(ComandiMain, UnaSecondaPostazioneSullaStessaDomanda) {
  prepara(Stato::StampataDefinitiva);
  DE().ConnessioneAperta().execute(QStringLiteral("UPDATE Domande SET DomandaStampata = 0"));
  RendiCorrente(4567);
  const QString password = QString::fromLatin1(kPasswordBaseDati);
  auto riferimento = [] {
    return DE()
        .ConnessioneAperta()
        .scalar(QStringLiteral("SELECT Riferimento FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 123 AND "
                               "Componente = 1"))
        .toString();
  };
  ui_.onDialog(QStringLiteral("Componen"), [&](QDialog& d) {
    auto& f = static_cast<Componen&>(d);
    ASSERT_EQ(f.lblComponente->text(), QStringLiteral("1"));
    Sedi().ControlliAttivi = false;
    {
      Peer altra;
      ASSERT_EQ(altra.start(database_, QStringLiteral("shared"),
                            {QStringLiteral("DELETE FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 123 AND "
                                            "Componente = 1"),
                             QStringLiteral("UPDATE CorsiOper SET Denominazione = 'ALFA DALL''ALTRA POSTAZIONE' "
                                            "WHERE GrupOpe = 'A' AND Operatore = 123")},
                            password),
                QStringLiteral("ready"));
    }
    f.txtRiferimento->setText(QStringLiteral("RIF PRIMA POSTAZIONE"));
    ui_.expectBox(QStringLiteral("Accesso concorrente"), ui::vbYes, QStringLiteral("Reinserire il record?"));
    ui_.expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, QStringLiteral("Componente reinserito."));
    f.cmdSalva->click();
    EXPECT_EQ(riferimento(), QStringLiteral("RIF PRIMA POSTAZIONE"));

    // The other station writes for a while: the save waits, fails as locked,
    // and Retry, once it is done, stores.
    ASSERT_EQ(altra_.start(database_, QStringLiteral("shared"), {QStringLiteral("BEGIN IMMEDIATE")}, password),
              QStringLiteral("ready"));
    DE().ConnessioneAperta().setBusyTimeout(100);
    ui_.primaDelPrimoBox = [this] { altra_.finish(); };
    f.txtRiferimento->setText(QStringLiteral("RIF DOPO IL BLOCCO"));
    ui_.expectBox(QStringLiteral("Accesso concorrente"), ui::vbRetry, QStringLiteral("attualmente bloccato"));
    f.cmdSalva->click();
    f.cmdEsci->click();
  });
  FormMain().Pulsante(QStringLiteral("cmdCompo"))->click();
  EXPECT_EQ(ui_.dialogsShown, QStringList{QStringLiteral("Componen")});
  EXPECT_EQ(riferimento(), QStringLiteral("RIF DOPO IL BLOCCO"));
  EXPECT_EQ(DE().ConnessioneAperta()
                .scalar(QStringLiteral("SELECT Denominazione FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 123"))
                .toString(),
            QStringLiteral("ALFA DALL'ALTRA POSTAZIONE"));
}

// A wait that is over leaves nothing on the screen behind the box that
// follows it: the main window's wait panel before the summary's notice on a
// Domanda printed final, the update's panel with its "Annulla..." before the
// update's outcome, the print window with its "Annulla" before the file's
// name. The scripted service looks at the screen as each box is asked.
enum class Percorso { Riepilogo, Aggiornamento, Stampa };

struct AttesaFinita {
  const char* nome;
  Percorso percorso;
  const char* titolo;  // the box after the wait
  const char* testo;
};

void PrintTo(const AttesaFinita& a, std::ostream* os) { *os << a.nome; }

class PannelloFinito : public ProgrammaCollegato, public ::testing::WithParamInterface<AttesaFinita> {
 protected:
  // The wait panels and their cancel buttons shown at this moment.
  static QStringList attesaVisibile() {
    QStringList visibili;
    Main& m = FormMain();
    QWidget* const pannelli[] = {m.panel_Attesa, m.PB1, m.pnlAttesa, m.cmdAnnullaAgg};
    for (QWidget* w : pannelli)
      if (w->isVisible()) visibili << w->objectName();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* stampa = qobject_cast<ViewStam*>(w); stampa && stampa->isVisible()) {
        visibili << stampa->objectName();
        if (stampa->cmAnnStamp->isVisible()) visibili << stampa->cmAnnStamp->objectName();
      }
    return visibili;
  }
};

TEST_P(PannelloFinito, SparitoPrimaDelBoxCheLoSegue) {
  const AttesaFinita& caso = GetParam();
  db::Connection& c = DE().ConnessioneAperta();
  if (caso.percorso != Percorso::Aggiornamento) c.execute(QStringLiteral("UPDATE Domande SET DomandaStampata = -1"));
  Main& m = mostrato();
  if (HasFailure()) return;

  std::optional<QStringList> alBox;
  ui_.onBox = [&](const ui::MessageBoxCall& b) {
    if (b.title != QLatin1String(caso.titolo) || !b.text.contains(QString::fromUtf8(caso.testo))) return;
    alBox = attesaVisibile();
    SalvaFoto(m, QStringLiteral("MainAlBox-") + QLatin1String(caso.nome));
  };
  QString comando;
  switch (caso.percorso) {
    case Percorso::Riepilogo:
      ui_.expectBox(QLatin1String(caso.titolo));
      ui_.onDialog(QStringLiteral("frmRiepDomanda"), [](QDialog& d) { d.close(); });
      comando = QStringLiteral("cmdAllega");
      break;
    case Percorso::Aggiornamento:
      aggiornamentoConfermato();
      ui_.expectBox(QLatin1String(caso.titolo));
      comando = QStringLiteral("cmdAggInst");
      break;
    case Percorso::Stampa:
      copiaModelli(cartella.path());
      // Three Null fields of the fixture, reported by the pages as they come.
      for (int i = 0; i < 3; ++i) ui_.expectBox(QStringLiteral("Errore in fase di stampa"), ui::vbOK, "94");
      ui_.onDialog(QStringLiteral("SelBozza"), [](QDialog&) {});
      ui_.onDialog(QStringLiteral("StBozza"), [](QDialog& d) {
        d.findChild<QPushButton*>("cmdSt")->click();
        d.findChild<QPushButton*>("cmdAnnSt")->click();
      });
      ui_.onDialog(QStringLiteral("ViewStam"), [](QDialog&) {});
      ui_.expectBox(QLatin1String(caso.titolo));
      comando = QStringLiteral("cmdStBozza");
      break;
  }
  m.Pulsante(comando)->click();
  ASSERT_TRUE(alBox.has_value()) << "the box after the wait was not shown";
  EXPECT_EQ(alBox->join(QStringLiteral(", ")).toStdString(), "") << "still on the screen behind the box";
}

const AttesaFinita kAttese[] = {
    {"RiepilogoDiUnaDomandaStampata", Percorso::Riepilogo, "Riepilogo dati della Proposta",
     "Domanda già stampata in definitivo"},
    {"AggiornamentoBaseDati", Percorso::Aggiornamento, "Aggiorna Base Dati", "Aggiornamento Base Dati effettuato."},
    {"StampaDellaBozza", Percorso::Stampa, "Compilazione File di stampa", "E' stato creato il file "},
};

INSTANTIATE_TEST_SUITE_P(Main, PannelloFinito, ::testing::ValuesIn(kAttese),
                         [](const auto& info) { return std::string(info.param.nome); });

// The main window while a job runs (the update waiting in its operator window,
// the draft print between its pages): its close is refused with the
// program's word and the job ends whole, with the program still there; its
// command given again starts nothing inside the job.
enum class Lavoro { Aggiornamento, Stampa };
enum class Atto { ChiusuraDellaPrincipale, ComandoDiNuovo };

struct DuranteIlLavoro {
  const char* nome;
  Lavoro lavoro;
  Atto atto;
};

void PrintTo(const DuranteIlLavoro& d, std::ostream* os) { *os << d.nome; }

class PrincipaleDuranteUnLavoro : public ProgrammaCollegato, public ::testing::WithParamInterface<DuranteIlLavoro> {};

TEST_P(PrincipaleDuranteUnLavoro, NienteSiChiudeENienteParteDentroIlLavoro) {
  const DuranteIlLavoro& caso = GetParam();
  // Printed final, as in the cases above: the print goes without the checks' own wait.
  if (caso.lavoro == Lavoro::Stampa)
    DE().ConnessioneAperta().execute(QStringLiteral("UPDATE Domande SET DomandaStampata = -1"));
  Main& m = mostrato();
  if (HasFailure()) return;
  const QString comando = caso.lavoro == Lavoro::Stampa ? QStringLiteral("cmdStBozza") : QStringLiteral("cmdAggInst");
  bool fatto = false;
  auto atto = [&] {
    fatto = true;
    if (caso.atto == Atto::ChiusuraDellaPrincipale)
      CasellaDiChiusura(m);
    else
      QTest::mouseClick(m.Pulsante(comando), Qt::LeftButton);
  };
  const bool chiude = caso.atto == Atto::ChiusuraDellaPrincipale;
  QTimer durante;
  if (caso.lavoro == Lavoro::Aggiornamento) {
    aggiornamentoConfermato(atto);
    if (chiude) ui_.expectBox(QString::fromLatin1(ui::kProgramTitle), ui::vbOK, ui::kJobRunningText);
    ui_.expectBox(QStringLiteral("Aggiorna Base Dati"), ui::vbOK, "Aggiornamento Base Dati effettuato.");
  } else {
    copiaModelli(cartella.path());
    // At the start of the second page, before the pages that report Null fields.
    durante.setInterval(0);
    QObject::connect(&durante, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ViewStam*>(w); v && v->isVisible() && v->lblPag->text() == QLatin1String("1")) {
          durante.stop();
          atto();
        }
    });
    durante.start();
    if (chiude) ui_.expectBox(QString::fromLatin1(ui::kProgramTitle), ui::vbOK, ui::kJobRunningText);
    for (int i = 0; i < 3; ++i) ui_.expectBox(QStringLiteral("Errore in fase di stampa"), ui::vbOK, "94");
    ui_.onDialog(QStringLiteral("SelBozza"), [](QDialog&) {});
    ui_.onDialog(QStringLiteral("StBozza"), [](QDialog& d) {
      d.findChild<QLineEdit*>("txtIntervallo")->setText("0");
      d.findChild<QPushButton*>("cmdSt")->click();
      d.findChild<QPushButton*>("cmdAnnSt")->click();
    });
    ui_.onDialog(QStringLiteral("ViewStam"), [](QDialog&) {});
    ui_.expectBox(QStringLiteral("Compilazione File di stampa"), ui::vbOK, "E' stato creato il file ");
  }
  m.Pulsante(comando)->click();
  ASSERT_TRUE(fatto);
  EXPECT_FALSE(ui_.endedWith.has_value()) << "the program ended inside the job";
  EXPECT_TRUE(MainCaricata() && m.isVisible());
  const QStringList finestre = caso.lavoro == Lavoro::Stampa ? QStringList{"SelBozza", "StBozza", "ViewStam"}
                                                             : QStringList{"frmFlagAgg", "frmInstOper"};
  EXPECT_EQ(ui_.dialogsShown, finestre) << "a second job started inside the first";
}

INSTANTIATE_TEST_SUITE_P(
    Main, PrincipaleDuranteUnLavoro,
    ::testing::Values(DuranteIlLavoro{"AggiornamentoChiusura", Lavoro::Aggiornamento, Atto::ChiusuraDellaPrincipale},
                      DuranteIlLavoro{"AggiornamentoDiNuovo", Lavoro::Aggiornamento, Atto::ComandoDiNuovo},
                      DuranteIlLavoro{"StampaChiusura", Lavoro::Stampa, Atto::ChiusuraDellaPrincipale},
                      DuranteIlLavoro{"StampaDiNuovo", Lavoro::Stampa, Atto::ComandoDiNuovo}),
    [](const auto& info) { return std::string(info.param.nome); });

// The update menu ends by closing the database and opening it again in the
// installation's mode, letting pending events run in between. A command of
// the main window the user gives right after the menu's last answer is in the
// event queue by then: it is dropped, with no error box, and the program goes
// on, the same command given next opening its window. The last answer:
// "Annulla" in the choice of the update, the "OK" of its outcome, or the "OK"
// of the message that the update could not open the database exclusively
// (the menu then goes on with the database closed). Whatever way the command
// is given: the button clicked or its key pressed, or its label clicked.
enum class UltimaRisposta { Annulla, Esito, AperturaNegata };
enum class Gesto { ClicSulPulsante, SpazioSulPulsante, ClicSullEtichetta };

struct ComandoInAttesa {
  const char* nome;
  UltimaRisposta ultima;
  Gesto gesto;
};

void PrintTo(const ComandoInAttesa& c, std::ostream* os) { *os << c.nome; }

// The user's gesture, posted to the event queue, where it waits for the
// program to read it.
void accoda(QWidget* w, Gesto g) {
  ASSERT_NE(w, nullptr);
  if (g == Gesto::SpazioSulPulsante) {
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(w, new QKeyEvent(t, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    return;
  }
  const QPointF dentro = QRectF(w->rect()).center();
  const QPointF schermo = w->mapToGlobal(dentro);
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonPress, dentro, schermo, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonRelease, dentro, schermo, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class ComandoDuranteLaRiapertura : public ProgrammaCollegato, public ::testing::WithParamInterface<ComandoInAttesa> {};

TEST_P(ComandoDuranteLaRiapertura, IgnoratoSenzaErroreEIlProgrammaProsegue) {
  const ComandoInAttesa& caso = GetParam();
  Main& m = mostrato();
  if (HasFailure()) return;
  auto sezione1 = [&] {
    accoda(caso.gesto == Gesto::ClicSullEtichetta ? static_cast<QWidget*>(m.EtichettaDi(QStringLiteral("Label2")))
                                                  : m.Pulsante(QStringLiteral("cmdCompo")),
           caso.gesto);
  };
  const QString altrove = database_ + QStringLiteral(".altrove");
  switch (caso.ultima) {
    case UltimaRisposta::Annulla:
      ui_.expectBox(QStringLiteral("Trasmissione dati"), ui::vbOK);
      ui_.expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbYes);
      ui_.onDialog(QStringLiteral("frmFlagAgg"), [&](QDialog& d) {
        sezione1();
        d.findChild<QPushButton*>("cmdAnnulla")->click();
      });
      break;
    case UltimaRisposta::Esito:
      aggiornamentoConfermato();
      ui_.expectBox(QStringLiteral("Aggiorna Base Dati"), ui::vbOK,
                    QStringLiteral("Aggiornamento Base Dati effettuato."));
      ui_.onBox = [&](const ui::MessageBoxCall& b) {
        if (b.title == QLatin1String("Aggiorna Base Dati")) sezione1();
      };
      break;
    case UltimaRisposta::AperturaNegata:
      // The update's exclusive opening fails, as when another station takes
      // the database the moment it is closed: here its file is away for
      // that moment.
      aggiornamentoConfermato([&] { ASSERT_TRUE(QFile::rename(database_, altrove)); });
      ui_.expectBox(QStringLiteral("Vindrelo"), ui::vbOK, QStringLiteral("Qualche client potrebbe ancora essere"));
      ui_.onBox = [&](const ui::MessageBoxCall& b) {
        if (b.title != QLatin1String("Vindrelo")) return;
        EXPECT_FALSE(BaseDatiAperta());
        EXPECT_TRUE(QFile::rename(altrove, database_));
        sezione1();
      };
      break;
  }
  m.Pulsante(QStringLiteral("cmdAggInst"))->click();
  QApplication::processEvents();
  EXPECT_FALSE(ui_.dialogsShown.contains(QStringLiteral("Componen"))) << "the command ran";
  EXPECT_FALSE(ui_.endedWith.has_value());
  ASSERT_TRUE(BaseDatiAperta());
  EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Shared);

  // The program goes on: the same command, given now, opens its window on
  // the database.
  ui_.onBox = nullptr;
  std::optional<bool> collegata;
  ui_.onDialog(QStringLiteral("Componen"), [&](QDialog& d) {
    collegata = DE().Collegato();
    d.close();
  });
  sezione1();
  EXPECT_TRUE(QTest::qWaitFor([&] { return collegata.has_value(); })) << "the command given after the menu";
  EXPECT_EQ(collegata, true);
  EXPECT_EQ(ui_.dialogsShown.count(QStringLiteral("Componen")), 1);
  EXPECT_FALSE(ui_.endedWith.has_value());
}

const ComandoInAttesa kComandiInAttesa[] = {
    {"AnnullaPoiClicSulPulsante", UltimaRisposta::Annulla, Gesto::ClicSulPulsante},
    {"AnnullaPoiSpazioSulPulsante", UltimaRisposta::Annulla, Gesto::SpazioSulPulsante},
    {"AnnullaPoiClicSullEtichetta", UltimaRisposta::Annulla, Gesto::ClicSullEtichetta},
    {"EsitoPoiClicSulPulsante", UltimaRisposta::Esito, Gesto::ClicSulPulsante},
    {"EsitoPoiSpazioSulPulsante", UltimaRisposta::Esito, Gesto::SpazioSulPulsante},
    {"EsitoPoiClicSullEtichetta", UltimaRisposta::Esito, Gesto::ClicSullEtichetta},
    {"AperturaNegataPoiClicSulPulsante", UltimaRisposta::AperturaNegata, Gesto::ClicSulPulsante},
    {"AperturaNegataPoiSpazioSulPulsante", UltimaRisposta::AperturaNegata, Gesto::SpazioSulPulsante},
    {"AperturaNegataPoiClicSullEtichetta", UltimaRisposta::AperturaNegata, Gesto::ClicSullEtichetta},
};

INSTANTIATE_TEST_SUITE_P(Main, ComandoDuranteLaRiapertura, ::testing::ValuesIn(kComandiInAttesa),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
