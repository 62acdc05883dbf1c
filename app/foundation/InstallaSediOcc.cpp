// The occasional sites come as a pair of files, both present or both missing:
//   sediocc.tx1   one occasional site a line: 0 number, 1 name (100),
//                 2 address (50), 3 municipality (6), 4 postcode (5),
//                 5 phone prefix (4), 6 phone (10), 7 fax prefix (4), 8 fax (10),
//                 9 district (leading number)
//   sediutil.tx1  one use a line: 0 group (text 1), 1 body code, 2 site,
//                 3 occasional site (numbers)
// After the sites load, the two files must be both empty or both not empty.
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/foundation/Righe.h"

void CaricaSediOcc(db::Connection& db, const QString& file, const QString& tabella, const QString& cartella,
                   AvanzamentoCaricamento* avanzamento) {
  Q_UNUSED(tabella);
  if (TrovaFileSenzaMaiuscole(file).isEmpty()) return;
  long caricate = 0;
  bool utilizziConRighe = false;
  try {
    auto inserisci = db.prepare(QStringLiteral(
        "INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, Indirizzo, CodComune, Cap, Pref, Tel, PrefFax, Fax, "
        "Cod_Quartiere) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    caricate = registro::carica(db, file, QStringLiteral("CorsiSediOcc"), avanzamento, [&](const ArrayCampi& c) {
      inserisci.bindInt(1, campo::numero(c[0]))
          .bindText(2, campo::testo(c[1], 100))
          .bindText(3, campo::testo(c[2], 50))
          .bindText(4, campo::testo(c[3], 6))
          .bindText(5, campo::testo(c[4], 5))
          .bindText(6, campo::testo(c[5], 4))
          .bindText(7, campo::testo(c[6], 10))
          .bindText(8, campo::testo(c[7], 4))
          .bindText(9, campo::testo(c[8], 10))
          .bindInt(10, campo::numeroIniziale(c[9]));
      inserisci.execute();
    });
    // The check reads the use file of the program folder, whatever was loaded.
    const QString utilizzi = TrovaFileSenzaMaiuscole(cartella + QStringLiteral("SEDIUTIL.TX1"));
    if (utilizzi.isEmpty()) throw VbError(53);
    utilizziConRighe = !FileVuoto(utilizzi);
  } catch (const VbError& e) {
    registro::termina(db, e, QStringLiteral("durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI"), true);
  }

  if (caricate > 0 && !utilizziConRighe)
    registro::termina(db,
                      QStringLiteral("ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali è vuoto. La "
                                     "base dati è incompleta.\n\rImpossibile continuare l'installazione."),
                      true);
  if (caricate == 0 && utilizziConRighe)
    registro::termina(db,
                      QStringLiteral("ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, ma "
                                     "non lo è quello con i dati di utilizzo delle sedi stesse. La base dati è "
                                     "incompleta.\n\rImpossibile continuare l'installazione."),
                      false);
}

void CaricaSediOccUtil(db::Connection& db, const QString& file, const QString& tabella,
                       AvanzamentoCaricamento* avanzamento) {
  Q_UNUSED(tabella);
  if (TrovaFileSenzaMaiuscole(file).isEmpty()) return;
  try {
    auto inserisci = db.prepare(
        QStringLiteral("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc, Email, Riferimento) "
                       "VALUES (?,?,?,?,'','')"));
    registro::carica(db, file, QStringLiteral("CorsiSediOccUtil"), avanzamento, [&](const ArrayCampi& c) {
      inserisci.bindText(1, campo::testo(c[0], 1))
          .bindInt(2, campo::numero(c[1]))
          .bindInt(3, campo::numero(c[2]))
          .bindInt(4, campo::numero(c[3]));
      inserisci.execute();
    });
  } catch (const VbError& e) {
    registro::termina(db, e, QStringLiteral("durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI"),
                      true);
  }
}
