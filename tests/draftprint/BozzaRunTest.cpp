// The run: which sheets come out, in which order, with which numbers, and
// what a failure of the run or of the header does.
#include "app/foundation/Contesto.h"
#include "app/foundation/MessaggioDebug.h"
#include "app/foundation/RigaDiComando.h"
#include "tests/draftprint/BozzaFixture.h"

namespace {

// Takes the last text of a sheet as its number and checks that it stands at 100 by 280 mm (5670 by
// 15876 twips). A text drawn after the number would therefore fail here; a sheet without texts
// gives an empty string.
QString numeroPagina(const Foglio& f) {
  const std::vector<Op> t = f.testi();
  if (t.empty()) return {};
  const Op& ultimo = t.back();
  EXPECT_DOUBLE_EQ(ultimo.x, 5670);
  EXPECT_DOUBLE_EQ(ultimo.y, 15876);
  return ultimo.text;
}

TEST_F(Bozza, TuttaLaDomandaInVentisetteFogliNumerati) {
  const std::vector<Foglio> f = stampa();
  // Cover and attachments make 2 sheets, the sites 2, the client firms 3 and the five editions 4
  // each: 2 + 2 + 3 + 20 = 27. The indexes used in the other tests rest on this order.
  ASSERT_EQ(f.size(), 27u);
  for (size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(numeroPagina(f[i]), QString::number(i + 1));
    EXPECT_EQ(f[i].ops.back().kind, Kind::EndPage);
  }
  EXPECT_TRUE(f[0].ha("Alla CITTA' METROPOLITANA di VELLARO"));
  EXPECT_TRUE(f[1].ha("ALLEGA"));
  EXPECT_TRUE(f[2].ha("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE OPERATIVA INTERESSATA  A 123 1"));
  EXPECT_TRUE(f[3].ha("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE OPERATIVA INTERESSATA  A 123 1000"));
  EXPECT_TRUE(f[4].ha(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    B  501"));
  EXPECT_TRUE(f[5].ha(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    B  502"));
  EXPECT_TRUE(f[6].ha(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    B  503"));
  // Four sheets an edition, site 1 first, from sheet 8 on.
  const char* const corsi[] = {"0001", "0002", "0003", "0004", "0005"};
  for (int e = 0; e < 5; ++e) {
    SCOPED_TRACE(corsi[e]);
    // The editions start at indexes 7, 11, 15, 19 and 23, and the last one ends at 26, the 27th
    // sheet.
    const size_t p = 7 + 4 * e;
    EXPECT_TRUE(f[p].ha("2.1 SCHEDA DELL’EDIZIONE DEL CORSO"));
    EXPECT_TRUE(f[p + 1].ha("2.3  DATI  ANAGRAFICI RIFERITI AI SOGGETTI PARTNER"));
    EXPECT_TRUE(f[p + 2].ha("2.4 DELEGA"));
    EXPECT_TRUE(f[p + 3].ha("2.3 PREVENTIVO DI SPESA DELL’EDIZIONE DEL CORSO"));
    for (size_t k = p; k < p + 4; ++k) EXPECT_EQ(f[k].testo("4567 - ").text, QStringLiteral("4567 - ") + corsi[e]);
  }
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Bozza, OgniFoglioHaLIntestazione) {
  const Foglio f = stampa().at(12);
  const std::vector<Op> t = f.testi();
  ASSERT_GE(t.size(), 4u);
  struct Atteso {
    const char* testo;
    float x;
    bool sottolineato;
  } const attesi[] = {{"Numero domanda 4567", 567.f, false},
                      {"05/03/2018", 2664.9f, false},
                      {"ZE47HOLV (ver. 1.0.5)", 6066.9f, false},
                      {"Bozza", 10602.9f, true}};
  // The header has to be the first four texts of the sheet, in this order. Its x values are 10,
  // 47, 107 and 187 mm left unrounded, and the date comes from the clock set in SetUp.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(attesi[i].testo);
    EXPECT_EQ(t[i].text, QString::fromUtf8(attesi[i].testo));
    EXPECT_FLOAT_EQ(static_cast<float>(t[i].x), attesi[i].x);
    EXPECT_FLOAT_EQ(static_cast<float>(t[i].y), 567.f);
    EXPECT_EQ(t[i].size, 10);
    EXPECT_TRUE(t[i].bold);
    EXPECT_EQ(t[i].underline, attesi[i].sottolineato);
    EXPECT_EQ(t[i].font, QStringLiteral("Arial"));
  }
}

TEST_F(Bozza, DomandaVuotaDueFogli) {
  sql("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, PROV, IdPiano, Fase, Sottofase) "
      "VALUES (4568, 'C', 9, 1, '001', 900, 1, 2)");
  // The run takes the request from the context, so the new number has to be there before stampa is
  // called. With no sites, firms or editions, only the cover and the attachments are left.
  ContestoDiProva().NumDoma = 4568;
  const std::vector<Foglio> f = stampa();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(numeroPagina(f[1]), "2");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Bozza, UnaSedeSceltaLeSueEdizioniETutteLeAziende) {
  const std::vector<Foglio> f = stampa(QStringLiteral("1"));
  // Choosing a site narrows sites and editions but not firms: two opening sheets, one site, all
  // three firms and three editions of four sheets, 18 in all.
  ASSERT_EQ(f.size(), 2u + 1 + 3 + 12);
  EXPECT_TRUE(f[2].ha("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE OPERATIVA INTERESSATA  A 123 1"));
  EXPECT_TRUE(f[3].ha(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    B  501"));
  EXPECT_EQ(f[6].testo("4567 - ").text, "4567 - 0001");
  EXPECT_EQ(f.back().testo("4567 - ").text, "4567 - 0003");
}

TEST_F(Bozza, UnaSecondaStampaStampaAncoraTutteLeSedi) {
  // The site loop works on values of its own: the dialog's choice "all
  // sites" stays so, and a second run prints every site again.
  print::RecordingCanvas tela;
  // The same object prints twice here, unlike in stampa, which builds a new one each time; only so
  // can a value left over from the first run show up.
  BozzaEmergenza b(tela);
  b.StampaBozzaEmergenza(QStringLiteral("BOZZA"), QString());
  const size_t prima = fogli(tela).size();
  // Emptying the recording lets the second run be counted alone. Its first sheet must be numbered
  // 1 again and not 28.
  tela.ops.clear();
  b.StampaBozzaEmergenza(QStringLiteral("BOZZA"), QString());
  EXPECT_EQ(prima, 27u);
  EXPECT_EQ(fogli(tela).size(), 27u);
  EXPECT_EQ(numeroPagina(fogli(tela).front()), "1");
}

TEST_F(Bozza, UnGruppoConApostrofoHaLaSuaPagina) {
  // Inside an SQL literal two apostrophes stand for one, so '''' is a group of a single
  // apostrophe. The firm is entered, tied to the request and then to edition 0002.
  sql("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper) VALUES ('''', 7, 'APOSTROFO SRL', 'AZ')");
  sql("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, COD_ATECO) "
      "VALUES (4567, '''', 7, 'A', 123, '85.59')");
  sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente, "
      "GrupOpe, Operatore) VALUES (4567, 1, '0002', '''', 7, 1, 'A', 123)");
  const std::vector<Foglio> f = stampa();
  ASSERT_EQ(f.size(), 28u);
  // The apostrophe sorts before the letters, so the new page comes ahead of B 501 and takes index
  // 4, the first of the firms.
  EXPECT_TRUE(f[4].ha(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    '  7"));
  EXPECT_TRUE(f[4].ha("Denominazione APOSTROFO SRL"));
}

TEST_F(Bozza, TestoOltreIlFoglioSegnalatoENonDisegnato) {
  // 24 partners: the description of the last one would stand at 580 mm.
  for (int i = 1; i <= 23; ++i)
    sql("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Denominazione, "
        "AttivitaSvolta) VALUES (4567, 'A', 123, 1, '0002', ?, ?, 'Una riga.')",
        {QString::number(90000 + i), QStringLiteral("PARTNER %1").arg(i, 2, 10, QLatin1Char('0'))});
  // The names are 20 mm apart from 108 mm on, so the 24th stands at 108 + 23 * 20 = 568 mm and
  // still fits. Its description, 12 mm lower, needs 32886 twips, more than the 32767 of a 16-bit
  // number, and raises error 6.
  ui->expectBox(QStringLiteral("Errore in fase di stampa"), ui::vbOK, QStringLiteral("6"));
  const Foglio f = stampa().at(12);
  ASSERT_TRUE(f.ha("2.3  DATI  ANAGRAFICI RIFERITI AI SOGGETTI PARTNER"));
  EXPECT_EQ(f.righe().count(QStringLiteral("Una riga.")), 23);
  EXPECT_FALSE(f.ha("Simulazioni di cantiere.")) << "the 24th partner's description is not drawn";
  // Partners run from Z to A, so DELTA comes after every PARTNER and is the one at the bottom: its
  // name is drawn, its description is not.
  EXPECT_TRUE(f.ha("     DELTA SICUREZZA"));
  // The error costs one text and not the sheet, which still gets its number.
  EXPECT_EQ(numeroPagina(f), "13");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  EXPECT_TRUE(ui->boxes[0].text.startsWith(QStringLiteral("6\r\n")));
}

// A printer that refuses the header's first text a number of times.
class TelaCheRifiuta : public print::RecordingCanvas {
 public:
  int rifiuti = 0;
  void printText(const QString& text) override {
    // Only the first text of the header is refused, and each refusal uses up one of the count.
    // With a count of 1 the second attempt goes through to the recording.
    if (text.startsWith(QStringLiteral("Numero domanda")) && rifiuti > 0) {
      --rifiuti;
      throw VbError(482);
    }
    RecordingCanvas::printText(text);
  }
};

TEST_F(Bozza, IntestazioneRiprovaUnaVoltaSoloInDebug) {
  // Without Debug a single refusal gives one box and no header. With Debug the header is tried
  // once more: one refusal gives one box and then the header, while five give two boxes and none,
  // as there is no third attempt.
  struct Caso {
    bool debug;
    int rifiuti;
    int boxes;
    bool disegnata;
  } const casi[] = {{false, 1, 1, false}, {true, 1, 1, true}, {true, 5, 2, false}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(testing::Message() << "debug " << caso.debug << ", refusals " << caso.rifiuti);
    RigaDiComando().Debug = caso.debug;
    ui->boxes.clear();
    for (int i = 0; i < caso.boxes; ++i) ui->expectBox(QString::fromUtf8(ui::kProgramTitle));
    TelaCheRifiuta tela;
    tela.rifiuti = caso.rifiuti;
    BozzaEmergenza b(tela);
    // The cover is called directly, outside the run, so the page number checked at the end is set
    // by hand.
    b.Stato().NumPagina = 1;
    b.StampaCopertina(c().queryOne(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma=4567")));
    const Foglio f = fogli(tela).at(0);
    EXPECT_EQ(f.ha("Numero domanda"), caso.disegnata);
    EXPECT_EQ(f.ha("Bozza"), caso.disegnata) << "a header that gives up draws none of its later items";
    EXPECT_EQ(numeroPagina(f), "1") << "the page goes on";
    // Boxes still waiting are cleared so that they cannot be taken for those of the next case.
    ui->clearExpectations();
  }
}

}  // namespace
