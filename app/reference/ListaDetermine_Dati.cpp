/*
 * Turns the saved decision list into pairs, in file order, which the list window uses as parallel
 * entries.
 */
#include "app/reference/ListaDetermine_Dati.h"

#include <QDebug>
#include <QStringList>

#include "app/foundation/Righe.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"

std::vector<std::pair<QString, QString>> LeggiDetermine(const QString& percorso) {
  std::vector<std::pair<QString, QString>> determine;
  QStringList righe;
  textfile::readAllLines(percorso, righe);
  for (const QString& riga : righe) {
    if (riga.isEmpty() || riga == QLatin1String(kFineBlocco)) continue;
    // Declared inside the loop, so that each line starts with fresh fields and nothing carries
    // over from the line before.
    ArrayCampi campi;
    try {
      SeparaCampi(riga, campi);
    } catch (const VbError& e) {
      // A line the codec refuses names no decision.
      qWarning().noquote() << "Determine.tx1: line skipped:" << e.number << riga.left(80);
      continue;
    }
    determine.emplace_back(campi[0], campi[1]);
  }
  return determine;
}
