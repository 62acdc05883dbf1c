// compo.tx1: one site of a training body a line, no header, no end marker.
//   0 group (text 1)     4 name (100)          8 phone prefix (mirror only)   12 district (leading number)
//   1 body code (number) 5 municipality (6)    9 phone (after the last "/")   13 foreign state (30)
//   2 site (number)      6 postcode (5)       10 fax prefix (mirror only)     14 foreign city (30)
//   3 site type (2)      7 address (50)       11 fax (after the last "/")     15 ATECO 2007 id (integer)
// Each site becomes a CorsiCompo row and is written over its twin in
// PromotoriSostenitori_Compo (added when missing).
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

QString DopoUltimaBarra(const QString& testo) {
  const qsizetype barra = testo.lastIndexOf(QLatin1Char('/'));
  if (barra < 0) return vb::Trim(testo);
  // The position is a byte: beyond 255, error 6.
  if (barra + 1 > 255) throw VbError(6);
  return vb::Trim(testo.mid(barra + 1));
}

namespace {

QString telefono(const QString& f, int n) { return vb::Trim(DopoUltimaBarra(f).left(n)); }

}  // namespace

void CaricaComponenti(db::Connection& db, const QString& file, const QString& tabella,
                      AvanzamentoCaricamento* avanzamento) {
  Q_UNUSED(tabella);
  long caricati = 0;
  try {
    auto inserisci = db.prepare(QStringLiteral(
        "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Cap, "
        "Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, Riferimento, ID_ATECO_2007) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'','',?)"));
    // The site file carries no e-mail address: the mirror's Email is the
    // installation's own and is never written from it.
    auto aggiornaPromotore = db.prepare(QStringLiteral(
        "UPDATE PromotoriSostenitori_Compo SET GrupOpe=?, Operatore=?, Componente=?, TipoCompo=?, "
        "Denominazione=?, CodComune=?, Cap=?, Indirizzo=?, Pref=?, Tel=?, PrefFax=?, Fax=?, StatoEstero=?, "
        "CittaEstero=?, Riferimento='', ID_ATECO_2007=? WHERE GrupOpe=? AND Operatore=? AND Componente=?"));
    auto inseriscePromotore = db.prepare(QStringLiteral(
        "INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
        "CodComune, Cap, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero, CittaEstero, Email, Riferimento, "
        "ID_ATECO_2007) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,'','',?)"));

    caricati = registro::carica(db, file, QStringLiteral("CorsiCompo"), avanzamento, [&](const ArrayCampi& c) {
      const QString gruppo = campo::testo(c[0], 1);
      const qlonglong operatore = campo::numero(c[1]);
      const qlonglong componente = campo::numero(c[2]);
      const QString tipo = campo::testo(c[3], 2);
      const QString denominazione = campo::testo(c[4], 100);
      const QString comune = campo::testo(c[5], 6);
      const QString cap = campo::testo(c[6], 5);
      const QString indirizzo = campo::testo(c[7], 50);
      const QString stato = campo::testo(c[13], 30);
      const QString citta = campo::testo(c[14], 30);
      const qlonglong ateco = campo::intero(c[15]);

      inserisci.bindText(1, gruppo)
          .bindInt(2, operatore)
          .bindInt(3, componente)
          .bindText(4, tipo)
          .bindText(5, denominazione)
          .bindText(6, comune)
          .bindText(7, cap)
          .bindText(8, indirizzo)
          .bindText(9, telefono(c[9], 20))
          .bindText(10, telefono(c[11], 20))
          .bindInt(11, campo::numeroIniziale(c[12]))
          .bindText(12, stato)
          .bindText(13, citta)
          .bindInt(14, ateco);
      inserisci.execute();

      const QString pref = campo::testo(c[8], 4), tel = telefono(c[9], 10);
      const QString prefFax = campo::testo(c[10], 10), fax = telefono(c[11], 10);
      // The mirror's columns, in the same order in both statements.
      auto legaSpecchio = [&](db::Statement& st) -> db::Statement& {
        return st.bindText(1, gruppo)
            .bindInt(2, operatore)
            .bindInt(3, componente)
            .bindText(4, tipo)
            .bindText(5, denominazione)
            .bindText(6, comune)
            .bindText(7, cap)
            .bindText(8, indirizzo)
            .bindText(9, pref)
            .bindText(10, tel)
            .bindText(11, prefFax)
            .bindText(12, fax)
            .bindText(13, stato)
            .bindText(14, citta)
            .bindInt(15, ateco);
      };
      legaSpecchio(aggiornaPromotore).bindText(16, gruppo).bindInt(17, operatore).bindInt(18, componente);
      if (aggiornaPromotore.execute() == 0) {
        legaSpecchio(inseriscePromotore);
        inseriscePromotore.execute();
      }
    });
  } catch (const VbError& e) {
    registro::termina(db, e, QStringLiteral("durante il caricamento dei dati anagrafici dei COMPONENTI"), false);
  }

  if (caricati == 0) {
    SalvaCaricati(db);
    ui::MsgBox(QStringLiteral("ATTENZIONE: non è presente alcun COMPONENTE da caricare nella base dati.\n\r"
                              "Impossibile utilizzare il programma."),
               ui::vbCritical, kTitoloInstallazione);
    registro::svuota(db, "DELETE FROM CorsiOper");
    ChiudiCorsiDB();
    ui::End(1);
  }
}
