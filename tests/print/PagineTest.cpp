// What each page of the printed Domanda shows for the edge cases of its data:
// every page is compiled alone, as page 1 of a run, and read back from its
// page file.
#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "platform/print/Documento.h"
#include "platform/print/Word.h"
#include "tests/support/DomandaStampa.h"

namespace {

// Blanks as a reader sees them: non-breaking ones are blanks, runs count as one.
QString norm(QString s) {
  // Non-breaking blanks go first, so that a run mixing both kinds still shrinks to one. Line
  // breaks are not touched: the expected texts rely on them to tell cells apart.
  s.replace(QChar::Nbsp, QLatin1Char(' '));
  static const QRegularExpression spazi(QStringLiteral(" +"));
  return s.replace(spazi, QStringLiteral(" "));
}
bool contiene(const QString& testo, const QString& atteso) { return norm(testo).contains(norm(atteso)); }

// Prints single pages without a whole run: a test calls one page method of run, then testo() or
// righeUltimaTabella() reads back what it saved. Tests that print several pages in a row rely on
// ContaPagine staying 1, so that each save replaces Pagina1.tmp.
class Pagina : public DomandaStampa {
 protected:
  void SetUp() override {
    DomandaStampa::SetUp();
    copiaModelli(cartella.path());
    Stampa().TipoModello = "BOZZA";
    // Form_Activate, which a whole run calls after Form_Load, is left out here; the word
    // processor, the protocol number and the page number are therefore set by hand.
    Stampa().AppWord = std::make_shared<print::Word>();
    run.CediEventi = [] {};
    run.Form_Load();
    run.ProtocolloPiano = "2018/00123";
    run.ContaPagine = 1;
  }
  void TearDown() override {
    // Stampa() is shared by the whole process: resetting it keeps the print type and the word
    // processor from reaching the next test.
    Stampa() = StatoStampa{};
    DomandaStampa::TearDown();
  }
  // Reads the row as it stands now, so a test that changes the edition with sql() must do so
  // before calling this. The Corso alone is enough to find it, as the fixture numbers its editions
  // 0001 to 0005 across both sites.
  db::Row edizione(const QString& corso) {
    auto r = c().queryOne("SELECT * FROM QryCorsi WHERE NumDoma=4567 AND Corso=?", {corso});
    EXPECT_TRUE(r.has_value()) << corso.toStdString();
    return *r;
  }
  // The query must find a row, since the result is dereferenced at once.
  db::Row riga(const QString& sql) { return *c().queryOne(sql); }
  // The text of the saved page, one cell or paragraph a line.
  QString testo() {
    // The file is read anew at each call, so the text is that of the last page saved, not of the
    // page a test printed first.
    QTextDocument d;
    print::caricaPagina(d, print::leggiPagina(cartella.file("Pagina1.tmp")).html);
    return d.toPlainText();
  }
  // Rows of the page's last table (the card's companies, heading included).
  int righeUltimaTabella() {
    QTextDocument d;
    print::caricaPagina(d, print::leggiPagina(cartella.file("Pagina1.tmp")).html);
    int righe = 0;
    // Each table found overwrites the count, so the last one wins; 0 means no table. Only direct
    // children of the root frame are looked at, so a table nested in a cell does not count.
    for (QTextFrame* f : d.rootFrame()->childFrames())
      if (auto* t = qobject_cast<QTextTable*>(f)) righe = t->rows();
    return righe;
  }
  StampaInCorso run;
};

// A label of the template followed by what was placed in its cell.
MATCHER_P2(Riga, etichetta, valore, "") { return contiene(arg, QString(etichetta) + "\n" + QString(valore)); }

// One edition and what its cost page must show. Each pair is a label and the text that follows it,
// with a line break between cells: "40\n40,00\n5.000,00" is three filled cells, "0\n\n6.394,50"
// has an empty one in the middle.
struct CasoPreventivo {
  const char* corso;
  std::vector<std::pair<const char*, const char*>> righe;
  int erroriNull;  // boxes "94" of the values that cannot be computed
};

// GoogleTest finds this by argument-dependent lookup and names the case by its edition instead of
// dumping the bytes of the struct.
void PrintTo(const CasoPreventivo& c, std::ostream* os) { *os << c.corso; }

class Preventivo : public Pagina, public ::testing::WithParamInterface<CasoPreventivo> {};

TEST_P(Preventivo, ImportiEQuote) {
  // The boxes are announced before the page is printed, because they come up while
  // StampaPreventivo runs.
  for (int i = 0; i < GetParam().erroriNull; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94\r\n");
  const db::Row e = edizione(GetParam().corso);
  run.StampaPreventivo(e, GetParam().corso);
  const QString t = testo();
  for (const auto& [etichetta, valore] : GetParam().righe) EXPECT_THAT(t, Riga(etichetta, valore)) << t.toStdString();
}

// The amounts of 0001 can be checked by hand: 7.440,00 of training plus 6.394,50 of income make
// 13.834,50. The last total adds the items of the split instead: 5.000 + 3.000 + 2.000 + 1.000 +
// 6.394,50 = 17.394,50. The closing lambda gives names such as Corso0001, as a test name may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edizioni, Preventivo,
    ::testing::Values(CasoPreventivo{"0001",
                                     {{"Totale (euro)", "7.440,00"},
                                      {"Totale SPESE DI FORMAZIONE (euro)", "7.440,00"},
                                      {"Totale PREVENTIVO SPESE (1+2) (euro)", "13.834,50"},
                                      {"a) - Spese di preparazione", "40\n40,00\n5.000,00"},
                                      {"f) - Reddito allievi", "0\n\n6.394,50"},
                                      {"Totale COMPLESSIVO", "\n\n17.394,50"},
                                      {"2) - REDDITO DEGLI ALLIEVI (euro)", "6.394,50"}},
                                     0},
                      CasoPreventivo{"0002", {{"f) - Reddito allievi", "-10\n\n0,00"}, {"PERCORSO?", "NO"}}, 0},
                      // Null hours: empty in their own place; the cost built on them fails.
                      CasoPreventivo{"0003",
                                     {{"Num. Ore", "\nValore Atteso (C1)"},
                                      {"Totale (euro)", "\nTotale SPESE DI FORMAZIONE (euro)\n\n"},
                                      // The empty cell, then the empty line that follows every table.
                                      {"Totale PREVENTIVO SPESE (1+2) (euro)", "\n\nRIPARTIZIONE"}},
                                     3},
                      CasoPreventivo{"0004",
                                     {{"f) - Reddito allievi", "76\n\n250,00"},
                                      {"responsabile delle attività)", "1"},
                                      {"svolge il corso ", "1000"}},
                                     0}),
    [](const auto& info) { return std::string("Corso") + info.param.corso; });

// Accredited sites print themselves; from 1000 up the responsible site comes
// first and the occasional one beside it. The same on the card, partner and
// delegation pages.
TEST_F(Pagina, SediAccreditateEOccasionali) {
  // 999 is the last number still treated as accredited, and 0004 stands at 1000, so the two cases
  // lie on either side of the limit.
  sql("UPDATE CorsiProp SET SedeInteressata=999 WHERE Corso='0003'");
  struct Caso {
    const char* corso;
    const char* sedeInt;
    const char* sedeOcc;
    const char* progSede;
  };
  for (const Caso& k : {Caso{"0003", "999", "", "999"}, Caso{"0004", "1", "1000", "1"}}) {
    SCOPED_TRACE(k.corso);
    // Read after the UPDATE above, so that the row of 0003 carries site 999.
    const db::Row e = edizione(k.corso);
    for (int pagina = 0; pagina < 3; ++pagina) {
      if (pagina == 0) run.StampaSchedaCorso(e);
      if (pagina == 1) run.StampaPartner(e, k.corso);
      if (pagina == 2) run.StampaDelega(e, k.corso);
      const QString t = testo();
      EXPECT_THAT(t, Riga("responsabile delle attività)", k.sedeInt)) << t.toStdString();
      // The next label, "N. Protocollo", closes the expected text. Without it an empty sedeOcc
      // would match whatever the cell held.
      EXPECT_THAT(t, Riga("svolge il corso ", QString(k.sedeOcc) + "\nN. Protocollo")) << t.toStdString();
      if (pagina == 2) {
        EXPECT_THAT(t, Riga("Sede responsabile dell'edizione", k.progSede));
      }
    }
  }
}

// Follows the table of companies through none, one, two and three rows. The expected texts list
// the cells row by row, so they check the order of the columns as well as that of the companies.
TEST_F(Pagina, SchedaCorsoConLeAziendeCommittenti) {
  run.StampaSchedaCorso(edizione("0001"));
  const QString t = testo();
  EXPECT_THAT(t, Riga("Intervento formativo soggetto a particolari vincoli", "SI"));
  EXPECT_THAT(t, Riga("Asse, misura, azione", "A ,  1 ,  02"));
  EXPECT_THAT(t, Riga("CERTIFICAZIONE", "3 - ATTESTATO DI FREQUENZA"));
  EXPECT_THAT(t, Riga("DURATA COMPLESSIVA (in ore)", "1.200"));
  // One row per company, sorted, blanks trimmed, the count never grouped.
  EXPECT_TRUE(contiene(t,
                       "B \n501\nALFA MECCANICA - STABILIMENTO\n1\nBORGO ALTO\nVIA FERRIERA 3\nM\n1500\nSI\n"
                       "B\n503\nGAMMA COOPERATIVA - MAGAZZINO\n1\nVELLARO\nVIA ORTI 7\nP\n5\nNO"))
      << t.toStdString();
  // "s" is not "S"; no company leaves the table as the template has it.
  run.StampaSchedaCorso(edizione("0003"));
  EXPECT_THAT(testo(), Riga("Intervento formativo soggetto a particolari vincoli", "NO"));
  EXPECT_TRUE(contiene(testo(), "Svant. (2)\n \n\n"));
  // Two rows are the heading and the empty row the template brings along.
  EXPECT_EQ(righeUltimaTabella(), 2);
  // One company fills the bookmarked row; three add two rows.
  run.StampaSchedaCorso(edizione("0002"));
  EXPECT_EQ(righeUltimaTabella(), 2);
  // Company 502 is added last but belongs between 501 and 503, so the page shows it in the middle
  // only if the rows are sorted. The table then has the heading and three companies, four rows.
  sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente, "
      "GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) VALUES (4567, 1, '0001', 'B', 502, 1, 'A', 123, "
      "'001001', 0, 2)");
  run.StampaSchedaCorso(edizione("0001"));
  EXPECT_EQ(righeUltimaTabella(), 4);
  // The leading "SI" is the last cell of company 501, and the closing "503" starts the next row:
  // together they fix the place of 502.
  EXPECT_TRUE(contiene(testo(), "SI\nB\n502\nBETA SERVIZI - UFFICI\n1\nVELLARO\nCORSO ITALIA 40\nY\n2\nNO\nB\n503"))
      << testo().toStdString();
}

TEST_F(Pagina, PartnerInOrdineDiNomeEDelegaPerVoceESottovoce) {
  const db::Row e = edizione("0001");
  run.StampaPartner(e, "0001");
  QString t = testo();
  const qsizetype a = t.indexOf("ALFA RICERCHE"), b = t.indexOf("BETA CONSULENZA"), g = t.indexOf("GAMMA LABORATORI");
  // indexOf gives -1 for a missing name, and the chained comparison then fails too, so this checks
  // presence as well as order.
  EXPECT_TRUE(a > 0 && a < b && b < g) << t.toStdString();
  EXPECT_TRUE(contiene(t, QString("previsti soggetti Partner ") + QChar(0x2612) + " SI   " + QChar(0x2610) + " NO"))
      << t.toStdString();

  run.StampaDelega(e, "0001");
  t = testo();
  // 9 before 10 shows that the second number is sorted as a number; sorted as text, "10" would
  // come first. Here contains is used without norm, so blanks must match exactly.
  EXPECT_TRUE(t.contains("1 3\nPROGETTAZIONE\n2 9\nDOCENZA\n2 10\nTUTORAGGIO\n")) << t.toStdString();
  EXPECT_FALSE(t.contains("COORDINAMENTO"));
  // The line break inside the description must survive the replacement of its placeholder.
  EXPECT_TRUE(t.contains("Progettazione esecutiva dei moduli pratici\ne tutoraggio in azienda."));
  EXPECT_FALSE(t.contains("<desc>"));
}

// Under "DEBUG" the partner page shows the trace and runs a failing step once
// more; a step that fails again is reported as without "DEBUG".
TEST_F(Pagina, PartnerSottoDebugRiprovaUnaVolta) {
  // A Null in one partner's activity makes a single step of the page fail with error 94.
  sql("UPDATE CorsiPartner SET AttivitaSvolta=NULL WHERE Denominazione='ALFA RICERCHE'");
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    RigaDiComando().Debug = debug;
    // With Debug on, two boxes come in this order: the trace before the retry, then the usual
    // report when the retry fails as well. With Debug off only the second comes.
    if (debug) ui->expectBox("Corsalia", ui::vbOK, "Resume - err - Uso non valido di Null");
    ui->expectBox("Errore in fase di stampa", ui::vbOK, "94\r\nUso non valido di Null");
    run.StampaPartner(edizione("0001"), "0001");
    // The failed step does not cost the partner its place: the name is still printed.
    EXPECT_TRUE(contiene(testo(), "Denominazione ALFA RICERCHE")) << testo().toStdString();
  }
}

TEST_F(Pagina, CaselleDellaDelega) {
  const QString si = QString(QChar(0x2612)), no = QString(QChar(0x2610));
  struct Caso {
    QVariant delega;
    QString atteso;
  };
  // Null empties both boxes and "N" ticks NO. A lower-case "s" is neither, so the placeholders of
  // the template stay on the page as they are.
  for (const Caso& k : {Caso{QVariant(), no + " SI   " + no + " NO"}, Caso{"N", no + " SI   " + si + " NO"},
                        Caso{"s", "<ck1> SI   <ck2> NO"}}) {
    SCOPED_TRACE(k.delega.toString().toStdString());
    sql("UPDATE CorsiProp SET Delega=? WHERE Corso='0002'", {k.delega});
    run.StampaDelega(edizione("0002"), "0002");
    EXPECT_TRUE(contiene(testo(), "E' prevista delega: " + k.atteso)) << testo().toStdString();
  }
}

TEST_F(Pagina, SchedaImpresaCodiceFiscaleOPartitaIva) {
  struct Caso {
    int operatore;
    const char* letterale;
    const char* codice;
    int casella;  // the ticked size box
  };
  // The label changes with the kind of code the company has; 503 has none to show and gets the
  // combined label with an empty cell. casella counts from 1.
  for (const Caso& k : {Caso{501, "CODICE FISCALE", "01234567890", 3}, Caso{502, "PARTITA IVA", "09876543210", 1},
                        Caso{503, "CODICE FISCALE/P.IVA", "", 2}}) {
    SCOPED_TRACE(k.operatore);
    run.StampaSchedaImpresa(
        riga(QString("SELECT * FROM QryOperAziende WHERE NumDoma=4567 AND OperatoreAzienda=%1").arg(k.operatore)));
    const QString t = testo();
    // The next label, "PROGRESSIVO", marks the end of the code, so the empty code of 503 is really
    // checked.
    EXPECT_THAT(t, Riga(k.letterale, QString(k.codice) + "\nPROGRESSIVO")) << t.toStdString();
    QStringList caselle;
    // Collects the boxes of the whole page in reading order. The comparison below thus also
    // requires that there are exactly four and that one alone is ticked: for 501, casella 3 sets
    // index 2.
    for (QChar ch : t)
      if (ch == QChar(0x2612) || ch == QChar(0x2610)) caselle << QString(ch);
    QStringList attese(4, QString(QChar(0x2610)));
    attese[k.casella - 1] = QString(QChar(0x2612));
    EXPECT_EQ(caselle, attese);
  }
  // After the loop the saved page is that of 503, the last company printed.
  EXPECT_THAT(testo(), Riga("Attività prevalente ", "10.13.00 - "));
}

TEST_F(Pagina, AllegatiETotali) {
  struct Caso {
    double costo;
    const char* atteso;
  };
  // One amount needs the thousands separator, the other a zero before the comma.
  for (const Caso& k : {Caso{1250.5, "1.250,50"}, Caso{0.75, "0,75"}}) {
    // Clearing the cost of every edition first leaves 0001 as the only one that adds to the total.
    // The count stays 5, the number of editions in the fixture: those at zero still count.
    sql("UPDATE CorsiProp SET CostoTotale=0 WHERE NumDoma=4567");
    sql("UPDATE CorsiProp SET CostoTotale=? WHERE Corso='0001'", {k.costo});
    run.StampaAllegaTotali(riga("SELECT * FROM QryDomande WHERE NumDoma=4567"));
    const QString t = testo();
    EXPECT_THAT(t, Riga("Costo complessivo (euro)", k.atteso)) << t.toStdString();
    EXPECT_THAT(t, Riga("oggetto della presente domanda", "5"));
  }
  // Allega_1 true, Allega_2 false.
  EXPECT_TRUE(testo().contains(QString(QChar(0x2612)) + "\noriginale del formulario"));
  EXPECT_TRUE(testo().contains(QString(QChar(0x2610)) + "\ndocumentazione comprovante"));
}

TEST_F(Pagina, SezioneUnoDellaSedeOccasionale) {
  run.StampaSezione1Sede(riga("SELECT * FROM QryUnioneSediInt WHERE NumDoma=4567 AND Componente=1"));
  const QString t = testo();
  EXPECT_THAT(t, Riga("Codice anagrafico dell'operatore", "A 123"));
  EXPECT_THAT(t, Riga("Fax", "\nE-mail"));  // no fax: nothing of the placeholder stays
  // The operator's code is joined here, "A123", while the field above shows it with a blank, "A
  // 123".
  EXPECT_TRUE(t.contains("ENTE FORMAZIONE ALFA - SEDE CENTRALE (A123)"));
  EXPECT_TRUE(t.contains(QString(QChar(0x2612)) + " Sede legale"));
}

TEST_F(Pagina, LeDueCopertine) {
  // The real cover takes its values from the row and from run, such as the protocol number given
  // in SetUp.
  run.StampaCopertina(riga("SELECT * FROM QryDomande WHERE NumDoma=4567"));
  QString t = testo();
  for (const char* atteso :
       {"Alla REGIONE BORVALLE\n\nDirezione Coesione Sociale\n\nSettore Formazione Professionale\n",
        "Fase 1    Sottofase n. 2", "dal 01/03/2018 al 30/04/2018", "2018-P-0042", "VL1", "2018/00123 del 15/01/2018",
        "456 del 20/02/2018", "BOZZA"})
    EXPECT_TRUE(contiene(t, atteso)) << atteso << "\n" << t.toStdString();
  // The trial cover gets no row and shows placeholder words instead, even though SetUp has set a
  // protocol number and the Domanda is still current. "<progrPiano>" and "<codAmb>" stay as the
  // template has them.
  run.StampaCopertinaProva();
  t = testo();
  for (const char* atteso : {"Alla CITTA' METROPOLITANA di VELLARO\n\n\n\nServizio Formazione Professionale\n",
                             "Periodo di presentazione: dal Periodo al Periodo", "<progrPiano>", "<codAmb>",
                             "N_PROTOCOLLO del DATA_PROTOCOLLO", "N. Determina del DataDetermina"})
    EXPECT_TRUE(contiene(t, atteso)) << atteso << "\n" << t.toStdString();
}

// A number that is not negative gets a blank where the minus would stand, and its decimals follow
// a point. Null gives an empty text, and a text passes unchanged, comma included. No database is
// needed, hence a plain TEST.
TEST(CampoTesto, NumeriConIlPostoDelSegno) {
  EXPECT_EQ(CampoTesto(QVariant(12.5)), " 12.5");
  EXPECT_EQ(CampoTesto(QVariant(qlonglong(-3))), "-3");
  EXPECT_EQ(CampoTesto(QVariant(3)), " 3");
  EXPECT_EQ(CampoTesto(QVariant()), "");
  EXPECT_EQ(CampoTesto(QVariant("12,5")), "12,5");
}

}  // namespace
