#pragma once
// VerifCorso: the 32 rules an edition must pass before it is stored, as a
// chain over the view of the window's controls (VistaEdizione) and a few facts
// about the edition's child rows (FontiVerifica). The chain answers the first
// failing rule: its text, title, tab and the control to correct; the driver
// VerifCorso shows it as the window does. A new edition (not stored yet) is
// held to the first seven rules only.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/course/VistaEdizione.h"

// The cost parameters of the edition; 999999 and 9999 mean no limit.
struct ParametriSpesa {
  double A1 = 999999;
  double A2 = 999999;
  short C1 = 9999;
  short C2 = 9999;
};

// What the rules read beyond the controls. The window answers from the
// database (FontiVerificaBase in Corsi_Dati.h); tests and benchmarks from a table.
class FontiVerifica {
 public:
  virtual ~FontiVerifica() = default;
  struct Aziende {
    int righe = 0;         // rows of the edition in CorsiPropAziende
    bool gruppoA = false;  // one of them has the group letter exactly "A"
    long allievi = 0;      // the sum of their students
  };
  virtual bool esistonoPartner() = 0;
  virtual bool esistonoVociSelezionate() = 0;
  virtual Aziende aziende() = 0;
  virtual int tipoCommittenti() = 0;
  // The cost-parameter lookup (CaricaParametriSpesa); it may preset cost boxes.
  virtual ParametriSpesa parametri() = 0;
};

struct RegolaFallita {
  int regola = 0;
  QString testo;
  QString titolo = QStringLiteral("Verifica dati");
  int scheda = 0;
  QString fuoco;  // empty: the focus stays where it is
  // Required fields and the planned students move the focus only to a
  // control that can take it; every other rule moves it unconditionally.
  bool fuocoSeDisponibile = false;
  bool soloSeAbilitato = false;  // rule 7: enabled is enough
  bool domandaGruppoA = false;   // rule 14: a Yes/No question, not a notice
};

// The chain, step by step. A step that throws (a text that is no number, a
// failing read) stays the current step, so that prosegui() runs it again.
class CatenaVerifica {
 public:
  CatenaVerifica(VistaEdizione& v, FontiVerifica& f, bool inInserimento);
  // Runs from the current step: the first failing rule, or nullopt when the
  // edition passes.
  std::optional<RegolaFallita> prosegui();
  size_t passo() const { return passo_; }

 private:
  VistaEdizione& v_;
  FontiVerifica& f_;
  bool nuova_;
  int classe_ = 0;
  ParametriSpesa par_;
  size_t passo_ = 0;
  std::vector<std::function<std::optional<RegolaFallita>()>> passi_;
};

// The first failing rule, without showing anything (tests, benchmarks).
std::optional<RegolaFallita> PrimaRegolaFallita(VistaEdizione& v, FontiVerifica& f, bool inInserimento);

// What the window does for the driver beyond its controls.
struct AzioniVerifica {
  // Rule 14 answered Yes: the edition and its child rows are removed and the
  // window closes.
  std::function<void()> eliminaEChiudi;
  // The macro-course's durations and first cost line written again.
  std::function<void()> ripristinaDatiMacrocorso;
};

// Runs the chain and shows its first failure as the window does: the box
// (critical icon, OK), the focus, the tab; answers whether the edition may be
// stored. An unexpected error shows ErroreImprevisto "VerifCorso": Retry runs
// the failing step again, Cancel ends the program.
bool VerifCorso(VistaEdizione& v, FontiVerifica& f, bool inInserimento, const AzioniVerifica& azioni = {});
