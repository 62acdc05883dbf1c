/*
 * Keeps the name and section of a settings file and opens an IniFile for each single read or
 * write, so no file state lives between calls.
 */
#include "app/foundation/clsFileINI.h"

#include <memory>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Cp1252.h"

namespace {
// Empty before the first FileINI() and after RilasciaFileINI(); a reference kept across the
// release is no longer valid.
std::unique_ptr<clsFileINI> g_fileIni;

// Folders are named with "\" in the settings file; "/" names them too.
bool nominaCartella(const QString& s) { return s.contains(QLatin1Char('\\')) || s.contains(QLatin1Char('/')); }
}  // namespace

void clsFileINI::setNomeFile(const QString& valore) {
  nomeFile_ = valore;
  // The extension goes first: a dot in the program folder's path would otherwise count as one.
  // "dati" becomes AppPath + "/dati.ini".
  if (!nomeFile_.contains(QLatin1Char('.'))) nomeFile_ += QStringLiteral(".ini");
  if (!nominaCartella(nomeFile_)) nomeFile_ = Installazione().AppPath + QLatin1Char('/') + nomeFile_;
}

int clsFileINI::Scrivi(const QString& chiave, const QString& valore) {
  IniFile f(nomeFile_);
  return f.write(sezione_, chiave, valore) ? 1 : 0;
}

QString clsFileINI::Leggi(const QString& chiave, const QString& predefinito) const {
  IniFile f(nomeFile_);
  return f.read(sezione_, chiave, predefinito, 255);
}

clsFileINI& FileINI() {
  if (!g_fileIni) g_fileIni = std::make_unique<clsFileINI>();
  return *g_fileIni;
}

void RilasciaFileINI() { g_fileIni.reset(); }

QString XorTesto(const QString& testo, unsigned char chiave) {
  QString risultato;
  risultato.reserve(testo.size());
  for (QChar c : testo) risultato += cp1252::toChar(static_cast<unsigned char>(cp1252::toByte(c) ^ chiave));
  return risultato;
}
