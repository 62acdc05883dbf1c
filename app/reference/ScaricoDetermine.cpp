// The load of the four plan files under the safety copy. The loaders and the
// area propagation run in one transaction: a failure rolls it back before
// its box, so the safety copy is put back only when that rollback failed
// (putting a file in place of one other stations hold open would lose their
// later writes).
#include "app/reference/ScaricoDetermine.h"

#include <QDebug>
#include <optional>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/Righe.h"
#include "app/reference/AggiornaComune.h"
#include "platform/ui/Ui.h"

namespace {

struct FilePiano {
  const char* nome;  // in the program folder
  const char* base;  // name in CAR and BAD, without extension
  const char* tabella;
  bool (*carica)(db::Connection&, const QString&, const QString&);
};

const FilePiano kFilePiani[] = {
    {"Piani.txt", "Piani", "Piani_Macrocorsi", CaricaPiani},
    {"Macrocorsi.txt", "Macrocorsi", "Piani_Macrocorsi", CaricaMacrocorsi},
    {"Macrocorsi_Spese.txt", "Macrocorsi_Spese", "Macrocorsi_Spese", CaricaMacrocorsiSpese},
    {"Piani_Comuni.txt", "Piani_Comuni", "Piani_Comuni", AggPiani_Comuni},
};

// Files the four inputs away; a file that cannot be moved stays where it is.
void archivia(const QString& cartella, const char* sottocartella, const char* estensione) {
  for (const FilePiano& f : kFilePiani) {
    const QString origine = TrovaFileSenzaMaiuscole(cartella + QString::fromLatin1(f.nome));
    if (origine.isEmpty()) continue;
    try {
      SpostaFile(origine, cartella + QString::fromLatin1(sottocartella) + QLatin1Char('/') +
                              QString::fromLatin1(f.base) + QString::fromLatin1(estensione));
    } catch (const VbError& e) {
      qWarning().noquote() << "could not file" << origine << e.number << e.description;
    }
  }
}

struct Esito {
  bool caricato = false;
  bool comePrima = false;  // not loaded, and the database is as before the load
};

// Loaders, then the propagation, inside the protected update. A failing
// loader has shown its box, the update rolled back before it.
Esito caricaTutto(const QString& cartella) {
  Esito esito;
  std::optional<aggiorna::AggiornamentoProtetto> aggiornamento;
  try {
    db::Connection& db = aggiorna::ConnessioneAggiornamento(QStringLiteral("Piani_Macrocorsi"));
    aggiornamento.emplace(db);
    for (const FilePiano& f : kFilePiani) {
      if (!f.carica(db, cartella + QString::fromLatin1(f.nome), QString::fromLatin1(f.tabella))) {
        esito.comePrima = aggiornamento->annulla();
        return esito;
      }
    }
    PropagaAreaTerritoriale(db);
    aggiornamento->commit();
    esito.caricato = true;
  } catch (const VbError& e) {
    // Nothing begun, or the propagation or the commit failed: not loaded.
    qWarning().noquote() << "plan load failed:" << e.number << e.description;
    esito.comePrima = !aggiornamento || aggiornamento->annulla();
  }
  return esito;
}

}  // namespace

void PropagaAreaTerritoriale(db::Connection& db) {
  const auto piani =
      db.query(QStringLiteral("SELECT IdAttivita, CodAreaTerr FROM Piani_Macrocorsi WHERE TipoAttivita='P'"));
  auto aggiorna = db.prepare(
      QStringLiteral("UPDATE Piani_Macrocorsi SET CodAreaTerr=? WHERE IdCorsoPrincipale=? AND TipoAttivita='M'"));
  for (const db::Row& p : piani) {
    aggiorna.bindText(1, p.isNull(1) ? QString() : p.value(1).toString()).bind(2, p.value(0));
    aggiorna.execute();
  }
}

bool ScaricoDetermine() {
  const QString cartella = Installazione().CartellaProgramma;
  const QString database = Installazione().Database;
  if (!Crea_DB_Backup(database)) {
    ui::MsgBox(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare "
                              "l'operazione di aggiornamento."),
               ui::vbCritical, aggiorna::kTitolo);
    return false;
  }

  const Esito esito = caricaTutto(cartella);
  if (esito.caricato) {
    archivia(cartella, "CAR", ".car");
    aggiorna::EliminaSePresente(database + QStringLiteral("_BAK"));
    return true;
  }

  ui::MsgBox(QStringLiteral("L' aggiornamento della base dati non è andato a buon fine, verrà ripristinata la "
                            "situazione iniziale. Contattare il servizio di assistenza K.V.R."),
             ui::vbCritical, QStringLiteral("Scarico Determine Finanziate"));
  bool ripristinata = esito.comePrima;
  if (ripristinata)
    aggiorna::EliminaSePresente(database + QStringLiteral("_BAK"));
  else
    ripristinata = Ripristina_DB_Backup(database);
  if (ripristinata)
    ui::MsgBox(QStringLiteral("Ripristino della base dati riuscito"), ui::vbInformation, aggiorna::kTitolo);
  else
    ui::MsgBox(QStringLiteral("Ripristino della base dati non riuscito."), ui::vbCritical, aggiorna::kTitolo);
  archivia(cartella, "BAD", ".bad");
  return false;
}
