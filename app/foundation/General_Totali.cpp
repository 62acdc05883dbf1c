// Per-Domanda totals over the course editions (CorsiProp). One family: the
// same query and loop, differing in the rows taken, the columns added and the
// type of the running result, which is converted at every row (a whole result
// rounds half to even at each row, not once at the end).
//
// Each call reads its rows afresh and keeps nothing open, so a failed call
// (a Null column, an overflow) never makes a later call fail.
#include <functional>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using namespace general;

namespace {

// The editions of the current Domanda, or of one of its area plans, in key order.
std::vector<db::Row> edizioni(const QString& colonne, const QString* PFA) {
  QString sql = QStringLiteral("SELECT %1 FROM CorsiProp WHERE NumDoma=?").arg(colonne);
  db::Params params{qlonglong(Contesto().NumDoma)};
  if (PFA) {
    sql += QStringLiteral(" AND PFA=?");
    params.push_back(*PFA);
  }
  sql += QStringLiteral(" ORDER BY SedeInteressata, Corso");
  return comandoDE(QStringLiteral("CorsiProp")).query(sql, params);
}

short contaEdizioni(const QString* PFA) {
  QString sql = QStringLiteral("SELECT count(*) FROM CorsiProp WHERE NumDoma=?");
  db::Params params{qlonglong(Contesto().NumDoma)};
  if (PFA) {
    sql += QStringLiteral(" AND PFA=?");
    params.push_back(*PFA);
  }
  return vb::CInt(comandoDE(QStringLiteral("CorsiProp")).scalar(sql, params).toDouble());
}

// A column's value in a row's step: a Null makes the step Null, whose
// conversion is the error for an invalid use of Null.
double num(const db::Row& r, int i) { return vb::CDbl(nonNullo(r.value(i))); }

using Passo = std::function<double(const db::Row&, double)>;

// Runs the steps over the rows; Conv turns each new sum into the result type.
template <typename T, typename Conv>
T somma(const QString& colonne, const QString* PFA, const Passo& passo, Conv conv) {
  T risultato = 0;
  for (const db::Row& r : edizioni(colonne, PFA)) risultato = conv(passo(r, double(risultato)));
  return risultato;
}

double comeDouble(double v) { return v; }
short comeInt(double v) { return vb::CInt(v); }
long comeLong(double v) { return vb::CLng(v); }

const Passo kCostoParametrico = [](const db::Row& r, double s) {
  double p = num(r, 0) * num(r, 1);
  p = p * num(r, 2);
  return s + p;
};

const Passo kCosto = [](const db::Row& r, double s) { return kCostoParametrico(r, s) + num(r, 3); };

const Passo kColonna = [](const db::Row& r, double s) { return s + num(r, 0); };

const Passo kOrePerAllievi = [](const db::Row& r, double s) { return s + num(r, 0) * num(r, 1); };

const QString kColonneCosto = QStringLiteral("a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro");
const QString kColonneMonteOre = QStringLiteral("DurataAnnOre, NumAll");

}  // namespace

double CostoTotaleDomanda() {
  // The only total with a handler: the error's description, then (under
  // DEBUG) the failing step once more for every OK; Annulla leaves the loop.
  double totale = 0;
  std::vector<db::Row> righe;
  bool lette = false;
  size_t i = 0;
  for (;;) {
    try {
      if (!lette) {
        righe = edizioni(QStringLiteral("CostoTotale"), nullptr);
        lette = true;
      }
      for (; i < righe.size(); ++i) totale = kColonna(righe[i], totale);
      return totale;
    } catch (const VbError& e) {
      if (!RigaDiComando().Debug) {
        ui::MsgBox(e.description, ui::vbOKOnly, QString::fromLatin1(ui::kProgramTitle));
        return totale;
      }
      if (ui::MsgBox(e.description, ui::vbOKCancel, QString::fromLatin1(ui::kProgramTitle)) != ui::vbOK) return totale;
    }
  }
}

double CostoPFA(const QString& PFA) { return somma<double>(kColonneCosto, &PFA, kCosto, comeDouble); }

double CostoParametricoPFA(const QString& PFA) {
  return somma<double>(kColonneCosto, &PFA, kCostoParametrico, comeDouble);
}

double TotaleSpesa1_10euroPFA(const QString& PFA) {
  return somma<double>(QStringLiteral("Spesa1_10euro"), &PFA, kColonna, comeDouble);
}

short TotaleCorsi() { return contaEdizioni(nullptr); }

short TotaleCorsiPFA(const QString& PFA) { return contaEdizioni(&PFA); }

long TotaleOre() { return somma<long>(QStringLiteral("DurataAnnOre"), nullptr, kColonna, comeLong); }

short TotaleAllievi() { return somma<short>(QStringLiteral("NumAll"), nullptr, kColonna, comeInt); }

short TotaleAllieviPFA(const QString& PFA) { return somma<short>(QStringLiteral("NumAll"), &PFA, kColonna, comeInt); }

long TotaleMonteOre() { return somma<long>(kColonneMonteOre, nullptr, kOrePerAllievi, comeLong); }

long TotaleMonteOrePFA(const QString& PFA) { return somma<long>(kColonneMonteOre, &PFA, kOrePerAllievi, comeLong); }
