// The draft's four pages of a course edition: the card with its companies,
// the partners, the delegation and the cost estimate. Each opens with the
// same heading block that identifies the edition.
#include "app/draftprint/BozzaEmergenza_p.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "platform/text/VbRuntime.h"

using bozza::campo;
using bozza::solo;
using bozza::unito;

namespace {

// An edition's rows in a table of its own: the Domanda, the site, the code.
db::Params chiaveEdizione(const db::Row& corso, const QString& codice) {
  // These values fill the placeholders NumDoma=?, SedeInteressata=? and Corso=? by position, so
  // the edition queries must name the three columns in this order. Reading the site can fail,
  // which is why the callers build the key inside a step.
  return {qlonglong(Contesto().NumDoma), campo(corso, "SedeInteressata"), codice};
}

// Raises 94 itself for a Null. The step around the call swallows that number without a message, so
// the figure is left out while its label, drawn by another step, still prints.
QString formattato(const QVariant& v, const char* formato) {
  if (bozza::nullo(v)) vb::raise(94);
  return vb::Format(v, QString::fromLatin1(formato));
}

// Cuts by character count, not by printed width, so the limits passed by the callers only
// approximate the room in a column. A shorter text comes back whole.
QString sinistra(const QVariant& v, int n) { return solo(v).left(n); }

}  // namespace

// Fills the sheet down to the line at 88 mm, and the pages start their own text at 92. Texts move
// with s_.OrigineY but lines do not, so the caller has to set the origin to 0 first, or the two
// drift apart.
void BozzaEmergenza::BloccoEdizione(const db::Row& corso) {
  // An occasional site (1000 and over) is shown beside the accredited
  // component responsible for it.
  QString responsabile, occasionale;
  // Site 12 prints as "12" in the upper place and leaves the lower one empty. Site 1003 prints its
  // CompoResp above and "1003" below. If CompoResp cannot be read the step stops there and both
  // places stay empty.
  passo([&] {
    const QVariant sede = campo(corso, "SedeInteressata");
    if (bozza::numero(sede) < 1000) {
      responsabile = solo(sede);
    } else {
      responsabile = solo(campo(corso, "CompoResp"));
      occasionale = solo(sede);
    }
  });
  testo(23, 47, 10, "B", QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"));
  linea(29);
  testo(37, 18, 10, "-", QStringLiteral("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE INTERESSATA     "));
  // The value is built inside the step, so a failed read of either code costs this one text and
  // not the rest of the block.
  testoDi(37, 154, 10, "B",
          [&] { return unito(campo(corso, "GrupOpe")) + QStringLiteral(" ") + unito(campo(corso, "Operatore")); });
  testo(37, 177, 10, "B", responsabile);
  testo(41, 25, 8, "-",
        QStringLiteral("(è indicato il codice anagrafico della componente accreditata responsabile delle attività)"));
  linea(47);
  testo(55, 25, 10, "U", QStringLiteral("Eventuale Sede Occasionale presso cui si svolge il corso "));
  testo(55, 177, 10, "B", occasionale);
  testo(
      59, 25, 10, "-",
      QStringLiteral("da compilare nel caso in cui la sede di svolgimento non coincide con la sede responsabile)   "));
  testo(68, 121, 10, "-", QStringLiteral("N. Protocollo domanda del piano "));
  // The number comes from the run's state, not from the course row: StampaCopertina reads it, so
  // the cover has to be drawn before the pages of the editions.
  testo(68, 177, 10, "B", s_.NumProtocollo);
  testo(72, 121, 10, "-", QStringLiteral("Codice del corso "));
  testoDi(72, 177, 10, "B", [&] {
    return unito(campo(corso, "ProgrAttivita")) + QStringLiteral(" - ") + unito(campo(corso, "ProgrAccorp"));
  });
  testo(76, 121, 10, "-", QStringLiteral("Codice del percorso "));
  testoDi(76, 177, 10, "B", [&] { return solo(campo(corso, "IdPercorso")); });
  testo(80, 121, 10, "-", QStringLiteral("Progressivo dell’edizione"));
  // Joins the number of the Domanda and that of the edition: Domanda 120 with Corso 3 prints "120
  // - 3".
  testoDi(80, 177, 10, "B",
          [&] { return QString::number(Contesto().NumDoma) + QStringLiteral(" - ") + unito(campo(corso, "Corso")); });
  linea(88);
}

// The y values below are not sheet positions: s_.OrigineY goes from 0 to -10, -20 and -28 on the
// way down, then grows with the list of companies. To move a block, change the origin before it
// and check what follows.
void BozzaEmergenza::StampaSchedaEdizione(const db::Row& corso) {
  pagina([&] {
    s_.OrigineY = 0;
    BloccoEdizione(corso);
    testo(92, 25, 10, "B", QStringLiteral("2.1 SCHEDA DELL’EDIZIONE DEL CORSO"));
    testo(100, 25, 10, "B", QStringLiteral("Intervento formativo soggetto a particolari vincoli"));
    // A box takes twips and ignores the origin. 5568 is 96 x 58, about 98 mm down the sheet, which
    // sets it beside the text at 100.
    casella(bozza::uguale(campo(corso, "CodQualif"), "S"), TwipLinea(154), 5568);
    testo(108, 25, 10, "B", QStringLiteral("Presenza minima obbligatoria richiesta dalla normativa"));
    testoDi(108, 154, 10, "B", [&] { return solo(campo(corso, "PresenzaMinimaOre")); });
    testo(112, 25, 8, "-", QStringLiteral(" (espressa in ore ed arrotondata per eccesso)      "));
    // Pulls the next block up by 10 mm: the heading at 129 lands at 119, 7 mm under the note at
    // 112.
    s_.OrigineY = -10;
    testo(129, 25, 10, "B", QStringLiteral("DENOMINAZIONE DELL’EDIZIONE DEL CORSO"));
    testoDi(133, 25, 10, "-", [&] { return solo(campo(corso, "DenCorso")); });
    testo(141, 25, 10, "B",
          QStringLiteral("ASSE- OBIETTIVO SPECIFICO, ATTIVITA’, AZIONE        3.10IV.12.02.02        PIANI FORMATIVI "
                         "DI AREA"));
    testo(149, 25, 10, "B", QStringLiteral("AREA"));
    testoDi(149, 64, 10, "-", [&] { return solo(campo(corso, "Area")); });
    testo(157, 25, 10, "B", QStringLiteral("SOTTOAREA"));
    testoDi(157, 64, 10, "-", [&] { return solo(campo(corso, "SottoArea")); });
    testo(165, 25, 10, "B", QStringLiteral("CERTIFICAZIONE"));
    testoDi(165, 64, 10, "-", [&] {
      return unito(campo(corso, "CodCert")) + QStringLiteral(" - ") + NonNull_Str(campo(corso, "DesCert"));
    });
    testo(173, 25, 10, "B", QStringLiteral("N. ALLIEVI DELL’EDIZIONE  "));
    testoDi(173, 84, 10, "-", [&] { return formattato(campo(corso, "NumAll"), "###,##0"); });
    // From here 20 mm come off: 187 lands at 167, 4 mm under the line of the pupils, which 173 put
    // at 163.
    s_.OrigineY = -20;
    testo(187, 25, 10, "B", QStringLiteral("DURATA COMPLESSIVA (in ore)"));
    testoDi(187, 94, 10, "-", [&] { return formattato(campo(corso, "DurataAnnOre"), "#,##0"); });
    testo(195, 25, 10, "B", QStringLiteral("TIPO PERCORSO   S "));
    testo(195, 64, 10, "-", QStringLiteral("( Corso strutturato)"));
    testo(200, 25, 10, "B", QStringLiteral("L’intervento è finalizzato a sostenere:"));
    testoDi(206, 25, 10, "-", [&] { return solo(campo(corso, "Finalita")); });
    testo(217, 25, 10, "B", QStringLiteral("2.2 AZIENDE/ENTI COMMITTENTI DELL’EDIZIONE DEL CORSO"));

    // One column heading on two rows. A null `seconda` means the column has no second row.
    struct Intestazione {
      double x;
      const char* prima;
      const char* seconda;
      bool secondaGrassetto;
    };
    // The x values are repeated by hand in the company rows below, so a column must be moved in
    // both places. The marks (1) and (2) refer to the two notes under the list.
    static const Intestazione kColonne[] = {
        {25, "Codice", "Operatore", true}, {41, "Denominazione", "Componente", true},
        {84, "Progr.", "(1)", false},      {94, "Comune", nullptr, true},
        {118, "Indirizzo", nullptr, true}, {153, "Dim.", "Azi.", true},
        {166, "Num.", "All.", true},       {185, "Svant.", "(2)", false},
    };
    for (const Intestazione& c : kColonne) testo(225, c.x, 8, "B", QString::fromUtf8(c.prima));
    for (const Intestazione& c : kColonne)
      if (c.seconda) testo(229, c.x, 8, c.secondaGrassetto ? "B" : "-", QString::fromUtf8(c.seconda));

    std::vector<db::Row> aziende;
    // The list is declared outside the step, so a failed query leaves it empty and the page goes
    // on to the notes.
    passo([&] {
      aziende = conn().query(
          QStringLiteral("SELECT * FROM QryCorsiAziende WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
          chiaveEdizione(corso, unito(campo(corso, "Corso"))));
    });
    // The origin becomes -28, so the first company, written at 241, lands at 213 mm, 4 mm under
    // the second heading row.
    s_.OrigineY -= 8;
    for (const db::Row& a : aziende) {
      testoDi(241, 25, 8, "-", [&] {
        return unito(campo(a, "GrupOpeAzienda")) + QStringLiteral(" ") + unito(campo(a, "OperatoreAzienda"));
      });
      // The column name carries its table because the query also returns the Denominazione of the
      // town, used two columns further on.
      testoDi(241, 41, 8, "-", [&] { return sinistra(campo(a, "Componenti.Denominazione"), 25); });
      testoDi(241, 84, 8, "-", [&] { return solo(campo(a, "Componente")); });
      testoDi(241, 94, 8, "-", [&] { return sinistra(campo(a, "QryComuniProv.Denominazione"), 15); });
      testoDi(241, 118, 8, "-", [&] { return sinistra(campo(a, "Indirizzo"), 25); });
      testoDi(241, 153, 8, "-", [&] { return vb::Trim(solo(campo(a, "DimAzienda"))); });
      testoDi(241, 166, 8, "-", [&] { return solo(campo(a, "NumAll")); });
      testoDi(241, 185, 8, "-",
              [&] { return bozza::vero(campo(a, "DestSvantaggiati")) ? QStringLiteral("SI") : QStringLiteral("NO"); });
      // One row is 4 mm. The step is taken outside the drawing statements, so it happens even when
      // some fields of the company fail, and rows never overlap.
      s_.OrigineY += 4;
    }
    // The notes follow the list: with three companies the origin is -16 and this one lands at 225
    // mm, the next at 229. Without companies it takes the place of the first row.
    testo(241, 25, 8, "-",
          QStringLiteral("(1) Componente (sede legale o unità locale) presso la quale sono addetti i lavoratori "
                         "partecipanti all’attività formativa"));
    s_.OrigineY += 4;
    testo(241, 25, 8, "-", QStringLiteral("(2) Allievi appertenenti a categorie svantaggite"));
  });
}

// `codiceCorso` is the edition's key for the two queries, while the heading block reads its own
// fields from `corso`.
void BozzaEmergenza::StampaPartner(const db::Row& corso, const QString& codiceCorso) {
  pagina([&] {
    s_.OrigineY = 0;
    BloccoEdizione(corso);
    testo(92, 25, 10, "B", QStringLiteral("2.3  DATI  ANAGRAFICI RIFERITI AI SOGGETTI PARTNER"));
    // Puts the question written at 112 on the sheet at 100 mm.
    s_.OrigineY -= 12;
    testo(112, 25, 10, "B", QStringLiteral("Nella realizzazione del Corso sono previsti soggetti Partner"));
    testo(112, 150, 10, "B", QStringLiteral("SI"));
    testo(112, 167, 10, "B", QStringLiteral("NO"));
    // Without the edition's row the choice cannot be read: reported, and
    // drawn as "NO".
    QVariant partner;
    passo([&] {
      const std::optional<db::Row> r = conn().queryOne(
          QStringLiteral("SELECT Partner FROM CorsiProp WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
          chiaveEdizione(corso, codiceCorso));
      partner = campo(r, "Partner");
    });
    // Just one of the two boxes is ticked, since the second is drawn with the opposite of this
    // value.
    const bool si = bozza::uguale(partner, "S");
    // casella applies no origin, so it is added by hand. Here -12 + 110 gives 98, and 98 x 58 =
    // 5684 twips, nearly level with the text at 100 mm (5670 twips).
    casella(si, TwipLinea(154), TwipCasella(s_.OrigineY + 110));
    casella(!si, TwipLinea(174), TwipCasella(s_.OrigineY + 110));
    s_.OrigineY += 8;
    std::vector<db::Row> partners;
    passo([&] {
      partners = conn().query(QStringLiteral("SELECT Denominazione, CodFiscale, AttivitaSvolta FROM CorsiPartner "
                                             "WHERE NumDoma=? AND SedeInteressata=? AND Corso=? "
                                             "ORDER BY Denominazione DESC"),
                              chiaveEdizione(corso, codiceCorso));
    });
    // Each partner uses the same y of 112 and moves the origin instead. The first begins at 108
    // mm, its description at 120. With 250 characters the description takes three lines, to 128,
    // and the next partner begins at 136.
    for (const db::Row& p : partners) {
      testo(112, 25, 10, "B", QStringLiteral("Denominazione"));
      testoDi(112, 54, 10, "-", [&] { return QStringLiteral("     ") + unito(campo(p, "Denominazione")); });
      s_.OrigineY += 4;
      testo(112, 25, 10, "B", QStringLiteral("Codice fiscale"));
      testoDi(112, 54, 10, "-", [&] { return QStringLiteral("     ") + unito(campo(p, "CodFiscale")); });
      s_.OrigineY += 4;
      testo(112, 25, 10, "B",
            QStringLiteral("Descrizione e quantificazione dell'attività svolta e del rapporto di partnership"));
      s_.OrigineY += 4;
      // Cut by character count at 100, 200 and 300: what lies beyond the
      // 300th character is not printed.
      const QVariant attivita = campo(p, "AttivitaSvolta");
      // This line is outside any step, so a Null is counted as length 0 instead of being converted
      // here. The first slice below still reads the value, but inside its own step.
      const qsizetype lunghezza = bozza::nullo(attivita) ? 0 : solo(attivita).size();
      testoDi(112, 25, 10, "-", [&] { return solo(attivita).mid(0, 100); });
      // Exactly 100 characters stay on one line; the 101st opens the second. The origin moves only
      // when there is a further slice, so short texts leave no gap.
      if (lunghezza > 100) {
        s_.OrigineY += 4;
        testoDi(112, 25, 10, "-", [&] { return solo(attivita).mid(100, 100); });
      }
      if (lunghezza > 200) {
        s_.OrigineY += 4;
        testoDi(112, 25, 10, "-", [&] { return solo(attivita).mid(200, 100); });
      }
      s_.OrigineY += 8;
    }
  });
}

// Prints the whole text in lines of 80 characters, cutting words where the count falls, and leaves
// the origin one line below the last. PosRiga and RigaStampa belong to the run's state and keep
// their last values afterwards.
void BozzaEmergenza::TestoLungo(const QVariant& valore) {
  const QString t = unito(valore);
  // An empty text leaves the origin where the heading put it, so no blank line is added.
  if (t.isEmpty()) return;
  s_.OrigineY += 4;
  // 200 characters start lines at 0, 80 and 160, and the origin grows by 16 mm in all, the 4 above
  // included. Exactly 160 give two lines, with no empty third.
  for (s_.PosRiga = 0; s_.PosRiga < t.size(); s_.PosRiga += 80) {
    s_.RigaStampa = t.mid(s_.PosRiga, 80);
    testo(112, 25, 8, "-", s_.RigaStampa);
    s_.OrigineY += 4;
  }
}

// What follows the list has no fixed place: sub-items and long texts push the origin down, and
// each heading is drawn wherever the part before it ended.
void BozzaEmergenza::StampaDelega(const db::Row& corso, const QString& codiceCorso) {
  pagina([&] {
    s_.OrigineY = 0;
    BloccoEdizione(corso);
    testo(92, 25, 10, "B", QStringLiteral("2.4 DELEGA"));
    s_.OrigineY -= 12;
    testo(112, 25, 10, "B", QStringLiteral("E' prevista delega:"));
    testo(112, 150, 10, "B", QStringLiteral("SI"));
    testo(112, 167, 10, "B", QStringLiteral("NO"));
    QVariant delega;
    passo([&] {
      const std::optional<db::Row> r = conn().queryOne(
          QStringLiteral("SELECT Delega FROM CorsiProp WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
          chiaveEdizione(corso, codiceCorso));
      delega = campo(r, "Delega");
    });
    // If the read failed `delega` is still empty, so this is false and the "NO" box is ticked.
    const bool si = bozza::uguale(delega, "S");
    casella(si, TwipLinea(154), TwipCasella(s_.OrigineY + 110));
    casella(!si, TwipLinea(174), TwipCasella(s_.OrigineY + 110));
    s_.OrigineY += 8;
    testo(112, 25, 10, "B", QStringLiteral("Codice Spesa"));
    testo(112, 50, 10, "B", QStringLiteral("Descrizione"));
    s_.OrigineY += 4;
    // The chosen sub-items, by cost item and by the number the sub-item's
    // code reads as, both descending.
    std::vector<db::Row> voci;
    passo([&] {
      // The cast makes sub-item 10 come before 9 in descending order; compared as text, 9 would
      // come first.
      voci = conn().query(QStringLiteral("SELECT VoceSpesa, SottoVoceSpesa, Descrizione FROM QryCorsiSottoVociSpesa "
                                         "WHERE NumDoma=? AND SedeInteressata=? AND Corso=? AND Selezionato<>0 "
                                         "ORDER BY VoceSpesa DESC, CAST(SottoVoceSpesa AS REAL) DESC"),
                          chiaveEdizione(corso, codiceCorso));
    });
    for (const db::Row& v : voci) {
      testoDi(112, 25, 10, "-",
              [&] { return unito(campo(v, "VoceSpesa")) + QStringLiteral(" ") + unito(campo(v, "SottoVoceSpesa")); });
      testoDi(112, 50, 10, "-", [&] { return solo(campo(v, "Descrizione")); });
      s_.OrigineY += 4;
    }
    // With two sub-items the origin goes from 8 to 16 and the heading lands at 128 mm. A
    // description of 100 characters then takes 132 and 136, and the next heading falls at 148.
    s_.OrigineY += 8;
    testo(112, 25, 10, "B", QStringLiteral("Descrizione dettagliata dell'attività delegata"));
    TestoLungo(campo(corso, "DelegaDescrizione"));
    s_.OrigineY += 8;
    testo(112, 25, 10, "B", QStringLiteral("Motivazione della delega"));
    TestoLungo(campo(corso, "DelegaMotivazioni"));
  });
}

// The origin stays at 0 on this page, so its y values are true sheet positions.
void BozzaEmergenza::StampaPreventivo(const db::Row& corso) {
  pagina([&] {
    s_.OrigineY = 0;
    BloccoEdizione(corso);
    testo(92, 25, 10, "B", QStringLiteral("2.3 PREVENTIVO DI SPESA DELL’EDIZIONE DEL CORSO"));
    testo(100, 25, 10, "I", QStringLiteral("Solo per corsi strutturati:"));
    testo(108, 25, 10, "I", QStringLiteral("1)  – FORMAZIONE"));
    testo(116, 25, 10, "I", QStringLiteral("1.1) - Spese Generali"));
    // A parameter that cannot be read stays 0, and so does the cost.
    double ucs = 0, ore = 0, c1 = 0;
    passo([&] { ucs = bozza::numero(campo(corso, "a11_ParamA1")); });
    passo([&] { ore = bozza::numero(campo(corso, "a11_Ore")); });
    passo([&] { c1 = bozza::numero(campo(corso, "a11_ParamC1")); });
    // The product uses the values as read, not the formatted ones printed beside it: 100 x 40 x 2
    // gives 8000. It is printed twice, as the result of the line and as the total.
    const double costo = ucs * ore * c1;
    testo(120, 25, 10, "-", QStringLiteral("UCS"));
    testo(120, 49, 10, "-", QStringLiteral("Euro"));
    // The factors are read again for printing. One that is Null leaves its place blank, while the
    // product still prints, as zero.
    testoDi(120, 57, 10, "-", [&] { return formattato(campo(corso, "a11_ParamA1"), "###,###,##0.00"); });
    testo(120, 82, 10, "-", QStringLiteral("X n.ore"));
    testoDi(120, 97, 10, "-", [&] { return formattato(campo(corso, "a11_Ore"), "###,###,##0"); });
    testo(120, 115, 10, "-", QStringLiteral("X  Valore atteso (C1)"));
    testoDi(120, 155, 10, "-", [&] { return formattato(campo(corso, "a11_ParamC1"), "###,###,##0"); });
    testo(120, 165, 10, "-", QStringLiteral("="));
    testo(120, 177, 10, "-", vb::Format(costo, QStringLiteral("###,###,##0.00")));
    testo(124, 121, 10, "B", QStringLiteral("Totale FORMAZIONE Euro"));
    testo(124, 177, 10, "B", vb::Format(costo, QStringLiteral("###,###,##0.00")));
    testo(134, 25, 10, "B",
          QStringLiteral("SI INTENDE CONTEGGIARE LE SPESE DI RETRIBUZIONE DEGLI ALLIEVI AL FINE DELLA "));
    testo(138, 25, 10, "B", QStringLiteral("DETERMINAZIONE DELLA QUOTA DI COFINANZIAMENTO DEL PERCORSO?"));
    // 140 x 58 = 8120 twips is about 143 mm, between the question, which ends at 138, and the note
    // at 150.
    casella(bozza::uguale(campo(corso, "RetribuzioneAllievi"), "S"), TwipLinea(25), TwipCasella(s_.OrigineY + 140));
    testo(150, 25, 8, "-",
          QStringLiteral("Nota: L’importo di cofinanziamento e del limite massimo di utilizzo del reddito allievi "
                         "verrà determinato"));
    testo(154, 25, 8, "-", QStringLiteral("in fase di istruttoria."));
  });
}
