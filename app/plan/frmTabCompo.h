#pragma once
// "Elenco Sedi": the accredited-site picker of a PFA card. Every site of every
// training body, by group, code, site and name; a search by the beginning of
// the name. Conferma answers the current line (FiltroSede and the three
// variables of the plan) unless the card already lists it; closed any other
// way it answers nothing.
#include "app/parties/PickerElenco.h"

class frmTabCompo : public PickerElenco {
  Q_OBJECT
 public:
  explicit frmTabCompo(QWidget* parent = nullptr);
  void CercaComponente() { Cerca(); }

 protected:
  bool conferma(int r) override;
  void nessunaRisposta() override;
  void nessunRisultato() override;
  void nessunaRiga() override;
};
