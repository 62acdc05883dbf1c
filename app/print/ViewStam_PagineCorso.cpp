// The four pages of every course edition: card, partners, delegation, cost.
// Site codes: below 1000 an accredited site of the applicant; from 1000 an
// occasional site, whose responsible accredited site is CompoResp.
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Pagina.h"
#include "app/print/mdStampa_Word.h"
#include "platform/print/Word.h"
#include "platform/text/VbRuntime.h"

namespace {

using P = PoliticaPagina::ParolaPersa;
// With Esci, the card's remaining steps are skipped without a message once the word processor is
// gone.
const PoliticaPagina kScheda{P::Esci, true, true, false};
// With Messaggio, passo neither stops the run nor leaves the page when the word processor is gone:
// each later step that needs it reports its own error.
const PoliticaPagina kPartner{P::Messaggio, false, false, true};
// The options for silence and retry are off too, so a failing step is reported at its first
// failure, a Null read through Testo included.
const PoliticaPagina kDelegaPreventivo{P::Messaggio, false, false, false};

QString u(const char* s) { return QString::fromUtf8(s); }
// Fetched inside each step instead of being kept, because AppWord can be emptied while a page is
// being filled.
print::Documento& documento() { return print::richiedi(Stampa().AppWord.get()).ActiveDocument(); }
db::Connection& corsiDB() { return DE().Connessione(u("QryCorsi")); }

// Compared as a number: 999 is accredited, 1000 is occasional.
bool sedeAccreditata(const db::Row& e) { return vb::CDbl(e.value(u("SedeInteressata"))) < 1000; }

// The identification of the edition that opens the partner, delegation and
// cost pages, in their order of filling.
void identificazione(PaginaStampa& p, const db::Row& e, const QString& Corso, bool grassettoCorso,
                     const QString& protocollo) {
  auto c = [&](const char* n) { return e.value(u(n)); };
  p.testo(u("<ProgCorso>"), Corso, grassettoCorso);
  p.valore(u("<Ope>"), true, [&] { return Unito(c("GrupOpe")) + u(" ") + Unito(c("Operatore")); });
  // Site 12 prints 12 in <SedeInt> and nothing in <SedeOcc>. Site 1005 with CompoResp 12 prints 12
  // in <SedeInt> and 1005 in <SedeOcc>. An occasional site with a Null CompoResp raises 94 and
  // leaves <SedeInt> empty.
  p.valore(u("<SedeInt>"), true,
           [&] { return sedeAccreditata(e) ? Testo(c("SedeInteressata")) : Testo(c("CompoResp")); });
  p.valore(u("<SedeOcc>"), true, [&] { return sedeAccreditata(e) ? QString() : Testo(c("SedeInteressata")); });
  p.testo(u("<ProtPiano>"), protocollo, true);
  p.valore(u("<ProgAtt>"), true, [&] { return Testo(c("ProgrAttivita")); });
  p.valore(u("<ProgAcc>"), true, [&] { return Testo(c("ProgrAccorp")); });
  p.valore(u("<idPercorso>"), true, [&] { return Testo(c("IdPercorso")); });
  p.valore(u("<numdoma>"), true, [&] { return Testo(c("NumDoma")); });
  p.valore(u("<Corso>"), true, [&] { return Testo(c("Corso")); });
}

// "<n2>" and "<ProgSede>": the responsible site when the edition names one
// (zero counts), else the site itself.
void sedeResponsabile(PaginaStampa& p, const db::Row& e, bool bordo) {
  auto c = [&](const char* n) { return e.value(u(n)); };
  // Decided by the presence of CompoResp, not by the limit of 1000. Site 1005 with CompoResp 12
  // gives <n2> 1005 and <ProgSede> 12; site 12 without CompoResp gives an empty <n2> and
  // <ProgSede> 12.
  const bool ha = !CampoTesto(c("CompoResp")).isEmpty();
  p.valore(
      u("<n2>"), false, [&] { return ha ? Testo(c("SedeInteressata")) : QString(); }, bordo);
  p.valore(
      u("<ProgSede>"), false, [&] { return ha ? Testo(c("CompoResp")) : Testo(c("SedeInteressata")); }, bordo);
}

// The values must stay in the order of the question marks in the queries that use them: NumDoma,
// SedeInteressata, Corso. NumDoma is taken from the current context, not from the edition's row.
db::Params chiaveEdizione(const db::Row& e, const QString& Corso) {
  return {qlonglong(Contesto().NumDoma), e.value(u("SedeInteressata")), Corso};
}

}  // namespace

// Takes the course code from the row itself, where the other three pages receive it as an
// argument. It repeats most of the steps of identificazione but fills no <ProgCorso>, so a change
// to those fields has to be made in both places.
void StampaInCorso::StampaSchedaCorso(const db::Row& e) {
  PaginaStampa p(*this, u("_WU38DEN_05.html"), kScheda);
  auto c = [&](const char* n) { return e.value(u(n)); };
  p.valore(u("<Ope>"), true, [&] { return Unito(c("GrupOpe")) + u(" ") + Unito(c("Operatore")); });
  p.valore(u("<SedeInt>"), true,
           [&] { return sedeAccreditata(e) ? Testo(c("SedeInteressata")) : Testo(c("CompoResp")); });
  p.valore(u("<SedeOcc>"), true, [&] { return sedeAccreditata(e) ? QString() : Testo(c("SedeInteressata")); });
  p.testo(u("<ProtPiano>"), ProtocolloPiano, true);
  p.valore(u("<ProgAtt>"), true, [&] { return Testo(c("ProgrAttivita")); });
  p.valore(u("<ProgAcc>"), true, [&] { return Testo(c("ProgrAccorp")); });
  p.valore(u("<idPercorso>"), true, [&] { return Testo(c("IdPercorso")); });
  p.valore(u("<numdoma>"), true, [&] { return Testo(c("NumDoma")); });
  p.valore(u("<Corso>"), true, [&] { return Testo(c("Corso")); });
  // Only "S" prints "SI"; a Null becomes empty text through Unito and so prints "NO" without an
  // error.
  p.valore(u("<ck1>"), true, [&] { return Unito(c("CodQualif")) == u("S") ? u("SI") : u("NO"); });
  p.valore(u("<PresMinOre>"), true, [&] { return Testo(c("PresenzaMinimaOre")); });
  p.valore(u("<DenCorso>"), false, [&] { return Testo(c("DenCorso")); });
  // A code that is Null drops out with its separator.
  p.valore(u("<CodAsseMisuraAzione>"), false, [&] {
    // The separator belongs to the code before it: codes 1, Null and 3 give "1 ,  3". The Null
    // test comes first because Testo would raise 94 and empty the whole value.
    auto parte = [&](const char* n, bool separatore) {
      return c(n).isNull() ? QString() : Testo(c(n)) + (separatore ? u(" ,  ") : QString());
    };
    return parte("CodAsse", true) + parte("CodMisura", true) + parte("CodAzione", false);
  });
  p.valore(u("<strArea>"), false, [&] { return Testo(c("Area")); });
  p.valore(u("<strSottoarea>"), false, [&] { return Testo(c("SottoArea")); });
  p.valore(u("<DatiCert>"), false, [&] { return Testo(c("CodCert")) + u(" - ") + CampoTesto(c("DesCert")); });
  // A Null number prints as empty text through Formattato, where Testo would raise an error.
  p.valore(u("<NumAll>"), false, [&] { return Formattato(c("NumAll"), u("###,##0")); });
  p.valore(u("<DurataAnnOre>"), false, [&] { return Formattato(c("DurataAnnOre"), u("#,##0")); });
  p.valore(u("<strFinalita>"), false, [&] { return Testo(c("Finalita")); });

  std::vector<db::Row> aziende;
  // If the query fails, aziende stays empty and the table gets no entries, but the page is still
  // closed and saved.
  p.passo([&] {
    aziende = corsiDB().query(u("SELECT * FROM QryCorsiAziende WHERE NumDoma=? AND SedeInteressata=? AND Corso=? "
                                "ORDER BY GrupOpeAzienda, OperatoreAzienda"),
                              chiaveEdizione(e, Testo(c("Corso"))));
  });
  // Puts the cursor where the first cell is written. The loop below works only from the current
  // position, so nothing may move the cursor between here and its end.
  p.passo([] { documento().vaiASegnalibro(u("Sez32_Tab")); });
  for (size_t i = 0; i < aziende.size(); ++i) {
    const db::Row& a = aziende[i];
    auto v = [&](const char* n) { return a.value(u(n)); };
    // Listed in the order of the table's columns; the loop bound of 9 and the test on 8 depend on
    // their number.
    const std::function<QString()> celle[] = {
        [&] { return Testo(v("GrupOpeAzienda")); },
        [&] { return Testo(v("OperatoreAzienda")); },
        [&] { return Testo(v("Componenti.Denominazione")); },
        [&] { return Testo(v("Componente")); },
        [&] { return vb::Trim(Testo(v("QryComuniProv.Denominazione"))); },
        [&] { return vb::Trim(Testo(v("Indirizzo"))); },
        [&] { return vb::Trim(Testo(v("DimAzienda"))); },
        [&] { return Testo(v("NumAll")); },
        [&] { return vb::CDbl(v("DestSvantaggiati")) != 0 ? u("SI") : u("NO"); },
    };
    for (int k = 0; k < 9; ++k) {
      // The text is worked out inside the step, and the move to the next cell is a separate one. A
      // Null therefore leaves just its own cell empty, and the columns after it stay aligned.
      p.passo([&] { documento().scriviTesto(celle[k]()); });
      // No move follows the last cell of the last row, because in Word moving right from there
      // adds an empty row. With two companies, 18 cells are written and 17 moves are made; the
      // ninth move opens the second row.
      if (k < 8 || i + 1 < aziende.size()) p.passo([] { documento().cellaADestra(); });
    }
  }
  p.finisci();
}

void StampaInCorso::StampaPartner(const db::Row& e, const QString& Corso) {
  // The final true hides the word processor before the template is opened instead of after.
  PaginaStampa p(*this, u("_WU38DEN_06.html"), kPartner, true);
  identificazione(p, e, Corso, false, ProtocolloPiano);
  sedeResponsabile(p, e, true);
  QString partner;
  // A missing row and a Null both count as not "S" and tick <ck2>. When the query itself fails,
  // neither box is drawn, so the page does not state an answer that was never read.
  if (p.passo([&] {
        auto r =
            corsiDB().queryOne(u("SELECT Partner FROM CorsiProp WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
                               chiaveEdizione(e, Corso));
        partner = r ? Unito(r->value(0)) : QString();
      }) == PaginaStampa::Esito::Riuscito) {
    // The box to tick first.
    if (partner == u("S")) {
      p.casella(u("<ck1>"), true);
      p.casella(u("<ck2>"), false);
    } else {
      p.casella(u("<ck2>"), true);
      p.casella(u("<ck1>"), false);
    }
  }
  std::vector<db::Row> partners;
  // The order must stay descending because each row is inserted above the earlier ones: C, B, A
  // arrive in turn, A goes in last and ends on top.
  p.passo([&] {
    partners = corsiDB().query(u("SELECT Denominazione, CodFiscale, AttivitaSvolta FROM CorsiPartner WHERE NumDoma=? "
                                 "AND SedeInteressata=? AND Corso=? ORDER BY Denominazione DESC"),
                               chiaveEdizione(e, Corso));
  });
  // Each row goes in right below the bookmark's line, so the table reads in
  // ascending order of name.
  for (const db::Row& r : partners) {
    const QString arial = u("Arial");
    // The following steps type at the cursor, so the row must be inserted first and their order is
    // the order of the printed text.
    p.passo([] { documento().inserisciRigaSottoSegnalibro(u("TabPartner"), false); });
    p.passo([] { documento().scriviTesto(u("Denominazione"), QString(), 1); });
    p.passo([&] {
      documento().scriviTesto(u("     ") + Unito(r.value(0)), arial, 0);
      documento().nuovoParagrafo();
    });
    p.passo([&] { documento().scriviTesto(u("Codice fiscale"), arial, 1); });
    p.passo([&] {
      documento().scriviTesto(u("     ") + Unito(r.value(1)), arial, 0);
      documento().nuovoParagrafo();
      documento().nuovoParagrafo();
    });
    p.passo([&] {
      documento().scriviTesto(u("Descrizione e quantificazione dell'attività svolta e del rapporto di partnership"),
                              arial, 1);
      documento().nuovoParagrafo();
    });
    p.passo([&] {
      // A Null raises 94 before anything is typed, so the text and its three closing paragraphs
      // are both left out. Name and tax code above go through Unito and merely print blank.
      documento().scriviTesto(Testo(r.value(2)), arial, 0);
      for (int i = 0; i < 3; ++i) documento().nuovoParagrafo();
    });
  }
  p.finisci();
}

void StampaInCorso::StampaDelega(const db::Row& e, const QString& Corso) {
  PaginaStampa p(*this, u("_WU38DEN_07.html"), kDelegaPreventivo, true);
  identificazione(p, e, Corso, false, ProtocolloPiano);
  sedeResponsabile(p, e, false);
  QString delega;
  if (p.passo([&] { delega = CampoTesto(e.value(u("Delega"))); }) == PaginaStampa::Esito::Riuscito) {
    // Empty draws both boxes unticked, "S" ticks the first and "N" the second. Any other text
    // enters no branch and leaves both placeholders as they are.
    if (delega.isEmpty()) {
      p.casella(u("<ck1>"), false);
      p.casella(u("<ck2>"), false);
    } else if (delega == u("S")) {
      p.casella(u("<ck1>"), true);
      p.casella(u("<ck2>"), false);
    } else if (delega == u("N")) {
      p.casella(u("<ck1>"), false);
      p.casella(u("<ck2>"), true);
    }
  }
  std::vector<db::Row> voci;
  // Descending for the same reason as the partners: rows are inserted under a fixed bookmark. The
  // sub-item is sorted as a number, with Null as 0: 10, 2, 1 arrive and the table reads 1, 2, 10,
  // where a text sort would put 10 before 2.
  p.passo([&] {
    voci = corsiDB().query(u("SELECT VoceSpesa, SottoVoceSpesa, Descrizione FROM QryCorsiSottoVociSpesa WHERE "
                             "NumDoma=? AND SedeInteressata=? AND Corso=? AND Selezionato<>0 "
                             "ORDER BY VoceSpesa COLLATE NOCASE DESC, COALESCE(CAST(SottoVoceSpesa AS REAL), 0) DESC"),
                           chiaveEdizione(e, Corso));
  });
  for (const db::Row& v : voci) {
    p.passo([] { documento().inserisciRigaSottoSegnalibro(u("VociSpesa"), false); });
    // Both parts may be Null: item "B" without a sub-item prints as "B ".
    p.passo([&] { documento().scriviTesto(Unito(v.value(0)) + u(" ") + Unito(v.value(1))); });
    p.passo([] { documento().cellaADestra(); });
    p.passo([&] { documento().scriviTesto(Unito(v.value(2))); });
  }
  // Long texts are typed at the placeholder's place, in pieces of 250.
  for (const auto& [segnaposto, colonna] :
       {std::pair{"<desc>", "DelegaDescrizione"}, {"<motiv>", "DelegaMotivazioni"}}) {
    QString resto = Unito(e.value(u(colonna)));
    // Replacing the placeholder with nothing removes it and leaves the cursor at its place. The
    // pieces below are typed there, so no step that moves the cursor may come in between.
    p.testo(u(segnaposto), QString(), false);
    while (!resto.isEmpty()) {
      // A text of 600 characters is typed as 250, 250 and 100; an empty or Null text skips the
      // loop. The piece is cut outside the step, so a failed write loses that piece only and the
      // loop still ends.
      const QString pezzo = resto.left(250);
      resto = resto.mid(250);
      p.passo([&] { documento().scriviTesto(pezzo); });
    }
  }
  p.finisci();
}

// Works from the edition's row alone, without a query: first the identification, then the cost of
// the item, then the split of the amounts, whose totals build up in the loop and are printed after
// it.
void StampaInCorso::StampaPreventivo(const db::Row& e, const QString& Corso) {
  PaginaStampa p(*this, u("_WU38DEN_08.html"), kDelegaPreventivo, true);
  auto c = [&](const char* n) { return e.value(u(n)); };
  p.testo(u("<ProgCorso>"), Corso, true);
  p.valore(u("<Ope>"), true, [&] { return Unito(c("GrupOpe")) + u(" ") + Unito(c("Operatore")); });
  p.valore(u("<SedeInt>"), true,
           [&] { return sedeAccreditata(e) ? Testo(c("SedeInteressata")) : Testo(c("CompoResp")); });
  p.valore(u("<SedeOcc>"), true, [&] { return sedeAccreditata(e) ? QString() : Testo(c("SedeInteressata")); });
  p.testo(u("<ProtPiano>"), ProtocolloPiano, true);
  p.valore(u("<ProgAtt>"), true, [&] { return Testo(c("ProgrAttivita")); });
  p.valore(u("<ProgAcc>"), true, [&] { return Testo(c("ProgrAccorp")); });
  p.valore(u("<idPercorso>"), true, [&] { return Testo(c("IdPercorso")); });
  p.valore(u("<numdoma>"), true, [&] { return Testo(c("NumDoma")); });
  p.valore(u("<Corso>"), true, [&] { return Testo(c("Corso")); });
  const bool ha = !CampoTesto(c("CompoResp")).isEmpty();
  p.valore(
      u("<n2>"), false, [&] { return ha ? Testo(c("SedeInteressata")) : QString(); }, true);
  p.valore(
      u("<ProgSede>"), false, [&] { return ha ? Testo(c("CompoResp")) : Testo(c("SedeInteressata")); }, true);
  p.testo(u("<n2>"), CampoTesto(c("CompoResp")), false, true);

  const QString intero = u("###,###,##0"), importo = u("###,###,##0.00");
  // Null as soon as a factor is Null.
  auto costoVoce = [&]() -> double {
    // Factors of 10, 40 and 12.5 give 5000. The product is worked out again for each placeholder
    // that needs it, so a Null factor fails in each of those steps and leaves them all empty.
    return vb::CDbl(c("a11_ParamA1")) * vb::CDbl(c("a11_Ore")) * vb::CDbl(c("a11_ParamC1"));
  };
  // The whole-number pattern changes only what is printed; costoVoce reads the stored values.
  p.valore(u("<711Ore>"), false, [&] { return Formattato(c("a11_Ore"), intero); });
  p.valore(u("<711C1>"), false, [&] { return Formattato(c("a11_ParamC1"), intero); });
  p.valore(u("<711Tot>"), false, [&] { return vb::Format(QVariant(vb::CStr(costoVoce())), importo); });
  p.valore(u("<7TotFormFront>"), false, [&] { return vb::Format(QVariant(vb::CStr(costoVoce())), importo); });
  p.valore(u("<RetAll>"), false, [&] { return Unito(c("RetribuzioneAllievi")) == u("S") ? u("SI") : u("NO"); });
  p.valore(u("<ReddAllTot>"), false, [&] { return Formattato(c("ContPrivato"), importo); });
  // A ContPrivato of 300 and an item cost of 5000 give 5300. A Null in either leaves this sum
  // empty.
  p.valore(u("<Tot1e2>"), false,
           [&] { return vb::Format(QVariant(vb::CStr(vb::CDbl(c("ContPrivato")) + costoVoce())), importo); });

  // A whole number in 16 bits, like a VB Integer. CInt rounds at every addition, a half to the
  // even number: 12.5 gives 12, and adding another 12.5 makes 24.5, which gives 24.
  int16_t totalePercentuali = 0;
  // Empty stands for Null: one Null amount empties the sum, and later amounts are added only while
  // it has a value, so it stays empty to the end.
  std::optional<double> totaleRipartizione = 0.0;
  for (const char* n : {"70", "71", "72", "73"}) {
    // The code builds both names: "70" reads Param70P, Param70Pformaz and Param70, and fills
    // <s70>, <s70F> and <s70euro>.
    const QString quota = u("Param") + u(n);
    p.valore(u("<s%1>").arg(u(n)), false, [&] { return Formattato(e.value(quota + u("P")), intero); });
    // If the percentage is Null the assignment is not reached, and the total keeps the value it
    // had.
    p.passo([&] { totalePercentuali = vb::CInt(double(totalePercentuali) + vb::CDbl(e.value(quota + u("P")))); });
    p.valore(u("<s%1F>").arg(u(n)), false, [&] { return Formattato(e.value(quota + u("Pformaz")), importo); });
    p.valore(u("<s%1euro>").arg(u(n)), false, [&] { return Formattato(e.value(quota), importo); });
    if (e.value(quota).isNull())
      totaleRipartizione.reset();
    else if (totaleRipartizione)
      *totaleRipartizione += vb::CDbl(e.value(quota));
  }
  // What the four percentages leave of 100: 20, 30, 10 and 15 make 75, so 25 is printed. It must
  // come after the loop, when the sum is complete.
  p.valore(u("<PercPriv>"), false, [&] { return QString::number(100 - totalePercentuali); });
  p.valore(u("<importoPriv>"), false, [&] { return Formattato(c("ContPrivato"), importo); });
  if (c("ContPrivato").isNull())
    totaleRipartizione.reset();
  else if (totaleRipartizione)
    *totaleRipartizione += vb::CDbl(c("ContPrivato"));
  // Amounts of 100, 200, 0 and 50 with a ContPrivato of 150 give 500.
  p.valore(u("<s77euro>"), false, [&] {
    // Raises the error a Null field would, so that passo reports it and the placeholder stays
    // empty instead of showing a partial sum.
    if (!totaleRipartizione) throw VbError(94);
    return vb::Format(QVariant(*totaleRipartizione), importo);
  });
  p.finisci();
}
