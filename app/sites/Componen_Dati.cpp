/*
 * Reads the sites of the current training body into rows, compares the window's sheet with the row
 * it came from, stores it, and walks across the own and the occasional sites as one sequence.
 * NavigatoreSedi holds one of the two lists at a time and names it in the shared Sedi().QuerySedi,
 * which Naviga and Rileggi consult, so list and name must change together. Apri or a successful
 * Vai has to load a list before Corrente can give a row. The stores need that row as read, because
 * its key finds the record. They leave the list in memory alone; Rileggi reads it again.
 */
#include "app/sites/Componen_Dati.h"

#include <algorithm>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/ModEmail.h"
#include "app/sites/StatoSedi.h"
#include "platform/db/Db.h"

namespace {

// The stores below run all their statements on this one connection, so that a single transaction
// covers the site's tables and the Domanda's row.
db::Connection& conn() { return DE().Connessione(QStringLiteral("QryCompo")); }

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool vero(const QVariant& v) { return !nullo(v) && v.toLongLong() != 0; }
// True is stored as -1, while vero() reads whatever is not zero as true, so 1 and -1 both count as
// ticked.
qlonglong sino(bool b) { return b ? -1 : 0; }

// Values for the placeholders "GrupOpe=? AND Operatore=?", in that order; a statement that uses
// them must name the two columns in the same order.
db::Params corpo() {
  const ContestoDomanda& d = Contesto();
  return {d.GrupOpe, qlonglong(d.Operatore)};
}

// The descriptive columns stay QVariant so that Null survives the reading, while a Null key number
// becomes 0. Denominazione is asked for with its source in front because the site and its
// municipality both have one.
RigaSede propria(const db::Row& r) {
  RigaSede s;
  s.GrupOpe = r.value(QStringLiteral("GrupOpe")).toString();
  s.Operatore = static_cast<long>(r.value(QStringLiteral("Operatore")).toLongLong());
  s.Componente = static_cast<long>(r.value(QStringLiteral("Componente")).toLongLong());
  s.Denominazione = r.value(QStringLiteral("CorsiCompo.Denominazione"));
  s.TipoCompo = r.value(QStringLiteral("TipoCompo"));
  s.TipoDescrizione = r.value(QStringLiteral("QryCompo.TipoCompo.Descrizione"));
  s.CodComune = r.value(QStringLiteral("CodComune"));
  s.Comune = r.value(QStringLiteral("QryComuniProv.Denominazione"));
  s.SIGPROV = r.value(QStringLiteral("SIGPROV"));
  s.Cap = r.value(QStringLiteral("Cap"));
  s.Indirizzo = r.value(QStringLiteral("Indirizzo"));
  s.Tel = r.value(QStringLiteral("Tel"));
  s.Fax = r.value(QStringLiteral("Fax"));
  s.StatoEstero = r.value(QStringLiteral("StatoEstero"));
  s.CittaEstero = r.value(QStringLiteral("CittaEstero"));
  s.Riferimento = r.value(QStringLiteral("Riferimento"));
  s.Email = r.value(QStringLiteral("Email"));
  s.Sez22_Acc_A = r.value(QStringLiteral("Sez22_Acc_A"));
  s.Sez22_Acc_B = r.value(QStringLiteral("Sez22_Acc_B"));
  return s;
}

// TipoDescrizione, SIGPROV, the foreign address and the two accreditations are left invalid here.
// SedeInvariata therefore has a separate comparison for occasional rows that does not look at
// them.
RigaSede occasionale(const db::Row& r) {
  RigaSede s;
  s.Occasionale = true;
  s.GrupOpe = r.value(QStringLiteral("GrupOpe")).toString();
  s.Operatore = static_cast<long>(r.value(QStringLiteral("CorsiSediOccUtil.Operatore")).toLongLong());
  s.Componente = static_cast<long>(r.value(QStringLiteral("Componente")).toLongLong());
  s.SedeOcc = static_cast<long>(r.value(QStringLiteral("CorsiSediOccUtil.SedeOcc")).toLongLong());
  s.Denominazione = r.value(QStringLiteral("CorsiSediOcc.Denominazione"));
  s.TipoCompo = r.value(QStringLiteral("TipoCompo"));
  s.CodComune = r.value(QStringLiteral("CodComune"));
  s.Comune = r.value(QStringLiteral("QryComuniProv.Denominazione"));
  s.Cap = r.value(QStringLiteral("Cap"));
  s.Indirizzo = r.value(QStringLiteral("Indirizzo"));
  s.Tel = r.value(QStringLiteral("Tel"));
  s.Fax = r.value(QStringLiteral("Fax"));
  s.Riferimento = r.value(QStringLiteral("Riferimento"));
  s.Email = r.value(QStringLiteral("Email"));
  return s;
}

// Own sites by their key statement of the mode: the legal seats, or the sites
// whose municipality is known.
QString statementProprie(bool legale) {
  return legale ? QStringLiteral(
                      "SELECT Componente FROM CorsiCompo WHERE GrupOpe=? AND Operatore=? "
                      "AND TipoCompo='SL' ORDER BY Componente")
                : QStringLiteral(
                      "SELECT CorsiCompo.Componente FROM CorsiCompo, Comuni WHERE GrupOpe=? "
                      "AND Operatore=? AND Comuni.CodComune=CorsiCompo.CodComune ORDER BY Componente");
}

// Relies on the ORDER BY of the statement: the first row holds the lowest code and the last row
// the highest. For codes 3, 5 and 9 it gives 3, or 9 with ultimo; an empty result gives 0.
long codiceLista(const QString& sql, bool ultimo) {
  const std::vector<db::Row> righe = conn().query(sql, corpo());
  if (righe.empty()) return 0;
  return static_cast<long>((ultimo ? righe.back() : righe.front()).value(0).toLongLong());
}

// Copies the legal seat's key and contacts into the row of the current Domanda. The caller passes
// its own connection, so that this update belongs to the transaction it has opened.
void scriviDomanda(db::Connection& c, const SchedaSede& s) {
  c.executeRow(QStringLiteral("UPDATE ") + DE().Destinazione(QStringLiteral("QryDomande")) +
                   QStringLiteral(" SET GrupOpe=?, Operatore=?, Componente=?, CAP=?, Tel=?, Fax=?, EMail=?, "
                                  "Riferimento=? WHERE NumDoma=?"),
               {s.GrupOpe, qlonglong(s.Operatore.trimmed().toLongLong()), qlonglong(s.Componente.toLongLong()), s.Cap,
                s.Tel, s.Fax, s.Email, s.Riferimento, qlonglong(Contesto().NumDoma)});
}

// The site's type as the sheet gives it. The type list is never editable and
// shows its empty item for a type without a description: the site keeps the
// type it holds.
QVariant tipoDellaScheda(const SchedaSede& s, const RigaSede& letta) {
  // The list's text starts with the two-letter code: "SL  Sede legale" gives "SL", and the empty
  // item gives the type as read, Null included.
  const QString codice = s.TipoCompo.left(2);
  return codice.isEmpty() ? letta.TipoCompo : QVariant(codice);
}

// The order is a contract with two statements: the SET list in ScriviSede and the column list in
// ReinserisciSede both begin with these eleven values, and each caller appends its own after them.
// AccC fills the column Sez22_Acc_B.
db::Params valoriPropri(const SchedaSede& s, const RigaSede& letta) {
  return {s.GrupOpe,
          qlonglong(s.Operatore.trimmed().toLongLong()),
          qlonglong(s.Componente.toLongLong()),
          tipoDellaScheda(s, letta),
          s.Cap,
          s.Tel,
          s.Fax,
          s.Email,
          s.Riferimento,
          sino(s.AccA),
          sino(s.AccC)};
}

// For an occasional site the sheet's Componente holds the SedeOcc code, so the third value belongs
// to the SedeOcc column. Riferimento comes before Email here, the reverse of valoriPropri.
db::Params valoriUso(const SchedaSede& s) {
  const ContestoDomanda& d = Contesto();
  return {d.GrupOpe, qlonglong(d.Operatore), qlonglong(s.Componente.toLongLong()), s.Riferimento, s.Email};
}

// SedeOcc comes first, and the callers count on that position: the update appends the old code for
// its WHERE, the re-insert picks the values by index. The type is missing because the statements
// write 'UO' themselves.
db::Params valoriOccasionale(const SchedaSede& s) {
  return {qlonglong(s.Componente.toLongLong()), s.Denominazione, s.CodComune, s.Cap, s.Indirizzo, s.Tel, s.Fax};
}

}  // namespace

std::vector<RigaSede> LeggiSediProprie(bool soloSediLegali) {
  std::vector<RigaSede> righe;
  const QString sql = QStringLiteral("SELECT * FROM ") + DE().Origine(QStringLiteral("QryCompo")) +
                      QStringLiteral(" WHERE GrupOpe=? AND Operatore=?") +
                      (soloSediLegali ? QStringLiteral(" AND TipoCompo='SL'") : QString()) +
                      QStringLiteral(" ORDER BY GrupOpe, Operatore, Componente");
  for (const db::Row& r : conn().query(sql, corpo())) righe.push_back(propria(r));
  return righe;
}

std::vector<RigaSede> LeggiSediOccasionali() {
  std::vector<RigaSede> righe;
  // Sorted by site code first, then by the own site that uses it, so the several uses of one
  // occasional site stand next to each other.
  const QString sql = QStringLiteral("SELECT * FROM ") + DE().Origine(QStringLiteral("QrySediOccUtil")) +
                      QStringLiteral(
                          " WHERE GrupOpe=? AND Operatore=? ORDER BY GrupOpe, Operatore, "
                          "\"CorsiSediOccUtil.SedeOcc\", Componente");
  for (const db::Row& r : conn().query(sql, corpo())) righe.push_back(occasionale(r));
  return righe;
}

std::optional<ContattiDomanda> LeggiContattiDomanda(long NumDoma) {
  auto r = DE().Connessione(QStringLiteral("QryDomande"))
               .queryOne(QStringLiteral("SELECT CAP, Tel, Fax, EMail, Riferimento FROM Domande WHERE NumDoma=?"),
                         {qlonglong(NumDoma)});
  if (!r) return std::nullopt;
  // The values are taken by position, so the SELECT list and the members of ContattiDomanda must
  // keep the same order.
  return ContattiDomanda{r->value(0), r->value(1), r->value(2), r->value(3), r->value(4)};
}

bool SedeLegale(const SchedaSede& s) { return s.TipoCompo.left(2) == QLatin1String("SL"); }

// The first check that fails decides the answer: with both fields empty the result is 2, and 3 can
// come only once a contact person is there. VerificaEmail answers with an empty text when it
// accepts the address.
int ControllaContatti(bool controlliAttivi, const QString& riferimento, const QString& email) {
  if (!controlliAttivi) return 0;
  if (riferimento.isEmpty()) return 2;
  if (email.trimmed().isEmpty()) return 3;
  if (!VerificaEmail(email).isEmpty()) return 4;
  return 0;
}

bool SedeInvariata(const SchedaSede& s, const RigaSede& r) {
  // A stored Null reads as the empty text the window shows for it, so text
  // typed over it is a change that the exit asks about.
  auto diverso = [](const QString& testo, const QVariant& campo) { return testo != NonNull_Str(campo); };
  // A Null accreditation counts as not ticked, so an unticked box over Null is no change.
  auto diversoSiNo = [](bool spuntato, const QVariant& campo) { return vero(campo) != spuntato; };
  if (r.Occasionale)
    return !(diverso(s.Denominazione, r.Denominazione) || diverso(s.CodComune, r.CodComune) || diverso(s.Cap, r.Cap) ||
             diverso(s.Indirizzo, r.Indirizzo) || diverso(s.Tel, r.Tel) || diverso(s.Fax, r.Fax) ||
             diverso(s.Riferimento, r.Riferimento) || diverso(s.Email, r.Email));
  // The type is compared through tipoDellaScheda: when the list shows its empty item, the row's
  // type is compared with itself and does not count as a change.
  return !(diverso(s.Denominazione, r.Denominazione) || diverso(tipoDellaScheda(s, r).toString(), r.TipoCompo) ||
           diverso(s.CodComune, r.CodComune) || diverso(s.Cap, r.Cap) || diverso(s.Indirizzo, r.Indirizzo) ||
           diverso(s.Tel, r.Tel) || diverso(s.Fax, r.Fax) || diverso(s.StatoEstero, r.StatoEstero) ||
           diverso(s.CittaEstero, r.CittaEstero) || diverso(s.Riferimento, r.Riferimento) ||
           diverso(s.Email, r.Email) || diversoSiNo(s.AccA, r.Sez22_Acc_A) || diversoSiNo(s.AccC, r.Sez22_Acc_B));
}

void ScriviSede(const SchedaSede& s, const RigaSede& letta) {
  db::Connection& c = conn();
  // Two tables may be written below, and neither update lasts unless t.commit() is reached.
  db::Transaction t(c);
  if (letta.Occasionale) {
    db::Params uso = valoriUso(s);
    // The new values come from the sheet, the four key values from the row as read: nine
    // parameters for nine placeholders. The Componente of the use appears in the WHERE alone, so
    // the update cannot move the use to another own site.
    uso.insert(uso.end(),
               {letta.GrupOpe, qlonglong(letta.Operatore), qlonglong(letta.Componente), qlonglong(letta.SedeOcc)});
    c.executeRow(QStringLiteral("UPDATE ") + DE().Destinazione(QStringLiteral("QrySediOccUtil")) +
                     QStringLiteral(" SET GrupOpe=?, Operatore=?, SedeOcc=?, Riferimento=?, Email=? "
                                    "WHERE GrupOpe=? AND Operatore=? AND Componente=? AND SedeOcc=?"),
                 {uso[0], uso[1], uso[2], uso[3], uso[4], uso[5], uso[6], uso[7], uso[8]});
    db::Params sede = valoriOccasionale(s);
    // The eighth parameter is the code as read, for the WHERE; the first is the code the sheet
    // shows, for the SET.
    sede.push_back(qlonglong(letta.SedeOcc));
    c.executeRow(QStringLiteral("UPDATE CorsiSediOcc SET SedeOcc=?, Denominazione=?, TipoCompo='UO', CodComune=?, "
                                "Cap=?, Indirizzo=?, Tel=?, Fax=? WHERE SedeOcc=?"),
                 sede);
  } else {
    if (SedeLegale(s)) scriviDomanda(c, s);
    db::Params p = valoriPropri(s, letta);
    // Eleven values for the SET list, then the three key values as read for the WHERE.
    p.insert(p.end(), {letta.GrupOpe, qlonglong(letta.Operatore), qlonglong(letta.Componente)});
    c.executeRow(QStringLiteral("UPDATE ") + DE().Destinazione(QStringLiteral("QryCompo")) +
                     QStringLiteral(" SET GrupOpe=?, Operatore=?, Componente=?, TipoCompo=?, Cap=?, Tel=?, Fax=?, "
                                    "Email=?, Riferimento=?, Sez22_Acc_A=?, Sez22_Acc_B=? "
                                    "WHERE GrupOpe=? AND Operatore=? AND Componente=?"),
                 p);
  }
  t.commit();
}

void ReinserisciSede(const SchedaSede& s, const RigaSede& letta) {
  db::Connection& c = conn();
  db::Transaction t(c);
  if (letta.Occasionale) {
    const db::Params sede = valoriOccasionale(s);
    // The use and the site are separate rows, and the site may still exist when its use is gone.
    // Counting first avoids inserting a second row with the same code; an existing row is brought
    // up to the sheet's values instead.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiSediOcc WHERE SedeOcc=?"), {sede[0]}).toInt() == 0)
      c.execute(QStringLiteral("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, TipoCompo, CodComune, Cap, "
                               "Indirizzo, Tel, Fax) VALUES (?, ?, 'UO', ?, ?, ?, ?, ?)"),
                sede);
    else
      c.execute(QStringLiteral("UPDATE CorsiSediOcc SET Denominazione=?, TipoCompo='UO', CodComune=?, Cap=?, "
                               "Indirizzo=?, Tel=?, Fax=? WHERE SedeOcc=?"),
                {sede[1], sede[2], sede[3], sede[4], sede[5], sede[6], sede[0]});
    const db::Params uso = valoriUso(s);
    // Componente has to come from the row as read, since the sheet's field of that name carries
    // the site code, already present as uso[2].
    c.execute(QStringLiteral("INSERT INTO ") + DE().Destinazione(QStringLiteral("QrySediOccUtil")) +
                  QStringLiteral(" (GrupOpe, Operatore, Componente, SedeOcc, Riferimento, Email) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
              {uso[0], uso[1], qlonglong(letta.Componente), uso[2], uso[3], uso[4]});
  } else {
    if (SedeLegale(s)) scriviDomanda(c, s);
    db::Params p = valoriPropri(s, letta);
    // The new row keeps what the window shows of the site, so that it stays in
    // the key lists and the picker.
    p.insert(p.end(), {s.Denominazione, s.CodComune, s.Indirizzo, s.StatoEstero, s.CittaEstero});
    c.execute(QStringLiteral("INSERT INTO ") + DE().Destinazione(QStringLiteral("QryCompo")) +
                  QStringLiteral(" (GrupOpe, Operatore, Componente, TipoCompo, Cap, Tel, Fax, Email, Riferimento, "
                                 "Sez22_Acc_A, Sez22_Acc_B, Denominazione, CodComune, Indirizzo, StatoEstero, "
                                 "CittaEstero) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              p);
  }
  t.commit();
}

long PrimaSede(bool modoSedeLegale) { return codiceLista(statementProprie(modoSedeLegale), false); }

// When the body uses occasional sites the sequence ends with them, in both modes, so the mode
// matters only for a body without them.
long UltimaSede(bool modoSedeLegale) {
  if (OperatoreHaSediOcc())
    return codiceLista(QStringLiteral("SELECT \"CorsiSediOccUtil.SedeOcc\" FROM QrySediOccUtil WHERE GrupOpe=? "
                                      "AND Operatore=? ORDER BY \"CorsiSediOccUtil.SedeOcc\""),
                       true);
  return codiceLista(statementProprie(modoSedeLegale), true);
}

bool EsisteCompo() {
  return conn()
             .scalar(QStringLiteral("SELECT COUNT(*) FROM QryCompo WHERE GrupOpe=? AND Operatore=?"), corpo())
             .toInt() != 0;
}

// ---------------------------------------------------------------------------

void NavigatoreSedi::apriProprie(bool soloLegali) {
  // Replaces the list and its name but not indice_; the caller has to set the position afterwards,
  // or the old one would point into the new list.
  righe_ = LeggiSediProprie(soloLegali);
  Sedi().QuerySedi = QStringLiteral("QryCompo");
}

void NavigatoreSedi::apriOccasionali() {
  righe_ = LeggiSediOccasionali();
  Sedi().QuerySedi = QStringLiteral("QrySediOccUtil");
}

bool NavigatoreSedi::Apri(bool modoSedeLegale) {
  legale_ = modoSedeLegale;
  apriProprie(modoSedeLegale);
  indice_ = righe_.empty() ? -1 : 0;
  return !righe_.empty();
}

// The pointer leads into righe_ and is good only until the list is next replaced. With no row at
// the position, as after opening an empty list, it is null.
const RigaSede* NavigatoreSedi::Corrente() const {
  if (indice_ < 0 || indice_ >= static_cast<int>(righe_.size())) return nullptr;
  return &righe_[static_cast<size_t>(indice_)];
}

StatoPulsanti NavigatoreSedi::Naviga(const QString& direzione) {
  const bool occ = Sedi().QuerySedi == QLatin1String("QrySediOccUtil");
  const int ultimo = static_cast<int>(righe_.size()) - 1;
  // Switches to the other list and stands on its last or first row. The old list and name are kept
  // aside because opening overwrites both; when the other side is empty they are put back, and
  // indice_ has not been touched, so the same site stays current.
  auto attraversa = [this](bool versoOccasionali, bool inFondo) {
    const std::vector<RigaSede> prima = righe_;
    const QString query = Sedi().QuerySedi;
    if (versoOccasionali)
      apriOccasionali();
    else
      apriProprie(false);
    if (righe_.empty()) {  // nothing on the other side: stay
      righe_ = prima;
      Sedi().QuerySedi = query;
      return false;
    }
    indice_ = inFondo ? static_cast<int>(righe_.size()) - 1 : 0;
    return true;
  };
  auto perCodice = [this](bool versoInizio) {
    // The state comes from comparing codes with the ends of the whole sequence, not from the
    // position in the open list. With own sites 1 and 2 and occasional site 40, a step from 1 to 2
    // gives Attivi although 2 ends its list.
    const long codice = Corrente() ? Corrente()->Codice() : 0;
    if (versoInizio) return codice == PrimaSede(legale_) ? StatoPulsanti::Primo : StatoPulsanti::Attivi;
    return codice == UltimaSede(legale_) ? StatoPulsanti::Ultimo : StatoPulsanti::Attivi;
  };
  if (direzione == QLatin1String("Primo")) {
    // The conditions run from left to right, so the lists are switched only from the occasional
    // side and when own sites exist. If the crossing does not happen, the first row of the open
    // list is taken.
    if (!(occ && EsisteCompo() && attraversa(false, false))) indice_ = 0;
    return StatoPulsanti::Primo;
  }
  if (direzione == QLatin1String("Ultimo")) {
    // ultimo was computed from the list open at the start, so it is used only when no crossing
    // took place; attraversa sets the position itself otherwise.
    if (!(!occ && OperatoreHaSediOcc() && attraversa(true, true))) indice_ = ultimo;
    return StatoPulsanti::Ultimo;
  }
  if (direzione == QLatin1String("Precedente")) {
    // Going back from the first occasional site leads to the last own site, so attraversa is asked
    // for the bottom of the list.
    if (indice_ > 0)
      --indice_;
    else if (occ && EsisteCompo())
      attraversa(false, true);
    return perCodice(true);
  }
  if (direzione == QLatin1String("Successivo")) {
    // Past the last own site comes the first occasional one. No check is needed beforehand, since
    // attraversa stays put when that list is empty.
    if (indice_ < ultimo)
      ++indice_;
    else if (!occ)
      attraversa(true, false);
    return perCodice(false);
  }
  return StatoPulsanti::Attivi;
}

bool NavigatoreSedi::Vai(long codice, bool occasionale) {
  // Reads into a local list, so that a code not found leaves the open list, its name and the
  // position as they were. Own sites are read without the legal-seat restriction in either mode.
  std::vector<RigaSede> righe = occasionale ? LeggiSediOccasionali() : LeggiSediProprie(false);
  for (size_t i = 0; i < righe.size(); ++i) {
    if (righe[i].Codice() != codice) continue;
    righe_ = std::move(righe);
    indice_ = static_cast<int>(i);
    Sedi().QuerySedi = occasionale ? QStringLiteral("QrySediOccUtil") : QStringLiteral("QryCompo");
    return true;
  }
  return false;
}

StatoPulsanti NavigatoreSedi::StatoPer(long codice) const {
  StatoPulsanti stato = StatoPulsanti::Attivi;
  // The order of the two tests matters: with a single site of code 7 both match, and Ultimo
  // replaces Primo.
  if (PrimaSede(legale_) == codice) stato = StatoPulsanti::Primo;
  if (UltimaSede(legale_) == codice) stato = StatoPulsanti::Ultimo;
  return stato;
}

void NavigatoreSedi::Rileggi() {
  const RigaSede* c = Corrente();
  const bool occ = Sedi().QuerySedi == QLatin1String("QrySediOccUtil");
  // Code and Componente are copied before righe_ is replaced, because c points into the old list.
  const long codice = c ? c->Codice() : 0;
  const long componente = c ? c->Componente : 0;
  // In legal-seat mode Vai or a crossing may have opened the full list of own sites. The
  // restriction is therefore repeated only when the rows held are all "SL"; otherwise the reread
  // could lose the current site.
  const bool soloLegali = !occ && legale_ && std::all_of(righe_.begin(), righe_.end(), [](const RigaSede& r) {
    return r.TipoCompo.toString() == QLatin1String("SL");
  });
  righe_ = occ ? LeggiSediOccasionali() : LeggiSediProprie(soloLegali);
  indice_ = righe_.empty() ? -1 : 0;
  // The code alone is not enough for occasional sites: site 40 used by own sites 1 and 3 gives two
  // rows with code 40, and Componente tells them apart.
  for (size_t i = 0; i < righe_.size(); ++i)
    if (righe_[i].Codice() == codice && righe_[i].Componente == componente) indice_ = static_cast<int>(i);
}

void NavigatoreSedi::TornaAllaSedeLegale() {
  // Does nothing while the occasional list is open, so a site reached there stays on display.
  if (Sedi().QuerySedi != QLatin1String("QryCompo")) return;
  righe_ = LeggiSediProprie(true);
  indice_ = righe_.empty() ? -1 : 0;
}
