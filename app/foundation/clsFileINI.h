#pragma once
// The settings file QB63ZAL.INI: one shared object, FileINI(), whose section is
// set by each caller right before each Leggi or Scrivi. The file is read and
// written on every call, so what one part writes the next read sees.
#include <QString>

class clsFileINI {
 public:
  QString NomeFile() const { return nomeFile_; }
  // Completes a bare name: ".ini" when it has no dot, then the program folder
  // in front when it names no folder.
  void setNomeFile(const QString& valore);
  QString Sezione() const { return sezione_; }
  void setSezione(const QString& valore) { sezione_ = valore; }

  // Writes the key in the current section; non-zero on success. No caller of
  // the program looks at the result.
  int Scrivi(const QString& chiave, const QString& valore);
  // The key's value in the current section (at most 254 characters), or the
  // default when the file, the section or the key is missing.
  QString Leggi(const QString& chiave, const QString& predefinito = QString()) const;

 private:
  QString nomeFile_;
  QString sezione_;
};

// The shared settings-file object, created on first use.
clsFileINI& FileINI();
// Releases it (the main window does so right before the program ends); the next
// use creates a new, empty one.
void RilasciaFileINI();

// The name of the settings file, as it is spelled in every message.
inline constexpr const char* kNomeFileINI = "QB63ZAL.INI";

// Scrambles and unscrambles a text with a one-byte key, character by character
// in Windows-1252. Applying it twice gives the text back.
QString XorTesto(const QString& testo, unsigned char chiave);
// The key with which the settings file's [CONNESSIONE] PWD is scrambled.
inline constexpr unsigned char kChiavePWD = 0x06;
