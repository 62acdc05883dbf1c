#pragma once
// The sites of the current Domanda's training body without the sites window:
// the two lists it browses (own sites of CorsiCompo through QryCompo, the
// occasional sites the body uses through QrySediOccUtil), the legal seat's
// contacts kept in the Domanda's row, the change test, the stores by the key
// as read, and the walk across both lists with its button states.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// One site as read. Null fields stay Null.
struct RigaSede {
  bool Occasionale = false;
  // The key as read: own site (GrupOpe, Operatore, Componente); occasional
  // site (GrupOpe, Operatore, Componente of its use, SedeOcc).
  QString GrupOpe;
  long Operatore = 0;
  long Componente = 0;
  long SedeOcc = 0;
  QVariant Denominazione, TipoCompo, TipoDescrizione, CodComune, Comune, SIGPROV;
  QVariant Cap, Indirizzo, Tel, Fax, StatoEstero, CittaEstero, Riferimento, Email;
  QVariant Sez22_Acc_A, Sez22_Acc_B;
  long Codice() const { return Occasionale ? SedeOcc : Componente; }
};

// The body's own sites by code; only its legal seats ("SL") when asked.
std::vector<RigaSede> LeggiSediProprie(bool soloSediLegali);
// The occasional sites the body uses, by code.
std::vector<RigaSede> LeggiSediOccasionali();

// The legal seat's contacts as the Domanda's row keeps them.
struct ContattiDomanda {
  QVariant CAP, Tel, Fax, Email, Riferimento;
};
std::optional<ContattiDomanda> LeggiContattiDomanda(long NumDoma);

// The site as the window shows it.
struct SchedaSede {
  QString GrupOpe;                   // lblGrOpePres
  QString Operatore;                 // lblOpePres
  QString Componente;                // lblComponente: the site's code
  QString Denominazione, TipoCompo;  // TipoCompo: the type list's text ("SL  Sede legale")
  QString CodComune;                 // lblCodComune
  QString Comune;                    // txtComDes
  QString Cap, Indirizzo, Tel, Fax, StatoEstero, CittaEstero, Riferimento, Email;
  bool AccA = false;  // chkSez22_Acc_A ticked or grey
  bool AccC = false;  // chkSez22_Acc_C ticked or grey: column Sez22_Acc_B
};

// A legal seat: the type list's text begins with "SL".
bool SedeLegale(const SchedaSede& s);

// The contact checks: 0 when they pass or do not apply; 2 no contact person,
// 3 no e-mail address, 4 an address the e-mail rules refuse.
int ControllaContatti(bool controlliAttivi, const QString& riferimento, const QString& email);

// True when every compared control still holds what the row holds (a stored
// Null holds the empty text; an accreditation stored as Null is not ticked).
bool SedeInvariata(const SchedaSede& s, const RigaSede& r);

// Stores the shown site over the row as read. A legal seat's contacts go to
// the Domanda's row too, in the same transaction; an occasional site's data go
// to both its tables in one transaction. RowGone when another station deleted
// the row.
void ScriviSede(const SchedaSede& s, const RigaSede& letta);
// Stores the shown site as a new row with every value the window shows (the
// re-insert after another station's delete).
void ReinserisciSede(const SchedaSede& s, const RigaSede& letta);

// The first and the last code of the sequence (own sites, then occasional
// sites); 0 when none. In the legal-seat mode the own sites are the legal seats.
long PrimaSede(bool modoSedeLegale);
long UltimaSede(bool modoSedeLegale);
// True when the body has at least one own site.
bool EsisteCompo();

// The navigation buttons' four states.
enum class StatoPulsanti { Primo, Ultimo, Attivi, Disattivi };

// The walk across the two lists. Only one list is open at a time; its name is
// Sedi().QuerySedi.
class NavigatoreSedi {
 public:
  // Opens the own-site list of the mode; false when it holds no site.
  bool Apri(bool modoSedeLegale);
  const RigaSede* Corrente() const;
  int Righe() const { return static_cast<int>(righe_.size()); }
  // "Primo", "Precedente", "Successivo", "Ultimo": moves (crossing between
  // the lists at their ends) and answers the buttons' state. A move that would
  // leave the sequence stays where it is.
  StatoPulsanti Naviga(const QString& direzione);
  // Opens the list of the chosen kind and stands on the code; false when the
  // list lacks it (the window then stays where it was).
  bool Vai(long codice, bool occasionale);
  // The buttons' state for a code (the go-to's ControllaPuls).
  StatoPulsanti StatoPer(long codice) const;
  // Reads the list in use again and stands on the same site when it is still
  // there, else on the first row.
  void Rileggi();
  // Legal-seat mode: every display stands on the first legal seat.
  void TornaAllaSedeLegale();

 private:
  void apriProprie(bool soloLegali);
  void apriOccasionali();
  bool legale_ = false;
  std::vector<RigaSede> righe_;
  int indice_ = -1;
};
