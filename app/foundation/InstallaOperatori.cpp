// oper.tx1: one training body a line, no header, no end marker.
//   0 group (text 1)            5 legal representative (35)    10 CCIAA number (7)
//   1 code (number)             6 his municipality of birth (30) 11 CCIAA year (4)
//   2 name (100)                7 his province of birth (2)    12 economic activity (number)
//   3 body type (2)             8 birth date ddmmyyyy, cut into three columns
//   4 tax code (16)             9 CCIAA province (2)
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

// The fields that go into both CorsiOper and PromotoriSostenitori_Oper; gruppo and codice together
// are the key by which the second is matched.
struct Operatore {
  QString gruppo;
  qlonglong codice = 0;
  QString denominazione, tipo, codFisc;
};

// Texts are cut to a fixed length, so an overlong name loses its end without an error, whereas a
// code that is empty or not a number raises error 13 and stops the load.
Operatore leggiChiave(const ArrayCampi& c) {
  Operatore o;
  o.gruppo = campo::testo(c[0], 1);
  o.codice = campo::numero(c[1]);
  o.denominazione = campo::testo(c[2], 100);
  o.tipo = campo::testo(c[3], 2);
  o.codFisc = campo::testo(c[4], 16);
  return o;
}

}  // namespace

// Each line is inserted in CorsiOper, then written over its twin in PromotoriSostenitori_Oper or
// added there. The statements are prepared once and bound again for every line.
void CaricaOperatori(db::Connection& db, const QString& file, const QString& tabella,
                     AvanzamentoCaricamento* avanzamento) {
  long caricati = 0;
  try {
    // The table argument names the recordset; its columns are CorsiOper's.
    Q_UNUSED(tabella);
    // Corrispondenza starts at 0 because the sites are not loaded yet; AllineaCorrispondenze fills
    // it later from CorsiCompo.
    auto inserisci = db.prepare(QStringLiteral(
        "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, LegComNasc, "
        "LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono, "
        "Corrispondenza, ContIBAN, ContDesBanca, ContAge, ContIndirAge, ContNumCC, ContIntCC) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,'','','','','','')"));
    // Only the columns shared with CorsiOper are set, so whatever else the existing row holds is
    // kept.
    auto aggiornaPromotore = db.prepare(QStringLiteral(
        "UPDATE PromotoriSostenitori_Oper SET GrupOpe=?, Operatore=?, Denominazione=?, TipoOper=?, CodFisc=? "
        "WHERE GrupOpe=? AND Operatore=?"));
    auto inseriscePromotore = db.prepare(
        QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
                       "VALUES (?,?,?,?,?)"));

    caricati = registro::carica(db, file, QStringLiteral("CorsiOper"), avanzamento, [&](const ArrayCampi& c) {
      const Operatore o = leggiChiave(c);
      // Cut by position below: "05031960" gives "05", "03" and "1960". A shorter text raises no
      // error, it leaves the later parts short or empty.
      const QString nascita = c[8];
      inserisci.bindText(1, o.gruppo)
          .bindInt(2, o.codice)
          .bindText(3, o.denominazione)
          .bindText(4, o.tipo)
          .bindText(5, o.codFisc)
          .bindText(6, campo::testo(c[5], 35))
          .bindText(7, campo::testo(c[6], 30))
          .bindText(8, campo::testo(c[7], 2))
          .bindText(9, vb::Trim(nascita.mid(0, 2)))
          .bindText(10, vb::Trim(nascita.mid(2, 2)))
          .bindText(11, vb::Trim(nascita.mid(4, 4)))
          .bindText(12, campo::testo(c[9], 2))
          .bindText(13, campo::testo(c[10], 7))
          .bindText(14, campo::testo(c[11], 4))
          .bindInt(15, campo::numero(c[12]));
      inserisci.execute();

      aggiornaPromotore.bindText(1, o.gruppo)
          .bindInt(2, o.codice)
          .bindText(3, o.denominazione)
          .bindText(4, o.tipo)
          .bindText(5, o.codFisc)
          .bindText(6, o.gruppo)
          .bindInt(7, o.codice);
      // No row updated means the body has no twin yet, so one is added.
      if (aggiornaPromotore.execute() == 0) {
        inseriscePromotore.bindText(1, o.gruppo)
            .bindInt(2, o.codice)
            .bindText(3, o.denominazione)
            .bindText(4, o.tipo)
            .bindText(5, o.codFisc);
        inseriscePromotore.execute();
      }
    });
  } catch (const VbError& e) {
    // carica has committed the rows before the failing line; termina then empties CorsiOper, while
    // what was written to PromotoriSostenitori_Oper stays.
    registro::termina(db, e, QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I"), false);
  }

  // Still 0 only when the file has no lines, since a failing line ends in the handler above.
  // Nothing was inserted, so CorsiOper needs no emptying here.
  if (caricati == 0) {
    SalvaCaricati(db);
    ui::MsgBox(QStringLiteral("ATTENZIONE: non è presente alcun OPERATORE da caricare nella base dati.\n\r"
                              "Impossibile utilizzare il programma."),
               ui::vbCritical, kTitoloInstallazione);
    ChiudiCorsiDB();
    ui::End(1);
  }
}
