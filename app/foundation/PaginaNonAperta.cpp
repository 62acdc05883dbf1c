/*
 * Builds the notice around the page name, inserted exactly as given.
 */
#include "app/foundation/PaginaNonAperta.h"

QString AvvisoPaginaNonAperta(const QString& pagina) {
  return QStringLiteral("Impossibile aprire la pagina ") + pagina +
         QStringLiteral(": copiare l'indirizzo qui sotto nel proprio browser.");
}
