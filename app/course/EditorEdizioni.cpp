/*
 * Drives the course window's load, first activation, button states and the timing of the
 * estimate's split. Form_Load runs a fixed list of steps that reset the form variables, read the
 * editions and then show either an edition or the empty state; Form_Activate may then offer to
 * insert the first one. The steps share var and the two contexts, and later steps override control
 * states set by earlier ones, so their order matters. Button states are rows of booleans matched
 * by position to two lists of names.
 */
#include "app/course/EditorEdizioni.h"

#include <vector>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi_Ripartizione.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/ui/Ui.h"

EditorEdizioni::EditorEdizioni(VistaEdizione& vista, FinestraCorsi& finestra) : v_(vista), w_(finestra) {}

db::Connection& EditorEdizioni::connessione() { return DE().Connessione(QStringLiteral("QryCorsi")); }

// The mark is cleared before the split runs, so a change of total during the split can set it
// again. With no split function set, only the mark is cleared.
void EditorEdizioni::CalcolaCorrispettivo() {
  ripartoDovuto_ = false;
  if (calcolaCorrispettivo) calcolaCorrispettivo();
}

// Inside a box-by-box write the change is only noted, for fine() to act on. Outside one, a total
// for which RipartizioneInAttesa holds is passed over without a note.
void EditorEdizioni::TotaleCambiato() {
  if (scrittureInCorso_ > 0)
    ripartoDovuto_ = true;
  else if (!RipartizioneInAttesa(v_))
    CalcolaCorrispettivo();
}

// Closing aperta_ first keeps the destructor from lowering the count a second time. With two
// writes nested the count goes 2, 1, 0, and only the step to 0 may split.
void EditorEdizioni::ScritturaPreventivo::fine() {
  aperta_ = false;
  if (--e_.scrittureInCorso_ == 0 && e_.ripartoDovuto_) e_.CalcolaCorrispettivo();
}

bool EditorEdizioni::Form_Load() {
  const ContestoDomanda& d = Contesto();
  ContestoCorsi& cc = ContestoCorso();
  // The steps capture locals by reference, which holds because they all run before this function
  // returns.
  std::vector<std::function<void()>> passi = {
      [&] { v_.mostra(QStringLiteral("txTotPercFormaz"), RigaDiComando().RigaComando == QLatin1String("DEBUG")); },
      [&] {
        var = VariabiliCorsi{};
        var.PrimaAttivazione = true;
      },
      [&] {
        v_.impostaTesto(QStringLiteral("lblGrOpe"), d.GrupOpe);
        v_.impostaTesto(QStringLiteral("lblOpe"), QString::number(d.Operatore));
        v_.impostaTesto(QStringLiteral("lblDenOpe"), d.DenominazioneOP);
        v_.impostaTesto(QStringLiteral("lblProposta"), QString::number(d.NumDoma));
        v_.impostaTesto(QStringLiteral("lblProvincia"), d.CodAreaTerr);
        v_.impostaTesto(QStringLiteral("lblCorso"), QStringLiteral(" ---- "));
        v_.impostaTesto(QStringLiteral("lblDenCorso"), QString());
        v_.impostaTesto(QStringLiteral("lblNProt"), cc.ProtocolloDomanda);
        v_.impostaTesto(QStringLiteral("lblCodCorso"),
                        cc.MacroProgrAttivita + QStringLiteral(" - ") + QString::number(cc.MacroProgrAccorp));
        v_.impostaTesto(QStringLiteral("lblIdPercorso"), QString::number(cc.MacroIdPercorso));
      },
      [&] {
        // Nothing else sets these two: they only tell what the call's line of
        // intervention is for.
        const int linea = cc.MacroLineaIntervento;
        if (linea == 25 || linea == 30 || linea == 8) {
          v_.impostaValore(QStringLiteral("chkInnovazioneAmbientale"), linea == 25 ? 1 : 0);
          v_.impostaValore(QStringLiteral("chkSicurezzaLavoro"), linea == 30 ? 1 : 0);
        }
      },
      [&] { insieme.rileggi(connessione()); },
      [&] {
        var.InInserimento = false;
        cc.TestoDescrittivo.clear();
        cc.TestoModificato = false;
      },
      [&] {
        for (const char* filler : {"IniAsse", "IniMisura", "IniAzione", "IniDesta", "IniCmbArea", "IniCmbSottoArea",
                                   "IniComp", "IniCert", "IniPeriodo", "IniCompoResp", "IniCmbFinalita"})
          v_.azione(QString::fromLatin1(filler));
      },
      [&] { v_.scheda(0); },
      [&] { ui::DoEvents(); },
      [&] {
        cc.FiltroCorso = FiltroCorsoDi(cc.Corso);
        v_.azione(QStringLiteral("GrdPartner"));
        v_.azione(QStringLiteral("GrdSottoVociSpesa"));
      },
      [&] {
        // NessunaEdizione is settled here because later code reads it: PulsantiSolaLettura for the
        // print button and Form_Activate for its question.
        if (insieme.vuoto()) {
          NuovaEdizione();
          var.NessunaEdizione = true;
          BottoniNessunRecord();
          NavNessuno();
          AbilitaControlli(false);
        } else {
          var.NessunaEdizione = false;
          AbilitaControlli(true);
          AggControl();
          BottoniNormali();
          if (CountCorsi(connessione()))
            NavPrimo();
          else
            NavNessuno();
        }
      },
      [&] { v_.azione(QStringLiteral("dgAziende")); },
      [&] { ui::WaitCursor(false); },
      [&] {
        // This comes after the normal states are set, because it replaces them: the toolbar loses
        // insert, duplicate, delete and save, while moving among editions stays possible.
        if (!d.DomandaStampata) return;
        ui::MsgBox(QStringLiteral("Domanda già inviata ") + QStringLiteral("\r\n") +
                       QStringLiteral("Non sarà possibile modificare i dati dei corsi"),
                   ui::vbExclamation, QStringLiteral("Corsi proposti"));
        PulsantiSolaLettura();
        if (CountCorsi(connessione()))
          NavPrimo();
        else
          NavNessuno();
        AbilitaControlli(false);
      },
      [&] {
        // Cleared as the last step: InInserimento is false during the load, so a SetModificato
        // call set off by filling the controls would otherwise leave the edition marked as
        // changed.
        var.Modificato = false;
        var.CercaCorso = false;
      },
  };
  // A false answer ends the load at that step. The wait cursor is removed here because the step
  // that does so may not have been reached, and chiusa_ makes a later chiudiFinestra do nothing.
  for (const auto& passo : passi)
    if (!RiprovaOAnnulla(QStringLiteral("Form_Load"), passo)) {
      ui::WaitCursor(false);
      chiusa_ = true;
      return false;
    }
  return true;
}

void EditorEdizioni::Form_Activate() {
  const bool prima = var.PrimaAttivazione;
  if (prima && var.NessunaEdizione && !Contesto().DomandaStampata) {
    // Cleared before the repaint and the question, both of which let events run: an activation
    // arriving meanwhile must not ask again.
    var.PrimaAttivazione = false;
    w_.ridisegna();
    if (ui::MsgBox(
            QStringLiteral(" Nessuna edizione ") + QStringLiteral("\r\n") + QStringLiteral(" Vuoi inserirne una ? "),
            ui::vbYesNo + ui::vbInformation, QStringLiteral("Edizioni del corso")) == ui::vbYes) {
      // A lookup that fails leaves this false, so cmbCompoResp is disabled and the insertion still
      // starts.
      bool occasionale = false;
      try {
        occasionale = SedeOccasionale(ContestoCorso().SedeInteressata);
      } catch (const VbError&) {
      }
      v_.abilita(QStringLiteral("cmbCompoResp"), occasionale);
      cmdInserisci_Click();
    }
  }
  var.PrimaAttivazione = false;
}

void EditorEdizioni::SSTab1_Click(int scheda) {
  if ((scheda == 3 || scheda == 4) && !Contesto().DomandaStampata) v_.azione(QStringLiteral("CaricaParametriSpesa"));
}

void EditorEdizioni::SetModificato() {
  // A new edition is tracked by InInserimento instead, so the two flags are not raised together
  // here.
  if (!var.InInserimento) var.Modificato = true;
}

void EditorEdizioni::chiudiFinestra() {
  if (chiusa_) return;
  // Set before the call because the window's unload runs inside chiudi(), and a second request
  // from there must return at once.
  chiusa_ = true;
  w_.chiudi();
}

// Name i takes state i; n must not exceed the length of either array.
void EditorEdizioni::pulsanti(const char* nomi[], const bool stati[], int n) {
  for (int i = 0; i < n; ++i) v_.abilita(QString::fromLatin1(nomi[i]), stati[i]);
}

namespace {
// The order is the key to every state row below. In BottoniModifica, for example, the true values
// at positions 3, 5 and 6 enable cmdSalva, cmdAiuto and cmdEsci.
const char* kToolbar[] = {"cmdInserisci", "cmdDuplica", "cmdElimina", "cmdSalva", "cmdStampa", "cmdAiuto", "cmdEsci"};
const char* kNavigazione[] = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};
}  // namespace

void EditorEdizioni::BottoniNessunRecord() {
  const bool s[] = {true, false, false, false, false, true, true};
  pulsanti(kToolbar, s, 7);
}

void EditorEdizioni::BottoniNormali() {
  const bool s[] = {true, true, true, true, true, true, true};
  pulsanti(kToolbar, s, 7);
}

void EditorEdizioni::BottoniModifica() {
  const bool s[] = {false, false, false, true, false, true, true};
  pulsanti(kToolbar, s, 7);
}

void EditorEdizioni::PulsantiSolaLettura() {
  // Printing needs an edition to print, so NessunaEdizione must be up to date before this is
  // called.
  const bool s[] = {false, false, false, false, !var.NessunaEdizione, true, true};
  pulsanti(kToolbar, s, 7);
}

void EditorEdizioni::NavPrimo() {
  // On the first edition the two backward buttons are off; cmdVai stays on, as it does in each
  // state except NavNessuno.
  const bool s[] = {false, false, true, true, true};
  pulsanti(kNavigazione, s, 5);
}

void EditorEdizioni::NavUltimo() {
  const bool s[] = {true, true, false, false, true};
  pulsanti(kNavigazione, s, 5);
}

void EditorEdizioni::NavTutti() {
  const bool s[] = {true, true, true, true, true};
  pulsanti(kNavigazione, s, 5);
}

void EditorEdizioni::NavNessuno() {
  const bool s[] = {false, false, false, false, false};
  pulsanti(kNavigazione, s, 5);
}

// Brings the window to the same state as the empty branch of Form_Load, in the same order; a
// change to one belongs in the other too.
void EditorEdizioni::statoVuoto() {
  NuovaEdizione();
  var.NessunaEdizione = true;
  BottoniNessunRecord();
  NavNessuno();
  AbilitaControlli(false);
}
