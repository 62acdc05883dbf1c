#include "MessaggioDebug.h"

#include "Contesto.h"
#include "Ui.h"

void MessaggioDebug(const QString& testo) {
  if (Programma().Debug || Programma().StampaSuFile) ui::MsgBox(testo, ui::vbOKOnly, QStringLiteral("Corsalia"));
}
