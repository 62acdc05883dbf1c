/*
 * Moves an edition between its database row and the window's controls by walking two tables, one
 * for the load and one for the store. CaricaCampi applies each load row through caricaUno;
 * ValoriDaSalvare and ValoriDaConfrontare both pass each store row through salvaUno, so the change
 * check sees the same conversions as the store. The order of the rows is part of the logic: load
 * actions run between the boxes, and one store rule leaves a flag for the next. Site, macro-course
 * and operator are not in the view and come from the two shared contexts.
 */
#include "app/course/CampiEdizione.h"

#include "app/course/ContestoCorsi.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"

namespace {
const QString kImporto = QStringLiteral("##,##0.00");
QString s(const char* t) { return QString::fromLatin1(t); }
// Treats a value that is absent and a database Null alike.
bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }
}  // namespace

// Order matters here. An action sees only what the rows above it have put in the view:
// CalcolaCorrispettivo runs after the hours, the pay check box and txt4B2, and ArrotondaPercFormaz
// after the Pformaz boxes. A column may fill two controls, as DenCorso does, though only
// txtDenCorso is stored. The table is built on the first call and shared afterwards.
const std::vector<CampoCaricato>& CampiCaricati() {
  static const std::vector<CampoCaricato> campi = {
      {s("CodQualif"), s("chkDenCorso"), Carica::SpuntaS, {}},
      {s("DurataAnnOre"), s("txtDurataOre"), Carica::Testo, {}},
      {s("DurataAnnOreFAD"), s("txtDurataAnnOreFAD"), Carica::Testo, {}},
      {s("PresenzaMinimaOre"), s("txtPresenzaMinimaOre"), Carica::Testo, {}},
      {s("Corso"), s("lblCorso"), Carica::Testo, {}},
      {s("DenCorso"), s("lblDenCorso"), Carica::Testo, {}},
      {s("DenCorso"), s("txtDenCorso"), Carica::Testo, {}},
      {{}, s("cmbCompoResp"), Carica::AbilitaCompoResp, {}},
      {s("CompoResp"), s("cmbCompoResp"), Carica::CompoResp, {}},
      {s("CodAsse"), s("cmbAsse"), Carica::VoceCombo, s("DesAsse")},
      {s("CodMisura"), s("cmbMisura"), Carica::VoceCombo, s("DesMisura")},
      {s("CodAzione"), s("cmbAzione"), Carica::VoceCombo, s("DesAzione")},
      {s("NumAll"), s("txtNumAll"), Carica::Testo, {}},
      {s("CodCert"), s("cmbCert"), Carica::VoceCombo, s("DesCert")},
      {s("area"), s("cmbArea"), Carica::Testo, {}},
      {s("sottoarea"), s("cmbSottoArea"), Carica::Testo, {}},
      {s("finalita"), s("cmbFinalita"), Carica::Testo, {}},
      {s("Partner"), s("OptPartner"), Carica::OpzioneSN, {}},
      {{}, s("GrdPartner"), Carica::Azione, {}},
      {s("Delega"), s("OptDelega"), Carica::OpzioneSN, {}},
      // Every edition shows all its sub-items first.
      {{}, s("chkSel"), Carica::Spenta, {}},
      {{}, s("GrdSottoVociSpesa"), Carica::Azione, {}},
      {s("DelegaDescrizione"), s("txtDelegaDescrizione"), Carica::Testo, {}},
      {s("DelegaMotivazioni"), s("txtDelegaMotivazioni"), Carica::Testo, {}},
      // The rate A1 is not the stored one: every load shows the call's rate.
      {{}, s("txt11A1"), Carica::Fisso, s("13,30")},
      {s("a11_Ore"), s("txt11Ore"), Carica::OreSePositive, {}},
      {s("a11_ParamC1"), s("txt11C1"), Carica::Testo, {}},
      {{}, s("txt12A2"), Carica::BloccoA2, {}},
      {s("RetribuzioneAllievi"), s("chkRetribuzioneAllievi"), Carica::SpuntaS, {}},
      {s("ContPrivato"), s("txt4B2"), Carica::Formattato, {}},
      {{}, s("CalcolaCorrispettivo"), Carica::Azione, {}},
      {s("Param70P"), s("txt70P"), Carica::Testo, {}},
      {s("Param71P"), s("txt71P"), Carica::Testo, {}},
      {s("Param72P"), s("txt72P"), Carica::Testo, {}},
      {s("Param73P"), s("txt73P"), Carica::Testo, {}},
      {s("Param74P"), s("txt74P"), Carica::Testo, {}},
      {s("Param70Pformaz"), s("txt70Pformaz"), Carica::Formattato, {}},
      {s("Param71Pformaz"), s("txt71Pformaz"), Carica::Formattato, {}},
      {s("Param72Pformaz"), s("txt72Pformaz"), Carica::Formattato, {}},
      {s("Param73Pformaz"), s("txt73Pformaz"), Carica::Formattato, {}},
      {s("Param74Pformaz"), s("txt74Pformaz"), Carica::Formattato, {}},
      {s("ContPrivatoFormaz"), s("txtB2Pformaz"), Carica::Testo, {}},
      {{}, s("ArrotondaPercFormaz"), Carica::Azione, {}},
      {{}, s("dgAziende"), Carica::Azione, {}},
      {{}, s("CaricaParametriSpesa"), Carica::Azione, {}},
  };
  return campi;
}

// PresenzaMinimaOre must stay above IF_1, which reports how the former was written. Rows without a
// control take their value from a context, from the constant or from the class passed in. For the
// three a11 rows the constant is no value to store but selects the conversion: 32 for the hours,
// 16 for C1, 0 for a double.
const std::vector<CampoSalvato>& CampiSalvati() {
  static const std::vector<CampoSalvato> campi = {
      {s("NumDoma"), {}, Salva::NumDoma, {}},
      {s("GrupOpe"), {}, Salva::GrupOpe, {}},
      {s("Operatore"), {}, Salva::Operatore, {}},
      {s("SedeInteressata"), {}, Salva::Sede, {}},
      {s("IdMacroCorso"), {}, Salva::MacroCorso, {}},
      {s("CodAsse"), s("cmbAsse"), Salva::Codice, {}},
      {s("CodMisura"), s("cmbMisura"), Salva::Codice, {}},
      {s("CodAzione"), s("cmbAzione"), Salva::Codice, {}},
      {s("Corso"), s("lblCorso"), Salva::Corso, {}},
      {s("CompoResp"), s("cmbCompoResp"), Salva::CompoResp, {}},
      {s("CodQualif"), s("chkDenCorso"), Salva::SpuntaSN, {}},
      {s("PFA"), {}, Salva::Costante, s("0000")},
      {s("DenCorso"), s("txtDenCorso"), Salva::Testo, {}},
      {s("PresenzaMinimaOre"), s("txtPresenzaMinimaOre"), Salva::PresenzaMinima, {}},
      {s("IF_1"), s("txtPresenzaMinimaOre"), Salva::Se1Se0, {}},
      {s("CodCert"), s("cmbCert"), Salva::PrimiDue, {}},
      {s("NumAll"), s("txtNumAll"), Salva::Intero16, {}},
      {s("DurataAnnOre"), s("txtDurataOre"), Salva::Intero32, {}},
      {s("CodPerc"), {}, Salva::Costante, 2},
      {s("CodAzi"), {}, Salva::Committenti, {}},
      {s("area"), s("cmbArea"), Salva::Testo, {}},
      {s("sottoarea"), s("cmbSottoArea"), Salva::Testo, {}},
      {s("finalita"), s("cmbFinalita"), Salva::Testo, {}},
      {s("Partner"), s("OptPartner"), Salva::OpzioneSN, {}},
      {s("Delega"), s("OptDelega"), Salva::OpzioneSN, {}},
      {s("DelegaDescrizione"), s("txtDelegaDescrizione"), Salva::Testo, {}},
      {s("DelegaMotivazioni"), s("txtDelegaMotivazioni"), Salva::Testo, {}},
      {s("a11_ParamA1"), s("txt11A1"), Salva::SeTotaleA1, 0},
      {s("a11_Ore"), s("txt11Ore"), Salva::SeTotaleA1, 32},
      {s("a11_ParamC1"), s("txt11C1"), Salva::SeTotaleA1, 16},
      {s("RetribuzioneAllievi"), s("chkRetribuzioneAllievi"), Salva::SpuntaUnoSN, {}},
      {s("CostoTotale"), s("lblTot"), Salva::Numero, {}},
      {s("ContPrivato"), s("txt4B2"), Salva::SeRetribuzione, {}},
      {s("Param70P"), s("txt70P"), Salva::Numero, {}},
      {s("Param71P"), s("txt71P"), Salva::Numero, {}},
      {s("Param72P"), s("txt72P"), Salva::Numero, {}},
      {s("Param73P"), s("txt73P"), Salva::Numero, {}},
      {s("Param74P"), s("txt74P"), Salva::Numero, {}},
      {s("Param70"), s("txt70"), Salva::Numero, {}},
      {s("Param71"), s("txt71"), Salva::Numero, {}},
      {s("Param72"), s("txt72"), Salva::Numero, {}},
      {s("Param73"), s("txt73"), Salva::Numero, {}},
      {s("Param74"), s("txt74"), Salva::Numero, {}},
      {s("Param70Pformaz"), s("txt70Pformaz"), Salva::Numero, {}},
      {s("Param71Pformaz"), s("txt71Pformaz"), Salva::Numero, {}},
      {s("Param72Pformaz"), s("txt72Pformaz"), Salva::Numero, {}},
      {s("Param73Pformaz"), s("txt73Pformaz"), Salva::Numero, {}},
      {s("Param74Pformaz"), s("txt74Pformaz"), Salva::Numero, {}},
      {s("ContPrivatoFormaz"), {}, Salva::Costante, 0},
      {s("IdPercorso"), {}, Salva::IdPercorso, {}},
      {s("IdPiano"), {}, Salva::IdPiano, {}},
  };
  return campi;
}

QString VoceCompoResp(const QVariant& codice, const QVariant& denominazione, const QVariant& tipo,
                      const QVariant& indirizzo) {
  // A Null code cannot become an item, whereas the other three parts may be Null.
  if (nullo(codice)) vb::raise(94);
  const QString numero = QString::number(vb::CLng(codice));
  // The store reads the code back from the first three characters, so the width must hold: 1000
  // would come back as 100.
  if (numero.size() > 3) vb::raise(5);  // wider than its three places
  const QString sep = QStringLiteral(" - ");
  return AllineaTesto(numero, 3, QStringLiteral("sx")) + sep + NonNull_Str(denominazione).left(35) + sep +
         NonNull_Str(tipo) + sep + NonNull_Str(indirizzo);
}

namespace {
// Applies one load row to the view. Errors from the conversions are not caught here, so they reach
// the caller of CaricaCampi.
void caricaUno(VistaEdizione& v, const db::Row& r, const CampoCaricato& c, const std::function<int()>& tipo) {
  switch (c.regola) {
    case Carica::Testo:
      v.impostaTesto(c.controllo, vb::CStr(r.value(c.colonna)));
      break;
    case Carica::Formattato:
      v.impostaTesto(c.controllo, vb::Format(r.value(c.colonna), kImporto));
      break;
    case Carica::VoceCombo: {
      const QVariant codice = r.value(c.colonna), descr = r.value(c.descrizione);
      // A Null code or description makes a text that no item has.
      if (nullo(codice) || nullo(descr)) vb::raise(380);
      // The two blanks are the separator on which Salva::Codice splits: code 12 with description
      // "Abc" gives "12  Abc", and the store takes back "12".
      v.impostaTesto(c.controllo, vb::CStr(codice) + QStringLiteral("  ") + vb::CStr(descr));
      break;
    }
    case Carica::SpuntaS:
      // The match is exact: a Null, an empty text or a lower-case "s" clears the box.
      v.impostaValore(c.controllo, r.value(c.colonna).toString() == QLatin1String("S") ? 1 : 0);
      break;
    case Carica::OpzioneSN: {
      // A Null becomes an empty text, which matches neither letter, so both options end up cleared
      // rather than keeping those of the edition shown before.
      const QString sn = nullo(r.value(c.colonna)) ? QString() : r.value(c.colonna).toString();
      v.impostaValore(NomeElemento(c.controllo, 0), sn == QLatin1String("S") ? 1 : 0);
      v.impostaValore(NomeElemento(c.controllo, 1), sn == QLatin1String("N") ? 1 : 0);
      break;
    }
    case Carica::AbilitaCompoResp:
      v.abilita(c.controllo, SedeOccasionale(ContestoCorso().SedeInteressata));
      break;
    case Carica::CompoResp:
      // The text is built only for an occasional site, so a Null code does no harm for the other
      // sites.
      if (SedeOccasionale(ContestoCorso().SedeInteressata))
        v.impostaTesto(c.controllo,
                       VoceCompoResp(r.value(c.colonna), r.value(QStringLiteral("CorsiCompo.Denominazione")),
                                     r.value(QStringLiteral("TipoCompo")), r.value(QStringLiteral("Indirizzo"))));
      break;
    case Carica::OreSePositive: {
      const QVariant ore = r.value(c.colonna);
      // A Null, zero or negative number of hours writes nothing, so whatever the box held before
      // this step remains.
      if (!nullo(ore) && vb::CDbl(ore) > 0) v.impostaTesto(c.controllo, vb::CStr(ore));
      break;
    }
    case Carica::Fisso:
      v.impostaTesto(c.controllo, c.descrizione);
      break;
    case Carica::Spenta:
      v.impostaValore(c.controllo, 0);
      break;
    case Carica::BloccoA2: {
      // The class is asked for only when this step is reached; without a function it counts as 0
      // and nothing is locked. The step only disables: for other classes it does not enable the
      // two boxes again.
      const int classe = tipo ? tipo() : 0;
      if (classe == 2 || classe == 3) {
        v.abilita(QStringLiteral("txt12A2"), false);
        v.abilita(QStringLiteral("txt12C2"), false);
      }
      break;
    }
    case Carica::Azione:
      v.azione(c.controllo);
      break;
  }
}
}  // namespace

// On a failure passoFallito holds the index of the step that threw; on success it holds the size
// of the table. If the component code is Null for an occasional site, step 8 throws: steps 0 to 7
// stay done, and a call with passoIniziale 8 tries that step again without repeating them.
void CaricaCampi(VistaEdizione& v, const db::Row& riga, const std::function<int()>& tipoCommittenti,
                 size_t passoIniziale, size_t* passoFallito) {
  const auto& campi = CampiCaricati();
  for (size_t i = passoIniziale; i < campi.size(); ++i) {
    // Must be set before the step runs, since a throw leaves the loop at once.
    if (passoFallito) *passoFallito = i;
    caricaUno(v, riga, campi[i], tipoCommittenti);
  }
  if (passoFallito) *passoFallito = campi.size();
}

namespace {
// Turns one store row into the value to write, without changing the view. presenzaDaCasella
// carries the outcome of PresenzaMinima to the later Se1Se0, so one pass over the table must share
// a single variable.
QVariant salvaUno(const VistaEdizione& v, const CampoSalvato& c, int tipoCommittenti, bool& presenzaDaCasella) {
  const ContestoCorsi& cc = ContestoCorso();
  // Switches and check boxes are read by their value. A switch is named by
  // its array (OptPartner), which no single control carries: asking it for a
  // text would look for a control that does not exist.
  const bool perValore = c.regola == Salva::OpzioneSN || c.regola == Salva::SpuntaSN || c.regola == Salva::SpuntaUnoSN;
  const QString testo = c.controllo.isEmpty() || perValore ? QString() : v.testo(c.controllo);
  switch (c.regola) {
    case Salva::NumDoma:
      return qlonglong(Contesto().NumDoma);
    case Salva::GrupOpe:
      return Contesto().GrupOpe;
    case Salva::Operatore:
      return qlonglong(Contesto().Operatore);
    case Salva::Sede:
      // The key is built with an empty course code because only its site is used.
      return qlonglong(ChiaveDi(QString()).SedeInteressata);
    case Salva::MacroCorso:
      return qlonglong(cc.MacroCorso);
    case Salva::IdPercorso:
      return qlonglong(cc.MacroIdPercorso);
    case Salva::IdPiano:
      return qlonglong(cc.MacroIdCorsoPrincipale);
    case Salva::Codice:
      return CampoDiLista(testo, QStringLiteral("  "), 0);
    case Salva::Corso:
      return testo;
    case Salva::CompoResp:
      if (!SedeOccasionale(cc.SedeInteressata)) return QVariant();
      // Counterpart of VoceCompoResp, which pads the code to exactly three places.
      return qlonglong(vb::CLng(vb::RTrim(testo.left(3))));
    case Salva::SpuntaSN:
      // Differs from SpuntaUnoSN for a value that is neither 0 nor 1: a value of 2 gives "S" here
      // and "N" there.
      return v.valore(c.controllo) == 0 ? QStringLiteral("N") : QStringLiteral("S");
    case Salva::SpuntaUnoSN:
      return v.valore(c.controllo) == 1 ? QStringLiteral("S") : QStringLiteral("N");
    case Salva::OpzioneSN:
      return v.valore(NomeElemento(c.controllo, 0)) != 0 ? QStringLiteral("S") : QStringLiteral("N");
    case Salva::Testo:
      return testo;
    case Salva::PrimiDue:
      // Works for codes of one or two digits: "3  Abc" gives "3 " and then 3, "12  Abc" gives 12,
      // but a code 123 would be cut to 12.
      return qlonglong(vb::CLng(vb::RTrim(testo.left(2))));
    case Salva::Intero16:
      // A number outside -32768 to 32767 does not fit and fails the conversion.
      return qlonglong(vb::CInt(testo));
    case Salva::Intero32:
      return qlonglong(vb::CLng(testo));
    case Salva::Numero:
      return vb::CDbl(testo);
    case Salva::PresenzaMinima:
      // If the conversion throws, the flag keeps its earlier value, false at the start of a pass.
      // Otherwise "20" is written as the text itself and sets the flag, while "0" is written as
      // the number 0 and clears it.
      presenzaDaCasella = vb::CInt(testo) != 0;
      return presenzaDaCasella ? QVariant(testo) : QVariant(0);
    case Salva::Se1Se0:
      return presenzaDaCasella ? -1 : 0;
    case Salva::SeTotaleA1: {
      // The box is not converted when the total is 0 or less, so an unreadable text in it cannot
      // stop the store then; the total's own caption must still convert.
      if (!(vb::CDbl(v.testo(QStringLiteral("lbl11Tot"))) > 0)) return 0;
      const int larghezza = c.costante.toInt();
      if (larghezza == 16) return qlonglong(vb::CInt(testo));
      if (larghezza == 32) return qlonglong(vb::CLng(testo));
      return vb::CDbl(testo);
    }
    case Salva::SeRetribuzione:
      // As with the A1 total, the box is converted only when its amount counts.
      return v.valore(QStringLiteral("chkRetribuzioneAllievi")) == 1 ? QVariant(vb::CDbl(testo)) : QVariant(0.0);
    case Salva::Costante:
      return c.costante;
    case Salva::Committenti:
      return tipoCommittenti;
  }
  return {};
}
}  // namespace

// All columns are converted before the list is returned, so a failing box leaves the caller with
// no partial list.
std::vector<std::pair<QString, QVariant>> ValoriDaSalvare(const VistaEdizione& v, int tipoCommittenti) {
  std::vector<std::pair<QString, QVariant>> valori;
  bool presenzaDaCasella = false;
  for (const CampoSalvato& c : CampiSalvati())
    valori.emplace_back(c.colonna, salvaUno(v, c, tipoCommittenti, presenzaDaCasella));
  return valori;
}

// Goes on past a box that does not convert, so the result has one entry for each store column, in
// table order, whatever has been typed.
ValoriDellaFinestra ValoriDaConfrontare(const VistaEdizione& v, int tipoCommittenti) {
  ValoriDellaFinestra valori;
  bool presenzaDaCasella = false;
  for (const CampoSalvato& c : CampiSalvati()) {
    // Starts with no value, which is what remains when the conversion throws.
    ValoreDellaFinestra x{c.colonna, std::nullopt};
    try {
      x.valore = salvaUno(v, c, tipoCommittenti, presenzaDaCasella);
    } catch (const VbError&) {
    }
    valori.push_back(std::move(x));
  }
  return valori;
}

// Compares values, not box texts: for a numeric column two spellings of the same number are equal,
// while a text column differs by any character. Two entries without a value are equal too, so a
// box unreadable both times counts as unchanged even if its text differs. Lists of different
// length, such as an empty list against a full one, count as changed.
bool CampiModificati(const ValoriDellaFinestra& ora, const ValoriDellaFinestra& mostrati) {
  if (ora.size() != mostrati.size()) return true;
  for (size_t i = 0; i < ora.size(); ++i)
    if (ora[i].colonna != mostrati[i].colonna || ora[i].valore != mostrati[i].valore) return true;
  return false;
}
