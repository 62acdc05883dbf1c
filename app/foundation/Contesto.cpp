/*
 * Holds the one current Domanda and fills it from the database. Other code reads it through a
 * const reference, and changes go through the functions here. At start CaricaDomandaCorrente
 * chooses the number and passes on to SalvaVarINI, which reads the row, fills the fields and
 * writes the number to the settings file. The database connection must be open before any of the
 * loading functions runs.
 */
#include "app/foundation/Contesto.h"

#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/clsFileINI.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

ContestoDomanda& contesto() {
  static ContestoDomanda c;
  return c;
}

}  // namespace

const ContestoDomanda& Contesto() { return contesto(); }

// Tests set a context up directly; declared only under tests/support.
ContestoDomanda& ContestoDiProva() { return contesto(); }

// Assigns into the same object, so references already taken from Contesto() stay valid and see the
// empty values.
void AzzeraContestoDomanda() { contesto() = ContestoDomanda{}; }

void ImpostaDomandaStampata(bool stampata) { contesto().DomandaStampata = stampata; }

// Goes through Connessione, so the commands must be attached to the connection, not just the
// connection open. Both errors leave the context unchanged.
void RicaricaCodAreaTerr(long numDoma) {
  const auto area =
      DE().Connessione(QStringLiteral("QryDomande"))
          .queryOne(QStringLiteral("SELECT CodAreaTerr FROM QryDomande WHERE NumDoma=?"), {qlonglong(numDoma)});
  if (!area) throw VbError(db::code::NoCurrentRow, vb::errorDescription(db::code::NoCurrentRow));
  if (area->isNull(0)) vb::raise(94);
  // Another Domanda's area never reaches the current context.
  if (numDoma == contesto().NumDoma) contesto().CodAreaTerr = area->value(0).toString();
}

namespace {

std::optional<db::Row> rigaDomanda(long numDoma) {
  return DE().ConnessioneAperta().queryOne(QStringLiteral("SELECT * FROM Domande WHERE NumDoma = ?"),
                                           {qlonglong(numDoma)});
}

}  // namespace

// The number is set first because the other form reads it from the context; it stays set even when
// the load then fails.
void SalvaVarINI(long numDoma) {
  contesto().NumDoma = numDoma;
  SalvaVarINI();
}

// A missing row empties the fields but keeps NumDoma, which is still written to the settings file.
void SalvaVarINI() {
  ContestoDomanda& c = contesto();
  try {
    std::optional<db::Row> r = rigaDomanda(c.NumDoma);
    if (!r) {
      c.GrupOpe.clear();
      c.Operatore = 0;
      c.DenominazioneOP.clear();
      c.Domanda = 0;
      c.Prov.clear();
      c.DesProv = RecuperaDesProv(QString());
      c.CodAreaTerr.clear();
      c.DomandaStampata = false;
      c.FiltroOperatore.clear();
    } else {
      // In this order: a failure leaves the later ones as they were.
      c.GrupOpe = NonNull_Str(r->value(QStringLiteral("GrupOpe")));
      c.Operatore = NonNull_Num(r->value(QStringLiteral("Operatore")));
      c.DenominazioneOP = NonNull_Str(r->value(QStringLiteral("DenominazioneOP")));
      c.Domanda = vb::CInt(double(NonNull_Num(r->value(QStringLiteral("Domanda")))));
      c.Prov = NonNull_Str(r->value(QStringLiteral("Prov")));
      c.DesProv = RecuperaDesProv(c.Prov);
      QVariant area = r->value(QStringLiteral("CodAreaTerr"));
      // Null ends the load in the catch below: the settings file keeps its old number, and
      // FiltroOperatore still describes the previous body.
      if (area.isNull()) vb::raise(94);
      c.CodAreaTerr = area.toString();
      QVariant stampata = r->value(QStringLiteral("DomandaStampata"));
      if (stampata.isNull()) vb::raise(94);
      c.DomandaStampata = stampata.toLongLong() != 0;
      // A condition ready for a WHERE clause: group "A1" and body 12 give GrupOpe='A1' AND
      // Operatore=12.
      c.FiltroOperatore =
          QStringLiteral("GrupOpe='") + c.GrupOpe + QStringLiteral("' AND Operatore=") + QString::number(c.Operatore);
    }
    clsFileINI& ini = FileINI();
    ini.setSezione(QStringLiteral("BaseDati"));
    ini.Scrivi(QStringLiteral("NumDoma"), QString::number(c.NumDoma));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore in 'SalvaVarINI' - ") + QString::number(e.number) + QStringLiteral(" - ") +
                   e.description,
               ui::vbCritical, QStringLiteral("Corsalia"));
  }
}

void CaricaDomandaCorrente() {
  ContestoDomanda& c = contesto();
  c.DenominazioneOP.clear();
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("BaseDati"));
  c.NumDoma = vb::CLng(vb::Val(ini.Leggi(QStringLiteral("numDoma"), QStringLiteral("0"))));
  // The remembered number may belong to a row that no longer exists. A single Domanda is then
  // taken instead; with none or several the choice is 0.
  if (!rigaDomanda(c.NumDoma)) {
    std::vector<db::Row> tutte = DE().ConnessioneAperta().query(QStringLiteral("SELECT NumDoma FROM Domande"));
    if (tutte.size() == 1) {
      c.NumDoma = long(tutte.front().value(0).toLongLong());
    } else {
      c.NumDoma = 0;
      c.CodAreaTerr.clear();
    }
  }
  // Runs in each case, so a replaced number also reaches the settings file.
  SalvaVarINI();
}

// The sort order decides which body is first. FiltroOperatore is not rebuilt here, and a later
// SalvaVarINI overwrites these three fields. An empty table throws before anything changes.
void CaricaOperatore() {
  std::optional<db::Row> r =
      DE().ConnessioneAperta().queryOne(QStringLiteral("Select GrupOpe, Operatore, Denominazione from CorsiOper ") +
                                        QStringLiteral("Order by GrupOpe, Operatore"));
  if (!r) throw VbError(db::code::NoCurrentRow);
  ContestoDomanda& c = contesto();
  c.GrupOpe = r->value(QStringLiteral("GrupOpe")).toString();
  c.Operatore = long(r->value(QStringLiteral("Operatore")).toLongLong());
  c.DenominazioneOP = r->value(QStringLiteral("Denominazione")).toString();
}
