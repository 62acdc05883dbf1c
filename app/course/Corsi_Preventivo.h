#pragma once
// The cost estimate of an edition (tab "Sez. 2.5"): its totals, and the
// regional parameters that bound it and pre-fill it. Functions over the
// texts of the window's boxes and labels (VistaEdizione), so that they run
// without widgets. Writing a text through the view runs that control's
// change reaction in the window: the chain of totals is those reactions.
#include <QString>
#include <functional>

#include "app/course/VerifCorso.h"
#include "app/course/VistaEdizione.h"

// The number of a text by the regional reading; a text that is no number
// counts as 0.
double NumeroOZero(const QString& testo);
// The same, taken to the nearest whole number, a half to the even neighbour.
double InteroOZero(const QString& testo);

// The five totals; each writes its label's caption in "##,##0.00".
void CalcolaTot11(VistaEdizione& v);  // lbl11Tot = A1 x hours x C1
void CalcolaTot12(VistaEdizione& v);  // lbl12Tot = A2 x lbl12Ore x C2
void CalcolaTot1(VistaEdizione& v);   // lbl1Tot = lbl11Tot + lbl12Tot
void CalcolaTotSF(VistaEdizione& v);  // lblSFTot = lbl1Tot + transfers
void CalcolaTot(VistaEdizione& v);    // lblTot = lblSFTot + trainees' income

// The text an amount box shows once the user is no longer typing in it.
QString TestoImporto(const QString& testo);

// One fetch, given the class of the commissioning companies and the
// parameters found for it. `ConteggioParametri` counts the fetches that found
// companies since the window was loaded or a new edition started: only the
// first such fetch pre-fills, through the view, the enabled boxes of an empty
// estimate. A zero A2 or C2 always writes "0,00" into its box.
void ApplicaParametriSpesa(VistaEdizione& v, short& ConteggioParametri, int classe, const ParametriSpesa& trovati);

// The parameters of class `classe` in province `prov`, from the reference
// table; the no-limit values when it has no row.
ParametriSpesa LeggiParametriSpesa(const QString& prov, int classe);

class EditorEdizioni;
// The whole fetch of the window: the class of the shown edition, its
// parameters in the Domanda's province, the pre-fill; the limits are kept in
// the window's variables for the validation. Failures reach the caller.
ParametriSpesa CaricaParametriSpesa(EditorEdizioni& editor, VistaEdizione& v);

// The numeric boxes' texts on entry and exit. An amount box is emptied on
// entry when it holds "0,00" or "0", and leaves with its formatted amount, or
// "0" for an empty or non-numeric text. A count box is emptied on entry when
// it holds "0" (txt11C1 and txt11Ore: any text that reads as 0), and leaves
// with "0" when empty or no number (a lone comma).
QString TestoEntrataImporto(const QString& testo);
QString TestoUscitaImporto(const QString& testo);
QString TestoEntrataConteggio(const QString& nome, const QString& testo);
QString TestoUscitaConteggio(const QString& testo);

// The hours of the hidden award line follow line 1 only while its A2 box is
// enabled.
void AggiornaOreRiga12(VistaEdizione& v);

// The choice of counting the trainees' income (chkRetribuzioneAllievi):
// ticked, txt4B2 is enabled (unless the Domanda is printed final) and a zero
// income starts equal to training and transfers; unticked, it is disabled at
// "0,00". Then the split runs (`calcolaCorrispettivo`).
void RetribuzioneAllievi_Click(VistaEdizione& v, bool domandaStampata,
                               const std::function<void()>& calcolaCorrispettivo);
