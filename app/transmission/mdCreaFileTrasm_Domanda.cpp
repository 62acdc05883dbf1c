// Records A (the Domanda), C (its interested sites) and D (its companies that
// an edition names as commissioning company).
#include "app/foundation/DE.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "app/transmission/mdCreaFileTrasm_p.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

using namespace trasm;

namespace {

// Builds three kinds of record of the transmission file and appends each one as a line through
// ScriviRiga. A line opens with the four Cornice fields and closes with the creation date held in
// File(), so that shared state must be filled before a writer is called. The rest is positional:
// the order of the values appended is the order of the fields. A writer answers true once it has
// written at least one line; when it finds nothing to write or meets a VbError it shows a box and
// answers false.
QString SN(const QVariant& v) { return v.isValid() && !v.isNull() ? ValoreSN(v) : QStringLiteral("N"); }

// The line of record A; throws on a Null key or a missing plan row.
QStringList RecordA(long NumDoma, const db::Row& d) {
  const long idPiano = vb::CLng(d.value(QStringLiteral("IdPiano")));
  const QString dataDetermina = vb::Format(LeggiDataDetermina(idPiano), QStringLiteral("yyyymmdd"));
  const QString numDetermina = LeggiNumDetermina(vb::CLng(d.value(QStringLiteral("IdPiano"))));
  const QVariant protocollo = d.value(QStringLiteral("DATA_PROTOCOLLO"));
  // A protocol date that is Null or not a date leaves its field empty instead of stopping the
  // record; 5 March 2008 becomes "20080305".
  const QString dataProtocollo =
      vb::IsDate(protocollo) ? vb::Format(protocollo, QStringLiteral("yyyymmdd")) : QString();

  // Sixteen fields in all: four from Cornice and twelve here. An empty value still takes its
  // place, so the later fields do not shift.
  QStringList campi = Cornice(QStringLiteral("A"), NumDoma);
  campi << Testo(d.value(QStringLiteral("GrupOpe"))) << Testo(d.value(QStringLiteral("Operatore")))
        << Trasmissione().EmailUtente << Testo(d.value(QStringLiteral("IdPiano")))
        << Testo(d.value(QStringLiteral("Fase"))) << numDetermina << dataDetermina
        << Testo(d.value(QStringLiteral("N_PROTOCOLLO"))) << dataProtocollo << SN(d.value(QStringLiteral("Allega_1")))
        << SN(d.value(QStringLiteral("Allega_2"))) << File().DataCreazione;
  return campi;
}

}  // namespace

bool ScriviRec_A(long NumDoma) {
  bool ricollegato = false;
  // Runs at most twice: only the first ConnectionClosed leads to another pass, and every other
  // path returns.
  for (;;) {
    try {
      const auto riga = DE().Connessione(QStringLiteral("QryDomande"))
                            .queryOne(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma=?"), {qlonglong(NumDoma)});
      if (!riga) {
        BoxAnomalia(
            QStringLiteral("ScriviRec_A"),
            QStringLiteral("ANOMALIA: Operatore Presentatore della Domanda non trovato. Impossibile continuare"));
        return false;
      }
      // The whole line is built before anything is written, so an error in RecordA leaves no
      // partial record and the second pass does not repeat one.
      ScriviRiga(RecordA(NumDoma, *riga));
      return true;
    } catch (const VbError& e) {
      // A connection that cannot be used is attached again once; a failure of
      // the attachment itself reaches the creator. A second loss is reported
      // like any other error instead of looping while it recurs.
      if (e.number == db::code::ConnectionClosed && !ricollegato) {
        ricollegato = true;
        RicollegaComandiDE();
        continue;
      }
      BoxCreazione(QStringLiteral("ScriviRec_A"), e);
      return false;
    }
  }
}

// Lines are written while the rows are read, so an error halfway leaves the earlier C lines in the
// file and only the false answer tells the caller.
bool ScriviRec_C(long NumDoma) {
  return Protetto("ScriviRec_C", [&] {
    // The saved query's own order: by site number.
    db::Statement s =
        DE().Connessione(QStringLiteral("QryUnioneSediInt"))
            .prepare(QStringLiteral("SELECT GrupOpe, Operatore, Componente, TipoCompo, \"CorsiCompo.Denominazione\", "
                                    "CodComune, Cap, Indirizzo, Tel, Email, Riferimento FROM QryUnioneSediInt "
                                    "WHERE NumDoma=? ORDER BY NumDoma, Componente"));
    s.bindInt(1, NumDoma);
    int scritte = 0;
    while (s.next()) {
      QStringList campi = Cornice(QStringLiteral("C"), NumDoma);
      // The index follows the SELECT list above: its eleven columns become fields 5 to 15. Adding
      // or moving a column there changes the record, and this bound must agree with it.
      for (int i = 0; i < 11; ++i) campi << Testo(s.value(i));
      campi << File().DataCreazione;
      ScriviRiga(campi);
      ++scritte;
    }
    if (scritte == 0) {
      BoxAnomalia(QStringLiteral("ScriviRec_C"),
                  QStringLiteral("ANOMALIA: nessuna sede interessata trovata. Impossibile continuare"));
      return false;
    }
    return true;
  });
}

namespace {

// The test of AziendaSuiCorsi, prepared once for all the companies of a file.
class AziendeSuiCorsi {
 public:
  AziendeSuiCorsi()
      : s_(DE().Connessione(QStringLiteral("CorsiPropAziende"))
               .prepare(QStringLiteral("SELECT COUNT(*) FROM CorsiPropAziende "
                                       "WHERE NumDoma=? AND GrupOpeAzienda=? AND OperatoreAzienda=?"))) {}
  bool operator()(long NumDoma, const QString& gruppo, long operatore) {
    s_.bindInt(1, NumDoma).bindText(2, gruppo).bindInt(3, operatore);
    const bool trovata = s_.next() && s_.value(0).toLongLong() != 0;
    // Ends this execution so that the same statement can be bound again for the next company.
    s_.reset();
    return trovata;
  }

 private:
  db::Statement s_;
};

}  // namespace

// Prepares the statement for a single question; ScriviRec_D keeps one AziendeSuiCorsi for its
// whole loop instead.
bool AziendaSuiCorsi(long NumDoma, const QString& GrupOpeAzienda, long OperatoreAzienda) {
  return AziendeSuiCorsi()(NumDoma, GrupOpeAzienda, OperatoreAzienda);
}

bool ScriviRec_D(long NumDoma) {
  return Protetto("ScriviRec_D", [&] {
    AziendeSuiCorsi suiCorsi;
    // No order is given for the companies: they come by the table's key.
    db::Statement s = DE().Connessione(QStringLiteral("CorsiOperAziende"))
                          .prepare(QStringLiteral(
                              "SELECT GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, DimAzienda, COD_ATECO, "
                              "FormaGiuridica, TipoSoggetto, FineEsercizio FROM CorsiOperAziende "
                              "WHERE NumDoma=? ORDER BY GrupOpeAzienda, OperatoreAzienda"));
    s.bindInt(1, NumDoma);
    int scritte = 0;
    while (s.next()) {
      if (s.value(0).isNull()) vb::raise(94);
      // A company that no edition names is passed over without being counted, so a Domanda whose
      // companies are all passed over ends in the anomaly below.
      if (!suiCorsi(NumDoma, s.value(0).toString(), vb::CLng(s.value(1)))) continue;
      const QVariant ateco = s.value(5);
      // Tested after the filter: a Null COD_ATECO stops the record only for a company that would
      // be written.
      if (ateco.isNull()) vb::raise(94);
      const QString codice = ateco.toString();
      const QVariant soggetto = s.value(7);
      QStringList campi = Cornice(QStringLiteral("D"), NumDoma);
      // The activity code is cut to its first two and last two characters: "25.11" gives "2511",
      // "25.62.00" gives "2500", and a bare "25" gives "2525". Of TipoSoggetto only the first
      // character is kept.
      campi << Testo(s.value(2)) << Testo(s.value(3)) << Testo(s.value(4)) << codice.left(2) + codice.right(2)
            << Testo(s.value(6)) << (soggetto.isNull() ? QString() : Testo(soggetto).left(1)) << Testo(s.value(8))
            << File().DataCreazione;
      ScriviRiga(campi);
      ++scritte;
    }
    if (scritte == 0) {
      BoxAnomalia(QStringLiteral("ScriviRec_D"),
                  QStringLiteral("ANOMALIA: nessuna azienda interessata trovata. Impossibile continuare"));
      return false;
    }
    return true;
  });
}
