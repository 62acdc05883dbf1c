// Whole print runs over the Domanda 4567 of the printing fixture: the pages in
// their order, the PDF's name and document information, the page files gone.
#include <QDir>
#include <QFile>
#include <map>

#include "app/foundation/Contesto.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "platform/file/Sostituzione.h"
#include "platform/print/Avanzi.h"
#include "platform/print/Word.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/Macchina.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/Pdf.h"
#include "tests/support/Processi.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/StampaDiUnAltroProcesso.h"

namespace {

class StampaRun : public DomandaStampa {
 protected:
  void SetUp() override {
    DomandaStampa::SetUp();
    copiaModelli(cartella.path());
    ui->setNow(QDateTime(QDate(2018, 3, 5), QTime(10, 30)));
  }
  void TearDown() override {
    Stampa() = StatoStampa{};
    DomandaStampa::TearDown();
  }
  // One run of the print window for a print type, as its opener starts it.
  void esegui(const QString& tipo, StampaInCorso& run) {
    Stampa().TipoModello = tipo;
    run.Form_Load();
    run.Form_Activate();
  }
  QString pdf(const QString& nome) { return cartella.file(nome); }
  // What the join leaves in the program folder besides the PDF: nothing.
  QStringList provvisori() { return QDir(cartella.path()).entryList({"*.parziale"}, QDir::Files); }
};

TEST_F(StampaRun, BozzaDellaDomandaIntera) {
  // The edition 0003 has no hours of its training item: its item cost, and
  // the total built on it, cannot be computed.
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94\r\nUso non valido di Null");
  ui->expectBox("Compilazione File di stampa", ui::vbOK, "QB63ZAL-A123-VL-Domanda4567.pdf");
  StampaInCorso run;
  Stampa().IntervalloStampa = 3000;
  esegui("BOZZA", run);
  EXPECT_EQ(ui->sleeps, std::vector<int>(27, 3000));  // after every page, the last one included
  const QString file = pdf("QB63ZAL-A123-VL-Domanda4567.pdf");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(ui->boxes.back().text, "E' stato creato il file " + file + ".");
  const auto info = infoPdf(file);
  EXPECT_EQ(info.value("Pages"), "27");
  EXPECT_EQ(info.value("Title"), "Morandel");
  EXPECT_EQ(info.value("Author"), "KVR Borvalle");
  EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
  EXPECT_EQ(provvisori(), QStringList());
  const QStringList pagine = testoPagine(file);
  ASSERT_EQ(pagine.size(), 27);
  // Each page: its section, its print type in the header, its number at the foot.
  const QStringList attese = {"Alla REGIONE BORVALLE", "DATI COMPLESSIVI", "SEZIONE 1  – SCHEDA", "SEZIONE 1  – SCHEDA",
                              "SEZIONE 1 BIS",         "SEZIONE 1 BIS",    "SEZIONE 1 BIS"};
  for (int i = 0; i < 27; ++i) {
    SCOPED_TRACE(i + 1);
    const QString& t = pagine[i];
    EXPECT_TRUE(t.contains("BOZZA"));
    EXPECT_TRUE(t.trimmed().endsWith(QString::number(i + 1))) << t.right(40).toStdString();
    if (i < attese.size()) {
      EXPECT_TRUE(t.simplified().contains(QString(attese[i]).simplified())) << t.toStdString();
    }
  }
}

}  // namespace

namespace {

// The other print types: the same name for the final copy, four pages for one
// edition, the trial of the empty models with no Domanda current.
TEST_F(StampaRun, OriginaleCorsoEProva) {
  struct Caso {
    const char* tipo;
    const char* file;
    const char* titolo;
    int pagine;
    int erroriNull;
  };
  for (const Caso& k :
       {Caso{"ORIGINALE", "QB63ZAL-A123-VL-Domanda4567.pdf", "Compilazione File di stampa", 27, 3},
        Caso{"BOZZA CORSO", "QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf", "stampa in PDF", 4, 0},
        Caso{"BOZZA CORSO", "QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf", "stampa in PDF", 4, 0},
        Caso{"PROVA-VUOTA", "QB63ZAL-Prova Modelli Vuoti-0.pdf", "Compilazione File di stampa", 1, 0}}) {
    SCOPED_TRACE(k.tipo);
    Stampa().SedeInteressata = "1";
    Stampa().Corso = "0002";
    if (QString(k.tipo) == "PROVA-VUOTA") ContestoDiProva().NumDoma = 0;
    for (int i = 0; i < k.erroriNull; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
    ui->expectBox(k.titolo, ui::vbOK, k.file);
    StampaInCorso run;
    esegui(k.tipo, run);
    if (QString(k.tipo) != "PROVA-VUOTA") {
      EXPECT_EQ(run.TestoLabel4(), QString("Compilazione ") + k.tipo + " in corso ...");
    }
    const QStringList pagine = testoPagine(pdf(k.file));
    ASSERT_EQ(pagine.size(), k.pagine);
    for (int i = 0; i < k.pagine; ++i) {
      EXPECT_TRUE(pagine[i].contains(k.tipo)) << i;
      EXPECT_TRUE(pagine[i].trimmed().endsWith(QString::number(i + 1))) << i;
    }
    EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
    QFile::remove(pdf(k.file));
  }
}

// Cancel pressed while the cover waits for events, the Domanda's cover and
// the trial's: the run stops there, no box, no PDF. The page files of an
// earlier run stay where they were.
TEST_F(StampaRun, AnnullaDuranteLaCopertina) {
  for (const char* tipo : {"BOZZA", "PROVA-VUOTA"}) {
    SCOPED_TRACE(tipo);
    if (QString(tipo) == "PROVA-VUOTA") ContestoDiProva().NumDoma = 0;
    cartella.write("Pagina3.tmp", "x");
    StampaInCorso run;
    run.CediEventi = [&] {
      if (run.ContaPagine == 1) run.cmAnnStamp_Click();
    };
    esegui(tipo, run);
    EXPECT_TRUE(run.StampaInterrotta);
    EXPECT_EQ(run.ContaPagine, 1);
    EXPECT_TRUE(ui->boxes.empty());
    EXPECT_EQ(pagineRimaste(cartella.path()), QStringList{"Pagina3.tmp"});
    EXPECT_EQ(QDir(cartella.path()).entryList({"*.pdf"}, QDir::Files), QStringList());
  }
}

// The word processor gone in a run that nobody cancelled, as a page begins
// (dropped: 91; its process ended: 462), one case per kind of page: the cover and the
// attachments page stop the run there without a word, the stop flag set;
// Sezione 1, Sezione 1 BIS and the edition's card leave that page without a
// word, and the run goes on; the other pages of an edition report each of
// their steps that fails on it, and the run goes on. A run that goes on meets
// the same at every later page, and its end makes no PDF; the pages saved
// before stay.
struct ParolaPersa {
  const char* nome;
  const char* tipo;
  short pagina;  // the page at whose start the word processor goes
  enum { Ferma, Lascia, Segnala } regola;
  enum { Rilasciata, ProcessoFinito } perdita = Rilasciata;
};

using nome_caso::PrintTo;

class ParolaPersaSenzaAnnullo : public StampaRun, public ::testing::WithParamInterface<ParolaPersa> {};

TEST_P(ParolaPersaSenzaAnnullo, LaPaginaFaComeDiceLaSuaRegola) {
  const ParolaPersa& k = GetParam();
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  const short pagine = QString(k.tipo) == "BOZZA" ? 27 : 4;
  // A page that reports tells every step it cannot take: as many boxes as
  // the pages from there on have such steps (and the 94 of the edition
  // without hours).
  if (k.regola != ParolaPersa::Ferma)
    for (int i = 0; i < 5000; ++i) ui->expectBox("Errore in fase di stampa");
  StampaInCorso run;
  std::map<short, QStringList> boxPerPagina;
  ui->onBox = [&](const ui::MessageBoxCall& b) { boxPerPagina[run.ContaPagine] << b.text; };
  run.CediEventi = [&] {
    if (run.ContaPagine != k.pagina || !Stampa().AppWord) return;
    if (k.perdita == ParolaPersa::ProcessoFinito)
      Stampa().AppWord->Termina();
    else
      Stampa().AppWord.reset();
  };
  esegui(k.tipo, run);
  ui->clearExpectations();
  EXPECT_EQ(run.StampaInterrotta, k.regola == ParolaPersa::Ferma);
  EXPECT_EQ(run.ContaPagine, k.regola == ParolaPersa::Ferma ? k.pagina : pagine);
  if (k.regola == ParolaPersa::Ferma) {
    EXPECT_TRUE(ui->boxes.empty());
  } else if (k.regola == ParolaPersa::Lascia) {
    EXPECT_EQ(boxPerPagina[k.pagina], QStringList()) << "the page left, and said so";
  } else {
    EXPECT_FALSE(boxPerPagina[k.pagina].isEmpty()) << "the word processor gone, and nothing said";
    const QString numero = k.perdita == ParolaPersa::ProcessoFinito ? "462\r\n" : "91\r\n";
    for (const QString& t : boxPerPagina[k.pagina]) EXPECT_TRUE(t.startsWith(numero)) << t.toStdString();
  }
  EXPECT_EQ(QDir(cartella.path()).entryList({"*.pdf", "*.parziale"}, QDir::Files), QStringList());
  EXPECT_EQ(pagineRimaste(cartella.path()), pagineFinoA(k.pagina - 1));
}

INSTANTIATE_TEST_SUITE_P(PerTipoDiPagina, ParolaPersaSenzaAnnullo,
                         ::testing::Values(ParolaPersa{"Copertina", "BOZZA", 1, ParolaPersa::Ferma},
                                           ParolaPersa{"Allegati", "BOZZA", 2, ParolaPersa::Ferma},
                                           ParolaPersa{"Sezione1", "BOZZA", 3, ParolaPersa::Lascia},
                                           ParolaPersa{"Sezione1Bis", "BOZZA", 6, ParolaPersa::Lascia},
                                           ParolaPersa{"SchedaDelCorso", "BOZZA CORSO", 1, ParolaPersa::Lascia},
                                           ParolaPersa{"Partner", "BOZZA CORSO", 2, ParolaPersa::Segnala},
                                           ParolaPersa{"Delega", "BOZZA CORSO", 3, ParolaPersa::Segnala},
                                           ParolaPersa{"Preventivo", "BOZZA CORSO", 4, ParolaPersa::Segnala},
                                           ParolaPersa{"CopertinaProcessoFinito", "BOZZA", 1, ParolaPersa::Ferma,
                                                       ParolaPersa::ProcessoFinito},
                                           ParolaPersa{"Sezione1ProcessoFinito", "BOZZA", 3, ParolaPersa::Lascia,
                                                       ParolaPersa::ProcessoFinito},
                                           ParolaPersa{"PartnerProcessoFinito", "BOZZA CORSO", 2, ParolaPersa::Segnala,
                                                       ParolaPersa::ProcessoFinito}),
                         NomeCaso());

// Cancel as a partner page begins, in the whole Domanda and in the four pages
// of one edition: the run stops there. No box for the pages it cut short, no
// pause after them, no PDF; the pages saved before the cancel stay.
TEST_F(StampaRun, AnnullaDuranteUnaPaginaPartner) {
  struct Caso {
    const char* tipo;
    const char* file;
    short pagina;        // the partner page at whose start "Annulla" is pressed
    size_t erroriPrima;  // the 94 boxes of the edition without hours, all before the cancel
  };
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  Stampa().IntervalloStampa = 1000;
  for (const Caso& k : {Caso{"BOZZA", "QB63ZAL-A123-VL-Domanda4567.pdf", 25, 3},
                        Caso{"BOZZA CORSO", "QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf", 2, 0}}) {
    SCOPED_TRACE(k.tipo);
    ui->boxes.clear();
    ui->sleeps.clear();
    for (size_t i = 0; i < k.erroriPrima; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94\r\n");
    StampaInCorso run;
    run.CediEventi = [&] {
      if (run.ContaPagine == k.pagina) run.cmAnnStamp_Click();
    };
    esegui(k.tipo, run);
    EXPECT_TRUE(run.StampaInterrotta);
    EXPECT_EQ(run.ContaPagine, k.pagina);
    EXPECT_EQ(ui->boxes.size(), k.erroriPrima);
    EXPECT_EQ(ui->sleeps, std::vector<int>(k.pagina - 1, 1000));
    EXPECT_FALSE(QFile::exists(pdf(k.file)));
    EXPECT_EQ(pagineRimaste(cartella.path()).size(), qsizetype(k.pagina - 1));
    EXPECT_EQ(provvisori(), QStringList());
    for (const QString& f : pagineRimaste(cartella.path())) QFile::remove(cartella.file(f));
  }
}

// The first page file of a run clears what runs that are over left in the
// program folder (a run killed, or one that ended without its PDF): their
// page files, their marks and the PDFs they were joining. While a run of a
// process still going, or of another station, marks the folder as at work,
// its page files stay.
TEST_F(StampaRun, LaStampaTogliIResiDelleStampeFinite) {
  const ProcessiDiProva processi;
  ASSERT_TRUE(processi.pronti());
  const qint64 morto = processi.morto();
  struct Caso {
    const char* nome;
    QString segno;  // the mark of the run that wrote Pagina30.tmp, if any
    bool tolte;
  } const casi[] = {
      {"a run killed", ".~Pagine." + filesicuro::Proprietario(morto) + ".tmp", true},
      {"a run that ended without its PDF", QString(), true},
      {"a run going on in another process", ".~Pagine." + filesicuro::Proprietario(processi.vivo()) + ".tmp", false},
      {"a run of another station", QString(".~Pagine.ALTRA-POSTAZIONE-%1.tmp").arg(morto), false},
  };
  const QString unione = "QB63ZAL-" + filesicuro::Proprietario(morto) + "-1.pdf.parziale";
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    cartella.write("Pagina30.tmp", "30\n\n<html><body><p>PAGINA DI UN'ALTRA STAMPA</p></body></html>");
    cartella.write(unione, "%PDF-1.4");
    if (!k.segno.isEmpty()) cartella.write(k.segno, "");
    ui->expectBox("stampa in PDF");
    StampaInCorso run;
    esegui("BOZZA CORSO", run);
    EXPECT_EQ(testoPagine(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf")).size(), 4);
    EXPECT_EQ(cartella.exists("Pagina30.tmp"), !k.tolte);
    EXPECT_FALSE(cartella.exists(unione));
    if (!k.segno.isEmpty()) {
      EXPECT_EQ(cartella.exists(k.segno), !k.tolte);
    }
    EXPECT_EQ(QDir(cartella.path()).entryList({".~Pagine.*"}, QDir::Files | QDir::Hidden).size(), k.tolte ? 0 : 1)
        << "the run's own mark goes with it";
    QFile::remove(cartella.file("Pagina30.tmp"));
    if (!k.segno.isEmpty()) QFile::remove(cartella.file(k.segno));
  }
}

// Two runs at once in one program folder, as two copies of the program on
// the station print: the first (a final copy, in a process of its own)
// stopped after its 14th page file, the second (a draft) run to its end, the
// first then continued. Neither writes over, joins or deletes the other's
// pages: each ends with its own whole PDF, every page of its own print type,
// and no page file or mark of either is left.
TEST_F(StampaRun, DueStampeInUnaCartellaNonSiToccanoLePagine) {
  StampaDiUnAltroProcesso prima;
  ASSERT_TRUE(prima.fermaAllaPagina(cartella.path(), cartella.file("QB63ZAL.mdb"), "ORIGINALE", 15))
      << prima.uscita().toStdString();
  ASSERT_TRUE(cartella.exists("Pagina14.tmp"));

  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
  ui->expectBox("Compilazione File di stampa");
  StampaInCorso seconda;
  esegui("BOZZA", seconda);
  ASSERT_TRUE(QFile::rename(pdf("QB63ZAL-A123-VL-Domanda4567.pdf"), pdf("bozza.pdf")));

  ASSERT_TRUE(prima.concludi());
  EXPECT_TRUE(prima.conclusaBene()) << prima.uscita().toStdString();
  EXPECT_FALSE(prima.uscita().contains("Errore generico")) << prima.uscita().toStdString();
  struct Stampata {
    const char* file;
    const char* tipo;
    const char* altro;
  } const stampate[] = {{"bozza.pdf", "BOZZA", "ORIGINALE"}, {"QB63ZAL-A123-VL-Domanda4567.pdf", "ORIGINALE", "BOZZA"}};
  for (const Stampata& s : stampate) {
    SCOPED_TRACE(s.file);
    const QStringList pagine = testoPagine(pdf(s.file));
    ASSERT_EQ(pagine.size(), 27);
    for (int i = 0; i < pagine.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(pagine[i].contains(s.tipo));
      EXPECT_FALSE(pagine[i].contains(s.altro));
      EXPECT_TRUE(pagine[i].trimmed().endsWith(QString::number(i + 1)));
    }
  }
  EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
  EXPECT_EQ(QDir(cartella.path()).entryList({".~Pagin*", "*.parziale"}, QDir::Files | QDir::Hidden), QStringList());
}

// A print on a station whose host name is long, or no UTF-8 text, alone in
// the folder and with another run at work: the names that carry the station
// (the PDFs being drawn and joined, the run's mark, its own page files) stay
// within the file system's limit, and the run ends with its PDF and leaves
// nothing behind.
TEST_F(StampaRun, StampaSuUnaMacchinaDalNomeLungo) {
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  const QString altra = ".~Pagine.ALTRA-POSTAZIONE-1.tmp";
  for (const MacchinaStrana& m : kMacchineStrane) {
    for (const bool altraAlLavoro : {false, true}) {
      SCOPED_TRACE(std::string(m.nome) + (altraAlLavoro ? ", another run at work" : ", alone"));
      const MacchinaDiProva macchina(m.host);
      if (altraAlLavoro) cartella.write(altra, "");
      ui->expectBox("stampa in PDF");
      StampaInCorso run;
      bool pagineProprie = false;
      run.CediEventi = [&] {
        if (run.ContaPagine == 2) pagineProprie = cartella.exists(print::NomePagina(1, true));
      };
      esegui("BOZZA CORSO", run);
      EXPECT_EQ(pagineProprie, altraAlLavoro);
      EXPECT_EQ(testoPagine(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf")).size(), 4);
      EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
      EXPECT_EQ(provvisori(), QStringList());
      EXPECT_EQ(QDir(cartella.path()).entryList({".~Pagin*"}, QDir::Files | QDir::Hidden),
                altraAlLavoro ? QStringList{altra} : QStringList());
      QFile::remove(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf"));
      QFile::remove(cartella.file(altra));
    }
  }
}

// The page files of its own that a run wrote while another was at work, left
// when it ended without its PDF, go at the next run of the same process (at
// the next start or run of the station once the process is over).
TEST_F(StampaRun, LePagineProprieDiUnaStampaFinitaVannoAllaSeguente) {
  const QString propria = print::NomePagina(5, true);
  cartella.write(propria, "5\n\n<html><body><p>PAGINA DI UNA STAMPA FINITA</p></body></html>");
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  ui->expectBox("stampa in PDF");
  StampaInCorso run;
  esegui("BOZZA CORSO", run);
  EXPECT_EQ(testoPagine(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf")).size(), 4);
  EXPECT_FALSE(cartella.exists(propria));
}

// A template that is not there: every step that needs it says so, the page is
// not saved, and the assembly that misses it ends the program rather than
// make a PDF short of pages.
TEST_F(StampaRun, ModelloMancante) {
  QFile::remove(cartella.file("_WU38DEN_03.html"));
  // Each of the two site pages: the open, the identification, 15 values and 3
  // boxes, the footer, the bookmarks and the save; then the edition without hours.
  for (int i = 0; i < 2 * 20 + 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK);
  ui->expectBox("Errore generico", ui::vbOK, "Errore  53 --> Impossibile trovare il file");
  StampaInCorso run;
  EXPECT_TRUE(expectProgramEnd([&] { esegui("BOZZA", run); }).has_value());
  EXPECT_TRUE(ui->boxes.front().text.startsWith("53\r\n"));
  EXPECT_EQ(ui->boxes.back().title, "Errore generico");
  EXPECT_FALSE(QFile::exists(pdf("QB63ZAL-A123-VL-Domanda4567.pdf")));
  EXPECT_TRUE(QFile::exists(cartella.file("Pagina1.tmp")));
  EXPECT_FALSE(QFile::exists(cartella.file("Pagina3.tmp")));
  EXPECT_EQ(provvisori(), QStringList());
}

// The PDF holds the page files as they stand when the run ends: a page file
// written again after its page was saved is joined as it reads then.
TEST_F(StampaRun, PaginaRiscrittaPrimaDellaFine) {
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
  ui->expectBox("Compilazione File di stampa", ui::vbOK);
  StampaInCorso run;
  run.CediEventi = [&] {
    if (run.ContaPagine == 27) cartella.write("Pagina3.tmp", "3\n\n<html><body><p>PAGINA RISCRITTA</p></body></html>");
  };
  esegui("BOZZA", run);
  const QStringList pagine = testoPagine(pdf("QB63ZAL-A123-VL-Domanda4567.pdf"));
  ASSERT_EQ(pagine.size(), 27);
  EXPECT_TRUE(pagine[2].contains("PAGINA RISCRITTA")) << pagine[2].toStdString();
  EXPECT_TRUE(pagine[3].contains("SEZIONE 1")) << pagine[3].toStdString();
  EXPECT_TRUE(pagine[26].trimmed().endsWith("27"));
  EXPECT_EQ(provvisori(), QStringList());
}

// The two ways to the PDF lay the pages out alike: the pages joined while the
// run goes on, and the page files read back when one of them changed before
// the end (here only its time). The partner and cost pages of an edition at
// an accredited site have the empty boxes "Sede occasionale" and "Componente
// responsabile"; read back from their files, their rows came out shorter.
TEST_F(StampaRun, DaiFileLeStessePagineDelFlusso) {
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  auto stampa = [&](bool daiFile) {
    ui->expectBox("stampa in PDF");
    StampaInCorso run;
    run.CediEventi = [&] {
      QFile pagina(cartella.file("Pagina1.tmp"));
      if (daiFile && run.ContaPagine == 4 && pagina.open(QIODevice::ReadWrite))
        pagina.setFileTime(QDateTime(QDate(2017, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime);
    };
    esegui("BOZZA CORSO", run);
    return fogliGrigi(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf"), 50);
  };
  const QList<FoglioGrigio> flusso = stampa(false);
  const QList<FoglioGrigio> file = stampa(true);
  ASSERT_EQ(flusso.size(), 4);
  ASSERT_EQ(file.size(), flusso.size());
  // Drawn by the same writer with the same fonts, the sheets match pixel for pixel.
  for (int i = 0; i < flusso.size(); ++i) {
    ASSERT_EQ(file[i].pixel.size(), flusso[i].pixel.size()) << "foglio " << i + 1;
    int diversi = 0;
    for (qsizetype p = 0; p < flusso[i].pixel.size(); ++p) diversi += file[i].pixel[p] != flusso[i].pixel[p];
    EXPECT_EQ(diversi, 0) << "foglio " << i + 1;
  }
}

// A card too long for one sheet goes on to the next; both carry its number.
TEST_F(StampaRun, SchedaSuDueFogli) {
  for (int i = 0; i < 40; ++i) {
    sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente, "
        "GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) VALUES (4567, 1, '0002', 'C', ?, 1, 'A', 123, "
        "'001001', 0, 1)",
        {600 + i});
  }
  Stampa().SedeInteressata = "1";
  Stampa().Corso = "0002";
  ui->expectBox("stampa in PDF");
  StampaInCorso run;
  esegui("BOZZA CORSO", run);
  const QStringList fogli = testoPagine(pdf("QB63ZAL-A123-VL-Domanda4567-Corso0002.pdf"));
  ASSERT_EQ(fogli.size(), 5);
  EXPECT_TRUE(fogli[0].trimmed().endsWith("1"));
  EXPECT_TRUE(fogli[1].trimmed().endsWith("1"));
  EXPECT_TRUE(fogli[1].contains("639"));
  EXPECT_TRUE(fogli[4].trimmed().endsWith("4"));
}

}  // namespace
