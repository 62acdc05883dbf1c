/*
 * Prints the draft of a whole Domanda on a canvas: cover, attachments, sites, companies, then four
 * pages for each edition. The button handler asks for confirmation, opens the canvas, lets a
 * BozzaEmergenza draw on it and closes it afterwards. Queries and page counting pass through
 * passoRun, which runs a step again after a failure, ends the run quietly or ends the program. The
 * page number and the origins live in s_, and avanzaPagina has to run before each page is drawn.
 * While a BozzaEmergenza lives, the shared Stampante().Tela points to its canvas.
 */
#include "app/draftprint/BozzaEmergenza.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include "app/draftprint/BozzaEmergenza_p.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/VbRuntime.h"

// ---------------------------------------------------------------------------
// Positions.

int16_t TwipTesto(double origine, double mm) { return vb::CInt((origine + mm) * kTwipPerMm); }
// Takes its origin already in twips, whereas TwipTesto takes it in millimetres and scales the sum.
float TwipIntestazione(float origineTwip, double mm) { return origineTwip + static_cast<float>(mm * kTwipPerMm); }
float TwipLinea(double mm) { return static_cast<float>(mm * kTwipPerMm); }
float TwipCasella(double mm) { return static_cast<float>(mm * kTwipPerMmCasella); }

// ---------------------------------------------------------------------------
// Values.

namespace bozza {

// A query that found nothing is reported here, when a field is first asked for, so a caller may
// pass an empty row along.
QVariant campo(const std::optional<db::Row>& riga, const char* nome) {
  if (!riga) vb::raise(db::code::NoCurrentRow);
  return riga->value(QString::fromLatin1(nome));
}

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Turns null into empty text, for values joined to other text; `solo` gives null no such
// treatment.
QString unito(const QVariant& v) { return nullo(v) ? QString() : vb::CStr(v); }

QString solo(const QVariant& v) { return vb::CStr(v); }

// Any number other than zero is true, so 1 and -1 both count; null is false.
bool vero(const QVariant& v) {
  if (nullo(v)) return false;
  return vb::CDbl(v) != 0;
}

// Null equals nothing, not even an empty text.
bool uguale(const QVariant& v, const char* testo) { return !nullo(v) && v.toString() == QString::fromUtf8(testo); }

double numero(const QVariant& v) { return vb::CDbl(v); }

}  // namespace bozza

// ---------------------------------------------------------------------------
// Page frame.

namespace {
// The run ends at once, quietly: an object it needs was closed under it.
struct RunFinita {};
}  // namespace

BozzaEmergenza::BozzaEmergenza(print::Canvas& tela) : tela_(tela) { Stampante().Tela = &tela_; }

BozzaEmergenza::~BozzaEmergenza() {
  // Clears the shared pointer only if it still points to this canvas, so a canvas registered later
  // by someone else is not lost.
  if (Stampante().Tela == &tela_) Stampante().Tela = nullptr;
}

db::Connection& BozzaEmergenza::conn() const { return DE().ConnessioneAperta(); }

void BozzaEmergenza::inizioPagina() {
  passo([] { ui::DoEvents(); });
  s_.OrigineXTwip = static_cast<float>(0 * kTwipPerMm);
  s_.OrigineYTwip = static_cast<float>(0 * kTwipPerMm);
  s_.OrigineX = 0;
  s_.OrigineY = 0;
  passo([&] { tela_.setFontName(QStringLiteral("Arial")); });
  IntestazionePagina();
}

void BozzaEmergenza::piedePagina() {
  // Drops any vertical shift left by the page's content, so the number is placed from the top of
  // the sheet. The call passes y first: 280 down, 100 across.
  s_.OrigineY = 0;
  testo(280, 100, 10, "-", QString::number(s_.NumPagina));
  passo([&] { tela_.endPage(); });
}

void BozzaEmergenza::testo(double y, double x, int dimensione, const char* stile, const QString& t) {
  testoDi(y, x, dimensione, stile, [&] { return t; });
}

void BozzaEmergenza::linea(double y) {
  passo([&] { tela_.drawLine(TwipLinea(15), TwipLinea(y), TwipLinea(193), TwipLinea(y)); });
}

void BozzaEmergenza::casella(bool spuntata, double xTwip, double yTwip) {
  passo([&] {
    const FormImmaginiPrinter& p = ImmaginiPrinter();
    if (spuntata)
      tela_.drawPicture(QStringLiteral("ImgCheck"), p.ImgCheck, xTwip, yTwip);
    else
      tela_.drawPicture(QStringLiteral("ImgUnCheck"), p.ImgUnCheck, xTwip, yTwip);
  });
}

void BozzaEmergenza::IntestazionePagina() {
  // Each item is one step. A failure shows its description; under "DEBUG" the
  // step runs once more, and a failure that persists (or any failure without
  // "DEBUG") ends the header, the page going on without the items left.
  auto voce = [&](auto&& f) -> bool {
    for (int tentativo = 0;; ++tentativo) {
      try {
        f();
        return true;
      } catch (const VbError& e) {
        ui::MsgBox(e.description, ui::vbOKOnly, QString::fromUtf8(ui::kProgramTitle));
        // Under "DEBUG" a lasting failure shows its message twice, at tentativo 0 and 1, and then
        // gives up.
        if (!(RigaDiComando().Debug && tentativo == 0)) return false;
      }
    }
  };
  auto elemento = [&](double x, const QString& t) {
    return voce([&] {
      tela_.setFontSize(10);
      // Position and size are set again for each item, inside the step, so a repeated step starts
      // from the same place.
      tela_.setCurrentX(TwipIntestazione(s_.OrigineXTwip, x));
      tela_.setCurrentY(TwipIntestazione(s_.OrigineYTwip, 10));
      tela_.printText(t);
    });
  };
  const QString versione =
      QStringLiteral("ZE47HOLV (ver. %1.%2.%3)").arg(QB_VERSION_MAJOR).arg(QB_VERSION_MINOR).arg(QB_VERSION_PATCH);
  if (!voce([&] { tela_.setBold(true); })) return;
  if (!voce([&] { tela_.setUnderline(false); })) return;
  if (!elemento(10, QStringLiteral("Numero domanda ") + QString::number(Contesto().NumDoma))) return;
  if (!elemento(47, vb::toDmy(ui::Now().date()))) return;
  if (!elemento(107, versione)) return;
  if (!voce([&] { tela_.setUnderline(true); })) return;
  if (!elemento(187, QStringLiteral("Bozza"))) return;
  if (!voce([&] { tela_.setUnderline(false); })) return;
  voce([&] { tela_.setBold(false); });
}

// ---------------------------------------------------------------------------
// The run.

template <typename F>
void BozzaEmergenza::passoRun(F&& f) {
  // Lives outside the loop, so a closed connection is retried silently once per step; the second
  // time it goes to the error box. As f runs again from its start, whatever must survive a retry
  // has to be kept outside it.
  bool ritentato = false;
  for (;;) {
    try {
      f();
      return;
    } catch (const VbError& e) {
      // Comes before the other cases, so this error shows no box and is not retried. The exception
      // leaves all the loops of the run and stops in StampaBozzaEmergenza.
      if (e.number == 3704) throw RunFinita{};
      if (e.number == db::code::ConnectionClosed && !ritentato) {
        ritentato = true;
        continue;
      }
      // Retry has no limit: the step repeats for as long as the user asks for it.
      if (ErroreImprevisto(e.number, e.description) == ui::vbRetry) continue;
      // The sheets drawn so far reach the printer before the program ends.
      try {
        // A failure to close is swallowed, because the program must still reach its end below.
        tela_.close();
      } catch (const VbError&) {
      }
      // The canvas is closed by now, so nothing that runs while the program ends should find it
      // through the shared pointer.
      Stampante().Tela = nullptr;
      ui::End(1);
    }
  }
}

void BozzaEmergenza::avanzaPagina() {
  // Tested before the increment: at 32767 it raises the overflow error 6 and leaves the number as
  // it is.
  if (s_.NumPagina == INT16_MAX) vb::raise(6);
  ++s_.NumPagina;
}

void BozzaEmergenza::StampaEdizioni(const std::vector<db::Row>& corsi, size_t& corrente) {
  // A failure here lands in the run's handler; Retry comes back to the edition
  // the loop stood on and draws its four pages again.
  while (corrente < corsi.size()) {
    const db::Row& corso = corsi[corrente];
    const QString codice = bozza::solo(corso.value(QStringLiteral("Corso")));
    avanzaPagina();
    StampaSchedaEdizione(corso);
    avanzaPagina();
    StampaPartner(corso, codice);
    avanzaPagina();
    StampaDelega(corso, codice);
    avanzaPagina();
    StampaPreventivo(corso);
    // Moves on only after all four pages are done. With three editions and a failure in the
    // second, `corrente` is still 1, and a retry starts again from there without repeating the
    // first.
    ++corrente;
  }
}

void BozzaEmergenza::StampaBozzaEmergenza(const QString& tipo, const QString& sede) {
  Q_UNUSED(tipo);  // the header's word "Bozza" is fixed, whatever the kind asked
  const qlonglong numDoma = Contesto().NumDoma;
  // A run that ends early returns normally from here, so the button handler still closes the
  // canvas with the sheets drawn until then.
  try {
    s_.NumPagina = 0;

    std::optional<db::Row> domanda;
    passoRun([&] { domanda = conn().queryOne(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma=?"), {numDoma}); });
    passoRun([&] { avanzaPagina(); });
    StampaCopertina(domanda);
    passoRun([&] { avanzaPagina(); });
    StampaAllegati(domanda);

    std::vector<db::Row> sedi;
    passoRun([&] {
      // An empty site means all the sites of the Domanda; otherwise only the one whose Componente
      // equals it. The same choice decides below which editions are printed.
      if (sede.isEmpty())
        sedi = conn().query(QStringLiteral("SELECT * FROM QryUnioneSediInt WHERE NumDoma=? ORDER BY Componente"),
                            {numDoma});
      else
        sedi = conn().query(
            QStringLiteral("SELECT * FROM QryUnioneSediInt WHERE NumDoma=? AND Componente=? ORDER BY Componente"),
            {numDoma, sede});
    });
    for (const db::Row& r : sedi) {
      passoRun([&] { avanzaPagina(); });
      StampaSezione1(r);
    }

    // Every company named on any edition of the Domanda, whatever the site.
    std::vector<db::Row> aziende;
    passoRun([&] {
      aziende = conn().query(QStringLiteral("SELECT DISTINCT GrupOpeAzienda, OperatoreAzienda FROM CorsiPropAziende "
                                            "WHERE NumDoma=? ORDER BY GrupOpeAzienda, OperatoreAzienda"),
                             {numDoma});
    });
    for (const db::Row& a : aziende) {
      // Stays empty if the company has no row in QryOperAziende; the page is still counted and
      // called, and receives the empty value.
      std::optional<db::Row> azienda;
      passoRun([&] {
        azienda = conn().queryOne(QStringLiteral("SELECT * FROM QryOperAziende WHERE NumDoma=? AND GrupOpeAzienda=? "
                                                 "AND OperatoreAzienda=?"),
                                  {numDoma, a.value(0), a.value(1)});
      });
      passoRun([&] { avanzaPagina(); });
      StampaSezione1Bis(azienda);
    }

    const QString corsiDellaSede =
        QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? AND SedeInteressata=? ORDER BY Corso");
    if (!sede.isEmpty()) {
      std::vector<db::Row> corsi;
      passoRun([&] { corsi = conn().query(corsiDellaSede, {numDoma, sede}); });
      // Declared outside the step, so that passoRun can call StampaEdizioni again without losing
      // the place reached.
      size_t corrente = 0;
      passoRun([&] { StampaEdizioni(corsi, corrente); });
    } else {
      std::vector<db::Row> sediConCorsi;
      passoRun([&] {
        sediConCorsi = conn().query(
            QStringLiteral("SELECT SedeInteressata FROM QryCorsiStampa WHERE NumDoma=? ORDER BY SedeInteressata"),
            {numDoma});
      });
      for (const db::Row& r : sediConCorsi) {
        std::vector<db::Row> corsi;
        passoRun([&] {
          const QString questa = bozza::solo(r.value(0));
          corsi = conn().query(corsiDellaSede, {numDoma, questa});
        });
        // Starts from 0 for each site, since every site brings its own list of editions.
        size_t corrente = 0;
        passoRun([&] { StampaEdizioni(corsi, corrente); });
      }
    }
  } catch (const RunFinita&) {
  }
}

// ---------------------------------------------------------------------------
// The emergency button.

OpzioniBozza& OpzioniBozzaEmergenza() {
  // One instance for the whole program: a setting changed through the reference holds for later
  // prints too.
  static OpzioniBozza o;
  return o;
}

void cmdPreinterBozza_Click(QWidget* pulsante, const QString& sede) {
  if (ui::MsgBox(QStringLiteral("Confermando l'operazione verrà prodotta la stampa della bozza.") +
                     QStringLiteral("\r\n") + QStringLiteral("Confermare?"),
                 ui::vbYesNo, QStringLiteral("Stampa Bozza")) != ui::vbYes)
    return;
  // The run processes events while it draws, so the button may be destroyed before the end;
  // QPointer then becomes null. Disabling it keeps a second click from starting another run inside
  // this one.
  QPointer<QWidget> bottone(pulsante);
  if (bottone) bottone->setEnabled(false);
  // Restores the button on every way out, including the return after a failed close. It is
  // declared after `bottone`, which it refers to, and is therefore destroyed before it.
  struct Riabilita {
    QPointer<QWidget>& b;
    ~Riabilita() {
      if (b) b->setEnabled(true);
      Stampante().Tela = nullptr;
    }
  } riabilita{bottone};

  const QString percorso =
      QDir(Installazione().AppPath).filePath(QStringLiteral("BozzaEmergenza-%1.pdf").arg(Contesto().NumDoma));
  print::PrinterCanvas tela(percorso, OpzioniBozzaEmergenza().SoloPdf);
  {
    // The inner block destroys `bozza` before the canvas is closed, which takes the canvas out of
    // Stampante() while it is still valid.
    BozzaEmergenza bozza(tela);
    bozza.StampaBozzaEmergenza(QStringLiteral("BOZZA"), sede);
  }
  try {
    tela.close();
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + QStringLiteral(" --> ") + e.description,
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Stampa Bozza"));
    return;
  }
  // Names the file only when the output went to a PDF and at least one sheet was drawn; a run that
  // ended before its first page says nothing.
  if (tela.toPdf() && tela.sheets() > 0)
    ui::MsgBox(QStringLiteral("E' stato creato il file ") + QDir::toNativeSeparators(percorso) + QStringLiteral("."),
               ui::vbOKOnly + ui::vbInformation, QStringLiteral("Stampa Bozza"));
}
