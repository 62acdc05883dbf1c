// A new edition: the window cleared and preset from the macro-course's
// template, the template's durations and first cost line written again, and
// the editing controls turned on or off together.
#include <vector>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// One column of the first row of a reference table under a key; the empty
// text when no row matches. Table and column names are the program's own;
// the key values are bound. A failure shows ErroreImprevisto "Descrizione".
QString LeggiCampo(db::Connection& c, const QString& tabella, const QStringList& chiavi, const db::Params& valori,
                   const QString& campo) {
  QString risultato;
  RiprovaOTermina(QStringLiteral("Descrizione"), [&] {
    QStringList dove;
    for (const QString& k : chiavi) dove << k + QStringLiteral("=?");
    const auto riga = c.queryOne(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabella +
                                     QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND ")),
                                 valori);
    risultato = riga ? vb::CStr(riga->value(0)) : QString();
  });
  return risultato;
}

// The pairing id of an area and sub-area; a missing row is an error the user
// may retry ("Descrizione").
long LeggiIdSottoarea(db::Connection& c, quint8 area, quint8 sottoarea) {
  long id = 0;
  RiprovaOTermina(QStringLiteral("Descrizione"), [&] {
    const QVariant v = c.scalar(QStringLiteral("SELECT Id_Sottoarea_Profess FROM T_AreaSottoarea WHERE "
                                               "ID_AREA_PROFESSIONALE=? AND ID_SOTTOAREA=?"),
                                {int(area), int(sottoarea)});
    if (!v.isValid() || v.isNull()) vb::raise(db::code::NoCurrentRow);
    id = vb::CInt(v);
  });
  return id;
}

QString DescrizioneFinalita(db::Connection& c, const QString& codice) {
  const auto riga = c.queryOne(QStringLiteral("SELECT Descrizione FROM Finalita WHERE CodFin=?"), {vb::CLng(codice)});
  if (!riga) vb::raise(db::code::NoCurrentRow);
  return vb::CStr(riga->value(0));
}

// Runs the steps in order; the first failure stops them without a message.
// Under "DEBUG" the box "Resume" comes first and the step runs again, a few
// times at most.
void eseguiPassi(const std::vector<std::function<void()>>& passi) {
  for (const auto& passo : passi) {
    for (int tentativo = 0;; ++tentativo) {
      try {
        passo();
        break;
      } catch (const VbError&) {
        if (!RigaDiComando().Debug || tentativo >= 3) return;
        ui::MsgBox(QStringLiteral("Resume"), ui::vbOKOnly);
      }
    }
  }
}
}  // namespace

void EditorEdizioni::NuovaEdizione() {
  ContestoCorsi& cc = ContestoCorso();
  auto t = [this](const char* nome, const QString& testo) { v_.impostaTesto(QString::fromLatin1(nome), testo); };
  auto voce = [](const QString& codice, const QString& descrizione) {
    return codice + QStringLiteral("  ") + descrizione;
  };
  ScritturaPreventivo preventivo(*this);
  eseguiPassi({
      [&] {
        t("lblCorso", QStringLiteral(" ---- "));
        t("lblDenCorso", QString());
      },
      [&] {
        cc.Corso.clear();
        cc.FiltroCorso = FiltroCorsoDi(cc.Corso);
      },
      [&] {
        t("txtDenCorso", cc.MacroDenCorso);
        t("txtSottCorso", QString());
      },
      [&] {
        const bool occasionale = SedeOccasionale(cc.SedeInteressata);
        v_.abilita(QStringLiteral("frmCompoResp"), occasionale);
        v_.nessunaVoce(QStringLiteral("cmbCompoResp"), !occasionale);
      },
      [&] {
        t("cmbAsse",
          voce(cc.MacroCodAsse, LeggiCampo(connessione(), QStringLiteral("Asse"), {QStringLiteral("CodAsse")},
                                           {cc.MacroCodAsse}, QStringLiteral("DesAsse"))));
      },
      [&] {
        t("cmbMisura",
          voce(cc.MacroCodMisura, LeggiCampo(connessione(), QStringLiteral("Misura"), {QStringLiteral("CodMisura")},
                                             {cc.MacroCodMisura}, QStringLiteral("DesMisura"))));
      },
      [&] {
        t("cmbAzione",
          voce(cc.MacroCodAzione, LeggiCampo(connessione(), QStringLiteral("Azione"), {QStringLiteral("CodAzione")},
                                             {cc.MacroCodAzione}, QStringLiteral("DesAzione"))));
      },
      [&] {
        const bool crediti = cc.MacroCreditoForm == QLatin1String("S");
        v_.impostaValore(QStringLiteral("chkDenCorso"), crediti ? 1 : 0);
        t("txtPresenzaMinimaOre", crediti ? QString::number(cc.MacroPresenzaMinimaOre) : QStringLiteral("0"));
      },
      [&] {
        const QString area = QString::number(cc.MacroArea);
        t("cmbArea", voce(area, LeggiCampo(connessione(), QStringLiteral("T_AreaProfessionale"),
                                           {QStringLiteral("CodAreaProf")}, {area}, QStringLiteral("DescAreaProf"))));
      },
      [&] {
        const long id = LeggiIdSottoarea(connessione(), cc.MacroArea, cc.MacroSottoarea);
        const QString descrizione = LeggiCampo(connessione(), QStringLiteral("T_SottoAreaProfessionale"),
                                               {QStringLiteral("CodAreaProf"), QStringLiteral("CodSottAreaProf")},
                                               {QString::number(cc.MacroArea), QString::number(cc.MacroSottoarea)},
                                               QStringLiteral("DescSottoAreaProf"));
        t("cmbSottoArea", voce(QString::number(id), descrizione));
      },
      [&] { t("cmbFinalita", DescrizioneFinalita(connessione(), cc.MacroFinalita)); },
      [&] {
        t("txtDurataOre", QString::number(cc.MacroDurataAnnOre));
        t("txtDurataAnnOreFAD", QString::number(cc.MacroDurataAnnOreFad));
        t("txtNumAll", QStringLiteral("0"));
      },
      [&] { t("cmbCert", QStringLiteral("2  FREQUENZA E PROFITTO")); },
      // The child grids follow FiltroCorso, which now names the empty code.
      [&] { v_.azione(QStringLiteral("dgAziende")); },
      [&] {
        v_.azione(QStringLiteral("GrdPartner"));
        v_.impostaValore(NomeElemento(QStringLiteral("OptPartner"), 0), 0);
        v_.impostaValore(NomeElemento(QStringLiteral("OptPartner"), 1), 0);
      },
      [&] {
        v_.impostaValore(NomeElemento(QStringLiteral("OptDelega"), 0), 0);
        v_.impostaValore(NomeElemento(QStringLiteral("OptDelega"), 1), 1);
      },
      [&] {
        v_.impostaValore(QStringLiteral("chkSel"), 0);
        v_.azione(QStringLiteral("GrdSottoVociSpesa"));
      },
      [&] {
        t("txtDelegaDescrizione", QString());
        t("txtDelegaMotivazioni", QString());
      },
      [&] {
        t("txt11A1", vb::CStr(cc.MacroParametroSpesa));
        v_.abilita(QStringLiteral("txt11A1"), false);
        v_.abilita(QStringLiteral("txt11C1"), false);
        t("txt11Ore", QString::number(cc.MacroOreSpesa));
        v_.abilita(QStringLiteral("txt11Ore"), false);
      },
      [&] {
        for (const char* nome : {"txt3B1", "txt3NumAll", "txt4B2", "txt70", "txt70P", "txt71", "txt71P", "txt72",
                                 "txt72P", "txt73", "txt73P", "txt74", "txt74P", "txtB2", "txtB2P"})
          t(nome, QStringLiteral("0"));
      },
      [&] {
        v_.impostaValore(QStringLiteral("chkRetribuzioneAllievi"), 0);
        t("txtMotivCorso", QString());
        t("txtDescrizioneLocali", QString());
      },
  });
  preventivo.fine();
}

void EditorEdizioni::RipristinaDatiMacrocorso() {
  const ContestoCorsi& cc = ContestoCorso();
  auto t = [this](const char* nome, const QString& testo) { v_.impostaTesto(QString::fromLatin1(nome), testo); };
  ScritturaPreventivo preventivo(*this);
  eseguiPassi({
      [&] { t("txtDurataOre", QString::number(cc.MacroDurataAnnOre)); },
      [&] { t("txtDurataAnnOreFAD", QString::number(cc.MacroDurataAnnOreFad)); },
      [&] { t("txtNumAll", QString::number(cc.MacroAllieviValore)); },
      [&] {
        t("txt11A1", vb::CStr(cc.MacroParametroSpesa));
        v_.abilita(QStringLiteral("txt11A1"), false);
        v_.abilita(QStringLiteral("txt11C1"), false);
      },
      [&] {
        t("txt11Ore", QString::number(cc.MacroOreSpesa));
        v_.abilita(QStringLiteral("txt11Ore"), false);
      },
  });
  preventivo.fine();
}

void EditorEdizioni::AbilitaControlli(bool abilita) {
  const bool stampata = Contesto().DomandaStampata;
  if (stampata)
    BloccaStampata();
  else
    v_.blocca({});
  const bool tipo3 = vb::RTrim(v_.testo(QStringLiteral("cmbPerc")).left(2)) == QLatin1String("3");
  auto imposta = [this](std::initializer_list<const char*> nomi, bool acceso) {
    for (const char* n : nomi) v_.abilita(QString::fromLatin1(n), acceso);
  };
  imposta({"txtDenCorso", "chkDenCorso", "txtPresenzaMinimaOre", "chkInnovazioneAmbientale", "chkSicurezzaLavoro"},
          false);
  imposta({"cmbAsse", "cmbMisura", "cmbAzione", "cmbSetto", "cmbCompa", "cmbCert"}, false);
  imposta({"txtDurataOre", "txtDurataAnnOreFAD"}, false);
  // The subtitle, the reason of a programme change and the description of
  // the rooms belong to no column: the store, the prints and the transmission
  // file never see them, so they take no typing that would be dropped.
  imposta({"txtSottCorso", "txtMotivCorso", "txtDescrizioneLocali"}, false);
  imposta({"cmbDest", "cmbScol", "cmbOra"}, abilita);
  imposta({"txtNumAll"}, abilita && !tipo3);
  imposta({"cmbPerc"}, abilita);
  imposta({"dgAziende"}, stampata || abilita);
  imposta({"cmdAziendeAgg", "cmdAziendeModif", "cmdAziendeCanc"}, abilita);
  imposta({"txt11Ore", "txt4B2"}, false);
  imposta({"txt11A1"}, false);
  imposta({"txt3B1", "txt3NumAll", "chkRetribuzioneAllievi"}, abilita && !tipo3);
  imposta({"txt11C1"}, abilita);
  // The motivation box is narrower in a printed Domanda, to make room for
  // the button that reads it whole.
  v_.abilita(QStringLiteral("cmdViewC"), stampata);
  v_.mostra(QStringLiteral("cmdViewC"), stampata);
  v_.azione(stampata ? QStringLiteral("txtMotivCorso.Stretto") : QStringLiteral("txtMotivCorso.Largo"));
  for (const char* gruppo :
       {"GrdIter", "cmdModIter", "cmdInsIter", "cmdCancIter", "GrdStrum", "cmdModStru", "cmdInsStru", "cmdCancStru"})
    for (int i = 0; i < 2; ++i) v_.abilita(NomeElemento(QString::fromLatin1(gruppo), i), abilita);
  for (int i = 0; i < 2; ++i) v_.abilita(NomeElemento(QStringLiteral("OptPartner"), i), abilita);
  imposta({"GrdPartner"}, true);
  imposta({"CmdInsPartner", "CmdModPartner", "CmdCancPartner"}, false);
  for (int i = 0; i < 2; ++i) v_.abilita(NomeElemento(QStringLiteral("OptDelega"), i), abilita);
  imposta({"GrdSottoVociSpesa"}, abilita);
  imposta({"txtDelegaDescrizione", "txtDelegaMotivazioni"}, false);
}

void EditorEdizioni::BloccaStampata() {
  // The estimate's boxes that no column holds still make its stored total
  // and split.
  QSet<QString> bloccati{QStringLiteral("txt12A2"), QStringLiteral("txt12C2"), QStringLiteral("txt3B1"),
                         QStringLiteral("txt3NumAll")};
  for (const CampoSalvato& c : CampiSalvati()) {
    // The labels the store reads are written by the window, never typed.
    if (c.controllo.isEmpty() || c.controllo.startsWith(QLatin1String("lbl"))) continue;
    if (c.regola == Salva::OpzioneSN)
      for (int i = 0; i < 2; ++i) bloccati.insert(NomeElemento(c.controllo, i));
    else
      bloccati.insert(c.controllo);
  }
  v_.blocca(bloccati);
}
