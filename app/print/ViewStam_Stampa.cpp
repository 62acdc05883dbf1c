/*
 * Runs one print: reads the rows of the current Domanda, has the pages compiled in order and turns
 * them into one PDF. Form_Activate drives it: it creates the word processor in Stampa(), picks the
 * run procedure from TipoModello and cleans up at the end, also after a VbError or a stop. The run
 * procedures share ContaPagine, raised before each page because a page saves its file under that
 * number, and they end in CreaPDF, which hands the final count to the PDF generator. Form_Load has
 * to come first, since the page headings use the date and version it sets.
 */
#include "app/print/ViewStam_Stampa.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Pagina.h"
#include "app/print/mdStampa_Word.h"
#include "platform/print/Word.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

db::Connection& corsiDB() { return DE().Connessione(QStringLiteral("QryCorsi")); }

// A step of the whole-Domanda run: 3709 re-attaches the commands and runs it
// again; 3704 leaves the run (false); anything else asks Retry or Cancel, and
// Cancel ends the program.
bool passoDomanda(const std::function<void()>& f) {
  // Kept outside the loop, so one call re-attaches the commands at most once; a second 3709 falls
  // through to the Retry or Cancel box instead of looping forever.
  bool ricollegato = false;
  for (;;) {
    try {
      f();
      return true;
    } catch (const VbError& e) {
      if (e.number == 3704) return false;
      if (e.number == 3709 && !ricollegato && DE().CorsiDB) {
        ricollegato = true;
        RicollegaComandiDE();
        continue;
      }
      if (ErroreImprevisto(e.number, e.description) == ui::vbRetry) continue;
      ui::End();
    }
  }
}

// With GrupOpe "B", Operatore 12 and NumDoma 345 the name is "QB63ZAL-B12-", then what
// RecuperaSigProv gives for Prov, then "-Domanda345". The callers add the ending.
QString nomeBase() {
  const ContestoDomanda& c = Contesto();
  return QStringLiteral("QB63ZAL-") + c.GrupOpe + QString::number(c.Operatore) + QLatin1Char('-') +
         RecuperaSigProv(c.Prov) + QStringLiteral("-Domanda") + QString::number(c.NumDoma);
}

}  // namespace

const char* const kIndirizzoRegione = "Via Garibaldi 44, 10122 BORVALLE";
const char* const kIndirizzoCittaMetropolitana = "Corso Inghilterra 7, 10138 VELLARO";

QString NomePdfDomanda() { return nomeBase() + QStringLiteral(".pdf"); }
QString NomePdfCorso(const QString& Corso) { return nomeBase() + QStringLiteral("-Corso") + Corso + ".pdf"; }
// Built without nomeBase, so operator and province play no part: trials run under the same NumDoma
// share one file name.
QString NomePdfProva() {
  return QStringLiteral("QB63ZAL-Prova Modelli Vuoti-") + QString::number(Contesto().NumDoma) + QStringLiteral(".pdf");
}

// The text test has to precede the conversion: a text "007" stays "007", while the number 7
// becomes " 7" and -3 becomes "-3".
QString CampoTesto(const QVariant& valore) {
  if (valore.isNull()) return QString();
  if (valore.typeId() == QMetaType::QString) return valore.toString();
  return vb::Str(vb::CDbl(valore));
}

// The window is borrowed, not owned: it may be null, which is why each use tests it, and otherwise
// it has to outlive the run.
StampaInCorso::StampaInCorso(FinestraStampa* finestra) : CediEventi([] { ui::DoEvents(); }), finestra_(finestra) {}
StampaInCorso::~StampaInCorso() = default;

// Created at the first request and then kept, because it remembers the pages saved so far; CreaPDF
// must reach the same object that saved them.
clsCreaPDF& StampaInCorso::GeneratorePDF() {
  if (!generatore_) generatore_ = std::make_unique<clsCreaPDF>();
  return *generatore_;
}

// Date and version are fixed once here, so a run that passes midnight still carries one date on
// its pages.
void StampaInCorso::Form_Load() {
  DataStampa = vb::Format(QVariant(ui::Now().date()), QStringLiteral("dd/mm/yyyy"));
  VersioneStampa = QStringLiteral("(ver. %1.%2.%3)").arg(QB_VERSION_MAJOR).arg(QB_VERSION_MINOR).arg(QB_VERSION_PATCH);
}

QString StampaInCorso::TestoLabel4() const {
  return QStringLiteral("Compilazione ") + Stampa().TipoModello + QStringLiteral(" in corso ...");
}

void StampaInCorso::Form_Activate() {
  // Clears a stop left by an earlier activation; otherwise the first page would end the new run at
  // once.
  StampaInterrotta = false;
  try {
    // Outside the trial a missing Domanda raises 3021, which the handler below shows in a box
    // before any page is begun.
    auto r = DE().Connessione(QStringLiteral("QryDomande"))
                 .queryOne(QStringLiteral("SELECT N_PROTOCOLLO FROM QryDomande WHERE NumDoma=?"),
                           {qlonglong(Contesto().NumDoma)});
    // The trial of the empty models reads no Domanda: it runs with none current.
    if (!r && Stampa().TipoModello != QLatin1String("PROVA-VUOTA")) throw VbError(3021);
    ProtocolloPiano = r ? Unito(r->value(0)) : QString();
    Stampa().AppWord = std::make_shared<print::Word>();
    const QString tipo = Stampa().TipoModello;
    // A type that matches none of these prints nothing and goes straight to the cleanup.
    if (tipo == QLatin1String("BOZZA") || tipo == QLatin1String("ORIGINALE"))
      StampaDomanda(tipo);
    else if (tipo == QLatin1String("BOZZA CORSO"))
      StampaCorso(tipo);
    else if (tipo == QLatin1String("PROVA-VUOTA"))
      StampaProvaVUOTA();
  } catch (const StampaFermata&) {
    // Stopped by the user or by a page: the run ends where it is, silently.
  } catch (const VbError& e) {
    // A failure ends the run too: the window goes before the box that says why.
    ChiudiFinestra();
    // 482 gets a printer message of its own, 91 (no word processor) ends the run without a box,
    // and other numbers are shown with their description.
    if (e.number == 482) {
      ui::MsgBox(QStringLiteral("Controllare la stampante."), ui::vbExclamation, QStringLiteral("Errore di stampa"));
    } else if (e.number != 91) {
      ui::MsgBox(QStringLiteral("Errore ") + vb::Str(e.number) + QStringLiteral(" --> ") + e.description,
                 ui::vbExclamation, QStringLiteral("Errore generico"));
    }
  }
  // Both handlers fall through to this cleanup. After a finished PDF or a cancel the window has
  // already been told to close, so Chiudi must accept being called more than once.
  Stampa().AppWord.reset();
  if (generatore_) generatore_->LasciaPagine();
  if (finestra_) finestra_->Chiudi();
}

void StampaInCorso::ChiudiFinestra() {
  if (!finestra_) return;
  finestra_->Chiudi();
  ui::DoEvents();
}

// Runs from the event loop while a run procedure is still on the stack, so it can only leave
// marks: the flag stops the run at its next page, and the missing word processor makes CreaPDF
// return if no page is left.
void StampaInCorso::cmAnnStamp_Click() {
  StampaInterrotta = true;
  Stampa().AppWord.reset();
  if (finestra_) finestra_->Chiudi();
}

// Page order is cover, totals, one page per site, one per company, then four per edition: 2 sites,
// 1 company and 3 editions give 2 + 2 + 1 + 12 = 17 pages. A read in this procedure that ends in
// 3704 returns before CreaPDF, so there is no PDF and no message.
void StampaInCorso::StampaDomanda(const QString& TipoModello) {
  const qlonglong num = Contesto().NumDoma;
  ContaPagine = 0;
  std::optional<db::Row> domanda;
  if (!passoDomanda(
          [&] { domanda = corsiDB().queryOne(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma=?"), {num}); }))
    return;
  ++ContaPagine;
  StampaCopertina(domanda);
  ++ContaPagine;
  StampaAllegaTotali(domanda);

  std::vector<db::Row> sedi;
  if (!passoDomanda([&] {
        sedi = corsiDB().query(QStringLiteral("SELECT * FROM QryUnioneSediInt WHERE NumDoma=? ORDER BY Componente"),
                               {num});
      }))
    return;
  for (const db::Row& s : sedi) {
    ++ContaPagine;
    StampaSezione1Sede(s);
  }

  // One page per company that commissions an edition, in the order of the
  // companies (the database gives DISTINCT rows in no promised order).
  std::vector<db::Row> aziende;
  if (!passoDomanda([&] {
        aziende = corsiDB().query(QStringLiteral("SELECT DISTINCT GrupOpeAzienda, OperatoreAzienda FROM "
                                                 "CorsiPropAziende WHERE NumDoma=? "
                                                 "ORDER BY GrupOpeAzienda, OperatoreAzienda"),
                                  {num});
      }))
    return;
  for (const db::Row& a : aziende) {
    // A company without a row in QryOperAziende still takes a page: the empty optional is passed
    // on to StampaSchedaImpresa.
    std::optional<db::Row> scheda;
    if (!passoDomanda([&] {
          scheda = corsiDB().queryOne(QStringLiteral("SELECT * FROM QryOperAziende WHERE NumDoma=? AND "
                                                     "GrupOpeAzienda=? AND OperatoreAzienda=?"),
                                      {num, a.value(0), a.value(1)});
        }))
      return;
    ++ContaPagine;
    StampaSchedaImpresa(scheda);
  }

  // Each row starts one pass over a site's editions, in the order the query gives, so a site
  // listed twice would have its editions printed twice.
  std::vector<db::Row> sediCorsi;
  if (!passoDomanda([&] {
        sediCorsi =
            corsiDB().query(QStringLiteral("SELECT SedeInteressata FROM QryCorsiStampa WHERE NumDoma=?"), {num});
      }))
    return;
  // The sites are walked on the run's own rows: the site choice of the print
  // dialog stays as the dialog set it, for the next print it starts.
  for (const db::Row& s : sediCorsi) {
    std::vector<db::Row> edizioni;
    if (!passoDomanda([&] {
          edizioni = corsiDB().query(
              QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? AND SedeInteressata=? ORDER BY Corso"),
              {num, s.value(0)});
        }))
      return;
    StampaCorsiSede(TipoModello, edizioni);
  }
  CreaPDF(NomePdfDomanda(), true, QStringLiteral("Compilazione File di stampa"));
}

void StampaInCorso::StampaCorsiSede(const QString&, const std::vector<db::Row>& edizioni) {
  for (const db::Row& e : edizioni) {
    QString corso;
    if (!passoDomanda([&] { corso = Testo(e.value(QStringLiteral("Corso"))); })) return;
    StampaEdizione(e, corso);
  }
}

// Starting from ContaPagine 7, the four pages are saved as 8, 9, 10 and 11. The number is raised
// before the page runs; a gap in the numbers would make the final joining fail on a missing file.
void StampaInCorso::StampaEdizione(const db::Row& e, const QString& Corso) {
  const std::function<void()> pagine[] = {[&] { StampaSchedaCorso(e); }, [&] { StampaPartner(e, Corso); },
                                          [&] { StampaDelega(e, Corso); }, [&] { StampaPreventivo(e, Corso); }};
  for (const auto& pagina : pagine) {
    ++ContaPagine;
    pagina();
  }
}

// The read is not wrapped in passoDomanda, so a database error offers no retry: it goes up to
// Form_Activate, which shows it and ends the run.
void StampaInCorso::StampaCorso(const QString&) {
  ContaPagine = 0;
  // The edition the edition window shows: its site and code.
  auto e =
      corsiDB().queryOne(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
                         {qlonglong(Contesto().NumDoma), Stampa().SedeInteressata, Stampa().Corso});
  if (!e) throw VbError(3021);
  const QString corso = Testo(e->value(QStringLiteral("Corso")));
  StampaEdizione(*e, corso);
  // The file name takes the code chosen in the window, while the pages take the one read from the
  // row.
  CreaPDF(NomePdfCorso(Stampa().Corso), false, QStringLiteral("stampa in PDF"));
}

// Handles VbError itself, so Form_Activate shows no second box; a StampaFermata still passes
// through. Under Debug the first failure gives one more attempt, and the second is reported.
void StampaInCorso::StampaProvaVUOTA() {
  bool riprovato = false;
  for (;;) {
    try {
      // Reset inside the loop so that a repeated attempt saves page 1 again, which also makes the
      // generator start afresh.
      ContaPagine = 0;
      ++ContaPagine;
      StampaCopertinaProva();
      CreaPDF(NomePdfProva(), true, QStringLiteral("Compilazione File di stampa"));
      return;
    } catch (const VbError& e) {
      if (!riprovato && RigaDiComando().Debug) {
        riprovato = true;
        ui::MsgBox(QStringLiteral("RESUME"), ui::vbOKOnly, QString());
        continue;
      }
      ChiudiFinestra();
      ui::MsgBox(QStringLiteral("Errore in ViewStam.StampaProvaVUOTA - ") + QString::number(e.number) +
                     QStringLiteral(" - ") + e.description,
                 ui::vbCritical);
      return;
    }
  }
}

// Last step of the run procedures. FilePDF and TotPagine have to be set before CreatePDF, which
// refuses an empty name or a count of 0.
void StampaInCorso::CreaPDF(const QString& nomeFile, bool centrato, const QString& titolo) {
  // The word processor dropped, or its process ended, wrote no page since:
  // the run ends without a PDF, and without a word.
  if (!Stampa().AppWord || Stampa().AppWord->Terminato()) return;
  if (finestra_) finestra_->MostraCreazionePDF(centrato);
  clsCreaPDF& g = GeneratorePDF();
  // Nothing is put between folder and name, so CartellaProgramma must already end with a
  // separator.
  g.FilePDF = Installazione().CartellaProgramma + nomeFile;
  g.TotPagine = ContaPagine;
  g.CreatePDF();
  // The PDF is the run's last step: the print window, with its "Annulla",
  // is gone from the screen before the user is told where the file is.
  ChiudiFinestra();
  ui::MsgBox(QStringLiteral("E' stato creato il file ") + g.FilePDF + QStringLiteral("."), ui::vbInformation, titolo);
}

// Fills the four heading placeholders. Each value also passes through the shared
// Stampa().ValoreSegnaposto, which holds TipoStampa on return; a caller that needs its earlier
// content must keep a copy.
void StampaInCorso::CompilaIntestazione(const QString& TipoStampa) {
  Stampa().ValoreSegnaposto = QString::number(Contesto().NumDoma);
  SostituisciSegnaposto(Stampa().ValoreSegnaposto, QStringLiteral("<NumDoma>"), QStringLiteral("Arial"), 10, -1, 0, 0);
  Stampa().ValoreSegnaposto = DataStampa;
  SostituisciSegnaposto(Stampa().ValoreSegnaposto, QStringLiteral("<Data>"), QStringLiteral("Arial"), 10, 0, 0, 0);
  Stampa().ValoreSegnaposto = VersioneStampa;
  SostituisciSegnaposto(Stampa().ValoreSegnaposto, QStringLiteral("<ver>"), QStringLiteral("Times New Roman"), 10, 0, 0,
                        0);
  Stampa().ValoreSegnaposto = TipoStampa;
  SostituisciSegnaposto(Stampa().ValoreSegnaposto, QStringLiteral("<TIPOSTAMPA>"), QStringLiteral("Arial"), 10, -1, 0,
                        0);
}
