#pragma once
// Per-user settings: application "FP", section "QB63ZAL", every value a text.
// The program only reads with a default and writes; it never deletes or lists.
// Keys in use: "E-Mail", "ServerMail", "LastUpdate", "OptSottolinea",
// "OptAumenta", "OptCambia" (see the options window).
#include <QString>

QString LeggiImpostazioneUtente(const QString& chiave, const QString& predefinito = QString());
void ScriviImpostazioneUtente(const QString& chiave, const QString& valore);

// Hover effects of the main window's labels, read from the per-user settings
// when the main window loads and changed by the options window.
struct StatoOpzioniUtente {
  bool OptSottolinea = false;
  bool OptAumenta = false;
  bool OptCambia = true;
};

StatoOpzioniUtente& OpzioniUtente();
