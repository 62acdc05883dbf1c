#pragma once
// The ATECO 2007 group picker of the area plan card, by group. Conferma
// answers the row's ID_ATECO and section in the parties' variables unless the
// card already lists the group.
#include "app/parties/PickerElenco.h"

class TabAEco : public PickerElenco {
  Q_OBJECT
 public:
  explicit TabAEco(const QString& PFA, QWidget* parent = nullptr);

 protected:
  bool conferma(int r) override;
  void nessunaRisposta() override;

 private:
  QString PFA_;
};
