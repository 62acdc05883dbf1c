/*
 * Reads the two lists of SelComp and fills the template of a new edition in the shared
 * ContestoCorsi. List items are built with the code first, so that CodiceVoce can recover it from
 * the chosen text. Piani_Macrocorsi holds both the plan (type 'P') and its macro-courses (type
 * 'M'), tied to the Domanda by the IdPiano that LeggiIdPiano reads. CompilaEdizioni checks the
 * phase, then copies Domanda, macro-course and spend row in separate steps, each with its own
 * retry.
 */
#include "app/course/SelComp_Dati.h"

#include "app/course/ContestoCorsi.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
const QString kSep = QStringLiteral(" - ");
// Asked for at each use and never stored, so a step that is repeated gets the connection from DE()
// again.
db::Connection& cn() { return DE().ConnessioneAperta(); }

long LeggiIdPiano(long numDoma) {
  const auto r = cn().queryOne(QStringLiteral("SELECT IdPiano FROM Domande WHERE NumDoma=?"), {qlonglong(numDoma)});
  // A Domanda without a row is an error and not an empty plan; the caller's retry step receives
  // it.
  if (!r) vb::raise(db::code::NoCurrentRow);
  return vb::CLng(r->value(0));  // a Null plan raises 94
}
}  // namespace

// "15 - Rossa - X" gives "15"; a text without the separator comes back whole, and an empty one
// stays empty. The code itself must therefore not contain " - ".
QString CodiceVoce(const QString& voce) { return vb::Trim(voce.section(kSep, 0, 0)); }

QStringList VociSedi() {
  QStringList voci{QString()};
  const auto& d = Contesto();
  for (const db::Row& r :
       cn().query(QStringLiteral("SELECT Componente, \"CorsiCompo.Denominazione\", TipoCompo, Indirizzo, CodComune "
                                 "FROM QryCompo WHERE GrupOpe=? AND Operatore=? ORDER BY GrupOpe, Operatore, "
                                 "Componente"),
                  {d.GrupOpe, qlonglong(d.Operatore)})) {
    // The region test is made here in code and not in the statement, so a site outside the region
    // is dropped after it is read.
    if (!ComuneInRegione(NonNull_Str(r.value(4)))) continue;
    // Only the name is shortened, to 35 characters. The code stays whole at the front, where
    // CodiceVoce looks for it.
    voci << NonNull_Str(r.value(0)) + kSep + NonNull_Str(r.value(1)).left(35) + kSep + NonNull_Str(r.value(2)) + kSep +
                NonNull_Str(r.value(3));
  }
  // One line per occasional site, however many of the body's sites use it:
  // the columns are all the site's own.
  for (const db::Row& r :
       cn().query(QStringLiteral(
                      "SELECT DISTINCT CorsiSediOccUtil.SedeOcc, CorsiSediOcc.Denominazione, TipoCompo, Indirizzo FROM "
                      "(CorsiSediOccUtil inner join CorsiSediOcc on CorsiSediOccUtil.sedeocc=CorsiSediOcc.sedeocc) "
                      "inner join Comuni on CorsiSediOcc.codcomune=Comuni.codcomune WHERE "
                      "CorsiSediOccUtil.GrupOpe=? AND CorsiSediOccUtil.Operatore=? ORDER BY "
                      "CorsiSediOccUtil.GrupOpe, CorsiSediOccUtil.Operatore, CorsiSediOccUtil.sedeocc"),
                  {d.GrupOpe, qlonglong(d.Operatore)}))
    voci << NonNull_Str(r.value(0)) + kSep + NonNull_Str(r.value(1)).left(35) + kSep + NonNull_Str(r.value(2)) + kSep +
                NonNull_Str(r.value(3)) + QStringLiteral("   (SEDE OCCASIONALE)");
  return voci;
}

QStringList VociMacrocorsi() {
  QStringList voci{QString()};
  // The macro-courses point to their plan through IdCorsoPrincipale, while PianoPresente looks for
  // the plan's own row by IdAttivita with the same number.
  for (const db::Row& r : cn().query(QStringLiteral("SELECT IdAttivita, ProgrAttivita, ProgrAccorp, DenCorso FROM "
                                                    "Piani_Macrocorsi WHERE TipoAttivita='M' AND IdCorsoPrincipale=? "
                                                    "ORDER BY rowid"),
                                     {qlonglong(LeggiIdPiano(Contesto().NumDoma))}))
    voci << NonNull_Str(r.value(0)) + kSep + NonNull_Str(r.value(1)) + kSep + QString::number(NonNull_Num(r.value(2))) +
                kSep + NonNull_Str(r.value(3)).left(70);
  return voci;
}

bool PianoPresente() {
  return cn()
      .queryOne(QStringLiteral("SELECT 1 FROM Piani_Macrocorsi WHERE TipoAttivita='P' AND IdAttivita=?"),
                {qlonglong(LeggiIdPiano(Contesto().NumDoma))})
      .has_value();
}

namespace {
void messaggioFase() {
  ui::MsgBox(QStringLiteral("Nella Scheda Riepilogo dati domanda deve essere indicata la FASE. Correggere la "
                            "situazione prima di inserire le edizioni."),
             ui::vbCritical + ui::vbOKOnly);
}

quint8 inByte(const QVariant& v) {
  const int32_t n = vb::CLng(v);
  // Error 6 is Visual Basic's overflow: 255 passes, while 256 and -1 raise it instead of wrapping
  // round in the quint8.
  if (n < 0 || n > 255) vb::raise(6);
  return quint8(n);
}
}  // namespace

bool CompilaEdizioni(long codice) {
  // The template is filled in place, field by field. A refusal for a Null phase comes after
  // ProtocolloDomanda has been replaced, so the template is complete only when the result is true.
  ContestoCorsi& cc = ContestoCorso();
  bool rifiutato = false;
  const QString titolo = QStringLiteral("CompilaEdizioni");
  RiprovaOTermina(titolo, [&] {
    if (FaseDomanda() != FasePianoDomanda()) rifiutato = true;
  });
  // A return inside the step would leave only the lambda, so the refusal travels out in rifiutato
  // and the message is shown once the retry step is over.
  if (rifiutato) {
    messaggioFase();
    return false;
  }
  RiprovaOTermina(titolo, [&] {
    const auto r = cn().queryOne(QStringLiteral("SELECT N_PROTOCOLLO, Fase, SottoFase FROM QryDomande WHERE NumDoma=?"),
                                 {qlonglong(Contesto().NumDoma)});
    if (!r) vb::raise(db::code::NoCurrentRow);
    cc.ProtocolloDomanda = vb::CStr(r->value(0));
    // Null is tested before the conversion: a missing phase is something the user can correct, so
    // it gets the phase message and not the error dialog.
    if (r->isNull(1)) {
      rifiutato = true;
      return;
    }
    cc.FaseEdizioni = vb::CInt(r->value(1));
    cc.SottofaseEdizioni = vb::CInt(r->value(2));
  });
  if (rifiutato) {
    messaggioFase();
    return false;
  }
  RiprovaOTermina(titolo, [&] {
    const auto r =
        cn().queryOne(QStringLiteral("SELECT * FROM Piani_Macrocorsi WHERE IdAttivita=?"), {qlonglong(codice)});
    if (!r) vb::raise(db::code::NoCurrentRow);
    // Fields are fetched by name, so the statement may select every column without depending on
    // their order.
    auto v = [&](const char* c) { return r->value(QString::fromLatin1(c)); };
    cc.MacroIdCorsoPrincipale = vb::CLng(v("IdCorsoPrincipale"));
    cc.MacroProgrAttivita = vb::CStr(v("ProgrAttivita"));
    cc.MacroProgrAccorp = inByte(v("ProgrAccorp"));
    cc.MacroDenCorso = vb::CStr(v("DenCorso"));
    cc.MacroCodAsse = vb::CStr(v("CodAsse"));
    cc.MacroCodMisura = vb::CStr(v("CodMisura"));
    cc.MacroCodAzione = vb::CStr(v("CodAzione"));
    cc.MacroDurataAnnOre = vb::CLng(v("DurataAnnOre"));
    cc.MacroLineaIntervento = inByte(v("LineaIntervento"));
    cc.MacroCreditoForm = vb::CStr(v("CreditoForm"));
    const QString presenza = NonNull_Str(v("PresenzaMinimaOre"));
    // A minimum presence that is Null or empty counts as 0 and never reaches vb::CInt.
    cc.MacroPresenzaMinimaOre = presenza.isEmpty() ? 0 : vb::CInt(presenza);
    cc.MacroDurataAnnOreFad = vb::CLng(v("DurataAnnOreFad"));
    const QString ambito = vb::CStr(v("id_Ambito"));
    // Area and sub-area are both derived from the one id_Ambito text, and each must fit a byte.
    cc.MacroArea = inByte(AreaDaAmbito(ambito));
    cc.MacroSottoarea = inByte(SottoareaDaAmbito(ambito));
    cc.MacroFinalita = vb::CStr(v("Finalita"));
    cc.MacroIdPercorso = vb::CLng(v("IdPercorso"));
  });
  RiprovaOTermina(titolo, [&] {
    // No order: with several 41/1 rows the first the table yields wins.
    const auto r = cn().queryOne(QStringLiteral("SELECT Parametro_Spesa, Ore_Spesa, Allievi_Valore FROM "
                                                "Macrocorsi_Spese WHERE IdAttivita=? AND Cod_Gruppo=41 AND "
                                                "Cod_Spesa=1 ORDER BY rowid"),
                                 {qlonglong(codice)});
    // A macro-course without a 41/1 row is accepted: all three values become 0, which also clears
    // those of the macro-course chosen before.
    cc.MacroParametroSpesa = r ? vb::CDbl(r->value(0)) : 0;
    cc.MacroOreSpesa = r ? vb::CInt(r->value(1)) : 0;
    cc.MacroAllieviValore = r ? vb::CInt(r->value(2)) : 0;
  });
  return true;
}
