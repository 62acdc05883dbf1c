/*
 * Runs the database update in two parts: the decoding tables first, then the training bodies'
 * files. AggiornaBaseDati checks the kind of station, takes the database exclusively and fixes the
 * log path, which the later functions read from a global. AggiornaDatiOperatori makes a safety
 * copy and runs the six steps in one transaction; on failure it relies on the rollback, and on the
 * copy only if the rollback fails. The bodies' files are then moved according to the outcome.
 */
#include "app/reference/AggiornaBaseDati.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <optional>

#include "app/foundation/Aiuto.h"
#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/Righe.h"
#include "app/reference/AggiornaComune.h"
#include "platform/ui/Ui.h"

// Filled by the program's wiring. If left unset, the caption counts as empty and the update stops
// at the box about the unknown installation type.
std::function<QString()> TitoloMain;
// Empty until AggiornaBaseDati sets it, so that function must run before the steps that are given
// this path.
QString FileLogAggiornamento;

namespace {

// Base names only: the callers add ".tx1" for the source and ".car" for the moved file.
const char* const kFileOperatori[] = {"oper", "compo", "sediocc", "sediutil"};

bool presente(const QString& cartella, const char* nome) {
  return !TrovaFileSenzaMaiuscole(cartella + QString::fromLatin1(nome) + QStringLiteral(".tx1")).isEmpty();
}

// The decoding tables of the update, in their load order.
const std::vector<TabellaDecodifica>& ElencoTabelleAggiornamento() {
  // Built at the first call and kept for the rest of the run.
  static const std::vector<TabellaDecodifica> elenco = [] {
    std::vector<TabellaDecodifica> e;
    std::optional<TabellaDecodifica> sottoVoci;
    // A first pass puts Periodi at the head wherever it stands in the source list. Sources A,
    // Qualifica, Periodi, S (expense sub-items), B come out as Periodi, A, B, ParamPFA, S.
    for (const TabellaDecodifica& t : ElencoTabelleDecodifica()) {
      if (t.tabella == QLatin1String("Periodi")) e.insert(e.begin(), t);
    }
    for (const TabellaDecodifica& t : ElencoTabelleDecodifica()) {
      if (t.tabella == QLatin1String("Periodi") || t.tabella == QLatin1String("Qualifica")) continue;
      // Held back so that it can be added after all the others, ParamPFA included.
      if (t.sottoVociSpesa) {
        sottoVoci = t;
        continue;
      }
      e.push_back(t);
    }
    e.push_back({QStringLiteral("ParamPFA"), {QStringLiteral("SIGPROV='")}, 3, false});
    if (sottoVoci) e.push_back(*sottoVoci);
    return e;
  }();
  return elenco;
}

// Takes the processed files out of the program folder, so that the next update does not find them
// again. With success oper.tx1 becomes CAR/oper.car, otherwise BAD/oper.car; files that are
// absent, as the occasional sites may be, are skipped.
void spostaFileOperatori(const QString& cartella, bool riuscito) {
  const QString destinazione = cartella + (riuscito ? QStringLiteral("CAR/") : QStringLiteral("BAD/"));
  for (const char* nome : kFileOperatori) {
    const QString origine = TrovaFileSenzaMaiuscole(cartella + QString::fromLatin1(nome) + QStringLiteral(".tx1"));
    if (origine.isEmpty()) continue;
    SpostaFile(origine, destinazione + QString::fromLatin1(nome) + QStringLiteral(".car"));
  }
}

// The six steps in one transaction; false after the failing step's box.
// `comePrima` tells whether the database is then as before the update.
bool eseguiPassi(const QString& cartella, bool& comePrima) {
  // Declared outside the try so that the catch can tell whether the transaction had begun.
  std::optional<aggiorna::AggiornamentoProtetto> aggiornamento;
  try {
    db::Connection& db = aggiorna::ConnessioneAggiornamento(QStringLiteral("CorsiOper"));
    aggiornamento.emplace(db);
    const QString& log = FileLogAggiornamento;
    const QString oper = cartella + QStringLiteral("oper.tx1");
    // The chain stops at the first step that returns false, so the later ones never run on a
    // partial load. The order matters: the occasional sites' step checks both files before the
    // uses are loaded.
    const bool riuscito =
        AggCorsiOper(db, oper, QStringLiteral("CorsiOper"), log) &&
        AggCorsiCompo(db, cartella + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), log) &&
        AggCorsiOperCorrisp(db, oper, QStringLiteral("CorsiOper"), log) &&
        AggCorsiSediOcc(db, cartella + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), log, cartella) &&
        AggCorsiSediOccUtil(db, cartella + QStringLiteral("sediutil.tx1"), QStringLiteral("CorsiSediOccUtil"), log) &&
        AggiornaDomandeOperatore(db, cartella, log);
    if (!riuscito) {
      comePrima = aggiornamento->annulla();
      return false;
    }
    aggiornamento->commit();
    return true;
  } catch (const VbError& e) {
    // Nothing begun, or the commit failed.
    qWarning().noquote() << "training-body update failed:" << e.number << e.description;
    // With no transaction begun there is nothing to undo and the database is unchanged; otherwise
    // the answer is whether the rollback worked.
    comePrima = !aggiornamento || aggiornamento->annulla();
    return false;
  }
}

}  // namespace

// Does nothing unless the check of the tables' flag passes. It runs before the bodies' safety copy
// is made, so a later restore of that copy does not take the tables back.
void InstallaAggiornaTabelle(db::Connection& db, const QString& cartella) {
  if (!ControllaFlagTabelle(cartella)) return;
  CaricamentoUnico tabelle(db);
  CaricaElencoTabelle(db, cartella, ElencoTabelleAggiornamento(), MembroCaricamento::Aggiornamento, nullptr,
                      {{QStringLiteral("ParamPFA"), QStringLiteral("ParamPFA.tx1")}});
  CancellaFlagTabelleDopoIlSalvataggio(cartella);
  tabelle.Concludi();
}

// Expects the log path to be set and the database to be held exclusively, as AggiornaBaseDati
// does. Each check before the copy returns false with the database untouched.
bool AggiornaDatiOperatori() {
  const QString cartella = Installazione().CartellaProgramma;
  const QString database = Installazione().Database;
  const QString incompleta =
      QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari.");
  if (!presente(cartella, "oper") || !presente(cartella, "compo")) {
    ui::MsgBox(incompleta, ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  // Both files or neither: one alone would give sites without uses or uses without sites.
  if (presente(cartella, "sediocc") != presente(cartella, "sediutil")) {
    ui::MsgBox(incompleta, ui::vbCritical, QStringLiteral("Installazione Base Dati"));
    return false;
  }
  // Made before the first write, as it is the only way back if the rollback itself fails.
  if (!Crea_DB_Backup(database)) {
    ui::MsgBox(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare "
                              "l'operazione di aggiornamento."),
               ui::vbCritical, aggiorna::kTitolo);
    return false;
  }

  bool comePrima = false;
  if (eseguiPassi(cartella, comePrima)) {
    aggiorna::EliminaSePresente(database + QStringLiteral("_BAK"));
    if (QFile::exists(FileLogAggiornamento)) {
      // An empty log has nothing to tell the user and is removed; one with lines stays on disk
      // even if the user declines to read it.
      if (!FileHaRighe(FileLogAggiornamento)) {
        aggiorna::EliminaSePresente(FileLogAggiornamento);
      } else if (ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + FileLogAggiornamento +
                                QStringLiteral(", contenente alcune note all'aggiornamento. E' possibile leggerlo "
                                               "usando il Blocco Note di Windows.\r\n\r\nVisualizzare subito il file "
                                               "di log?"),
                            ui::vbYesNo, aggiorna::kTitolo) == ui::vbYes) {
        VisLog(FileLogAggiornamento);
      }
    }
    return true;
  }

  // The update was rolled back before the failing step's box: the safety copy
  // is put in place only when that rollback failed.
  bool ripristinata = comePrima;
  // After a good rollback the copy is superfluous and is deleted; the user sees the same success
  // message either way.
  if (ripristinata)
    aggiorna::EliminaSePresente(database + QStringLiteral("_BAK"));
  else
    ripristinata = Ripristina_DB_Backup(database);
  if (ripristinata)
    ui::MsgBox(QStringLiteral("Ripristino della base dati riuscito"), ui::vbInformation, aggiorna::kTitolo);
  else
    ui::MsgBox(QStringLiteral("Ripristino della base dati non riuscito."), ui::vbCritical, aggiorna::kTitolo);
  aggiorna::EliminaSePresente(FileLogAggiornamento);
  return false;
}

bool AggiornaBaseDati() {
  const QString titolo = TitoloMain ? TitoloMain() : QString();
  // Tested before SERVER, so a caption holding both words is refused as a client.
  if (titolo.contains(QLatin1String("CLIENT"))) {
    ui::MsgBox(QStringLiteral("La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di "
                              "tipo SERVER."),
               ui::vbCritical, QStringLiteral("Funzione non disponibile"));
    return false;
  }
  if (!titolo.contains(QLatin1String("SERVER"))) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). "
                              "\r\n\r\nContattare il servizio di assistenza K.V.R. riportando questo messaggio."),
               ui::vbCritical, QStringLiteral("Anomalia"));
    return false;
  }

  const QString cartella = Installazione().CartellaProgramma;
  if (!RiapriBaseDatiEsclusiva(true)) {
    // Another station holds the database: the downloaded files go, so that
    // the user downloads them again.
    for (const QString& f : QDir(cartella).entryList({QStringLiteral("*.tx1")}, QDir::Files))
      aggiorna::EliminaSePresente(cartella + f);
    return false;
  }
  FileLogAggiornamento = cartella + QStringLiteral("AggiornaDB.LOG");
  // A log left by an earlier run would otherwise be offered as the notes of this one.
  aggiorna::EliminaSePresente(FileLogAggiornamento);
  ui::WaitCursorGuard attesa;
  InstallaAggiornaTabelle(DE().ConnessioneAperta(), cartella);
  // Without the bodies' file the result is false even if the tables above were loaded, and no file
  // is moved.
  if (!presente(cartella, "oper")) return false;
  const bool risultato = AggiornaDatiOperatori();
  // Runs after success and failure alike, including a refusal for missing files.
  spostaFileOperatori(cartella, risultato);
  return risultato;
}
