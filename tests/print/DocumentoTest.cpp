// The page document that stands in for the word processor: placeholders are
// found in the text (case ignored, forward with wrap, never inside a value),
// boxes, bookmarks and table rows, the saved page, and the errors the page
// handlers act on.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include "platform/print/Documento.h"
#include "platform/print/Word.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

namespace {

using print::Documento;

const print::StileTesto kArial{QStringLiteral("Arial"), 10, false, false, false};

class DocumentoPagina : public ::testing::Test {
 protected:
  std::unique_ptr<Documento> apri(const QString& html) {
    cartella.write("modello.html", html.toUtf8());
    return Documento::apri(cartella.file("modello.html"));
  }
  TempFolder cartella;
};

struct CasoValore {
  const char* nome;
  QString valore;
  QString atteso;  // the page's text after the replacement
};

void PrintTo(const CasoValore& c, std::ostream* os) { *os << c.nome; }

class ValoreSegnaposto : public DocumentoPagina, public ::testing::WithParamInterface<CasoValore> {};

// A value goes in as typed: what looks like markup, an ampersand or a
// placeholder stays text, and line breaks break the line.
TEST_P(ValoreSegnaposto, EntraComeTestoSemplice) {
  auto d = apri("<p>A &lt;Corso&gt; B &lt;Corso&gt;</p>");
  d->sostituisciSegnaposto(GetParam().valore, "<Corso>", kArial);
  EXPECT_EQ(d->testo(), GetParam().atteso);
  // The next search finds the template's own placeholder, never the value.
  d->sostituisciSegnaposto("2", "<Corso>", kArial);
  EXPECT_EQ(d->testo(), QString(GetParam().atteso).replace("B <Corso>", "B 2"));
}

INSTANTIATE_TEST_SUITE_P(Valori, ValoreSegnaposto,
                         ::testing::Values(CasoValore{"ecommerciale", "&", "A & B <Corso>"},
                                           CasoValore{"markup", "<b>", "A <b> B <Corso>"},
                                           CasoValore{"crlf", "uno\r\ndue", "A uno\ndue B <Corso>"},
                                           CasoValore{"segnaposto", "<Corso>", "A <Corso> B <Corso>"},
                                           CasoValore{"vuoto", "", "A  B <Corso>"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DocumentoPagina, CercaInAvantiDallUltimaSostituzioneERiparteDallInizio) {
  auto d = apri("<p>&lt;Indirizzo&gt; &lt;numdoma&gt; &lt;Indirizzo&gt;</p>");
  d->sostituisciSegnaposto("N", "<NumDoma>", kArial);  // letter case ignored
  d->sostituisciSegnaposto("1", "<Indirizzo>", kArial);
  EXPECT_EQ(d->testo(), "<Indirizzo> N 1");
  d->sostituisciSegnaposto("2", "<Indirizzo>", kArial);  // wrapped to the start
  EXPECT_EQ(d->testo(), "2 N 1");
  // A placeholder no longer there changes nothing, bold or not.
  d->sostituisciSegnaposto("3", "<Indirizzo>", {QStringLiteral("Arial"), 10, true, false, false});
  d->sostituisciCasella("<chk1>", true);
  EXPECT_EQ(d->testo(), "2 N 1");
  EXPECT_EQ(d->documento().toHtml().count("font-weight:700"), 0);
}

TEST_F(DocumentoPagina, StileECaselle) {
  auto d = apri("<p>&lt;a&gt; &lt;b&gt; &lt;chk1&gt; &lt;chk2&gt;</p>");
  d->sostituisciSegnaposto("x", "<a>", {QStringLiteral("Times New Roman"), 12, true, false, true});
  d->sostituisciSegnaposto("y", "<b>", kArial);
  d->sostituisciCasella("<chk1>", true);
  d->sostituisciCasella("<chk2>", false);
  EXPECT_EQ(d->testo(), QString("x y ") + QChar(0x2612) + " " + QChar(0x2610));
  auto formato = [&](int pos) {
    QTextCursor c(&d->documento());
    c.setPosition(pos + 1);
    return c.charFormat();
  };
  EXPECT_EQ(formato(0).fontFamilies().toStringList(), QStringList{"Liberation Serif"});
  EXPECT_EQ(formato(0).fontPointSize(), 12);
  EXPECT_TRUE(formato(0).fontUnderline());
  EXPECT_EQ(formato(0).fontWeight(), QFont::Bold);
  EXPECT_EQ(formato(2).fontFamilies().toStringList(), QStringList{"Liberation Sans"});
  EXPECT_EQ(formato(2).fontWeight(), QFont::Normal);
  EXPECT_EQ(formato(4).fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
}

TEST_F(DocumentoPagina, ValoreTroppoLungoLasciaIlSegnaposto) {
  auto d = apri("<p>&lt;a&gt;</p>");
  EXPECT_EQ(errorOf([&] { d->sostituisciSegnaposto(QString(256, 'x'), "<a>", kArial); }), 5854);
  EXPECT_EQ(d->testo(), "<a>");
  d->sostituisciSegnaposto(QString(255, 'x'), "<a>", kArial);
  EXPECT_EQ(d->testo(), QString(255, 'x'));
}

// Rows go in right below the bookmark's line, each above the one before: the
// table reads in the reverse order of insertion. No bookmark survives the save.
TEST_F(DocumentoPagina, RigheSottoIlSegnalibroESalvataggioSenzaSegnalibri) {
  auto d = apri(
      "<p><a name=\"TabPartner\"></a>Partner:</p><table border=\"1\"><tr><td>&nbsp;</td><td></td></tr></table>"
      "<table><tr><td>h</td></tr><tr><td><a name=\"Sez32_Tab\">&nbsp;</a></td><td></td></tr></table>");
  for (const char* nome : {"C", "B", "A"}) {
    d->inserisciRigaSottoSegnalibro("TabPartner", false);
    d->scriviTesto(nome);
    d->cellaADestra();
    d->scriviTesto(QString(nome).toLower());
  }
  d->vaiASegnalibro("sez32_tab");  // bookmark names ignore letter case
  for (const char* cella : {"1", "2", "3", "4"}) {
    d->scriviTesto(cella);
    if (QString(cella) != "4") d->cellaADestra();
  }
  QTextTable* partner = nullptr;
  QTextTable* aziende = nullptr;
  for (QTextFrame* f : d->documento().rootFrame()->childFrames()) {
    if (auto* t = qobject_cast<QTextTable*>(f)) (partner ? aziende : partner) = t;
  }
  ASSERT_TRUE(partner && aziende);
  ASSERT_EQ(partner->rows(), 4);
  auto cella = [](QTextTable* t, int r, int c) {
    QTextCursor a = t->cellAt(r, c).firstCursorPosition();
    a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return a.selectedText().trimmed();
  };
  EXPECT_EQ(cella(partner, 0, 0), "A");
  EXPECT_EQ(cella(partner, 1, 1), "b");
  EXPECT_EQ(cella(partner, 2, 0), "C");
  EXPECT_EQ(aziende->rows(), 3);  // the bookmarked row filled, one appended
  EXPECT_EQ(cella(aziende, 1, 0), "1");
  EXPECT_EQ(cella(aziende, 2, 1), "4");
  EXPECT_EQ(d->contaSegnalibri(), 2);

  d->scriviIntestazione(10, "7", print::Allineamento::Centro);
  d->scriviIntestazione(11, "8", print::Allineamento::Centro);
  d->eliminaSegnalibri();
  EXPECT_EQ(d->contaSegnalibri(), 0);
  d->salva(cartella.file("Pagina7.tmp"));
  const print::PaginaSalvata p = print::leggiPagina(cartella.file("Pagina7.tmp"));
  EXPECT_EQ(p.piePagina, "7");
  EXPECT_FALSE(p.html.contains("<a name")) << p.html.toStdString();
  EXPECT_EQ(errorOf([&] { d->vaiASegnalibro("TabPartner"); }), 5101);
}

// The errors the pages' handlers tell apart.
TEST_F(DocumentoPagina, ErroriDelloStrumentoDiScrittura) {
  EXPECT_EQ(errorOf([] { print::richiedi(nullptr); }), 91);
  print::Word w;
  EXPECT_EQ(errorOf([&] { w.ActiveDocument(); }), 4248);
  EXPECT_EQ(errorOf([&] { w.Open(cartella.file("_WU38DEN_09.html")); }), 53);
  EXPECT_FALSE(w.HaDocumento());
}

}  // namespace

namespace {

// Every template carries each placeholder its page fills exactly once ("<n2>"
// of the cost page twice), the four identification ones included; text of
// the template itself never looks like a placeholder it does not fill.
TEST(Modelli, OgniSegnapostoUnaVolta) {
  const QStringList intestazione{"<NumDoma>", "<Data>", "<ver>", "<TIPOSTAMPA>"};
  const QStringList identificazione{"<Ope>",     "<SedeInt>", "<SedeOcc>",    "<ProtPiano>",
                                    "<ProgAtt>", "<ProgAcc>", "<idPercorso>", "<Corso>"};
  struct Caso {
    const char* file;
    QStringList segnaposti;
  };
  const QStringList costo{"<ProgCorso>", "<ProgSede>",   "<711Ore>",  "<711C1>",    "<711Tot>",      "<7TotFormFront>",
                          "<RetAll>",    "<ReddAllTot>", "<Tot1e2>",  "<s70>",      "<s70F>",        "<s70euro>",
                          "<s71>",       "<s71F>",       "<s71euro>", "<s72>",      "<s72F>",        "<s72euro>",
                          "<s73>",       "<s73F>",       "<s73euro>", "<PercPriv>", "<importoPriv>", "<s77euro>"};
  const Caso casi[] = {
      {"01",
       {"<n1>", "<Settore>", "<SottoSettore>", "<Indirizzo>", "<numFase>", "<numSottofase>", "<sf_dal>", "<sf_al>",
        "<progrPiano>", "<codAmb>", "<protNum>", "<protDel>", "<DetNum>", "<DetDel>"}},
      {"02", {"<chk1>", "<chk2>", "<TotEuro>", "<TotEdizioni>", "<TotOre>", "<TotDestinatari>", "<TotMonteOre>"}},
      {"03",
       {"<Ope>", "<Componente>", "<chk1>", "<chk2>", "<chk3>", "<DenominazioneSede>", "<Cod>", "<DenominazioneComune>",
        "<CodComune>", "<Cap>", "<Indirizzo>", "<Tel>", "<Fax>", "<Email>", "<Riferimento>"}},
      {"04",
       {"<DatiOperatore>", "<TipoOper>", "<CodFisc_Literal>", "<CodFisc>", "<ProgrSedeLeg>", "<Denominazione>",
        "<DenominazioneSL>", "<IndirizzoSL>", "<CapSL>", "<ComuneSL>", "<codAteco>", "<TipoSoggettoBen>",
        "<FineEsercizioSoggettoBen>", "<FormaGiuridicaBen>", "<chk1>", "<chk2>", "<chk3>", "<chk4>", "<NumAddetti>"}},
      {"05",
       identificazione + QStringList{"<ck1>", "<PresMinOre>", "<DenCorso>", "<CodAsseMisuraAzione>", "<strArea>",
                                     "<strSottoarea>", "<DatiCert>", "<NumAll>", "<DurataAnnOre>", "<strFinalita>"}},
      {"06", identificazione + QStringList{"<ProgCorso>", "<n2>", "<ProgSede>", "<ck1>", "<ck2>"}},
      {"07", identificazione + QStringList{"<ProgCorso>", "<n2>", "<ProgSede>", "<ck1>", "<ck2>", "<desc>", "<motiv>"}},
      {"08", identificazione + costo + QStringList{"<n2>", "<n2>"}},
  };
  static const QRegularExpression segnaposto(QStringLiteral("<[^<>\\s]+>"));
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.file);
    auto d = Documento::apri(QStringLiteral(QB_SOURCE_DIR "/data/templates/_WU38DEN_%1.html").arg(k.file));
    QStringList trovati;
    for (const auto& m : segnaposto.globalMatch(d->testo())) trovati << m.captured(0).toLower();
    QStringList attesi;
    for (const QString& s : intestazione + k.segnaposti) attesi << s.toLower();
    // "<numdoma>" of the edition pages is the identification's "<NumDoma>" in
    // another case: both are there.
    if (QString(k.file) >= "05") attesi << "<numdoma>";
    trovati.sort();
    attesi.sort();
    EXPECT_EQ(trovati, attesi);
  }
}

}  // namespace
