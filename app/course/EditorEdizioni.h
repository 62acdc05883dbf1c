#pragma once
// The logic of the window Corsi, without widgets: its form variables, the set
// of editions it moves among, and every operation of its toolbar, its load
// and its first activation, acting on the controls through VistaEdizione and
// on the window itself through FinestraCorsi. The window (Corsi.h) implements
// both over its widgets and forwards its events here; tests drive the same
// operations over a table view.
//
// Files, one concern each: EditorEdizioni.cpp (load, activation, states),
// Corsi_Record.cpp (AggControl, AggQuery), Corsi_Nuova.cpp (NuovaEdizione,
// AbilitaControlli, BloccaStampata), Corsi_Navigazione.cpp,
// Corsi_Inserimento.cpp, Corsi_Elimina.cpp, Corsi_Uscita.cpp (exit and the
// one-edition print).
//
// Extension points for the tabs of the estimate and of the child lists:
// - load steps that are no column run the view's actions ("GrdPartner",
//   "GrdSottoVociSpesa", "dgAziende", "CalcolaCorrispettivo",
//   "ArrotondaPercFormaz", "CaricaParametriSpesa"): register them on the
//   window (Corsi::registraAzione);
// - the cost parameters the validation holds the estimate to come from
//   `caricaParametriSpesa`; unset, there is no limit;
// - the split of the estimate is `calcolaCorrispettivo`, which the window
//   runs through CalcolaCorrispettivo() and TotaleCambiato();
// - a child list that adds a row to a new edition calls InserisciCorso() first.
#include <QString>
#include <functional>

#include "app/course/CampiEdizione.h"
#include "app/course/Corsi_Dati.h"
#include "app/course/VerifCorso.h"
#include "app/course/VistaEdizione.h"
#include "platform/db/Db.h"

// The form variables of Corsi; every opening starts them afresh.
struct VariabiliCorsi {
  bool Modificato = false;
  bool NessunaEdizione = false;
  bool InInserimento = false;
  bool PrimaAttivazione = true;
  bool CercaCorso = false;
  short ConteggioParametri = 0;
  bool InModificaA1 = false, InModificaA2 = false, InModificaB1 = false, InModificaB2 = false;
  double ParametroA1 = 999999, ParametroA2 = 999999;
  short ParametroC1 = 9999, ParametroC2 = 9999;
};

// What the logic asks of the window beyond its controls.
class FinestraCorsi {
 public:
  virtual ~FinestraCorsi() = default;
  // Unloads the window (its unload runs); nothing of it is used afterwards.
  virtual void chiudi() = 0;
  // Shows the list of editions modally; it sets CorsoSelezionato.
  virtual void mostraElenco() = 0;
  // Lets pending events run and repaints (after a move).
  virtual void ridisegna() {}
};

// How a store ended.
enum class EsitoScrittura { Scritto, NonScritto, FinestraChiusa };

class EditorEdizioni {
 public:
  EditorEdizioni(VistaEdizione& vista, FinestraCorsi& finestra);

  VariabiliCorsi var;
  InsiemeEdizioni insieme;
  // The estimate's cost-parameter lookup, set by the tab that owns it.
  std::function<ParametriSpesa()> caricaParametriSpesa;
  // The split of the grand total over the cost items, set by the tab that
  // owns it.
  std::function<void()> calcolaCorrispettivo;

  // Every run of the split goes through here.
  void CalcolaCorrispettivo();
  // A change of the grand total lblTot. The split always divides the total
  // shown, on a stored edition as on a new one. While a load or a reset
  // writes the estimate box by box, its passing totals are not split: the
  // load splits on its own step, and the split runs once more at the end only
  // when the total moved after the last split. A total with no training
  // expenses in it (a count emptied while the user types a new one) is not
  // split either: the split waits for the next total, and the save's checks
  // still hold the edition to a full estimate.
  void TotaleCambiato();

  // Load of the window, after its controls and lists exist. False when the
  // user chose Annulla in its error box: the window must close unshown.
  bool Form_Load();
  // Every activation; only the first after a load may ask for a new edition.
  void Form_Activate();
  void SSTab1_Click(int scheda);

  void SetModificato();
  bool chiusa() const { return chiusa_; }

  // Record (Corsi_Record.cpp).
  void AggControl();
  EsitoScrittura AggQuery();
  int TipoCommittenti();
  // Validation with the window's own sources and actions.
  bool VerifCorso();

  // New edition (Corsi_Nuova.cpp).
  void NuovaEdizione();
  void RipristinaDatiMacrocorso();
  // Switches the controls for an edition shown (true) or none; in a Domanda
  // printed final it first holds the store's controls disabled.
  void AbilitaControlli(bool abilita);
  // A Domanda printed final was sent as it stands: no control whose value
  // the store writes takes typing there. The view holds them disabled, so
  // that nothing the load, a move or any later step enables escapes it; what
  // they show stays readable.
  void BloccaStampata();

  // Insert and save (Corsi_Inserimento.cpp).
  void cmdInserisci_Click();
  bool InserisciCorso();
  bool SalvaEdizione();
  void cmdSalva_Click();

  // Navigation (Corsi_Navigazione.cpp).
  void Naviga(const QString& mossa);
  void cmdFirst_Click() { mossaConCursore(QStringLiteral("Primo")); }
  void cmdPrevious_Click() { mossaConCursore(QStringLiteral("Precedente")); }
  void cmdNext_Click() { mossaConCursore(QStringLiteral("Successivo")); }
  void cmdLast_Click() { mossaConCursore(QStringLiteral("Ultimo")); }
  void cmdVai_Click();
  void PosizionaCorso();
  void NavPrimo();
  void NavUltimo();
  void NavTutti();
  void NavNessuno();

  // Toolbar states.
  void BottoniNessunRecord();
  void BottoniNormali();
  void BottoniModifica();
  void PulsantiSolaLettura();

  // Delete, exit, print (Corsi_Elimina.cpp, Corsi_Uscita.cpp).
  void cmdElimina_Click();
  void cmdEsci_Click();
  bool CorsoModificato();
  void cmdStampa_Click();

  db::Connection& connessione();

 private:
  void mossaConCursore(const QString& mossa);
  void statoVuoto();
  void chiudiFinestra();
  void pulsanti(const char* nomi[], const bool stati[], int n);
  // Holds back the split of the totals the estimate passes through while it
  // is written box by box (see TotaleCambiato); `fine` then splits the total
  // reached when it moved after the last split. Left without `fine` (a
  // failure), it only lets go.
  class ScritturaPreventivo {
   public:
    explicit ScritturaPreventivo(EditorEdizioni& e) : e_(e) { ++e_.scrittureInCorso_; }
    ~ScritturaPreventivo() {
      if (aperta_) --e_.scrittureInCorso_;
    }
    ScritturaPreventivo(const ScritturaPreventivo&) = delete;
    ScritturaPreventivo& operator=(const ScritturaPreventivo&) = delete;
    void fine();

   private:
    EditorEdizioni& e_;
    bool aperta_ = true;
  };
  // Remove the edition and its child rows, then end the program (AnomaliaCorso Yes).
  [[noreturn]] void eliminaEdTermina();

  // What the window would store, taken right after the edition shown was
  // loaded or stored: the exit tells the user's changes from what the load
  // itself shows in another form by it. `classe`: the class of the
  // commissioning companies, as the load or the store read it.
  void ricordaMostrati(int classe);

  VistaEdizione& v_;
  FinestraCorsi& w_;
  ValoriDellaFinestra mostrati_;
  bool chiusa_ = false;
  int scrittureInCorso_ = 0;
  bool ripartoDovuto_ = false;
};

// The broken-edition question: Yes deletes the edition and ends the program.
bool ChiediAnomaliaCorso(const QString& titolo = QStringLiteral("Anomalia del corso"));
