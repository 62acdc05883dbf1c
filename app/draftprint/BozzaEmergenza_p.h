#pragma once
// The frame every page of the draft shares: the page start, the error tail of
// its statements and the page foot. Private to the draft's sources.
#include "app/draftprint/BozzaEmergenza.h"
#include "app/draftprint/BozzaValori.h"
#include "app/draftprint/ImmaginiPrinter.h"
#include "app/foundation/MessaggioDebug.h"
#include "platform/print/Canvas.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

// A page whose statement fails with "object not set" (91) or "remote machine
// not available" (462) ends at once, without its foot and without ending the
// sheet; the run goes on with the next page.
struct PaginaInterrotta {};

template <typename F>
void BozzaEmergenza::pagina(F&& corpo) {
  try {
    inizioPagina();
    corpo();
    piedePagina();
  } catch (const PaginaInterrotta&) {
  }
}

template <typename F>
void BozzaEmergenza::passo(F&& f) {
  // The connection cannot come back while the draft runs: one more try, then
  // the failure is reported like any other.
  bool ritentato = false;
  for (;;) {
    try {
      f();
      return;
    } catch (const VbError& e) {
      switch (e.number) {
        case 91:
        case 462:
          throw PaginaInterrotta{};
        case 94:
          return;
        case 3709:
          if (!ritentato) {
            ritentato = true;
            continue;
          }
          break;
        default:
          break;
      }
      ui::MsgBox(QString::number(e.number) + QStringLiteral("\r\n") + e.description, ui::vbOKOnly + ui::vbCritical,
                 QStringLiteral("Errore in fase di stampa"));
      return;
    }
  }
}

template <typename F>
void BozzaEmergenza::testoDi(double y, double x, int dimensione, const char* stile, F&& valore) {
  passo([&] {
    const QString t = valore();
    const QByteArray s(stile);
    StampaTesto(t, TwipTesto(s_.OrigineX, x), TwipTesto(s_.OrigineY, y), dimensione, QStringLiteral("Arial"),
                s.contains('B'), s.contains('I'), s.contains('U'));
  });
}
