// Records E (the course editions), F (their commissioning companies), G
// (partners), H (delegated editions) and I (selected cost sub-items).
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/RigaDiComando.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "app/transmission/mdCreaFileTrasm_p.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

using namespace trasm;

// A text that matches none of the three gives an empty code and no error, so the edition is still
// written. If the wording of a stored purpose changes, it must change here too, or its code
// disappears from record E.
QString CodiceFinalita(const QString& finalita) {
  // Compared exactly, case and typographic apostrophes (U+2019) included.
  static const QString dieci =
      QStringLiteral("SITUAZIONI CONNESSE A PROCESSI DI RISTRUTTURAZIONE AZIENDALE E/O A NUOVE LOCALIZZAZIONI");
  static const QString venti = QStringLiteral(
      "ATTIVAZIONE DI PROCESSI O PRODUZIONI INNOVATIVE PARTICOLARMENTE SIGNIFICATIVE PER LO SVILUPPO REGIONALE");
  static const QString trenta = QStringLiteral(
      "PROGETTI AZIENDALI DI INVESTIMENTO GIA\u2019 APPROVATI E FINANZIATI DA ALTRI FONDI STRUTTURALI "
      "NELL\u2019AMBITO DELLA PROGRAMMAZIONE COMUNITARIA PERIODO 2014-2020");
  if (finalita == dieci) return QStringLiteral("10");
  if (finalita == venti) return QStringLiteral("20");
  if (finalita == trenta) return QStringLiteral("30");
  return {};
}

namespace {

// The columns of CorsiProp that record E reads, in this order.
enum ColonnaE {
  // Each value is the position, from 0, of a column in kSelezioneE, so a column added or moved
  // there must be added or moved here as well. cParam70 is 20, which puts Param70Pformaz at 21 and
  // Param74Pformaz at 29.
  cGrupOpe,
  cOperatore,
  cSedeInteressata,
  cCorso,
  cIdMacroCorso,
  cCompoResp,
  cArea,
  cSottoArea,
  cNumAll,
  cCodPerc,
  cFinalita,
  cDurataAnnOre,
  cCostoTotale,
  cA11ParamA1,
  cA11Ore,
  cA11ParamC1,
  cRetribuzioneAllievi,
  cContPrivato,
  cIF1,
  cPresenzaMinimaOre,
  cParam70,  // then Param70Pformaz, Param71, ... Param74Pformaz: ten columns
};

const char* const kSelezioneE =
    "SELECT GrupOpe, Operatore, SedeInteressata, Corso, IdMacroCorso, CompoResp, Area, SottoArea, NumAll, CodPerc, "
    "Finalita, DurataAnnOre, CostoTotale, a11_ParamA1, a11_Ore, a11_ParamC1, RetribuzioneAllievi, contPrivato, IF_1, "
    "PresenzaMinimaOre, Param70, Param70Pformaz, Param71, Param71Pformaz, Param72, Param72Pformaz, Param73, "
    "Param73Pformaz, Param74, Param74Pformaz FROM CorsiProp WHERE NumDoma=? ORDER BY SedeInteressata, Corso";

// The "0" places are always written and the "#" places only when there is a digit for them, so a
// zero amount comes out as "0.00" and not as an empty text, and small amounts get no padding.
const QString kImportoLungo = QStringLiteral("###########0.00");
const QString kImportoBreve = QStringLiteral("######0.00");

// The text is cut to two characters first and trimmed afterwards, so "12 Abc" gives "12" and "7 -
// Abc" gives "7". A Null raises 94, so an edition without area or sub-area gets no record E.
QString Codice2(const QVariant& v) {
  if (v.isNull()) vb::raise(94);
  return vb::Trim(v.toString().left(2));
}

// As in Visual Basic, CInt covers 16 bits, up to 32767, and CLng 32 bits. A column that may hold
// larger numbers needs Intero32.
QString Intero16(const QVariant& v) { return QString::number(vb::CInt(v)); }
QString Intero32(const QVariant& v) { return QString::number(vb::CLng(v)); }

// One record E from the edition's row and its macro-course.
QStringList RecordE(long NumDoma, const db::Row& c, db::Statement& macro) {
  // IdMacroCorso is the key of the plan's row in Piani_Macrocorsi. A Null key and a missing plan
  // both throw, and ScriviRec_E shows the box.
  const QVariant idMacro = c.value(cIdMacroCorso);
  if (idMacro.isNull()) vb::raise(94);
  macro.bindInt(1, idMacro.toLongLong());
  if (!macro.next()) {
    // The statement is shared by all editions, so it is reset on the failing path too; the next
    // bindInt, for a second try or another edition, finds it ready.
    macro.reset();
    throw VbError(db::code::NoCurrentRow, vb::errorDescription(db::code::NoCurrentRow));
  }
  // The row is taken before the reset and read after it, so a Row has to keep its own values once
  // the statement is reset.
  const db::Row m = macro.row();
  macro.reset();

  const QString area = Codice2(c.value(cArea));
  const QString sottoArea = Codice2(c.value(cSottoArea));
  // Fase and SottoFase are read for the Domanda of Contesto(), not for the NumDoma passed in, so
  // both must name the same Domanda. InviaDomanda ensures this by passing Contesto().NumDoma to
  // CreaFile.
  const QString fase = leggiFase();
  const QString sottoFase = leggiSottoFase();
  const QVariant finalita = c.value(cFinalita);
  // The private contribution counts only when RetribuzioneAllievi is exactly "S"; otherwise "0.00"
  // is written, whatever contPrivato holds.
  const QString privato = c.value(cRetribuzioneAllievi).toString() == QLatin1String("S")
                              ? VirgolaInPunto(vb::Format(c.value(cContPrivato), kImportoLungo))
                              : QStringLiteral("0.00");

  QStringList campi = Cornice(QStringLiteral("E"), NumDoma);
  for (int i = cGrupOpe; i <= cCompoResp; ++i) campi << Testo(c.value(i));
  // The order of these fields is the layout of the record. The plan's columns are split: DenCorso,
  // CodAsse, CodMisura and CodAzione come before the area and sub-area, CodCert after them. A Null
  // IF_1 is written as "N" without reaching ValoreSN.
  campi << Testo(m.value(0)) << Testo(m.value(1)) << Testo(m.value(2)) << Testo(m.value(3)) << area << sottoArea
        << Testo(m.value(4)) << fase << sottoFase << Testo(c.value(cNumAll)) << Testo(c.value(cCodPerc))
        << (finalita.isNull() ? QString() : CodiceFinalita(finalita.toString())) << Intero16(c.value(cDurataAnnOre))
        << Importo(c.value(cCostoTotale), kImportoLungo) << Importo(c.value(cA11ParamA1), kImportoLungo)
        << Intero32(c.value(cA11Ore)) << Intero32(c.value(cA11ParamC1)) << privato
        << (c.value(cIF1).isNull() ? QStringLiteral("N") : ValoreSN(c.value(cIF1)))
        << Intero16(c.value(cPresenzaMinimaOre));
  // Reads positions 20 to 29. With the 4 frame fields, the 6 copied columns, the 20 fields above,
  // these 10 and the date, a record E has 41 fields.
  for (int i = 0; i < 10; ++i) campi << Importo(c.value(cParam70 + i), kImportoBreve);
  campi << File().DataCreazione;
  return campi;
}

}  // namespace

bool ScriviRec_E(long NumDoma) {
  return Protetto("ScriviRec_E", [&] {
    db::Connection& conn = DE().Connessione(QStringLiteral("CorsiProp"));
    // No order is given for the editions: they come by the table's key.
    db::Statement corsi = conn.prepare(QString::fromLatin1(kSelezioneE));
    db::Statement macro = conn.prepare(QStringLiteral(
        "SELECT DenCorso, CodAsse, CodMisura, CodAzione, CodCert FROM Piani_Macrocorsi WHERE IdAttivita=?"));
    corsi.bindInt(1, NumDoma);
    int scritte = 0;
    while (corsi.next()) {
      const db::Row c = corsi.row();
      // Under "DEBUG" a failing edition is tried once more after its box;
      // a failure that recurs ends the writer.
      for (int tentativo = 0;; ++tentativo) {
        try {
          // RecordE builds the whole record before ScriviRiga touches the file, so an edition that
          // fails while being read leaves no partial line and a second try does not duplicate it.
          ScriviRiga(RecordE(NumDoma, c, macro));
          ++scritte;
          break;
        } catch (const VbError& e) {
          BoxCreazione(QStringLiteral("ScriviRec_E"), e);
          if (!RigaDiComando().Debug || tentativo > 0) return false;
        }
      }
    }
    if (scritte == 0) {
      BoxAnomalia(QStringLiteral("ScriviRec_E"),
                  QStringLiteral("ANOMALIA: nessun corso trovato. Impossibile continuare"));
      return false;
    }
    return true;
  });
}

bool ScriviRec_F(long NumDoma) {
  return Protetto("ScriviRec_F", [&] {
    // No order is given for the join: it comes by the key of CorsiPropAziende.
    db::Statement s = DE().ConnessioneAperta().prepare(
        QStringLiteral("SELECT A.GrupOpe, A.Operatore, A.SedeInteressata, A.Corso, A.Componente, A.CodComune, "
                       "A.DestSvantaggiati, A.NumAll, B.DimAzienda, B.NumAddetti "
                       "FROM CorsiPropAziende A, CorsiOperAziende B "
                       "WHERE A.NumDoma = B.NumDoma AND A.GrupOpeAzienda = B.GrupOpeAzienda "
                       "AND A.OperatoreAzienda = B.OperatoreAzienda AND A.NumDoma=? "
                       "ORDER BY A.SedeInteressata, A.Corso, A.GrupOpeAzienda, A.OperatoreAzienda, A.Componente"));
    s.bindInt(1, NumDoma);
    int scritte = 0;
    // The join yields a row only where the company also has a CorsiOperAziende row for the same
    // Domanda. DimAzienda and NumAddetti come from that row, the other fields from the edition's
    // own.
    while (s.next()) {
      QStringList campi = Cornice(QStringLiteral("F"), NumDoma);
      // Stops before column 6, DestSvantaggiati, which is a flag and is written as "S" or "N"
      // instead of its stored value.
      for (int i = 0; i < 6; ++i) campi << Testo(s.value(i));
      campi << ValoreSN(s.value(6)) << Testo(s.value(7)) << Testo(s.value(8)) << Testo(s.value(9))
            << File().DataCreazione;
      ScriviRiga(campi);
      ++scritte;
    }
    // Like the editions, the commissioning companies are compulsory: no joined row at all makes
    // the whole creation fail.
    if (scritte == 0) {
      BoxAnomalia(QStringLiteral("ScriviRec_F"),
                  QStringLiteral("ANOMALIA: nessuna committente trovata sui corsi della domanda selezionata. "
                                 "Impossibile continuare"));
      return false;
    }
    return true;
  });
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every line break form becomes one blank.
QString SenzaACapo(const QVariant& v) {
  // The CR LF pairs go first, so "a" CR LF "b" becomes "a b" with one blank; replacing CR and LF
  // singly from the start would leave two.
  QString t = SostituisciTesto(NonNull_Str(v), kCrLf, QStringLiteral(" "));
  t = SostituisciTesto(t, QStringLiteral("\r"), QStringLiteral(" "));
  return SostituisciTesto(t, QStringLiteral("\n"), QStringLiteral(" "));
}

// Rows of one statement, each written as the frame, the fields that `campiDi`
// adds, and the date.
template <typename CampiDi>
void ScriviRighe(const QString& lettera, long NumDoma, const QString& sql, CampiDi campiDi) {
  // The SQL must have NumDoma as its only parameter. `campiDi` may only append, because the four
  // frame fields are already in the list and the date must come last. No rows means no lines and
  // no error; a database or write error passes up to the caller.
  db::Statement s = DE().ConnessioneAperta().prepare(sql);
  s.bindInt(1, NumDoma);
  while (s.next()) {
    QStringList campi = Cornice(lettera, NumDoma);
    campiDi(s, campi);
    campi << File().DataCreazione;
    ScriviRiga(campi);
  }
}

}  // namespace

bool ScriviRec_G(long NumDoma) {
  return Protetto("ScriviRec_G", [&] {
    ScriviRighe(QStringLiteral("G"), NumDoma,
                QStringLiteral("SELECT GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Denominazione, "
                               "AttivitaSvolta FROM CorsiPartner WHERE NumDoma=? "
                               "ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale"),
                [](db::Statement& s, QStringList& campi) {
                  for (int i = 0; i < 6; ++i) campi << Testo(s.value(i));
                  // Only CR LF pairs: a lone CR or LF stays in the text. Every
                  // multi-line box stores CR LF, so none reaches the file.
                  campi << SostituisciTesto(NonNull_Str(s.value(6)), kCrLf, QStringLiteral(" "));
                });
    return true;
  });
}

// Reads the same table as record E but keeps only the editions with Delega='S', so a delegated
// edition appears in both records. The two descriptions are free text and lose their line breaks,
// since a break would split the record over two lines.
bool ScriviRec_H(long NumDoma) {
  return Protetto("ScriviRec_H", [&] {
    ScriviRighe(QStringLiteral("H"), NumDoma,
                QStringLiteral("SELECT GrupOpe, Operatore, SedeInteressata, Corso, DelegaDescrizione, "
                               "DelegaMotivazioni FROM CorsiProp WHERE NumDoma=? AND Delega='S' "
                               "ORDER BY GrupOpe, Operatore, SedeInteressata, Corso"),
                [](db::Statement& s, QStringList& campi) {
                  for (int i = 0; i < 4; ++i) campi << Testo(s.value(i));
                  campi << SenzaACapo(s.value(4)) << SenzaACapo(s.value(5));
                });
    return true;
  });
}

bool ScriviRec_M(long NumDoma) {
  return Protetto("ScriviRec_M", [&] {
    // The test is for non-zero, not for 1, so a selection stored as -1 is taken too.
    ScriviRighe(QStringLiteral("I"), NumDoma,
                QStringLiteral("SELECT GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, SottoVoceSpesa "
                               "FROM CorsiSottoVociSpesa WHERE NumDoma=? AND Selezionato<>0 "
                               "ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, SottoVoceSpesa"),
                [](db::Statement& s, QStringList& campi) {
                  for (int i = 0; i < 4; ++i) campi << Testo(s.value(i));
                  // Only VoceSpesa is put in lower case, so "B" is written as "b"; SottoVoceSpesa
                  // keeps the case it is stored with.
                  campi << vb::LCase(Testo(s.value(4))) << Testo(s.value(5));
                });
    return true;
  });
}
