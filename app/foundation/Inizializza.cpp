#include "app/foundation/Inizializza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/clsFileINI.h"
#include "platform/db/Db.h"
#include "platform/file/Sostituzione.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

StatoInstallazione& Installazione() {
  static StatoInstallazione s;
  return s;
}

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kTitoloCopia = QStringLiteral("Installazione/Aggiornamento Base Dati");

// The properties the connection keeps between a close and the next open.
struct ProprietaConnessione {
  QString database;
  db::OpenMode modo = db::OpenMode::Shared;
};
ProprietaConnessione g_proprieta;

QString leggi(const QString& sezione, const QString& chiave) {
  clsFileINI& ini = FileINI();
  ini.setSezione(sezione);
  return ini.Leggi(chiave, QString());
}

db::OpenMode modoInstallazione() {
  return Installazione().TipoInstallazione == QLatin1String("StandAlone") ? db::OpenMode::Exclusive
                                                                          : db::OpenMode::Shared;
}

// Sets the connection's properties from the settings, opens it and attaches
// the data environment's commands to it.
void apri(db::OpenMode modo) {
  const QString provider = leggi(QStringLiteral("Installazione"), QStringLiteral("PROVIDER"));
  g_proprieta.database = Installazione().Database;
  g_proprieta.modo = modo;
  if (provider.compare(QLatin1String(kProvider), Qt::CaseInsensitive) != 0)
    throw VbError(3706,
                  QStringLiteral("Impossibile trovare il provider. Probabilmente non è installato correttamente."));
  DE().CorsiDB = db::Connection::open(g_proprieta.database, QString::fromLatin1(kPasswordBaseDati), modo);
  RicollegaComandiDE();
}

// Opens the connection again with the properties it kept.
void riapriComePrima() {
  DE().CorsiDB = db::Connection::open(g_proprieta.database, QString::fromLatin1(kPasswordBaseDati), g_proprieta.modo);
  RicollegaComandiDE();
}

QString messaggioBaseDatiMancante(const QString& database) {
  return QStringLiteral("File base dati non presente.") + database + kCRLF +
         QStringLiteral("Non è possibile utilizzare il programma.") + kCRLF + kCRLF +
         QStringLiteral("La base dati è stata rimossa o spostata ") +
         QStringLiteral("oppure alcune impostazioni del file ") + QString::fromLatin1(kNomeFileINI) +
         QStringLiteral(" sono errate.") + kCRLF + kCRLF +
         QStringLiteral("E' possibile correggere l'errore reimpostando l'installazione del programma, ") +
         QStringLiteral("eventuali dati salvati non verranno persi.") + kCRLF +
         QStringLiteral("Premere 'Sì' per procedere alla correzione automatica, quindi riavviare il programma.") +
         kCRLF + QStringLiteral("Se il problema persiste contattare l'assistenza tecnica.");
}

}  // namespace

QString ServerDaIndirizzo(const QString& indirizzo) {
  // The host ends at the first "/" after the scheme's "://", whatever the
  // scheme's length ("https://" is one character longer than "http://").
  const qsizetype schema = indirizzo.indexOf(QLatin1String("://"));
  const qsizetype barra = indirizzo.indexOf(QLatin1Char('/'), schema >= 0 ? schema + 3 : 7);
  if (barra < 0) vb::raise(5);
  return indirizzo.left(barra);
}

void Inizializza() {
  StatoInstallazione& p = Installazione();
  try {
    p.CartellaProgramma = p.AppPath + QLatin1Char('/');
    p.NFileDB = leggi(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"));
    p.PWD = XorTesto(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), kChiavePWD);
    p.Database = leggi(QStringLiteral("BaseDati"), QStringLiteral("Database"));
    if (p.Database.trimmed().isEmpty() || !QFileInfo(p.Database).isFile()) {
      if (ui::MsgBox(messaggioBaseDatiMancante(p.Database), ui::vbYesNo + ui::vbCritical,
                     QStringLiteral("Imposta base dati")) == ui::vbYes)
        AzzeraInstallazione();
      ui::End(1);
    }
    if (BaseDatiAperta()) ChiudiBaseDati();
    ApriBaseDati();
    p.FileHelp = p.CartellaProgramma + leggi(QStringLiteral("Help"), QStringLiteral("FILEHELP"));
    if (!QFileInfo(p.FileHelp).isFile())
      ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbExclamation, QStringLiteral("Imposta Aiuto"));
    // Touching the main window's help dialog loads the main window (hidden)
    // the first time: its own load checks run here.
    if (Passi().CaricaMain) Passi().CaricaMain(p.FileHelp);
    p.Server = ServerDaIndirizzo(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("NREG")));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QStringLiteral("Errore di inizializzazione"));
    // A database held by another copy or station, or one that cannot be
    // written, is no fault of the settings: they stay for the next start.
    const auto* dbe = dynamic_cast<const db::Error*>(&e);
    if (!dbe || (dbe->kind != db::ErrorKind::Busy && dbe->kind != db::ErrorKind::ReadOnly)) AzzeraInstallazione();
    ui::End(1);
  }
}

void ApriBaseDati() { apri(modoInstallazione()); }

bool RiapriBaseDatiEsclusiva(bool mostraMessaggio) {
  try {
    ChiudiBaseDati();
    apri(db::OpenMode::Exclusive);
    return true;
  } catch (const VbError& e) {
    if (mostraMessaggio)
      ui::MsgBox(
          QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description + kCRLF + kCRLF +
              QStringLiteral("Qualche client potrebbe ancora essere connesso alla ") + QStringLiteral("base dati. ") +
              kCRLF + kCRLF + QStringLiteral("Il programma uscira a Windows.") + kCRLF +
              QStringLiteral("Chiudere tutti i client, riavviare l'applicativo SERVER e ritentare l'Operazione."),
          ui::vbCritical, QStringLiteral("Vindrelo"));
    return false;
  }
}

bool Crea_DB_Backup(const QString& percorso) {
  bool chiusa = false;
  try {
    const QString copia = percorso + QStringLiteral("_BAK");
    // A copy left by a load that did not end may be the only good one: it is
    // replaced only by a copy of a database the engine finds whole.
    if (QFileInfo::exists(copia) && BaseDatiAperta()) DE().CorsiDB->checkIntegrity();
    ChiudiBaseDati();
    chiusa = true;
    if (QFileInfo::exists(copia) && !QFile::remove(copia)) vb::raise(75);
    if (!QFileInfo(percorso).isFile()) vb::raise(53);
    if (!QFile::copy(percorso, copia)) vb::raise(75);
    Inizializza();
    return true;
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Crea_DB_Backup - ") + QString::number(e.number) + QStringLiteral(" - ") + e.description,
               ui::vbCritical, kTitoloCopia);
    if (chiusa) riapriComePrima();
    return false;
  }
}

bool Ripristina_DB_Backup(const QString& percorso) {
  bool chiusa = false;
  try {
    ChiudiBaseDati();
    chiusa = true;
    const QString copia = percorso + QStringLiteral("_BAK");
    // Without the copy the database file stays as it is.
    if (!QFileInfo(copia).isFile()) vb::raise(53);
    // A journal left beside the file that is being replaced must not be
    // played back into the copy.
    const QString giornale = percorso + QStringLiteral("-journal");
    if (QFileInfo::exists(giornale) && !QFile::remove(giornale)) vb::raise(75);
    // One rename puts the copy in place of the database file: at every moment
    // one of the two is the database.
    if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorso).constData()) != 0) vb::raise(75);
    Inizializza();
    return true;
  } catch (const VbError& e) {
    ui::MsgBox(
        QStringLiteral("Ripristina_DB_Backup - ") + QString::number(e.number) + QStringLiteral(" - ") + e.description,
        ui::vbCritical, kTitoloCopia);
    if (chiusa) riapriComePrima();
    return false;
  }
}

void RimuoviCopiaDiSicurezzaRimasta() {
  const QString copia = Installazione().Database + QStringLiteral("_BAK");
  // The new database of a restore killed before its rename.
  const QString ripristinata = filesicuro::Provvisorio(Installazione().Database);
  const bool copiaRimasta = QFileInfo::exists(copia);
  if (!copiaRimasta && !QFileInfo::exists(ripristinata)) return;
  // Only while this station holds the database alone: another station may be
  // inside a load that still needs its copy, or a restore writing its file.
  const bool condivisa = modoInstallazione() != db::OpenMode::Exclusive;
  if (condivisa && !RiapriBaseDatiEsclusiva(false)) {
    ApriBaseDati();
    return;
  }
  QFile::remove(ripristinata);
  bool intera = true;
  if (copiaRimasta) {
    try {
      DE().ConnessioneAperta().checkIntegrity();
    } catch (const VbError&) {
      intera = false;
    }
  }
  if (condivisa) {
    ChiudiBaseDati();
    ApriBaseDati();
  }
  if (copiaRimasta && intera) QFile::remove(copia);
}

bool FileHaRighe(const QString& percorso) {
  textfile::LineReader r;
  if (!r.open(percorso)) vb::raise(53);
  QString riga;
  return r.readLine(riga);
}

void CorsiDB_InfoMessage(const std::vector<VbError>& errori) {
  for (const VbError& e : errori)
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QStringLiteral("Errore di connessione"));
  ui::End(1);
}

void ChiudiBaseDati() { DE().CorsiDB.reset(); }

bool BaseDatiAperta() { return DE().CorsiDB != nullptr; }

void DoEventsBaseDati() {
  std::optional<ui::IgnoreUserInput> senzaUtente;
  if (!DE().Collegato()) senzaUtente.emplace();
  ui::DoEvents();
}
