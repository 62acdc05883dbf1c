/*
 * Shows three fixed message boxes under one shared title for an edition row that has vanished.
 * Only the first returns an answer, and acting on it is left to the caller, since nothing here
 * touches the database.
 */
#include "app/course/AccessoConcorrenteCorsi.h"

#include <QString>

#include "platform/ui/Ui.h"

namespace {
const QString kTitolo = QStringLiteral("Accesso concorrente");
}

// Only Yes gives true; every other result counts as a refusal.
bool ChiediReinserimentoCorso() {
  return ui::MsgBox(QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                   "operatore.") +
                        QStringLiteral("\r\n") + QStringLiteral("Reinserire il record?"),
                    ui::vbYesNo + ui::vbExclamation, kTitolo) == ui::vbYes;
}

void AvvisaCorsoReinserito() {
  ui::MsgBox(QStringLiteral("Corso reinserito."), ui::vbOKOnly + ui::vbInformation, kTitolo);
}

void AvvisaCorsoGiaCancellato() {
  ui::MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un altro operatore. "),
             ui::vbOKOnly + ui::vbExclamation, kTitolo);
}
