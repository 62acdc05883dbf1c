/*
 * Reads and writes per-user texts through QSettings, and keeps the hover options in one in-memory
 * object that these two functions do not touch.
 */
#include "app/foundation/ImpostazioniUtente.h"

#include <QSettings>

QString LeggiImpostazioneUtente(const QString& chiave, const QString& predefinito) {
  QSettings s(QStringLiteral("FP"), QStringLiteral("QB63ZAL"));
  return s.value(chiave, predefinito).toString();
}

void ScriviImpostazioneUtente(const QString& chiave, const QString& valore) {
  QSettings s(QStringLiteral("FP"), QStringLiteral("QB63ZAL"));
  s.setValue(chiave, valore);
  // Writes the value out now instead of at a later flush.
  s.sync();
}

StatoOpzioniUtente& OpzioniUtente() {
  static StatoOpzioniUtente s;
  return s;
}
