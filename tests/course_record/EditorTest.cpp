// The editions window's logic over a table view: states and buttons, the
// first-activation question, moves, insert, delete, exit and the failures of
// a store, with the scripted message service and, where it matters, a second
// station on the same file.
#include <gtest/gtest.h>

#include <functional>

#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Drives the editor of editions without a real window. Tests store rows, call apri, write control
// texts straight into the table view, call the click handlers and then look at the view, the
// database and the shared ContestoCorso(). Rows that an opening should load must therefore be
// stored before apri, and message boxes are scripted with title, answer and a piece of text before
// the action that shows them. The fake window counts closures and answers the list of editions by
// writing the chosen code into ContestoCorso(), which it leaves untouched when the choice is
// empty.
struct FinestraFinta : FinestraCorsi {
  int chiusure = 0;
  QString scelta;  // what the list of editions answers; empty: cancelled
  void chiudi() override { ++chiusure; }
  void mostraElenco() override {
    if (!scelta.isEmpty()) ContestoCorso().CorsoSelezionato = scelta;
  }
};

// A scripted service that can act while a box is shown (another station at
// work while the user reads it).
struct UiConAzione : ScriptedUi {
  std::function<void(const ui::MessageBoxCall&)> mentreMostra;
  int messageBox(const ui::MessageBoxCall& call) override {
    // The action runs before the scripted answer goes back, so the editor resumes against the
    // database as the action left it.
    if (mentreMostra) mentreMostra(call);
    return ScriptedUi::messageBox(call);
  }
};

class Editor : public EdizioniProva {
 public:
  // The view an opening leaves for a valid stored edition: the load fills
  // what the record holds, the rest is what the estimate's tabs would show.
  void apri() {
    // The view is refilled in place and a new editor is built on it, so a second apri in one test
    // carries over no control states or editor flags.
    v = VistaValida();
    ed = std::make_unique<EditorEdizioni>(v, w);
    ASSERT_TRUE(ed->Form_Load());
  }
  bool acceso(const char* nome) { return v.abilitato(QString::fromLatin1(nome)); }
  // Gives one digit per control in the order of the names, 1 for enabled. Toolbar 0001011 means
  // that Salva, Aiuto and Esci are on; navigazione 11001 is First, Previous and Vai, the pattern
  // of the last edition.
  QString stato(std::initializer_list<const char*> nomi) {
    QString s;
    for (const char* n : nomi) s += acceso(n) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  QString toolbar() {
    return stato({"cmdInserisci", "cmdDuplica", "cmdElimina", "cmdSalva", "cmdStampa", "cmdAiuto", "cmdEsci"});
  }
  QString navigazione() { return stato({"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"}); }
  QVariant colonna(const QString& corso, const QString& nome) {
    return c().scalar("SELECT " + nome + " FROM CorsiProp WHERE NumDoma=500 AND Corso=?", {corso});
  }

  VistaTabella v;
  FinestraFinta w;
  // Declared after the view and the window it works on, so it is destroyed before them.
  std::unique_ptr<EditorEdizioni> ed;
};

TEST_F(Editor, SenzaEdizioniLaFinestraEVuotaEChiedeDiInserirne) {
  apri();
  EXPECT_EQ(v.testo("lblCorso"), " ---- ");
  EXPECT_EQ(toolbar(), "1000011");
  EXPECT_EQ(navigazione(), "00000");
  EXPECT_TRUE(ed->var.NessunaEdizione);
  EXPECT_EQ(v.testo("txtDenCorso"), "CORSO MACRO") << "preset from the macro-course";
  EXPECT_EQ(v.testo("cmbCert"), "2  FREQUENZA E PROFITTO");
  // Yes puts the editor straight into insertion: the toolbar goes from Inserisci, Aiuto, Esci to
  // Salva, Aiuto, Esci. The question belongs to the first activation, hence one scripted box for
  // two calls.
  ui->expectBox("Edizioni del corso", ui::vbYes, " Vuoi inserirne una ? ");
  ed->Form_Activate();
  EXPECT_TRUE(ed->var.InInserimento);
  EXPECT_EQ(toolbar(), "0001011");
  EXPECT_FALSE(acceso("cmbCompoResp")) << "site 12 is no occasional site";
  ed->Form_Activate();  // a later activation asks nothing
}

TEST_F(Editor, UnaDomandaStampataAvvisaESiApreInSolaLettura) {
  ContestoDiProva().DomandaStampata = true;
  // The second round adds an edition to the same database: the warning comes in both, but Stampa
  // is enabled only when there is something to print.
  for (bool conEdizione : {false, true}) {
    SCOPED_TRACE(conEdizione);
    if (conEdizione) edizione("0001");
    ui->expectBox("Corsi proposti", ui::vbOK, "Non sarà possibile modificare i dati dei corsi");
    apri();
    EXPECT_EQ(toolbar(), conEdizione ? "0000111" : "0000011");
    EXPECT_FALSE(acceso("txtSottCorso"));
    ed->Form_Activate();  // no question in a printed Domanda
  }
}

TEST_F(Editor, NavigazioneSuTreEdizioniSalvandoAOgniPasso) {
  for (const char* k : {"0001", "0002", "0003"}) edizione(k);
  // A move validates before it stores, and a stored edition goes through the whole chain: without
  // a company whose students add up to the edition's 10, the first move would be refused.
  azienda("0001", "C", 9, 1, 10);
  azienda("0002", "C", 9, 1, 10);
  azienda("0003", "C", 9, 1, 10);
  apri();
  EXPECT_EQ(v.testo("lblCorso"), "0001");
  EXPECT_EQ(toolbar(), "1111111");
  EXPECT_EQ(navigazione(), "00111");
  v.testi["txtDenCorso"] = QStringLiteral("TITOLO CAMBIATO");
  ed->cmdNext_Click();
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "TITOLO CAMBIATO") << "the move stored the edition first";
  EXPECT_EQ(ContestoCorso().Corso, "0002");
  EXPECT_EQ(navigazione(), "11111");
  ed->cmdNext_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0003");
  EXPECT_EQ(navigazione(), "11001");
  ed->cmdPrevious_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0002");
  ed->cmdFirst_Click();
  EXPECT_EQ(navigazione(), "00111");
  ed->cmdLast_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0003");
  EXPECT_FALSE(ed->var.Modificato);

  // An invalid edition stays where it is, counted as changed.
  v.testi["cmbCert"] = QString();
  ui->expectBox("Verifica dati", ui::vbOK, "CERTIFICAZIONE");
  ed->cmdFirst_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0003");
  EXPECT_TRUE(ed->var.Modificato);
  // Without this the go-to below would fail the same validation and stay on 0003.
  v.testi["cmbCert"] = QStringLiteral("2  FREQUENZA E PROFITTO");

  // Go-to: an edition of the set, then a code outside it.
  w.scelta = QStringLiteral("0002");
  ed->cmdVai_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0002");
  EXPECT_EQ(ContestoCorso().FiltroCorso, "NumDoma=500 AND SedeInteressata=12 AND Corso = '0002'");
  EXPECT_EQ(navigazione(), "11111");
  // The list writes 0099 into CorsoSelezionato, but no edition of the set has that code, so the
  // editor stays on 0002 and ContestoCorso().Corso must agree with it.
  w.scelta = QStringLiteral("0099");
  ed->cmdVai_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0002");
  EXPECT_EQ(ContestoCorso().Corso, "0002");
}

TEST_F(Editor, IlVaiAnnullatoNonValidaENonSalva) {
  edizione("0001");
  edizione("0002");
  apri();
  v.testi["cmbCert"] = QString();  // would fail the validation
  w.scelta.clear();
  // No box is scripted here: a cancelled list must return without the validation that the empty
  // certification would fail.
  ed->cmdVai_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0001");
}

TEST_F(Editor, InserireLaPrimaEdizioneLeDaIlCodice0001) {
  apri();
  ed->cmdInserisci_Click();
  EXPECT_EQ(navigazione(), "00000");
  // Rule 7 wants 1 to 14 students. A new edition is checked only up to that rule, so no company
  // has to be stored for it.
  v.testi["txtNumAll"] = QStringLiteral("10");
  ui->expectBox("Inserimento Corso", ui::vbOK, "PRIME VERIFICHE OK");
  ed->cmdSalva_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0001");
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "CORSO MACRO");
  EXPECT_FALSE(ed->var.InInserimento);
  EXPECT_FALSE(ed->var.NessunaEdizione);
  EXPECT_EQ(toolbar(), "1111111");
}

TEST_F(Editor, UnaNuovaEdizioneRifiutataNonScriveNulla) {
  apri();
  ed->cmdInserisci_Click();
  v.testi["txtNumAll"] = QStringLiteral("15");
  ui->expectBox("Verifica dati", ui::vbOK, "al massimo 14");
  ed->cmdSalva_Click();
  EXPECT_EQ(v.testo("lblCorso"), " ---- ");
  EXPECT_TRUE(ed->var.InInserimento);
  // A refused insertion leaves Modificato off, while a refused move on a stored edition turns it
  // on.
  EXPECT_FALSE(ed->var.Modificato);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiProp").toInt(), 0);
}

TEST_F(Editor, EliminaUnaEdizioneDiMezzoEPoiLUnica) {
  for (const char* k : {"0001", "0002", "0003"}) {
    edizione(k);
    azienda(k, "C", 9, 1, 10);
  }
  apri();
  ui->expectBox("Corsi proposti", ui::vbNo, "Confermi cancellazione edizione?");
  ed->cmdElimina_Click();
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiProp").toInt(), 3);

  ed->cmdNext_Click();
  partner("0002", "PRTCFS80A01H501X");
  ui->expectBox("Corsi proposti", ui::vbYes);
  // After a deletion the next edition in code order is shown, or the previous one when none
  // follows: deleting 0002 of three shows 0003, deleting 0003 shows 0001, and deleting that
  // empties the window and brings back the question about inserting.
  ed->cmdElimina_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0003") << "the next edition is shown";
  EXPECT_EQ(righe("CorsiPartner", "0002"), 0);
  EXPECT_EQ(navigazione(), "11001");

  ui->expectBox("Corsi proposti", ui::vbYes);
  ed->cmdElimina_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0001") << "the last one gone: the one before";

  ui->expectBox("Corsi proposti", ui::vbYes);
  ui->expectBox("Edizioni del corso", ui::vbNo, " Nessuna edizione ");
  ed->cmdElimina_Click();
  EXPECT_TRUE(ed->var.NessunaEdizione);
  EXPECT_EQ(v.testo("lblCorso"), " ---- ");
  EXPECT_EQ(toolbar(), "1000011");
  EXPECT_EQ(navigazione(), "00000");
}

TEST_F(Editor, EliminaUnaEdizioneGiaCancellataDaUnAltraStazione) {
  edizione("0001");
  edizione("0002");
  azienda("0001", "C", 9, 1, 10);
  apri();
  // The row vanishes after the editor has loaded it. The deletion then finds no parent row, yet
  // still clears the company left behind, tells the user and moves on to 0002.
  altraStazione()->execute("DELETE FROM CorsiProp WHERE Corso='0001'");
  ui->expectBox("Corsi proposti", ui::vbYes);
  ui->expectBox("Accesso concorrente", ui::vbOK, "già stato cancellato da un altro operatore. ");
  ed->cmdElimina_Click();
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 0);
  EXPECT_EQ(v.testo("lblCorso"), "0002");
}

// Leaving asks only when something changed. No closes without storing, Yes validates, stores and
// closes, Cancel stays. A changed student count is stricter: with 9 typed against the company's
// 10, even No brings the validation message and keeps the window open, so AllieviCambiatiNo
// expects a second box and no closure.
TEST_F(Editor, Uscita) {
  struct Caso {
    const char* nome;
    std::function<void(Editor&)> prepara;
    int risposta;  // 0: no question expected
    int chiusure;
    int salvataggi;  // rows whose title changed
  };
  const Caso casi[] = {
      {"Invariata", [](Editor&) {}, 0, 1, 0},
      {"TitoloCambiatoNo", [](Editor& e) { e.v.testi["txtDenCorso"] = "NUOVO"; }, ui::vbNo, 1, 0},
      {"TitoloCambiatoSi", [](Editor& e) { e.v.testi["txtDenCorso"] = "NUOVO"; }, ui::vbYes, 1, 1},
      {"TitoloCambiatoAnnulla", [](Editor& e) { e.v.testi["txtDenCorso"] = "NUOVO"; }, ui::vbCancel, 0, 0},
      {"AllieviCambiatiSi",
       [](Editor& e) {
         e.v.testi["txtNumAll"] = "9";
         e.v.testi["txtDenCorso"] = "NUOVO";
       },
       ui::vbYes, 0, 0},  // 9 students against 10 of the company: refused
      {"AllieviCambiatiNo", [](Editor& e) { e.v.testi["txtNumAll"] = "9"; }, ui::vbNo, 0, 0},
      {"AllieviCambiatiAnnulla", [](Editor& e) { e.v.testi["txtNumAll"] = "9"; }, ui::vbCancel, 0, 0},
      {"A1CambiatoSi",
       [](Editor& e) {
         e.v.testi["txt11A1"] = "13,00";
         e.v.testi["txtDenCorso"] = "NUOVO";
       },
       ui::vbYes, 1, 1},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    sql("DELETE FROM CorsiProp");
    sql("DELETE FROM CorsiPropAziende");
    edizione("0001");
    azienda("0001", "C", 9, 1, 10);
    // Assigning in place resets the closure count between cases; the rows were deleted above
    // because each case stores key 0001 anew.
    w = FinestraFinta{};
    apri();
    k.prepara(*this);
    if (k.risposta) ui->expectBox("Edizioni del corso", k.risposta, "Salvare le modifiche ?");
    if (k.nome == std::string("AllieviCambiatiSi") || k.nome == std::string("AllieviCambiatiNo"))
      ui->expectBox("Verifica dati", ui::vbOK, "allievi partecipanti");
    ed->cmdEsci_Click();
    EXPECT_EQ(w.chiusure, k.chiusure);
    EXPECT_EQ(colonna("0001", "DenCorso").toString() == "NUOVO" ? 1 : 0, k.salvataggi);
  }
  // The empty window closes at once.
  sql("DELETE FROM CorsiProp");
  w = FinestraFinta{};
  apri();
  ed->cmdEsci_Click();
  EXPECT_EQ(w.chiusure, 1);
}

TEST_F(Editor, UnaEdizioneGuastaSiEliminaConLeFiglieETerminaIlProgramma) {
  // A null QVariant stores NULL in NumAll, which the load treats as a broken record. After Yes it
  // deletes the edition with its children and ends the program, so Form_Load runs inside
  // expectProgramEnd and not through apri, which wants it to return true.
  edizione("0001", {{"NumAll", QVariant()}});
  azienda("0001", "C", 9, 1, 10);
  partner("0001", "PRTCFS80A01H501X");
  ui->expectBox("Anomalia del corso", ui::vbYes, "Eliminare il corso?");
  v = VistaValida();
  ed = std::make_unique<EditorEdizioni>(v, w);
  EXPECT_TRUE(expectProgramEnd([&] { ed->Form_Load(); }).has_value());
  EXPECT_EQ(righe("CorsiProp", "0001"), 0);
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 0);
  EXPECT_EQ(righe("CorsiPartner", "0001"), 0);
}

TEST_F(Editor, UnRecordCancellatoDaUnAltraStazioneDuranteIlSalvataggioSiReinserisce) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  apri();
  // The editor already holds the record, so its save is an update that finds no row. Yes turns it
  // into an insert of the values in the view, which is why the stored title is DOPO.
  altraStazione()->execute("DELETE FROM CorsiProp WHERE Corso='0001'");
  v.testi["txtDenCorso"] = QStringLiteral("DOPO");
  ui->expectBox("Accesso concorrente", ui::vbYes, "Reinserire il record?");
  ui->expectBox("Accesso concorrente", ui::vbOK, "Corso reinserito.");
  ed->cmdSalva_Click();
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "DOPO");
}

TEST_F(Editor, UnSalvataggioFallitoLasciaBaseDatiEFinestraComeErano) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  apri();
  // A valid change beside the bad one: if part of the record were written, this title would reach
  // the database. The failed conversion must leave EDIZIONE 0001 in the row and the typed text in
  // the view.
  v.testi["txtDenCorso"] = QStringLiteral("DIGITATO");
  v.testi["txt70Pformaz"] = QStringLiteral("cinque");  // no rule reads it; the store converts it
  ui->expectBox("AggQuery - Accesso concorrente", ui::vbCancel, "Errore 13");
  ed->cmdSalva_Click();
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "EDIZIONE 0001");
  EXPECT_EQ(v.testo("txtDenCorso"), "DIGITATO");
  EXPECT_EQ(w.chiusure, 1) << "Cancel closes the window";
  EXPECT_TRUE(ed->chiusa());
}

TEST_F(Editor, RiprovaDopoUnaGaraSulCodiceInserisceConUnCodiceNuovo) {
  apri();
  ed->cmdInserisci_Click();
  v.testi["txtNumAll"] = QStringLiteral("10");
  // The first insert fails; meanwhile another station stores 0001 at the same site.
  sql("CREATE TABLE Gara (x INTEGER)");
  sql("CREATE TRIGGER gara BEFORE INSERT ON CorsiProp WHEN (SELECT COUNT(*) FROM Gara)=0 "
      "BEGIN SELECT RAISE(ABORT, 'occupato'); END");
  UiConAzione u;
  auto* prima = ui::installService(&u);
  u.mentreMostra = [this](const ui::MessageBoxCall& b) {
    // The success box passes through here too; acting on it would insert 0001 a second time and
    // break the key.
    if (b.title != QLatin1String("AggQuery - Accesso concorrente")) return;
    auto altra = altraStazione();
    // This row must come first: with Gara still empty the trigger would abort the other station's
    // own insert as well.
    altra->execute("INSERT INTO Gara VALUES (1)");
    altra->execute(
        "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, IdMacroCorso, DenCorso) "
        "VALUES (500, 12, '0001', 900, 'DELL ALTRA')");
  };
  // Retry has to compute the code again: 0001 is taken by now, so the edition is stored as 0002
  // and the other station's row keeps its title.
  u.expectBox("AggQuery - Accesso concorrente", ui::vbRetry);
  u.expectBox("Inserimento Corso", ui::vbOK, "PRIME VERIFICHE OK");
  ed->cmdSalva_Click();
  // The scripted service is a local, so the earlier one has to be back before it goes out of
  // scope.
  ui::installService(prima);
  EXPECT_EQ(v.testo("lblCorso"), "0002");
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "DELL ALTRA");
  EXPECT_EQ(colonna("0002", "DenCorso").toString(), "CORSO MACRO");
}
}  // namespace

namespace {
TEST_F(Editor, LaStampaDiUnEdizioneValidaSalvaEPassaLaBozzaAllaStampa) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  QString tipo;
  int stampe = 0;
  // The hook captures locals by reference, so it is emptied before the test ends. Reading
  // TipoModello inside it checks the value in force at the moment of printing.
  ImpostaStampaBozzaCorso([&] {
    tipo = ContestoCorso().TipoModello;
    ++stampe;
  });
  apri();
  v.testi["txtDenCorso"] = QStringLiteral("DA STAMPARE");
  ed->cmdStampa_Click();
  EXPECT_EQ(stampe, 1);
  EXPECT_EQ(tipo, "BOZZA CORSO");
  EXPECT_EQ(colonna("0001", "DenCorso").toString(), "DA STAMPARE");
  EXPECT_EQ(ContestoCorso().FiltroCorso, "NumDoma=500 AND SedeInteressata=12 AND Corso = '0001'");

  // An invalid edition prints nothing.
  v.testi["cmbCert"] = QString();
  ui->expectBox("Verifica dati", ui::vbOK, "CERTIFICAZIONE");
  ed->cmdStampa_Click();
  EXPECT_EQ(stampe, 1);
  EXPECT_TRUE(ed->var.Modificato);
  ImpostaStampaBozzaCorso({});
}

TEST_F(Editor, InUnaDomandaStampataSpostamentiEStampaNonValidanoNeSalvano) {
  ContestoDiProva().DomandaStampata = true;
  // An occasional site, whose load enables the responsible component.
  ContestoCorso().SedeInteressata = QStringLiteral("1000");
  ContestoCorso().FiltroSede = QStringLiteral("NumDoma=500 AND SedeInteressata=1000");
  // The 999 is a marker that must survive the move, which in a printed Domanda stores nothing.
  edizione("0001", {{"CostoTotale", 999.0}, {"CompoResp", 5}}, 1000);
  edizione("0002", {{"CompoResp", 5}}, 1000);
  int stampe = 0;
  ImpostaStampaBozzaCorso([&] { ++stampe; });
  ui->expectBox("Corsi proposti", ui::vbOK, "Domanda già inviata");
  apri();
  EXPECT_EQ(navigazione(), "00111") << "a printed Domanda can still be browsed";
  // Nothing the store writes takes typing, on the first edition as on the next.
  const char* bloccati[] = {"txt70P", "txt73P", "txt12A2", "txtNumAll", "OptDelega(0)", "cmbCompoResp"};
  for (const char* n : bloccati) EXPECT_FALSE(acceso(n)) << n;
  v.testi["cmbCert"] = QString();  // would fail the validation
  ed->cmdNext_Click();
  EXPECT_EQ(v.testo("lblCorso"), "0002");
  for (const char* n : bloccati) EXPECT_FALSE(acceso(n)) << n;
  EXPECT_DOUBLE_EQ(colonna("0001", "CostoTotale").toDouble(), 999.0) << "nothing rewritten";
  ed->cmdStampa_Click();
  EXPECT_EQ(stampe, 1);
  ImpostaStampaBozzaCorso({});
}

// The lock of a Domanda printed final holds where every enable passes: a
// control whose value the store writes (each option of a Si/No pair too),
// enabled by whatever step comes later, stays disabled. In a Domanda not
// printed the same enable takes.
TEST_F(Editor, InUnaDomandaStampataNessunaAbilitazioneSfuggeAlBlocco) {
  edizione("0001");
  QStringList scritti;
  // The names come from CampiSalvati itself, so a field added to that list falls under this test
  // without a change here.
  for (const CampoSalvato& c : CampiSalvati()) {
    // The labels the store reads are the window's own, never typed into.
    if (c.controllo.isEmpty() || c.controllo.startsWith(QLatin1String("lbl"))) continue;
    // An option field is one entry but two controls, such as OptPartner(0) and OptPartner(1), and
    // both need the lock.
    if (c.regola == Salva::OpzioneSN)
      scritti << NomeElemento(c.controllo, 0) << NomeElemento(c.controllo, 1);
    else
      scritti << c.controllo;
  }
  ASSERT_TRUE(scritti.contains(QStringLiteral("OptPartner(1)")));
  for (const bool stampata : {true, false}) {
    SCOPED_TRACE(stampata ? "stampata" : "da stampare");
    ContestoDiProva().DomandaStampata = stampata;
    if (stampata) ui->expectBox("Corsi proposti", ui::vbOK, "Domanda già inviata");
    apri();
    for (const QString& n : scritti) {
      // Enabling is tried after the load, as a later step would do it. Each round has a fresh view
      // from apri, so the lock of the printed round does not reach the second.
      v.abilita(n, true);
      EXPECT_EQ(v.abilitato(n), !stampata) << n.toStdString();
    }
  }
}

TEST_F(Editor, UnaNuovaEdizioneNonScrittaNonDicePrimeVerificheOk) {
  apri();
  ed->cmdInserisci_Click();
  v.testi["txtNumAll"] = QStringLiteral("10");
  v.testi["txt70Pformaz"] = QStringLiteral("cinque");
  // No row is written when the conversion fails, so the label keeps its dashes and the insertion
  // must not report success; Cancel then closes the window.
  ui->expectBox("AggQuery - Accesso concorrente", ui::vbCancel);
  ed->cmdSalva_Click();  // no "PRIME VERIFICHE OK" may follow
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiProp").toInt(), 0);
  EXPECT_EQ(v.testo("lblCorso"), " ---- ");
  EXPECT_EQ(w.chiusure, 1);
}
}  // namespace
