/*
 * Builds the right-aligned boxes and total labels and ties focus and change events to the window's
 * reactions. Entering or leaving a box rewrites its text through the window, and the handler
 * registered with collegaCambio follows from the change. The boxes carry a property that
 * ESoloCambioReale reads, while total labels are recognised by their type.
 */
#include "app/course/CaselleNumeriche.h"

#include <QLineEdit>

#include "app/course/Corsi.h"
#include "app/course/Corsi_Preventivo.h"
#include "app/foundation/FiltroTasti.h"
#include "app/foundation/Finestra.h"

namespace {
const char* kSoloCambioReale = "soloCambioReale";

QLineEdit* casella(QWidget* genitore, const QString& nome, int limite) {
  auto* b = CreaControllo<QLineEdit>(genitore, nome);
  b->setAlignment(Qt::AlignRight);
  SoloCambioReale(b);
  FiltroTasti::installa(b, FiltroTasti::Tipo::Numerico, limite);
  return b;
}
}  // namespace

bool EtichettaTotale::impostaDidascalia(const QString& testo) {
  if (text() == testo) return false;
  // The caption is set before the signal, so a listener reading the label finds the new total.
  setText(testo);
  emit testoCambiato();
  return true;
}

void SoloCambioReale(QWidget* controllo) { controllo->setProperty(kSoloCambioReale, true); }

bool ESoloCambioReale(const QWidget* controllo) {
  // A control never marked has no such property, which reads as false.
  return qobject_cast<const EtichettaTotale*>(controllo) || controllo->property(kSoloCambioReale).toBool();
}

// The handlers keep references to f and flag, so both must outlive the box.
QLineEdit* CasellaImporto(Corsi& f, QWidget* genitore, const QString& nome, int limite, bool& flag,
                          std::function<void()> reazioni) {
  QLineEdit* b = casella(genitore, nome, limite);
  SeguiFuoco(
      b,
      [&f, &flag, nome] {
        // Set before the rewrite; otherwise the change handler would format the entry text again
        // at once.
        flag = true;
        f.impostaTesto(nome, TestoEntrataImporto(f.testo(nome)));
      },
      [&f, &flag, nome] {
        // Cleared first, so the change caused by the rewrite is handled as not typing.
        flag = false;
        f.impostaTesto(nome, TestoUscitaImporto(f.testo(nome)));
      });
  f.collegaCambio(nome, [&f, &flag, nome, reazioni = std::move(reazioni)] {
    // Not typing: the box shows its amount formatted; the rewrite runs these
    // reactions once more, nested, before the first run goes on.
    if (!flag) {
      const QString t = f.testo(nome);
      const QString formattato = TestoImporto(t);
      // The nesting ends only because formatting an already formatted amount gives the same text;
      // TestoImporto must keep that property.
      if (formattato != t) f.impostaTesto(nome, formattato);
    }
    reazioni();
  });
  return b;
}

QLineEdit* CasellaConteggio(Corsi& f, QWidget* genitore, const QString& nome, int limite,
                            std::function<void()> reazioni) {
  QLineEdit* b = casella(genitore, nome, limite);
  SeguiFuoco(
      b, [&f, nome] { f.impostaTesto(nome, TestoEntrataConteggio(nome, f.testo(nome))); },
      [&f, nome] { f.impostaTesto(nome, TestoUscitaConteggio(f.testo(nome))); });
  f.collegaCambio(nome, std::move(reazioni));
  return b;
}

QLineEdit* CasellaCalcolata(QWidget* genitore, const QString& nome) {
  auto* b = CreaControllo<QLineEdit>(genitore, nome);
  b->setAlignment(Qt::AlignRight);
  b->setEnabled(false);
  SoloCambioReale(b);
  return b;
}

EtichettaTotale* Totale(QWidget* genitore, const QString& nome, const QString& iniziale) {
  auto* l = CreaControllo<EtichettaTotale>(genitore, nome, iniziale);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(90);
  return l;
}
