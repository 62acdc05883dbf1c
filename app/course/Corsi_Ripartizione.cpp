#include "app/course/Corsi_Ripartizione.h"

#include <algorithm>
#include <array>

#include "app/course/Corsi_Preventivo.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
QString s(const char* nome) { return QString::fromLatin1(nome); }

// A text that is no number counts as 0, as in every total of the estimate:
// what the user is typing into a box (nothing yet, a lone comma) never stops
// the split.
double numero(const VistaEdizione& v, const char* nome) { return NumeroOZero(v.testo(s(nome))); }
// The same, taken to the nearest whole number, a half to the even neighbour.
double intero(const VistaEdizione& v, const char* nome) { return InteroOZero(v.testo(s(nome))); }

QString dueDecimali(double valore) { return vb::Format(QVariant(valore), QStringLiteral("#,##0.00")); }

// A division by a zero total fails as the runtime's did, rather than giving
// an infinite share: 0/0 is an overflow, anything else a division by zero.
double dividi(double a, double b) {
  if (b == 0) vb::raise(a == 0 ? 6 : 11);
  return a / b;
}

constexpr std::array<const char*, 5> kPerc{"txt70P", "txt71P", "txt72P", "txt73P", "txt74P"};
constexpr std::array<const char*, 5> kImporti{"txt70", "txt71", "txt72", "txt73", "txt74"};
constexpr std::array<const char*, 5> kQuote{"txt70Pformaz", "txt71Pformaz", "txt72Pformaz", "txt73Pformaz",
                                            "txt74Pformaz"};

void totaleImporti(VistaEdizione& v) {
  double somma = numero(v, "txtB2");
  for (const char* box : kImporti) somma += numero(v, box);
  v.impostaTesto(s("lblTotDettaglio"), vb::Format(QVariant(somma), QStringLiteral("##,##0.00")));
}

// The scratch rows hold nothing between runs, so they live in a table of the
// connection's own, kept in memory (temp_store=MEMORY), that hides the file's
// table of the same name: writing them never waits for the disk nor for
// another station's lock, and never touches another station's rows.
void svuotaTabellaDiAppoggio(db::Connection& c) {
  c.execute(
      QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TempPercFormazione (TextBox TEXT COLLATE NOCASE, "
                     "percentuale2 REAL, percentuale REAL, approssimazione REAL)"));
  c.execute(QStringLiteral("Delete from TempPercFormazione"));
}

double sommaQuote(const VistaEdizione& v) {
  double somma = 0;
  for (int i = 0; i < 4; ++i) somma += numero(v, kQuote[i]);
  return somma;
}
}  // namespace

QString VirgolaPunto(const QString& testo) {
  const int virgola = testo.indexOf(QLatin1Char(','));
  if (virgola < 0) return testo;
  QString r = testo;
  r[virgola] = QLatin1Char('.');
  return r;
}

void CalcolaCorrispettivoPassi(VistaEdizione& v, db::Connection& c) {
  // 1. Nothing to split.
  if (!(numero(v, "lblTot") > 0)) {
    v.impostaTesto(s("lblTotDettaglio"), s("0"));
    v.impostaTesto(s("lblTotDettaglioP"), s("0"));
    for (const char* box : kImporti) v.impostaTesto(s(box), s("0,00"));
    v.impostaTesto(s("txtB2"), s("0,00"));
    v.impostaTesto(s("txtB2P"), s("0"));
    for (const char* box : kQuote) v.impostaTesto(s(box), s("0,00"));
    v.impostaTesto(s("txtB2Pformaz"), s("0"));
    return;
  }
  // 2. The trainees' income, when counted, is a share of the grand total;
  // otherwise the split runs over training and transfers only.
  double base;
  if (v.valore(s("chkRetribuzioneAllievi")) == 1 && !v.testo(s("txt4B2")).isEmpty()) {
    base = numero(v, "lblTot");
    v.impostaTesto(s("txtB2"), v.testo(s("txt4B2")));
    v.impostaTesto(s("txtB2P"), vb::CStr(vb::Round(numero(v, "txtB2") / (base / 100), 0)));
  } else {
    v.impostaTesto(s("txtB2"), s("0,00"));
    v.impostaTesto(s("txtB2P"), s("0"));
    base = numero(v, "lblSFTot");
  }
  // 3. Percentages are read by their leading value: "1,5" gives 1%.
  for (int i = 0; i < 5; ++i) v.impostaTesto(s(kImporti[i]), dueDecimali(base * vb::Val(v.testo(s(kPerc[i]))) / 100));
  // 4. Column totals, once every box holds something; item b) absorbs the
  // remainder so that the amounts add up to the grand total.
  bool pieni = true;
  for (int i = 0; i < 5; ++i) pieni = pieni && !v.testo(s(kPerc[i])).isEmpty() && !v.testo(s(kImporti[i])).isEmpty();
  if (pieni) {
    double perc = intero(v, "txtB2P");
    for (const char* box : kPerc) perc += intero(v, box);
    v.impostaTesto(s("lblTotDettaglioP"), vb::CStr(perc));
    totaleImporti(v);
    if (numero(v, "lblTotDettaglioP") == 100) {
      const double resto = vb::Round(numero(v, "lblTot") - numero(v, "lblTotDettaglio"), 2);
      v.impostaTesto(s("txt71"), dueDecimali(numero(v, "txt71") + resto));
      totaleImporti(v);
    }
  }
  // 5. Shares of the training expenses; e) and f) take none.
  const double T = numero(v, "lbl1Tot");
  for (int i = 0; i < 4; ++i) v.impostaTesto(s(kQuote[i]), dueDecimali(dividi(numero(v, kImporti[i]), T) * 100));
  v.impostaTesto(s("txt74Pformaz"), s("0"));
  v.impostaTesto(s("txtB2Pformaz"), s("0"));
  // 6., 7.
  v.impostaTesto(s("txTotPercFormaz"), vb::CStr(sommaQuote(v)));
  ArrotondaPercFormaz(v, c);
}

bool RipartizioneInAttesa(const VistaEdizione& v) {
  const QString totale = v.testo(s("lblTot")), formazione = v.testo(s("lbl1Tot"));
  // Texts that are no number are left to the split, which counts them as 0.
  if (!vb::IsNumeric(totale) || !vb::IsNumeric(formazione)) return false;
  return vb::CDbl(totale) > 0 && vb::CDbl(formazione) == 0;
}

void CalcolaCorrispettivo(VistaEdizione& v, db::Connection& c, int tentativiDebug) {
  for (int tentativo = 0;; ++tentativo) {
    try {
      CalcolaCorrispettivoPassi(v, c);
      return;
    } catch (const VbError& e) {
      ui::MsgBox(QStringLiteral("Errore in Corsi.CalcolaCorrispettivo - ") + QString::number(e.number) +
                     QStringLiteral(" - ") + e.description,
                 ui::vbCritical | ui::vbOKOnly);
      // A cause that persists (a zero training total) would fail for ever.
      if (!RigaDiComando().Debug || tentativo + 1 >= tentativiDebug) return;
    }
  }
}

void ArrotondaPercFormaz(VistaEdizione& v, db::Connection& c) {
  svuotaTabellaDiAppoggio(c);
  const QString totP = v.testo(s("lblTotDettaglioP"));
  if (totP.isEmpty() || vb::Round(vb::CDbl(totP), 0) != 100) return;
  const double S = sommaQuote(v);
  if (vb::Round(S, 2) == 100) return;
  const bool troppo = S - 100 > 0;
  const bool unSolo = troppo ? vb::Round(S - 100, 2) == 0.01 : vb::Round(100 - S, 2) == 0.01;

  struct Riga {
    int voce;
    double percentuale2, percentuale, approssimazione;
  };
  // Every row is worked out before any is written: a failure leaves the
  // table emptied, as when the run stops early.
  std::array<Riga, 4> righe{};
  const double T = numero(v, "lbl1Tot");
  for (int i = 0; i < 4; ++i) {
    const double D = numero(v, kQuote[i]);
    const double E = vb::Round(dividi(numero(v, kImporti[i]), T) * 100, 4);
    righe[i] = {i, D, E, vb::Round(D - E, 4)};
  }
  auto ins = c.prepare(QStringLiteral(
      "Insert into TempPercFormazione (TextBox, percentuale2, percentuale, approssimazione) Values (?, ?, ?, ?)"));
  for (const Riga& r : righe) {
    ins.reset();
    ins.bind(1, s(kQuote[r.voce])).bind(2, r.percentuale2).bind(3, r.percentuale).bind(4, r.approssimazione);
    ins.execute();
  }
  // Too high: the shares rounded up the most lose a cent; too low: those
  // rounded down the most gain one. A stable sort keeps ties in item order.
  std::stable_sort(righe.begin(), righe.end(), [troppo](const Riga& a, const Riga& b) {
    return troppo ? a.approssimazione > b.approssimazione : a.approssimazione < b.approssimazione;
  });
  const int quante = unSolo ? 1 : 2;
  for (int k = 0; k < quante; ++k)
    v.impostaTesto(s(kQuote[righe[k].voce]), dueDecimali(righe[k].percentuale2 + (troppo ? -0.01 : 0.01)));
  v.impostaTesto(s("txTotPercFormaz"), vb::CStr(sommaQuote(v)));
}
