#pragma once
// Per-user settings: application "FP", section "QB63ZAL", every value a text.
// The program only reads with a default and writes; it never deletes or lists.
// Keys in use: "E-Mail", "ServerMail", "LastUpdate", "OptSottolinea",
// "OptAumenta", "OptCambia" (see the options window).
#include <QString>

QString LeggiImpostazioneUtente(const QString& chiave, const QString& predefinito = QString());
void ScriviImpostazioneUtente(const QString& chiave, const QString& valore);
