// What each sheet of the draft holds, read off the recording surface.
#include "tests/draftprint/BozzaFixture.h"

namespace {

// 190 mm at 56.7 twips each, 10773 twips: the column of the attachment check boxes.
constexpr double kX190 = 190 * 56.7;

// The pictures of a sheet, as "name@x,y" in whole twips (x to a tenth).
QStringList caselle(const Foglio& f) {
  QStringList r;
  // The comparison is case sensitive, so imgFooterPag2, with its small i, is left out and only the
  // check boxes remain.
  for (const Op& o : f.immagini())
    if (o.text.startsWith(QStringLiteral("Img")))
      r << QStringLiteral("%1@%2,%3").arg(o.text).arg(o.x, 0, 'f', 1).arg(o.y, 0, 'f', 0);
  return r;
}

// ---------------------------------------------------------------------------
// Attachments and overall data.

TEST_F(Bozza, AllegatiOgniCasellaSegueIlSuoCampo) {
  // Each y is a whole number of millimetres at 58 twips, not 56.7: 2610 is 45 mm and 9744 is 168
  // mm.
  const int ys[13] = {2610, 3132, 3828, 4466, 4930, 5568, 6264, 6728, 7366, 7946, 8526, 9164, 9744};
  const Foglio f = stampa().at(1);
  const std::vector<Op> img = f.immagini();
  // The footer picture is drawn first and the thirteen boxes follow, which is why box i is read at
  // i + 1.
  ASSERT_EQ(img.size(), 14u);
  EXPECT_EQ(img[0].text, "imgFooterPag2");
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i + 1);
    const bool spuntata = i == 2 || i == 6 || i == 12;  // Allega_3, _7 and _13
    EXPECT_EQ(img[i + 1].text, spuntata ? "ImgCheck" : "ImgUnCheck");
    // Both sides are narrowed to float, so a position worked out in single precision still equals
    // the product computed in double.
    EXPECT_FLOAT_EQ(static_cast<float>(img[i + 1].x), static_cast<float>(kX190));
    EXPECT_EQ(img[i + 1].y, ys[i]);
  }
  sql("UPDATE Domande SET Allega_3 = 0, Allega_7 = 0 WHERE NumDoma = 4567");
  // With fields 3 and 7 cleared only the thirteenth box stays ticked, at 168 mm, which ties each
  // box to its own field.
  EXPECT_EQ(caselle(stampa().at(1)).filter(QStringLiteral("ImgCheck@")), QStringList{"ImgCheck@10773.0,9744"});
}

TEST_F(Bozza, AllegatiDatiComplessivi) {
  struct Caso {
    const char* nome;
    const char* prima;
    QStringList righe;
  } const casi[] = {
      {"fixture",
       nullptr,
       {"Totale spesa Euro 12.240,25", "Totale edizioni   N. 5", "Totale ore      N. 1310", "Totale allievi   N. 1036",
        "Monte ore per allievi complessivo 54988"}},
      // A Null number of hours costs the two lines that need it, silently;
      // the trainees still add up.
      {"null hours",
       "UPDATE CorsiProp SET DurataAnnOre = NULL WHERE Corso = '0003'",
       {"Totale spesa Euro 12.240,25", "Totale edizioni   N. 5", "Totale ore      N. ", "Totale allievi   N. 1036",
        "Monte ore per allievi complessivo "}},
      {"grouped cost",
       "UPDATE CorsiProp SET CostoTotale = CASE Corso WHEN '0001' THEN 1234567.5 ELSE 0 END",
       {"Totale spesa Euro 1.234.567,50"}},
      {"no editions",
       "DELETE FROM CorsiProp",
       {"Totale spesa Euro 0,00", "Totale edizioni   N. 0", "Totale ore      N. 0", "Totale allievi   N. 0",
        "Monte ore per allievi complessivo 0"}},
  };
  // The cases run on the same database and build on each other: the Null hours of the second are
  // still there when the third rewrites the costs, and the deletion must stay last because it
  // leaves no rows to update.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    if (c.prima) sql(QString::fromUtf8(c.prima));
    const QStringList righe = stampa().at(1).righe();
    // The whole line has to match, trailing blank included, so "Totale ore      N. " is found only
    // when nothing follows the label.
    for (const QString& r : c.righe) EXPECT_TRUE(righe.contains(r)) << r.toStdString();
  }
  EXPECT_TRUE(ui->boxes.empty());
  // CorsiProp is empty by now, and the total is printed all the same. 226 * 56.7 is 12814.2, drawn
  // at the whole twip 12814.
  EXPECT_EQ(foglioCon("Totale spesa Euro ").testo("Totale spesa Euro ").y, 12814) << "226 mm: 234 with the origin -8";
}

// ---------------------------------------------------------------------------
// Sezione 1.

TEST_F(Bozza, Sezione1TipoDiSedeEAccreditamento) {
  struct Caso {
    QVariant tipo;
    const char* sl;
    const char* ul;
  } const casi[] = {{"SL", "ImgCheck", "ImgUnCheck"},
                    {"UL", "ImgUnCheck", "ImgCheck"},
                    {"sl", "ImgUnCheck", "ImgUnCheck"},
                    {QVariant(), "ImgUnCheck", "ImgUnCheck"}};
  // The type is matched by exact case: a lower-case sl ticks neither box, just as Null does, yet
  // both boxes are still drawn.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo.toString().toStdString());
    sql("UPDATE CorsiCompo SET TipoCompo = ? WHERE Componente = 1", {c.tipo});
    const QStringList img = caselle(stampa().at(2));
    // Across, a millimetre is 56.7 twips, and down it is 58, so 5216.4,4582 stands for 92 by 79
    // mm. The last two boxes, at 205 and 211 mm down, stay the same in all four cases.
    EXPECT_EQ(img, QStringList({QStringLiteral("%1@5216.4,4582").arg(c.sl), QStringLiteral("%1@7144.2,4582").arg(c.ul),
                                "ImgCheck@9128.7,11890", "ImgUnCheck@9128.7,12238"}));
  }
}

TEST_F(Bozza, Sezione1ValoriNulliLascianoLEtichetta) {
  const Foglio f = stampa().at(2);
  EXPECT_TRUE(f.ha("Telefono 011 555 1234  Fax "));
  // The text ends in the blank after Fax: with no number to print, the label keeps its place on
  // the line.
  EXPECT_EQ(f.testo("Telefono").text, "Telefono 011 555 1234  Fax ");
  EXPECT_EQ(f.testo("Denominazione della Sede").text,
            "Denominazione della Sede   ENTE FORMAZIONE ALFA - SEDE CENTRALE (A123)");
  EXPECT_EQ(f.testo("Comune ").text, "Comune VELLARO   codice Istat 001001");
  EXPECT_EQ(f.linee().size(), 4u);
  // 850.5 is exact in binary, so a double comparison holds here. 157 * 56.7 is 8901.9, which is
  // not, so the next check compares in float.
  EXPECT_DOUBLE_EQ(f.linee()[0].x, 850.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(f.linee()[3].y), 157 * 56.7f);
}

// ---------------------------------------------------------------------------
// Sezione 1 BIS.

TEST_F(Bozza, Sezione1BisIdentita) {
  struct Caso {
    QVariant cf;
    QVariant iva;
    const char* riga;
  } const casi[] = {{"01234567890", "01234567890", "PARTITA IVA 01234567890"},
                    {"X1", QVariant(), "CODICE FISCALE X1"},
                    {QVariant(), "0987", "PARTITA IVA 0987"},
                    {"", "0987", "PARTITA IVA 0987"},
                    {QVariant(), QVariant(), "CODICE FISCALE/P.IVA "},
                    {"   ", QVariant(), "CODICE FISCALE    "}};
  // When both numbers are equal the line is labelled PARTITA IVA. An empty CodFisc gives way to
  // PIva as a Null one does, while three blanks count as a value and are printed after CODICE
  // FISCALE.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.riga);
    sql("UPDATE Operatori SET CodFisc = ?, PIva = ? WHERE GrupOpe = 'B' AND Operatore = 501", {c.cf, c.iva});
    const Foglio f = stampa().at(4);
    // Eleven characters cover "PARTITA IVA" and the common beginning of the two CODICE FISCALE
    // labels. The line is thus found by its label, and a wrong value shows as a difference of text
    // and not as a missing line.
    const Op o = f.testo(QString::fromUtf8(c.riga).left(11));
    EXPECT_EQ(o.text, QString::fromUtf8(c.riga));
    EXPECT_EQ(o.y, 3912);  // 69 mm
  }
}

TEST_F(Bozza, Sezione1BisAttivitaDimensioneEForma) {
  sql("UPDATE CorsiOperAziende SET COD_ATECO = '85.59' WHERE OperatoreAzienda = 501");
  Foglio f = stampa().at(4);
  EXPECT_EQ(f.testo("Attività prevalente").text, "Attività prevalente  - 85.59 - SERVIZI DI ISTRUZIONE N.C.A.");
  EXPECT_EQ(f.testo("Forma giuridica").text, "Forma giuridica: SR - SOCIETA' A RESPONSABILITA' LIMITATA");
  EXPECT_EQ(f.testo("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE LEGALE").text,
            "PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE LEGALE 1");
  // The four size boxes stand in one row at 145 mm, and the fixture's firm ticks the third.
  EXPECT_EQ(caselle(f), QStringList({"ImgUnCheck@2438.1,8410", "ImgUnCheck@5216.4,8410", "ImgCheck@7824.6,8410",
                                     "ImgUnCheck@10489.5,8410"}));
  // A size that is not recognised is treated otherwise than a site type in section 1: there two
  // unticked boxes remain, here no box is drawn. The lower-case p shows that case matters here
  // too.
  for (const QVariant& dim : {QVariant("p"), QVariant()}) {
    sql("UPDATE CorsiOperAziende SET DimAzienda = ? WHERE OperatoreAzienda = 501", {dim});
    EXPECT_TRUE(caselle(stampa().at(4)).isEmpty()) << "no box at all";
  }
  EXPECT_TRUE(ui->boxes.empty());
}

// ---------------------------------------------------------------------------
// Edition card.

TEST_F(Bozza, SchedaEdizioneAziendeTagliateESvantaggiati) {
  // The longer name is there to be cut: the town column keeps 15 characters, "BORGO ALTO DI S",
  // and the name column 25, "ALFA MECCANICA - STABILIM".
  sql("UPDATE Comuni SET Denominazione = 'BORGO ALTO DI SOPRA VALLE' WHERE CodComune = '001002'");
  const Foglio f = stampa().at(7);
  QStringList riga501, riga503;
  // A table row is gathered by its y, as the recording knows no rows: 213 * 56.7 is 12077.1 and
  // 217 * 56.7 is 12303.9, rounded to 12077 and 12304. Firms therefore stand 4 mm apart.
  for (const Op& o : f.testi()) {
    if (o.y == 12077) riga501 << o.text;  // 213 mm
    if (o.y == 12304) riga503 << o.text;  // 217 mm
  }
  EXPECT_EQ(riga501, QStringList({"B 501", "ALFA MECCANICA - STABILIM", "1", "BORGO ALTO DI S", " VIA FERRIERA 3 ", "M",
                                  "1500", "SI"}));
  EXPECT_EQ(riga503.mid(0, 2), QStringList({"B 503", "GAMMA COOPERATIVA - MAGAZ"}));
  EXPECT_EQ(riga503.last(), "NO");
  EXPECT_EQ(f.testo("(1) Componente").y, 12531);  // 221 mm: two lines above it
  EXPECT_EQ(f.testo("(2) Allievi").y, 12758);     // 12757.5, half to even
  EXPECT_EQ(f.testo("1.200").x, 5330);            // duration at 94 mm, grouped
  EXPECT_TRUE(caselle(f).contains("ImgCheck@8731.8,5568"));
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Bozza, SchedaEdizioneSenzaAziendeESedeOccasionale) {
  const std::vector<Foglio> f = stampa();
  // Editions begin at index 7 and take four sheets each, so the card of the third is at 7 + 2 * 4
  // = 15.
  const Foglio& senza = f.at(15);  // 0003
  // With no firms the notes start at 213 mm, where the first firm would stand. Two firms move them
  // 8 mm down, to the 221 mm of the test above.
  EXPECT_EQ(senza.testo("(1) Componente").y, 12077);
  EXPECT_EQ(senza.testo("(2) Allievi").y, 12304);
  EXPECT_TRUE(caselle(senza).contains("ImgUnCheck@8731.8,5568")) << "CodQualif 's' is not 'S'";
  // The occasional site 1000: its responsible component, then the site itself.
  QStringList a177;
  for (const Op& o : f.at(19).testi())
    if (o.x == 10036) a177 << o.text;
  EXPECT_EQ(a177.mid(0, 2), QStringList({"1", "1000"}));
  // On the first edition's card the second text at 177 mm (10035.9, rounded to 10036) is empty but
  // still drawn, so the list keeps its two entries.
  QStringList b177;
  for (const Op& o : f.at(7).testi())
    if (o.x == 10036) b177 << o.text;
  EXPECT_EQ(b177.mid(0, 2), QStringList({"1", ""}));
}

// ---------------------------------------------------------------------------
// Partners.

TEST_F(Bozza, PartnerDallaZallaAConDescrizioniTagliate) {
  // Fifty zero bytes give 100 hexadecimal zeros, that is fifty pairs, each replaced by "12". With
  // the X this makes 101 characters, one more than a line of the description holds.
  sql("UPDATE CorsiPartner SET AttivitaSvolta = replace(hex(zeroblob(50)), '00', '12') || 'X' "
      "WHERE CodFiscale = '02222222222'");
  const Foglio f = stampa().at(8);
  const QStringList r = f.righe();
  const QString cifre = QString("0123456789").repeated(10);
  // Name and fiscal code are drawn with five blanks before them, which picks them out of the other
  // texts in drawing order.
  QStringList valori;
  for (const QString& t : r)
    if (t.startsWith(QStringLiteral("     "))) valori << t;
  EXPECT_EQ(valori, QStringList({"     GAMMA LABORATORI", "     03333333333", "     BETA CONSULENZA",
                                 "     02222222222", "     ALFA RICERCHE", "     01111111111"}));
  EXPECT_EQ(r.count(cifre), 3) << "350 characters: three lines, the last 50 dropped";
  EXPECT_TRUE(r.contains("X")) << "101 characters: the second line holds one";
  EXPECT_EQ(f.testo("     GAMMA").y, 6124);  // 108 mm
  EXPECT_EQ(f.testo("     BETA").y, 7258);   // 128 mm
  // BETA takes 24 mm, from 128 to 152, where GAMMA takes 20: a further line of description costs 4
  // mm. Positions after a partner depend on how long its text is.
  EXPECT_EQ(f.testo("     ALFA").y, 8618);   // 152 mm: BETA's second line pushes it down
  EXPECT_EQ(caselle(f), QStringList({"ImgCheck@8731.8,5684", "ImgUnCheck@9865.8,5684"}));
  // Index 12 is the partner sheet of the second edition, where the tick moves from the left box to
  // the right one.
  EXPECT_EQ(caselle(stampa().at(12)), QStringList({"ImgUnCheck@8731.8,5684", "ImgCheck@9865.8,5684"}));
}

// ---------------------------------------------------------------------------
// Delegation.

TEST_F(Bozza, DelegaVociScelteETestiA80Caratteri) {
  const Foglio f = stampa().at(9);
  const QStringList r = f.righe();
  const qsizetype i = r.indexOf("Descrizione");
  ASSERT_GE(i, 0);
  // Each sub-item gives two texts, its numbers and its description, from the highest down.
  // Compared as text in descending order, 9 would come before 10, so this list needs the numbers
  // compared as numbers.
  EXPECT_EQ(r.mid(i + 1, 6), QStringList({"2 10", "TUTORAGGIO", "2 9", "DOCENZA", "1 3", "PROGETTAZIONE"}));
  EXPECT_EQ(f.testo("Descrizione dettagliata").y, 7484);   // 132 mm after three sub-items
  EXPECT_EQ(f.testo("Motivazione della delega").y, 8392);  // 148 mm after one description line
  // The motivation is 81 characters long and is cut after 80, leaving the B on a second line. The
  // closing "10" is the page number, since index 9 is the tenth sheet.
  EXPECT_EQ(r.mid(r.indexOf("Motivazione della delega") + 1), QStringList({QString(80, QLatin1Char('A')), "B", "10"}));
  for (const Op& o : f.testi()) {
    if (o.text == "B") {
      EXPECT_EQ(o.size, 8);
    }
  }
  EXPECT_EQ(caselle(f), QStringList({"ImgCheck@8731.8,5684", "ImgUnCheck@9865.8,5684"}));
  // Chosen sub-items are listed whatever the delegation switch says.
  const Foglio g = stampa().at(13);
  EXPECT_TRUE(g.righe().contains("1 3"));
  // Index 13 is the delegation sheet of the second edition: its right box is ticked, and the
  // sub-items are printed even so.
  EXPECT_EQ(caselle(g), QStringList({"ImgUnCheck@8731.8,5684", "ImgCheck@9865.8,5684"}));
}

// ---------------------------------------------------------------------------
// Cost estimate.

TEST_F(Bozza, PreventivoCostoDellaFormazione) {
  // The amount is computed from the unrounded factors: 10 * 10 * 9.4 gives 940, though the last
  // factor is printed as 9 and would give 900. A Null factor prints no text of its own, so the
  // third case has one value fewer, and both amounts become 0,00.
  struct Caso {
    QVariant ucs, ore, c1;
    QStringList valori;  // x 57, 97, 155, 177 and the total at 177
  } const casi[] = {
      {12.5, 40, 10, {"12,50", "40", "10", "5.000,00", "5.000,00"}},
      {10, 10, 9.4, {"10,00", "10", "9", "940,00", "940,00"}},
      {10, QVariant(), 9, {"10,00", "9", "0,00", "0,00"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valori.join(' ').toStdString());
    sql("UPDATE CorsiProp SET a11_ParamA1 = ?, a11_Ore = ?, a11_ParamC1 = ? WHERE Corso = '0001'",
        {c.ucs, c.ore, c.c1});
    const Foglio f = stampa().at(10);
    QStringList v;
    // Keeps the values of the formula row at 120 mm (6804) and of the total at 124 mm (7031). The
    // lower bound on x drops what stands left of the 57 mm column, and the signs and the caption
    // of the total are dropped by their text.
    for (const Op& o : f.testi())
      if ((o.y == 6804 || o.y == 7031) && o.x >= 3231 && o.text != "=" && !o.text.startsWith("X") &&
          !o.text.startsWith("Totale"))
        v << o.text;
    EXPECT_EQ(v, c.valori);
  }
  EXPECT_TRUE(ui->boxes.empty()) << "a Null factor is passed over silently";
  EXPECT_EQ(caselle(stampa().at(10)), QStringList({"ImgCheck@1417.5,8120"}));
  // Index 14 is the estimate of the second edition, where the same box at 25 by 140 mm is drawn
  // unticked.
  EXPECT_EQ(caselle(stampa().at(14)), QStringList({"ImgUnCheck@1417.5,8120"}));
}

}  // namespace
