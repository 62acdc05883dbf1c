/*
 * Opens the print windows modally for the rest of the program. A caller's request travels through
 * the shared Stampa() state, which is filled in before the window is built, because the ViewStam
 * constructor already loads the run.
 */
#include "app/print/Stampa.h"

#include "app/print/SelBozza.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam.h"
#include "app/print/frmNOTEstampa.h"
#include "platform/ui/Ui.h"

namespace {
void apriSelBozza(const QString& tipo, QWidget* parent) {
  Stampa().TipoStampa = tipo;
  SelBozza finestra(parent);
  ui::Exec(finestra);
}
}  // namespace

void ApriStampaBozza(QWidget* parent) { apriSelBozza(QStringLiteral("Stampa Bozza"), parent); }

// The dialog is modal, so the flag is read after it has closed; nothing here resets the flag
// beforehand.
bool StampaDefinitivo(QWidget* parent) {
  apriSelBozza(QStringLiteral("Stampa Definitivo"), parent);
  return Stampa().StampaEseguita;
}

void StampaBozzaCorso(const QString& SedeInteressata, const QString& Corso, QWidget* parent) {
  Stampa().SedeInteressata = SedeInteressata;
  Stampa().Corso = Corso;
  Stampa().TipoModello = QStringLiteral("BOZZA CORSO");
  ViewStam finestra(parent);
  ui::Exec(finestra);
}

void ApriProvaStampa(QWidget* parent) {
  frmNOTEstampa finestra(parent);
  ui::Exec(finestra);
}
