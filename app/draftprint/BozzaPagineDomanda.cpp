// The draft's pages of the Domanda as a whole: the cover letter, the
// attachments with the overall data, a site's Sezione 1 and a commissioning
// company's Sezione 1 BIS.
#include "app/draftprint/BozzaEmergenza_p.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/UfficiDestinatari.h"
#include "platform/text/VbRuntime.h"

using bozza::campo;
using bozza::solo;
using bozza::unito;

// Draws the letter from the top down, most of it fixed text. Values from the database are first
// read into strings, each in its own step, so a sentence still prints with a gap where a value
// could not be read.
void BozzaEmergenza::StampaCopertina(const std::optional<db::Row>& domanda) {
  pagina([&] {
    // Kept in the run's state because the heading block of every course page prints it. This is
    // the reason the cover has to come first.
    passo([&] { s_.NumProtocollo = solo(campo(domanda, "N_PROTOCOLLO")); });
    // The picture is placed without the origin, so it does not matter that s_.OrigineY is set only
    // after it.
    passo([&] {
      tela_.drawPicture(QStringLiteral("imgBannerPag1"), ImmaginiPrinter().imgBannerPag1, TwipLinea(11), TwipLinea(20));
    });
    s_.OrigineY = 0;
    testo(83, 40, 8, "I", QStringLiteral("Riservato agli uffici"));
    testo(70, 130, 10, "B", QStringLiteral("Alla CITTA' METROPOLITANA di VELLARO"));
    testo(78, 130, 10, "B", QStringLiteral("Servizio Formazione Professionale"));
    testo(82, 130, 10, "-", QString::fromUtf8(kIndirizzoUfficioCittaMetropolitana));
    testo(98, 17, 10, "-", QStringLiteral("Protocollo n. __________________ del ____________________"));
    testo(110, 24, 10, "B",
          QStringLiteral("Oggetto:  Richiesta  di  attivazione  di  edizioni corsuali previste dal Bando della Città "
                         "Metropolitana di"));
    testo(114, 41, 10, "B",
          QStringLiteral("Vellaro attuativo della Misura 3.10IV.12.02.02 – Piani Formativi di Area a finanziamento "
                         "indiretto "));
    testo(118, 41, 10, "-",
          QStringLiteral("per imprese e soggetti assimilabili realizzati da operatori accreditati -  Periodo  2016- "
                         "2018"));
    // The period line grows a statement at a time, so a failing part leaves
    // what the earlier parts built.
    QString periodo;
    // Starts the string afresh; the steps after it only append. If this one fails, the line begins
    // with the part about the Sottofase.
    passo([&] { periodo = QStringLiteral("Fase n. ") + unito(campo(domanda, "Fase")); });
    passo([&] { periodo += QStringLiteral(" Sottofase n. ") + unito(campo(domanda, "Sottofase")); });
    // The whole addition is worked out before it is appended, so a failure in CInt or
    // InizioPeriodo adds nothing, not even " dal ". Fase and Sottofase are read again here, so one
    // that cannot be converted also costs the closing date below.
    passo([&] {
      periodo += QStringLiteral(" dal ") +
                 InizioPeriodo(vb::CInt(campo(domanda, "Fase")), vb::CInt(campo(domanda, "Sottofase")));
    });
    passo([&] {
      periodo +=
          QStringLiteral(" al ") + FinePeriodo(vb::CInt(campo(domanda, "Fase")), vb::CInt(campo(domanda, "Sottofase")));
    });
    testo(126, 75, 10, "-", periodo);
    testo(134, 24, 10, "-",
          QStringLiteral("...l...     Sottoscritto/a... ...... ......................................................."
                         "....................     ................................................."));
    testo(
        142, 24, 10, "-",
        QStringLiteral("nat...      a ................................................................................"
                       "…………  Prov.........   il …../…../......"));
    testo(150, 24, 10, "-",
          QStringLiteral("Residente in ...........................................................,   via ........."
                         "........................................................,  n. .......... "));
    testo(158, 24, 10, "-",
          QStringLiteral("in qualità di legale rappresentante/procuratore speciale del soggetto proponente "));
    testo(162, 24, 8, "-", QStringLiteral("(Consorzio di Imprese/Agenzia Formativa/Capofila di RT)"));

    // Everything from here on is 16 mm lower than its y says: this line, written at 162 like the
    // one before it, lands at 178, and the last line of the letter, at 240, lands at 256.
    s_.OrigineY = 16;
    testo(
        162, 24, 8, "-",
        QStringLiteral("identificabile tra gli  operatori di cui alla L.R.63/95, art.11, comma 1, lettere a), b), c), "
                       "d)"));
    testo(170, 102, 10, "B", QStringLiteral("CHIEDE"));
    testo(178, 20, 10, "-",
          QStringLiteral("l’autorizzazione all’avvio delle edizioni corsuali previste dal Piano Formativo di Area "
                         "presentato a valere sul"));

    // The plan's protocol and approval: four reads, each on its own.
    std::optional<db::Row> piano;
    // Kept apart from the reads below, so that a failure here just leaves `piano` empty. Each of
    // the four reads then fails on its own and its string stays empty.
    passo([&] {
      const QVariant idPiano = campo(domanda, "idPiano");
      // Raising 94 ends the step without a message, so a Domanda with no plan does not reach the
      // query.
      if (bozza::nullo(idPiano)) vb::raise(94);
      piano = conn().queryOne(QStringLiteral("SELECT * FROM Piani_Macrocorsi WHERE IdAttivita=?"), {idPiano});
    });
    QString protocollo, dataProtocollo, determina, dataDetermina;
    passo([&] { protocollo = solo(campo(piano, "N_PROTOCOLLO")); });
    passo([&] { dataProtocollo = solo(campo(piano, "DATA_PROTOCOLLO")); });
    passo([&] { determina = solo(campo(piano, "NumDetermina")); });
    passo([&] { dataDetermina = solo(campo(piano, "DataDetermina")); });
    // Only finished strings are joined here, so nothing in the sentence can fail for a missing
    // plan: it prints with blanks after "prot. n." and "del".
    testo(182, 20, 10, "-",
          QStringLiteral("bando in oggetto con domanda prot. n. ") + protocollo + QStringLiteral(" del ") +
              dataProtocollo + QStringLiteral(" e approvato con Determinazione della"));
    testo(186, 20, 10, "-",
          QStringLiteral("Città Metropolitana di Vellaro  n. ") + determina + QStringLiteral(" del ") + dataDetermina);
    testo(194, 100, 10, "B", QStringLiteral("DICHIARA"));
    testo(198, 20, 10, "-",
          QStringLiteral("ai sensi dell’art. 47 del  D.P.R. n. 445/2000, consapevole delle sanzioni penali richiamate "
                         "dall’art.76 del"));
    testo(202, 20, 10, "-", QStringLiteral("D.P.R. n. 445/2000, in caso di dichiarazioni mendaci, "));
    testo(206, 20, 10, "-",
          QStringLiteral("-   che tutte le informazioni contenute nel formulario allegato alla presente richiesta "
                         "corrispondono al vero"));
    testo(210, 24, 10, "-",
          QStringLiteral("e coincidono con i dati trasmessi mediante la procedura telematica di presentazione della "
                         "richiesta di"));
    testo(214, 24, 10, "-", QStringLiteral("attivazione di edizioni corsuali;"));
    testo(
        220, 20, 10, "-",
        QStringLiteral("-   che le sedi accreditate e le eventuali sedi occasionali indicate nella presente richiesta "
                       "sono in regola con"));
    testo(224, 24, 10, "-",
          QStringLiteral("tutte le disposizioni in materia di sicurezza di cui al D.Lgs. n. 81/2008 e s.m.i."));
    testo(236, 24, 10, "-", QStringLiteral(".............................., lí .…../……/…….."));
    testo(232, 115, 10, "-", QStringLiteral("TIMBRO  E  FIRMA DEL SOGGETTO ATTUATORE"));
    testo(236, 130, 10, "-", QStringLiteral("(PER ESTESO E LEGGIBILE)"));
    testo(240, 130, 10, "-", QStringLiteral("(Autenticata ai sensi di legge)"));
  });
}

namespace {

// One printed line, with y before x as in the arguments of testo. The texts hold accented letters
// in UTF-8 and must be converted with fromUtf8.
struct RigaAllegato {
  double y;
  double x;
  bool grassetto;
  const char* testo;
};

const RigaAllegato kTestiAllegati[] = {
    {32, 100, true, "ALLEGA"},
    {36, 84, true, "la seguente documentazione:"},
    {44, 22, false,
     "originale del formulario prodotto dalla procedura informatizzata di presentazione della richiesta di"},
    {48, 22, false, "attivazione edizioni corsuali "},
    {56, 22, false, "fotocopia del documento di identità, in corso di validità,  del firmatario della domanda."},
    {64, 22, false, "ettera di committenza  redatta sul modello fac simile predisposto dall'Amministrazione"},
    {68, 22, false, "(per ciascun committente)"},
    {76, 22, false,
     "dichiarazione sostitutiva ai sensi del DPR 445/00  non rientrare nella definizione di impresa in "},
    {80, 22, false,
     "difficoltà  redatta sul modello fac simile predisposto dall'Amministrazione (per ciascun committente)"},
    {88, 22, false, "documentazione comprovante l'eventuale  rapporto di partenariato"},
    {96, 22, false,
     "dichiarazione attestante l'adesione dei committenti al consorzio in data antecedente l'approvazione"},
    {100, 22, false, "del P.F.A. (1)"},
    {108, 22, false,
     "nota recante le motivazioni della presenza di committenti localizzanti in ambiti diversi da quello del "},
    {112, 22, false, "Piano o nella Città Metropolitana di Vellaro (2)"},
    {120, 22, false, "dichiarazione attestante l'iscrizione all'Albo Professionale di riferimento (3)"},
    {128, 22, false,
     "dichiarazione, redatta su carta intestata dello Studio, attestante la data di avvio dell'attività ed il "
     "numero"},
    {132, 22, false, "di dipendenti e/o collaboratori. (4)"},
    {140, 22, false, "copia conforme dello statuto/atto costitutivo (5)"},
    {148, 22, false, "Documentazione relativa alla clausola Deggendorf  redatta sul modello fac simile  predisposto"},
    {152, 22, false, "dall'Amministrazione (per ciascun committente)"},
    {160, 22, false,
     "Copia del provvedimento di approvazione e finanziamento del progetto di investimento presentato da"},
    {164, 22, false, "ciascun committente (6)"},
    {172, 22, false, "Documentazione relativa a corsi soggetti a particolari vincoli (7) "},
};

// Twips, at 58 a millimetre, one for each item in the same order. The first, 2610, is 45 x 58 and
// falls at about 46 mm, between the two lines of its item at 44 and 48. The last, 9744, is 168 x
// 58 and falls at about 172, level with its text.
const int kYCaselleAllegati[13] = {2610, 3132, 3828, 4466, 4930, 5568, 6264, 6728, 7366, 7946, 8526, 9164, 9744};

// The numbers (1) to (7) answer the marks at the end of the items above, so the two tables have to
// be renumbered together.
const RigaAllegato kNoteAllegati[] = {
    {184, 22, false, "Note:"},
    {188, 22, true, "(1) Solo per i Consorzi di imprese"},
    {192, 22, true,
     "(2) Solo per le edizioni in cui sono presenti committenti localizzati in ambito territoriale diverso "},
    {196, 22, true, "da quello di riferimento del Piano o nel territorio della Città Metropolitana di Vellaro"},
    {200, 22, true, "(3) Solo se il committente è un libero professionista iscritto al relativo albo professionale"},
    {204, 22, true, "(4) Solo se il committente è uno studio professionale"},
    {208, 22, true, "(5) Solo se il committente è un'Associazione, una Fondazione o un Ente"},
    {212, 22, true, "(6) Solo per le edizioni di corsi riferiti alla finalità 3"},
    {216, 22, true, "(7) Solo per i corsi per i quali è richiesta dalle specifiche disposizioni di settore"},
};

}  // namespace

// Puts three blocks on one sheet, each with its own origin: the items with their boxes at 0, the
// notes at -4 and the totals at -8. The footer picture at 260 mm is the lower limit for all of
// them.
void BozzaEmergenza::StampaAllegati(const std::optional<db::Row>& domanda) {
  pagina([&] {
    passo([&] {
      tela_.drawPicture(QStringLiteral("imgFooterPag2"), ImmaginiPrinter().imgFooterPag2, TwipLinea(22),
                        TwipLinea(260));
    });
    s_.OrigineY = 0;
    // The items are drawn with the origin at 0 because the boxes have fixed positions in twips.
    // Any other origin would move the texts away from their boxes.
    for (const RigaAllegato& r : kTestiAllegati)
      testo(r.y, r.x, 10, r.grassetto ? "B" : "-", QString::fromUtf8(r.testo));
    // The index counts from 0 and the field names from 1: position 0 of the table goes with
    // Allega_1.
    for (int i = 0; i < 13; ++i) {
      // Declared inside the loop so that each item starts unticked. When a field cannot be read
      // its box is drawn empty and does not take the state of the one before.
      bool spuntata = false;
      const QByteArray nome = "Allega_" + QByteArray::number(i + 1);
      passo([&] { spuntata = bozza::vero(campo(domanda, nome.constData())); });
      casella(spuntata, TwipLinea(190), kYCaselleAllegati[i]);
    }
    // Lifts the notes by 4 mm: "Note:" lands at 180 and the last one, written at 216, at 212.
    s_.OrigineY = -4;
    for (const RigaAllegato& r : kNoteAllegati)
      testo(r.y, r.x, 10, r.grassetto ? "B" : "-", QString::fromUtf8(r.testo));

    // Each total is a statement of its own: one that fails leaves its text
    // empty and the line prints its label alone.
    QString costo, corsi, ore, allievi, monteOre;
    // The totals come from functions that take no argument, so the row passed to this page has no
    // part in them. Only the cost is formatted with two decimals; the others are plain numbers.
    passo([&] { costo = vb::Format(CostoTotaleDomanda(), QStringLiteral("##,##0.00")); });
    passo([&] { corsi = QString::number(TotaleCorsi()); });
    passo([&] { ore = QString::number(TotaleOre()); });
    passo([&] { allievi = QString::number(TotaleAllievi()); });
    passo([&] { monteOre = QString::number(TotaleMonteOre()); });
    // Lifts the totals by 8 mm: they run from 220 to 250 mm and end 10 mm above the footer
    // picture.
    s_.OrigineY = -8;
    testo(228, 22, 10, "-", QStringLiteral("DATI COMPLESSIVI DELLA RICHIESTA DI AVVIO EDIZIONI CORSUALI"));
    testo(234, 22, 10, "-", QStringLiteral("Totale spesa Euro ") + costo);
    testo(240, 22, 10, "-", QStringLiteral("Totale edizioni   N. ") + corsi);
    testo(246, 22, 10, "-", QStringLiteral("Totale ore      N. ") + ore);
    testo(252, 22, 10, "-", QStringLiteral("Totale allievi   N. ") + allievi);
    testo(258, 22, 10, "-", QStringLiteral("Monte ore per allievi complessivo ") + monteOre);
  });
}

// Draws one site from a single joined row. The origin stays at 0, so the y values are the
// positions on the sheet and the boxes need no correction.
void BozzaEmergenza::StampaSezione1(const db::Row& sede) {
  // The two helpers differ only in the conversion applied to the field. Both can fail, so they are
  // called only inside the values given to testoDi, where a failure costs one line.
  auto v = [&](const char* nome) { return unito(campo(sede, nome)); };
  auto n = [&](const char* nome) { return NonNull_Str(campo(sede, nome)); };
  pagina([&] {
    s_.OrigineY = 0;
    testo(23, 47, 10, "B", QStringLiteral("SEZIONE 1  – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"));
    linea(29);
    testo(37, 18, 10, "I",
          QStringLiteral("N.B.: Il formulario contiene tante sezioni 1 quante sono le SEDI OPERATIVE del soggetto "
                         "attuatore interessate"));
    testo(41, 25, 10, "I",
          QStringLiteral("dall’organizzazione/realizzazione delle edizioni oggetto della presente richiesta"));
    linea(47);
    testo(54, 18, 10, "B",
          QStringLiteral("1.1 DATI ANAGRAFICI RIFERITI ALLA SEDE OPERATIVA DEL SOGGETTO ATTUATORE INTERESSATA"));
    testo(58, 20, 8, "-",
          QStringLiteral("Si rimanda per la definizione di sedi operative e occasionali alle disposizioni regionali "
                         "vigenti in materia di accreditamento"));
    // The three codes share one step, so if one of them cannot be read the whole line is missing,
    // label included.
    testoDi(67, 15, 10, "-", [&] {
      return QStringLiteral("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE OPERATIVA INTERESSATA  ") + v("GrupOpe") +
             QStringLiteral(" ") + v("Operatore") + QStringLiteral(" ") + v("Componente");
    });
    linea(73);
    testo(81, 16, 10, "-",
          QStringLiteral("Tipo di sede interessata                 Sede legale                Unità locale "));
    // The two boxes are tested separately, so a TipoCompo that is neither SL nor UL leaves both
    // empty. 79 x 58 = 4582 twips is about 81 mm, level with the text.
    casella(bozza::uguale(campo(sede, "TipoCompo"), "SL"), TwipLinea(92), TwipCasella(79));
    casella(bozza::uguale(campo(sede, "TipoCompo"), "UL"), TwipLinea(126), TwipCasella(79));
    // Denominazione is read with its table name because the row also holds that of the town, used
    // in the next line. The codes in brackets are joined without a space: 7 and 312 print as
    // "(7312)".
    testoDi(89, 16, 10, "-", [&] {
      return QStringLiteral("Denominazione della Sede   ") + n("CorsiCompo.Denominazione") + QStringLiteral(" (") +
             v("GrupOpe") + v("Operatore") + QStringLiteral(")");
    });
    testoDi(97, 16, 10, "-", [&] {
      return QStringLiteral("Comune ") + n("QryComuniProv.Denominazione") + QStringLiteral("   codice Istat ") +
             v("CodComune");
    });
    testoDi(105, 16, 10, "-", [&] { return QStringLiteral("C.A.P.  ") + n("Cap"); });
    testoDi(115, 16, 10, "-", [&] { return QStringLiteral("Indirizzo  ") + n("Indirizzo"); });
    testoDi(123, 16, 10, "-",
            [&] { return QStringLiteral("Telefono ") + n("Tel") + QStringLiteral("  Fax ") + n("Fax"); });
    testoDi(132, 16, 10, "-", [&] { return QStringLiteral("e–mail  ") + n("Email"); });
    testoDi(139, 16, 10, "-", [&] { return QStringLiteral("Persone di    ") + n("Riferimento"); });
    // Second half of the label "Persone di" on the line above. It is drawn by itself, 4 mm lower,
    // so that the name stays on the first line.
    testo(143, 16, 10, "-", QStringLiteral("riferimento"));
    linea(157);
    testo(173, 16, 10, "B", QStringLiteral("1.2  ACCREDITAMENTO"));
    // The letters of the style add up: B and U together give bold and underlined, while "-" holds
    // none of them and gives plain text.
    testo(181, 16, 10, "BU", QStringLiteral("La compilazione del presente paragrafo è obbligatoria"));
    testo(197, 16, 10, "B",
          QStringLiteral("La SEDE OPERATIVA (ai sensi delle disposizioni regionali vigenti in materia di "
                         "accreditamento delle sedi"));
    testo(201, 16, 10, "B", QStringLiteral("formative):"));
    testo(209, 16, 10, "B", QStringLiteral("è già accreditata   per la macrotipologia  'C' - 'Formazione Continua' "));
    testo(215, 16, 10, "B", QStringLiteral("è già accreditata   per la tipologia 'H'"));
    // Box positions are lower numbers than their texts because of the larger scale: 205 x 58 =
    // 11890 twips is about 210 mm, beside the text at 209. Likewise 211 goes with the text at 215.
    casella(bozza::vero(campo(sede, "Sez22_Acc_A")), TwipLinea(161), TwipCasella(205));
    casella(bozza::vero(campo(sede, "Sez22_Acc_B")), TwipLinea(161), TwipCasella(211));
  });
}

// The row may be missing. Every read then fails inside its own step, and the sheet still comes out
// with its fixed texts.
void BozzaEmergenza::StampaSezione1Bis(const std::optional<db::Row>& azienda) {
  auto v = [&](const char* nome) { return unito(campo(azienda, nome)); };
  pagina([&] {
    s_.OrigineY = 0;
    testo(23, 47, 10, "B", QStringLiteral("SEZIONE 1 BIS  -  SCHEDA DI IDENTIFICAZIONE DEL COMMITTENTE"));
    linea(29);
    testo(37, 18, 10, "I",
          QStringLiteral("N.B.: Il formulario contiene tante sezioni 1 BIS quante solo le aziende/enti committenti"));
    testo(41, 25, 10, "I", QStringLiteral(" delle edizioni dei corsi oggetto della presente domanda"));
    linea(47);
    testoDi(54, 18, 10, "B", [&] {
      return QStringLiteral(" COD.ANAGR.REG.LE DELL'OPERATORE COMMITTENTE    ") + v("GrupOpeAzienda") +
             QStringLiteral("  ") + solo(campo(azienda, "OperatoreAzienda")) + QStringLiteral("   TIPO OPERATORE    ") +
             v("TipoOper");
    });
    // PIva wins when both are filled, CodFisc is used when it is alone, and with neither the label
    // prints without a number. Both fields are read before the choice, so a failed read of one
    // costs the line even if the other is there.
    testoDi(69, 18, 10, "-", [&] {
      const QVariant cf = campo(azienda, "CodFisc");
      const QVariant iva = campo(azienda, "PIva");
      const bool conCf = !NonNull_Str(cf).isEmpty();
      const bool conIva = !NonNull_Str(iva).isEmpty();
      if (conIva) return QStringLiteral("PARTITA IVA ") + unito(iva);
      if (conCf) return QStringLiteral("CODICE FISCALE ") + unito(cf);
      return QStringLiteral("CODICE FISCALE/P.IVA ");
    });
    testoDi(79, 18, 10, "-", [&] {
      return QStringLiteral("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE LEGALE ") +
             NonNull_Str(campo(azienda, "ProgrSedeLeg"));
    });
    testoDi(89, 18, 10, "-", [&] { return QStringLiteral("Denominazione ") + v("Denominazione"); });
    testo(93, 18, 10, "-", QStringLiteral("Operatore"));
    // The main activity: a code without its row, or no code, is reported
    // and the place stays empty.
    QString attivita;
    // The text is built whole and assigned last, so a failure in the query or in either field
    // leaves it empty rather than half written.
    passo([&] {
      const QVariant codice = campo(azienda, "COD_ATECO");
      // With a Null code no query is run and `r` stays empty, so reading its first field fails
      // just as it does for a code that has no row.
      const std::optional<db::Row> r =
          bozza::nullo(codice) ? std::nullopt
                               : conn().queryOne(QStringLiteral("SELECT COD_ATECO, DESC_ATECO FROM DB_T_ATECO_LIVELLO4 "
                                                                "WHERE COD_ATECO=?"),
                                                 {codice});
      attivita = QStringLiteral("Attività prevalente ") + QStringLiteral(" - ") + unito(campo(r, "COD_ATECO")) +
                 QStringLiteral(" - ") + unito(campo(r, "DESC_ATECO"));
    });
    testo(103, 18, 10, "-", attivita);
    testo(117, 18, 10, "B",
          QStringLiteral("DIMENSIONI  COMPLESSIVE DELL'OPERATORE COMMITTENTE (I dati di seguito indicati si "
                         "intendono"));
    testo(121, 18, 10, "B",
          QStringLiteral("autocertificati in relazione alle condizioni dimensionali delle imprese definite dalla "
                         "normativa"));
    testo(125, 18, 10, "B",
          QStringLiteral("comunitaria, sotto la responsabilità dell’operatore titolare della domanda)"));
    testo(133, 18, 10, "B",
          QStringLiteral("NB  vedi definizione a Bando (allegato B) della dimensione di Impresa ai sensi del Reg. UE "
                         "n. 651"));
    testo(137, 18, 10, "B", QStringLiteral("del 17/06/2014"));
    testo(149, 18, 10, "-",
          QStringLiteral("Microimpresa                         Piccola Impresa                    Media Impresa      "
                         "                Grande Impresa"));
    // The first class that matches draws all four boxes, one of them ticked, and ends the search.
    // With "M" the box at 138 is ticked and those at 43, 92 and 185 are empty. A value outside the
    // four classes draws no box at all.
    passo([&] {
      const QVariant dim = campo(azienda, "DimAzienda");
      // The classes and the x positions below go by the same index, in the order of the four names
      // printed on the line above, so the two arrays must change together.
      static const char* const kClassi[] = {"Y", "P", "M", "G"};
      static const double kX[] = {43, 92, 138, 185};
      for (int scelta = 0; scelta < 4; ++scelta) {
        if (!bozza::uguale(dim, kClassi[scelta])) continue;
        // Each casella is a step inside this step, so one box that fails does not stop the others.
        // 8410 is 145 x 58, about 148 mm, beside the names at 149.
        for (int i = 0; i < 4; ++i) casella(i == scelta, TwipLinea(kX[i]), 8410);
        break;
      }
    });
    testo(161, 18, 10, "-", QStringLiteral("Dati del soggetto beneficiario:"));
    testoDi(173, 18, 10, "-", [&] { return QStringLiteral("Fine esercizio finanziario: ") + v("FineEsercizio"); });
    // The code is read once, then printed and used to look up its description. Both are in the
    // same step, so if the lookup fails the code is not printed either.
    testoDi(181, 18, 10, "-", [&] {
      const QString codice = solo(campo(azienda, "FormaGiuridica"));
      return QStringLiteral("Forma giuridica: ") + codice + QStringLiteral(" - ") + DescrFormaGiuridica(codice);
    });
  });
}
