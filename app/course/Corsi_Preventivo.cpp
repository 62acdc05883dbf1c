/*
 * Works out the cost estimate of an edition straight from the texts of the view, which is the only
 * store for the amounts. Each total reads the captions written by the one before it, so after a
 * change lbl11Tot and lbl12Tot must be written first, then lbl1Tot, lblSFTot and lblTot. The
 * spending parameters enter through CaricaParametriSpesa, which keeps them in the editor's
 * variables and lets ApplicaParametriSpesa fill the boxes. The remaining functions settle what a
 * box shows on entry and exit, and which boxes depend on others.
 */
#include "app/course/Corsi_Preventivo.h"

#include <limits>

#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General_MB.h"
#include "platform/text/VbRuntime.h"

namespace {
const QString kImporto = QStringLiteral("##,##0.00");

QString importo(double valore) { return vb::Format(QVariant(valore), kImporto); }
}  // namespace

double NumeroOZero(const QString& testo) { return vb::IsNumeric(testo) ? vb::CDbl(testo) : 0.0; }

double InteroOZero(const QString& testo) { return vb::Round(NumeroOZero(testo), 0); }

// Hours and C1 are rounded before the product, while the amount keeps its decimals: 10,00 with
// "2,5" hours and 3 gives 10 x 2 x 3 = 60,00.
void CalcolaTot11(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lbl11Tot"), importo(NumeroOZero(v.testo(QStringLiteral("txt11A1"))) *
                                                     InteroOZero(v.testo(QStringLiteral("txt11Ore"))) *
                                                     InteroOZero(v.testo(QStringLiteral("txt11C1")))));
}

void CalcolaTot12(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lbl12Tot"), importo(NumeroOZero(v.testo(QStringLiteral("txt12A2"))) *
                                                     InteroOZero(v.testo(QStringLiteral("lbl12Ore"))) *
                                                     InteroOZero(v.testo(QStringLiteral("txt12C2")))));
}

// Adds the two captions as shown, already cut to two decimals, so the sum agrees with what the
// user sees.
void CalcolaTot1(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lbl1Tot"), importo(NumeroOZero(v.testo(QStringLiteral("lbl11Tot"))) +
                                                    NumeroOZero(v.testo(QStringLiteral("lbl12Tot")))));
}

void CalcolaTotSF(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lblSFTot"), importo(NumeroOZero(v.testo(QStringLiteral("lbl1Tot"))) +
                                                     NumeroOZero(v.testo(QStringLiteral("txt3B1")))));
}

void CalcolaTot(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lblTot"), importo(NumeroOZero(v.testo(QStringLiteral("lblSFTot"))) +
                                                   NumeroOZero(v.testo(QStringLiteral("txt4B2")))));
}

QString TestoImporto(const QString& testo) {
  return vb::IsNumeric(testo) ? importo(vb::CDbl(testo)) : QStringLiteral("0,00");
}

void ApplicaParametriSpesa(VistaEdizione& v, short& ConteggioParametri, int classe, const ParametriSpesa& trovati) {
  // The count only matters while it is 1: stopping at its largest value keeps
  // that true however many fetches follow.
  if (classe != 0 && ConteggioParametri < std::numeric_limits<short>::max()) ++ConteggioParametri;
  // Read once: each pre-fill below moves the totals, and must not stop the next.
  const double totale = NumeroOZero(v.testo(QStringLiteral("lblTot")));
  const ParametriSpesa& p = trovati;
  if (ConteggioParametri == 1) {
    // A box is filled only if it is enabled, the grand total was zero before the first pre-fill,
    // and the parameter is set: 999999 for an amount or 9999 for a count marks one that is not.
    auto prefill = [&](const char* box, bool impostato, const QString& testo) {
      const QString nome = QString::fromLatin1(box);
      if (v.abilitato(nome) && totale == 0 && impostato) v.impostaTesto(nome, testo);
    };
    prefill("txt11A1", p.A1 != 999999, importo(p.A1));
    prefill("txt11C1", p.C1 != 9999, vb::CStr(p.C1));
    prefill("txt12A2", p.A2 != 999999, importo(p.A2));
    prefill("txt12C2", p.C2 != 9999, vb::CStr(p.C2));
  }
  // Runs on every fetch, whatever the count or the box's state, and after the pre-fill, so a zero
  // C2 ends as "0,00" rather than "0".
  if (p.A2 == 0) v.impostaTesto(QStringLiteral("txt12A2"), importo(0));
  if (p.C2 == 0) v.impostaTesto(QStringLiteral("txt12C2"), importo(0));
}

ParametriSpesa LeggiParametriSpesa(const QString& prov, int classe) {
  ParametriSpesa p;
  // The class is narrowed to eight bits, so it must lie within 0 to 255. Both A values come before
  // both C values; swapping them would compile unnoticed if the types agree.
  ParametriTipoFormazione(prov, quint8(classe), p.A1, p.A2, p.C1, p.C2);
  return p;
}

ParametriSpesa CaricaParametriSpesa(EditorEdizioni& editor, VistaEdizione& v) {
  const int classe = editor.TipoCommittenti();
  const ParametriSpesa p = LeggiParametriSpesa(Contesto().Prov, classe);
  // The limits are stored before any box is written, and after both reads, so a failed read leaves
  // the earlier limits and the boxes untouched.
  editor.var.ParametroA1 = p.A1;
  editor.var.ParametroA2 = p.A2;
  editor.var.ParametroC1 = p.C1;
  editor.var.ParametroC2 = p.C2;
  ApplicaParametriSpesa(v, editor.var.ConteggioParametri, classe, p);
  return p;
}

QString TestoEntrataImporto(const QString& testo) {
  return testo == QLatin1String("0,00") || testo == QLatin1String("0") ? QString() : testo;
}

QString TestoUscitaImporto(const QString& testo) {
  return vb::IsNumeric(testo) ? importo(vb::CDbl(testo)) : QStringLiteral("0");
}

QString TestoEntrataConteggio(const QString& nome, const QString& testo) {
  // For these two boxes "00" is emptied as well; elsewhere only the exact text "0" is.
  if (nome == QLatin1String("txt11C1") || nome == QLatin1String("txt11Ore"))
    return vb::IsNumeric(testo) && vb::CDbl(testo) == 0 ? QString() : testo;
  return testo == QLatin1String("0") ? QString() : testo;
}

// A text that is no number (a lone comma) leaves as an empty one does: the
// box shows what every computation read in it.
QString TestoUscitaConteggio(const QString& testo) { return vb::IsNumeric(testo) ? testo : QStringLiteral("0"); }

// With the box disabled the hours become "0", which brings lbl12Tot to zero at its next
// calculation.
void AggiornaOreRiga12(VistaEdizione& v) {
  v.impostaTesto(QStringLiteral("lbl12Ore"),
                 v.abilitato(QStringLiteral("txt12A2")) ? v.testo(QStringLiteral("txt11Ore")) : QStringLiteral("0"));
}

void RetribuzioneAllievi_Click(VistaEdizione& v, bool domandaStampata,
                               const std::function<void()>& calcolaCorrispettivo) {
  const QString b2 = QStringLiteral("txt4B2");
  if (v.valore(QStringLiteral("chkRetribuzioneAllievi")) == 1) {
    v.abilita(b2, !domandaStampata);
    const QString t = v.testo(b2);
    // Only a text that reads as zero is replaced: an empty box stays empty and an income already
    // typed is kept.
    if (!t.isEmpty() && vb::IsNumeric(t) && vb::CDbl(t) == 0) v.impostaTesto(b2, v.testo(QStringLiteral("lblSFTot")));
  } else {
    v.abilita(b2, false);
    v.impostaTesto(b2, importo(0));
  }
  // Comes last because the split must read the income just written; an empty callback is skipped.
  if (calcolaCorrispettivo) calcolaCorrispettivo();
}
