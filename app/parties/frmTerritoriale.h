#pragma once
// The municipality picker of the area plan card: the municipalities of the
// Domanda's province by name. Conferma answers the row in the parties'
// variables (CodComuneScelto and the three after it) unless the card already
// lists it.
#include "app/parties/PickerElenco.h"

class frmTerritoriale : public PickerElenco {
  Q_OBJECT
 public:
  // `PFA`: the card whose list the choice joins.
  explicit frmTerritoriale(const QString& PFA, QWidget* parent = nullptr);

 protected:
  bool conferma(int r) override;
  void nessunaRisposta() override;

 private:
  QString PFA_;
};
