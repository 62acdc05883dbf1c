// The transmission file of a large Domanda: 500 editions, 200 companies (each
// commissioning editions), 1,000 partners and 2,000 cost sub-items.
// Goal: the whole file in under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/schema/Schema.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/db/Db.h"
#include "tests/support/ContestoProva.h"

namespace {

// Editions are numbered 0 to 499 in the fill loop, and each one gets its own commissioner, partner
// and sub-item rows.
constexpr int kEdizioni = 500;
constexpr int kAziende = 200;
// A total over all editions, not a count for each: 2000 / 500 gives 4 per edition. The division is
// whole, so a total that is not a multiple of kEdizioni would lose its remainder.
constexpr int kSottoVoci = 2000;

// Fills an empty database inside one transaction: tables and base data first, then the fixture,
// then the bulk rows. A fixture that cannot be opened throws before the commit. The order matters
// because the edition insert copies a row that the fixture brings in; without that row the SELECT
// would find nothing and insert no edition, with no error.
void Prepara(db::Connection& c) {
  db::Transaction t(c);
  schema::creaSchema(c);
  schema::caricaDatiIniziali(c);
  QFile f(QStringLiteral(QB_FIXTURES_DIR "/transmission-golden.sql"));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("fixture");
  c.executeScript(QString::fromUtf8(f.readAll()));

  // The golden Domanda's first edition copied into 500, spread over its two sites.
  db::Statement corso = c.prepare(QStringLiteral(
      "INSERT INTO CorsiProp SELECT NumDoma, ?, ?, GrupOpe, Operatore, IdMacroCorso, CodAsse, CodMisura, CodAzione, "
      "CompoResp, CodQualif, PFA, DenCorso, PresenzaMinimaOre, IF_1, CodCert, NumAll, DurataAnnOre, DurataAnnOreFAD, "
      "CodPerc, CodAzi, CodDest, CodScol, CodOra, area, sottoarea, finalita, Partner, Delega, DelegaDescrizione, "
      "DelegaMotivazioni, a11_ParamA1, a11_Ore, a11_ParamC1, a12_ParamA2, a12_Ore, a12_ParamC2, b1_ParamB1, "
      "b1NumGiorni, b1NumAll, b2_ParamB2, b2NumAll, b2_ParamB2P, RetribuzioneAllievi, CostoTotale, ContPrivato, "
      "Param70, Param71, Param72, Param73, Param74, Param70P, Param71P, Param72P, Param73P, Param74P, Param70Pformaz, "
      "Param71Pformaz, Param72Pformaz, Param73Pformaz, Param74Pformaz, ContPrivatoFormaz, IdPercorso, IdPiano, "
      "Spesa1_10euro, SottoTitolo, Motivaz_Variazione, InnovazioneAmbientale, SicurezzaLavoro, DescrizioneLocali, "
      "chkPOC_0, chkPOC_1, chkPOC_2, chkPOC_3, chkPOC_4, Motivaz_Corso, Cont_Azio, Profilo_In "
      "FROM CorsiProp WHERE NumDoma=987 AND SedeInteressata=1 AND Corso='0001'"));
  db::Statement azienda = c.prepare(QStringLiteral(
      "INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, DimAzienda, "
      "NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, FormaGiuridica) "
      "VALUES (987, 'C', ?, 'A', 17, 'M', 50, '85.59', '1 - IMPRESA', '31/12', 'SR')"));
  db::Statement committente = c.prepare(QStringLiteral(
      "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente, "
      "GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) VALUES (987, ?, ?, 'C', ?, 1, 'A', 17, '001001', 0, "
      "4)"));
  // The activity text has a CR LF in the middle, so the data also holds values that span two
  // lines.
  db::Statement partner = c.prepare(QStringLiteral(
      "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Denominazione, "
      "AttivitaSvolta) VALUES (987, 'A', 17, ?, ?, ?, 'PARTNER', 'Attivita' || char(13) || char(10) || 'svolta')"));
  db::Statement voce = c.prepare(
      QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
                     "SottoVoceSpesa, Selezionato) VALUES (987, 'A', 17, ?, ?, 'B', ?, -1)"));
  // Companies get the codes 1000 to 1199, the range the commissioner rows draw from.
  for (int a = 0; a < kAziende; ++a) azienda.bindInt(1, 1000 + a).execute();
  for (int e = 0; e < kEdizioni; ++e) {
    // Even e goes to site 1 and odd e to site 2. The code starts at e + 2, padded to four digits,
    // so it stays clear of the fixture's 0001: e = 0 gives site 1 and "0002", e = 499 gives site 2
    // and "0501".
    const int sede = e % 2 + 1;
    const QString codice = QStringLiteral("%1").arg(e + 2, 4, 10, QLatin1Char('0'));
    corso.bindInt(1, sede).bindText(2, codice).execute();
    // The remainder spreads 500 editions over 200 companies: e = 0, 200 and 400 all fall on
    // company 1000. Companies 1000 to 1099 get three editions, the others two.
    committente.bindInt(1, sede).bindText(2, codice).bindInt(3, 1000 + e % kAziende).execute();
    for (int p = 0; p < 2; ++p) partner.bindInt(1, sede).bindText(2, codice).bindText(3, QString::number(p)).execute();
    for (int v = 0; v < kSottoVoci / kEdizioni; ++v)
      voce.bindInt(1, sede).bindText(2, codice).bindText(3, QString::number(v)).execute();
  }
  t.commit();
}

// All preparation happens before the loop, so only CreaFile is timed. The program folder points
// into a temporary directory, which takes both the database and the file.
void BM_CreaFileDomandaGrande(benchmark::State& state) {
  QTemporaryDir cartella;
  Installazione().CartellaProgramma = cartella.path() + QLatin1Char('/');
  DE().CorsiDB = db::Connection::open(cartella.filePath(QStringLiteral("QB63ZAL.mdb")),
                                      QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared, true);
  Prepara(*DE().CorsiDB);
  // Has to follow the opening and filling of CorsiDB, since the connection was replaced just
  // above.
  RicollegaComandiDE();
  ContestoDiProva().NumDoma = 987;
  Trasmissione().EmailUtente = QStringLiteral("ente@alfa.example");
  for (auto _ : state) {
    if (!CreaFile(987)) state.SkipWithError("file not created");
  }
  // Reads back the file of the last iteration and reports its CR LF count beside the time, a quick
  // sign that the output kept its size. If the file cannot be opened the counter is missing.
  QFile file(Installazione().CartellaProgramma + Trasmissione().NomeFileTrasmissione);
  if (file.open(QIODevice::ReadOnly)) state.counters["righe"] = double(file.readAll().count("\r\n"));
  // The global connection would outlive this function; it is let go here, before cartella is
  // destroyed and removes the folder holding the database.
  DE().CorsiDB.reset();
}
BENCHMARK(BM_CreaFileDomandaGrande)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must be set first; the
  // run then needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
