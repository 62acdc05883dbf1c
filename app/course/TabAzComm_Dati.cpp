/*
 * Finds a company row by prefix in two full passes, so a name match further down beats an earlier
 * fiscal-code match.
 */
#include "app/course/TabAzComm_Dati.h"

int TrovaAzienda(const std::vector<AziendaCercata>& righe, const QString& testo) {
  for (int i = 0; i < int(righe.size()); ++i)
    if (righe[i].Denominazione.startsWith(testo, Qt::CaseInsensitive)) return i;
  for (int i = 0; i < int(righe.size()); ++i)
    if (righe[i].CodFisc.startsWith(testo, Qt::CaseInsensitive)) return i;
  return -1;
}
