/*
 * The trace box depends on the command-line switches, while text printing draws on whatever
 * surface the single static printer record points to at that moment.
 */
#include "app/foundation/MessaggioDebug.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/print/Canvas.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

void MessaggioDebug(const QString& testo) {
  if (RigaDiComando().Debug || RigaDiComando().StampaSuFile)
    ui::MsgBox(testo, ui::vbOKOnly, QStringLiteral("Corsalia"));
}

StampanteDiSistema& Stampante() {
  static StampanteDiSistema s;
  return s;
}

void StampaTesto(const QString& testo, int x, int y, int dimensione, const QString& nomeFont, bool grassetto,
                 bool corsivo, bool sottolineato) {
  print::Canvas* t = Stampante().Tela;
  // Checked before the first setter, so a call outside a job raises 482 with nothing changed.
  if (!t) vb::raise(482);
  t->setFontSize(dimensione);
  t->setCurrentX(x);
  t->setCurrentY(y);
  t->setFontName(nomeFont);
  t->setBold(grassetto);
  t->setItalic(corsivo);
  t->setUnderline(sottolineato);
  t->printText(testo);
}
