// The pages of the whole Domanda that do not belong to one edition: the cover
// letters, the attachments and totals, Sezione 1 (one per site) and Sezione 1
// BIS (one per commissioning company).
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Pagina.h"
#include "app/print/mdStampa_Word.h"
#include "platform/text/VbRuntime.h"

namespace {

using P = PoliticaPagina::ParolaPersa;
// The cover and the attachments page stop the run when the word processor is gone.
const PoliticaPagina kCopertina{P::Interrompi, true, true, false};
// With Esci, a lost word processor ends these pages silently while the run goes on.
const PoliticaPagina kSezione1{P::Esci, false, true, false};
const PoliticaPagina kScheda{P::Esci, true, true, false};

// Turns a missing record into error 3021, so that a step using it fails under the page's rules
// instead of reading an empty optional.
const db::Row& riga(const std::optional<db::Row>& r) {
  if (!r) throw VbError(3021);
  return *r;
}

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The record is read inside each step, not up front. When domanda is empty, the fixed texts still
// print, while the four phase and period values fail one by one with 3021 and leave their
// placeholders empty.
void StampaInCorso::StampaCopertina(const std::optional<db::Row>& domanda) {
  PaginaStampa p(*this, QStringLiteral("_WU38DEN_01.html"), kCopertina);
  p.testo(u("<n1>"), u("Alla REGIONE BORVALLE"), false);
  p.testo(u("<Settore>"), u("Direzione Coesione Sociale"), true);
  p.testo(u("<SottoSettore>"), u("Settore Formazione Professionale"), true);
  p.testo(u("<Indirizzo>"), u(kIndirizzoRegione), false, false, true);
  auto campo = [&](const char* nome) { return riga(domanda).value(u(nome)); };
  p.valore(u("<numFase>"), false, [&] { return Testo(campo("Fase")); });
  p.valore(u("<numSottofase>"), false, [&] { return Testo(campo("Sottofase")); });
  p.valore(u("<sf_dal>"), false, [&] { return InizioPeriodo(vb::CInt(campo("Fase")), vb::CInt(campo("Sottofase"))); });
  p.valore(u("<sf_al>"), false, [&] { return FinePeriodo(vb::CInt(campo("Fase")), vb::CInt(campo("Sottofase"))); });
  std::optional<db::Row> piano;
  // Read once for the six values below. If the query fails or finds nothing, piano stays empty and
  // each of the six raises 3021 in its own step.
  p.passo([&] {
    piano = DE().Connessione(u("Piani_Macrocorsi"))
                .queryOne(u("SELECT * FROM Piani_Macrocorsi WHERE IdAttivita=?"), {campo("idPiano")});
  });
  for (const auto& [segnaposto, colonna] : {std::pair{"<progrPiano>", "ProgrAttivita"},
                                            {"<codAmb>", "CodAreaTerr"},
                                            {"<protNum>", "N_PROTOCOLLO"},
                                            {"<protDel>", "DATA_PROTOCOLLO"},
                                            {"<DetNum>", "NumDetermina"},
                                            {"<DetDel>", "DataDetermina"}}) {
    // A plain copy, because a C++17 lambda cannot capture a structured binding.
    const char* c = colonna;
    p.valore(u(segnaposto), false, [&] { return Testo(riga(piano).value(u(c))); });
  }
  p.finisci();
}

// Uses the same template as StampaCopertina but fills it with fixed labels, so it needs neither a
// record nor a query.
void StampaInCorso::StampaCopertinaProva() {
  PaginaStampa p(*this, QStringLiteral("_WU38DEN_01.html"), kCopertina);
  p.testo(u("<n1>"), u("Alla CITTA' METROPOLITANA di VELLARO"), false);
  // The empty text is still written, since otherwise the placeholder itself would remain on the
  // page.
  p.testo(u("<Settore>"), QString(), true);
  p.testo(u("<SottoSettore>"), u("Servizio Formazione Professionale"), true);
  p.testo(u("<Indirizzo>"), u(kIndirizzoCittaMetropolitana), false, false, true);
  for (const auto& [segnaposto, etichetta] : {std::pair{"<DenominazioneAttuatore>", "XXXXX"},
                                              {"<numFase>", "Fase"},
                                              {"<numSottofase>", "Sottofase"},
                                              {"<sf_dal>", "Periodo"},
                                              {"<sf_al>", "Periodo"},
                                              {"<protNum>", "N_PROTOCOLLO"},
                                              {"<protDel>", "DATA_PROTOCOLLO"},
                                              {"<DetNum>", "N. Determina"},
                                              {"<DetDel>", "DataDetermina"}})
    p.testo(u(segnaposto), u(etichetta), false);
  p.finisci();
}

// The record feeds only the two boxes; the totals come from functions that take no argument, so
// they print even when domanda is empty.
void StampaInCorso::StampaAllegaTotali(const std::optional<db::Row>& domanda) {
  PaginaStampa p(*this, QStringLiteral("_WU38DEN_02.html"), kCopertina);
  for (const auto& [segnaposto, colonna] : {std::pair{"<chk1>", "Allega_1"}, {"<chk2>", "Allega_2"}}) {
    bool spuntata = false;
    const char* c = colonna;
    // Testo comes first so that a Null raises 94 before the number is tested. Any value other than
    // 0, such as -1 or 1, ticks the box. When the read fails, casella is not called and the
    // placeholder stays as it is.
    if (p.passo([&] {
          Stampa().ValoreSegnaposto = Testo(riga(domanda).value(u(c)));
          spuntata = vb::CDbl(riga(domanda).value(u(c))) != 0;
        }) == PaginaStampa::Esito::Riuscito)
      p.casella(u(segnaposto), spuntata);
  }
  p.valore(u("<TotEuro>"), true, [] { return vb::Format(QVariant(CostoTotaleDomanda()), u("##,##0.00")); });
  p.valore(u("<TotEdizioni>"), true, [] { return QString::number(TotaleCorsi()); });
  p.valore(u("<TotOre>"), true, [] { return QString::number(TotaleOre()); });
  p.valore(u("<TotDestinatari>"), true, [] { return QString::number(TotaleAllievi()); });
  p.valore(u("<TotMonteOre>"), true, [] { return QString::number(TotaleMonteOre()); });
  p.finisci();
}

void StampaInCorso::StampaSezione1Sede(const db::Row& sede) {
  PaginaStampa p(*this, QStringLiteral("_WU38DEN_03.html"), kSezione1);
  auto c = [&](const char* nome) { return sede.value(u(nome)); };
  // Unito lets either half be Null: GrupOpe "B" with a Null Operatore gives "B " instead of an
  // error.
  p.valore(u("<Ope>"), true, [&] { return Unito(c("GrupOpe")) + u(" ") + Unito(c("Operatore")); });
  p.valore(u("<Componente>"), true, [&] { return Testo(c("Componente")); });
  for (const auto& [segnaposto, tipo] : {std::pair{"<chk1>", "SL"}, {"<chk2>", "UL"}, {"<chk3>", "UO"}}) {
    bool spuntata = false;
    const char* t = tipo;
    // TipoCompo is tested against each code in turn: "UL" ticks <chk2> and draws the other two
    // unticked. An unknown code draws all three unticked, while a Null fails each step and draws
    // none.
    if (p.passo([&] { spuntata = Testo(c("TipoCompo")) == u(t); }) == PaginaStampa::Esito::Riuscito)
      p.casella(u(segnaposto), spuntata);
  }
  // The row has two Denominazione columns, so the query must deliver them under these prefixed
  // names; the other one is read for the municipality below.
  p.valore(u("<DenominazioneSede>"), false, [&] { return CampoTesto(c("CorsiCompo.Denominazione")); });
  // GrupOpe "B" and Operatore "12" give "(B12)".
  p.valore(u("<Cod>"), false, [&] { return u("(") + Unito(c("GrupOpe")) + Unito(c("Operatore")) + u(")"); });
  p.valore(u("<DenominazioneComune>"), false, [&] { return CampoTesto(c("QryComuniProv.Denominazione")); });
  p.valore(u("<CodComune>"), false, [&] { return Testo(c("CodComune")); });
  for (const auto& [segnaposto, colonna] : {std::pair{"<Cap>", "Cap"},
                                            {"<Indirizzo>", "Indirizzo"},
                                            {"<Tel>", "Tel"},
                                            {"<Fax>", "Fax"},
                                            {"<Email>", "Email"},
                                            {"<Riferimento>", "Riferimento"}}) {
    const char* col = colonna;
    p.valore(u(segnaposto), false, [&] { return CampoTesto(c(col)); });
  }
  p.finisci();
}

// Accepts an empty azienda: the values that need it then fail one by one with 3021, and the page
// is still finished.
void StampaInCorso::StampaSchedaImpresa(const std::optional<db::Row>& azienda) {
  PaginaStampa p(*this, QStringLiteral("_WU38DEN_04.html"), kScheda);
  auto c = [&](const char* nome) { return riga(azienda).value(u(nome)); };
  // Testo is used for both halves, so a Null in either raises 94 and the whole value stays empty,
  // unlike <Ope> in StampaSezione1Sede.
  p.valore(u("<DatiOperatore>"), true,
           [&] { return Testo(c("GrupOpeAzienda")) + u("  ") + Testo(c("OperatoreAzienda")); });
  p.valore(u("<TipoOper>"), false, [&] { return Testo(c("TipoOper")); });
  // The tax code wins whenever both codes are there.
  QString letterale, codice;
  // Label and code are chosen in one step so that they cannot disagree. With CodFisc empty and
  // PIva "0123" the result is "PARTITA IVA" and "0123"; with both empty, the joint label and a
  // blank code. If the step fails, neither placeholder is replaced.
  if (p.passo([&] {
        if (!CampoTesto(c("CodFisc")).isEmpty()) {
          letterale = u("CODICE FISCALE");
          codice = Testo(c("CodFisc"));
        } else if (CampoTesto(c("PIva")).isEmpty()) {
          letterale = u("CODICE FISCALE/P.IVA");
        } else {
          letterale = u("PARTITA IVA");
          codice = Testo(c("PIva"));
        }
      }) == PaginaStampa::Esito::Riuscito) {
    p.testo(u("<CodFisc_Literal>"), letterale, false);
    p.testo(u("<CodFisc>"), codice, false);
  }
  p.valore(u("<ProgrSedeLeg>"), false, [&] { return CampoTesto(c("ProgrSedeLeg")); });
  p.valore(u("<Denominazione>"), false, [&] { return Testo(c("Denominazione")); });
  p.valore(u("<DenominazioneSL>"), false, [&] { return Testo(c("DenominazioneSL")); });
  p.valore(u("<IndirizzoSL>"), false, [&] { return Testo(c("IndirizzoSL")); });
  p.valore(u("<CapSL>"), false, [&] { return Unito(c("CapSL")); });
  p.valore(u("<ComuneSL>"), false, [&] { return DenominazioneComune(Testo(c("CodComuneSL"))); });
  // A code missing from the activity table prints bare, after the message.
  QString ateco;
  // Reading the code and looking it up are separate steps, so a failed lookup does not lose the
  // code. A Null code skips the lookup and prints as empty text.
  if (p.passo([&] { ateco = Testo(c("COD_ATECO")); }) == PaginaStampa::Esito::Riuscito) {
    p.passo([&] {
      auto d =
          DE().ConnessioneAperta().queryOne(u("SELECT DESC_ATECO FROM DB_T_ATECO_LIVELLO4 WHERE COD_ATECO=?"), {ateco});
      // The right side is worked out before ateco changes, so a failure here leaves the bare code,
      // and a retry starts from it. Code "01.11" with description "Cereali" becomes "01.11.00 -
      // Cereali".
      ateco += u(".00 - ") + Testo(riga(d).value(0));
    });
  }
  p.testo(u("<codAteco>"), ateco, false);
  p.valore(u("<TipoSoggettoBen>"), false, [&] { return Testo(c("TipoSoggetto")); });
  p.valore(u("<FineEsercizioSoggettoBen>"), false, [&] { return Testo(c("FineEsercizio")); });
  // A Null raises 94 in Testo before DescrFormaGiuridica is called, so that function gets only
  // real codes.
  p.valore(u("<FormaGiuridicaBen>"), false,
           [&] { return Testo(c("FormaGiuridica")) + u(" - ") + DescrFormaGiuridica(Testo(c("FormaGiuridica"))); });
  QString dimensione;
  if (p.passo([&] { dimensione = Testo(c("DimAzienda")); }) == PaginaStampa::Esito::Riuscito) {
    // The position in this list gives the box number: "M" is third, so <chk3> is ticked and the
    // other three are drawn unticked. A code outside the list draws no box at all. Reordering the
    // list would tick the wrong boxes.
    const QStringList codici{u("Y"), u("P"), u("M"), u("G")};
    if (codici.contains(dimensione))
      for (int i = 0; i < 4; ++i) p.casella(u("<chk%1>").arg(i + 1), codici[i] == dimensione);
  }
  p.valore(u("<NumAddetti>"), false, [&] { return Testo(c("numAddetti")); });
  p.finisci();
}
