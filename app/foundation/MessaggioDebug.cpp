#include "app/foundation/MessaggioDebug.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/foundation/Contesto.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

void MessaggioDebug(const QString& testo) {
  if (Programma().Debug || Programma().StampaSuFile) ui::MsgBox(testo, ui::vbOKOnly, QStringLiteral("Corsalia"));
}

StampanteDiSistema& Stampante() {
  static StampanteDiSistema s;
  return s;
}

void StampaTesto(const QString& testo, int x, int y, int dimensione, const QString& nomeFont, bool grassetto,
                 bool corsivo, bool sottolineato) {
  StampanteDiSistema& s = Stampante();
  s.Font.setPointSize(dimensione);
  s.CurrentX = x;
  s.CurrentY = y;
  s.Font.setFamily(nomeFont);
  s.Font.setBold(grassetto);
  s.Font.setItalic(corsivo);
  s.Font.setUnderline(sottolineato);
  if (!s.Pagina || !s.Pagina->isActive()) vb::raise(482);
  QPainter& g = *s.Pagina;
  g.setFont(s.Font);
  const QFontMetricsF m(s.Font, g.device());
  // The position is the top left corner of the text.
  g.drawText(QPointF(s.CurrentX, s.CurrentY + m.ascent()), testo);
  s.CurrentX = 0;
  s.CurrentY += m.height();
}
