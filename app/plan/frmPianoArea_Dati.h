#pragma once
// What the area training plan window does with data, without the window: the
// card's life (open, restart, save, delete), its area lists and the area
// change, its accredited sites, the members of the temporary association, the
// checks before a save, the axis lists and the totals. Everything works on the
// current Domanda (Contesto().NumDoma) and the card Piano().PFA, through bound
// SQL on CorsiDB.
//
// Sources: frmPianoArea_Scheda.cpp (card, axis lists, totals, deletion),
// frmPianoArea_Area.cpp (area lists and change), frmPianoArea_Sedi.cpp
// (accredited sites and the site picker's list), frmPianoArea_RT.cpp (the
// association), frmPianoArea_Controlli.cpp (ControllaSchedaPFA).
//
// A change that touches several rows runs in one transaction: a failure leaves
// the tables as they were. Failures the user must hear of are shown with
// MostraErrorePiano: the error's number and description, OK, the program's
// title.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/Db.h"
#include "platform/text/VbError.h"

// The one box of a failed database step: "Errore " + number, a line break,
// the description; the engine's detail goes to the debug output only.
void MostraErrorePiano(const VbError& e);

// ---------------------------------------------------------------------------
// The card (one row of SchedePFA).
inline constexpr int kAreaNessuna = 0;
inline constexpr int kAreaTerritoriale = 1;
inline constexpr int kAreaSettoriale = 2;
inline constexpr int kAreaProfessionale = 3;

struct SchedaPFA {
  QString DenPFA;
  int COD_AREA = kAreaNessuna;
  QString Professionale_Descr;
  QString AmbitoTerr;
  QString CodAsse, CodMisura, CodAzione;
  bool chkPOC = false;
  bool chkPOC2 = false;
};

// The only entry of the ambit list.
QString AmbitoTerritoriale();

// The number of complete cards (COD_AREA not 0) of the Domanda, whatever their code.
short ContaPianiCompleti();
// The card's row; nullopt when it is missing.
std::optional<SchedaPFA> LeggiSchedaPFA(const QString& PFA);

// Opening a card: a complete card is read; a missing or empty one starts again
// from nothing (its three lists and its row deleted, an empty row stored), in
// one transaction. Fallita: the error was shown and nothing changed.
struct AperturaScheda {
  enum Esito { Completa, Ricreata, Fallita } esito = Fallita;
  SchedaPFA scheda;
};
AperturaScheda ApriSchedaPFA(const QString& PFA);

// What the save writes, read from the window: `Area` 0 leaves COD_AREA as it
// is; the description is written only for the Professionale area, trimmed.
struct SalvataggioScheda {
  QString DenPFA;
  int Area = kAreaNessuna;
  QString Professionale;
  QString AmbitoTerr;
  QString Asse, Misura, Azione;  // the lists' texts: the code is the text up to its first blank
  bool chkPOC = false;
  bool chkPOC2 = false;
};
// Writes the card, adding its row when another station deleted it. False:
// the error was shown and nothing was written.
bool SalvaSchedaPFA(const QString& PFA, const SalvataggioScheda& s);

// The deletion of a card: refused while editions are recorded under its code;
// asks; deletes the card and its lists and stores it again empty, in one
// transaction.
enum class EsitoEliminazione { Rifiutata, SenzaScheda, Annullata, Eliminata, Fallita };
EsitoEliminazione EliminaSchedaPFA(const QString& PFA);

// ---------------------------------------------------------------------------
// Axis, measure and action: the one entry each list gets ("code  description"),
// the first in text order that the Domanda's province allows; empty when the
// province allows none (the list stays empty and the save stores an empty code).
QString IniAsse();
QString IniMisura(const QString& asse);
QString IniAzione(const QString& asse, const QString& misura);
// The code a save stores from a list's text: the text up to its first blank.
QString CodiceDaVoce(const QString& voce);

// ---------------------------------------------------------------------------
// Totals of the card's editions, as the labels show them; nullopt when one
// failed (a Null in a summed field, too many trainees): the box was shown.
struct TotaliPFA {
  QString TotC, TotA, Monte, Frontale, Totale;
};
std::optional<TotaliPFA> CalcolaTotaliPFA(const QString& PFA);
// True when the province's upper spending bound is above 0.
bool LimitiSpesaPresenti();
QString AvvisoLimitiSpesa();

// ---------------------------------------------------------------------------
// The area lists: the visible line and its key, in the list's order.
struct VoceLista {
  QString Testo;
  QString Chiave;
};
std::vector<VoceLista> CaricaComuniPFA(const QString& PFA);
std::vector<VoceLista> CaricaSettoriPFA(const QString& PFA);
// The adds ignore an entry the card already holds (false: nothing added).
bool AggiungiComunePFA(const QString& PFA, const QString& CodComune);
bool AggiungiSettorePFA(const QString& PFA, const QString& IdAteco, const QString& CodSezione);
void EliminaComunePFA(const QString& PFA, const QString& CodComune);
void EliminaSettorePFA(const QString& PFA, const QString& IdAteco);
// The sector line: the number (two spaces before it under 10), " - ", the group,
// three spaces, the description.
QString RigaSettore(long idAteco, const QString& gruppo, const QString& descrizione);

// What area data the card holds, for the area change.
struct DatiArea {
  bool Comuni = false;
  bool Settori = false;
  bool Descrizione = false;
  bool nessuno() const { return !Comuni && !Settori && !Descrizione; }
  // The name of the area with data: the last found, in the order T, S, P.
  QString Nome() const;
  // True when the requested area ("T", "S", "P") is the one that holds data.
  bool Richiesta(const QString& lettera) const;
};
DatiArea LeggiDatiArea(const QString& PFA);
QString TestoCambioArea(const DatiArea& d);
// Deletes the data found, in one transaction.
void EliminaDatiArea(const QString& PFA, const DatiArea& d);

// ---------------------------------------------------------------------------
// Accredited sites of the card. The grid's query (columns in the grid's order,
// sorted by site number), and the changes.
QString SqlSediAccreditate();
bool SedeAccreditataPresente(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                             const QString& Componente);
// False when the card already holds the site: nothing added.
bool AggiungiSedeAccreditata(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                             const QString& Componente);
void EliminaSedeAccreditata(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                            const QString& Componente);
// The site picker's list: every site of CorsiCompo by group, code, site, name;
// columns GrupOpe, Operatore, Componente, Denominazione, then the others.
QString SqlElencoSedi();
// Its search is CercaInizio (app/parties/frmTerritoriale_Dati.h).

// ---------------------------------------------------------------------------
// The temporary association. The grid's query: by group and code when a card
// is shown, by the lead flag first after a change made in the window.
QString SqlGrigliaRT(bool dopoModifica);
// Adds the body's row without a site, or writes its name again.
void AggiungiEnteRT(const QString& GrupOpe, const QString& Operatore);
// SelOpeATS's items ("group  code  name") and the choice read back.
QStringList VociSelOpeATS();
bool OperatoreInAmbito(const QString& GrupOpe, long Operatore);
// SelCompoATS's items, and the item to select for the line's site (-1 none).
QStringList VociSelCompoATS(const QString& GrupOpe, const QString& Operatore);
int PreselezioneSede(const QStringList& voci, const QString& SedeAttualeRT);
// The site of an item: the text before its first " - ", trimmed.
QString SedeDaVoce(const QString& voce);
// Stores a site assignment on the body's row whose site is `attuale`; false
// (with "Sede già presente, modifica annullata") when refused: nothing changed.
bool SalvaSedeRT(const QString& GrupOpe, const QString& Operatore, const QString& nuova, bool capofila,
                 const QString& attuale, const QString& tipo);
int ContaRigheEnteRT(long NumDoma, const QString& GrupOpe, const QString& Operatore);
// The removal of a line's site: the body's only row loses its site, one of
// several rows goes. False when it was refused.
bool RimuoviSedeRT(const QString& GrupOpe, const QString& Operatore, const QString& sede, const QString& tipo);
void EliminaEnteRT(const QString& GrupOpe, const QString& Operatore, const QString& sede);

// ---------------------------------------------------------------------------
// The checks before a save. The window's values go in; the messages are shown
// here; the answer says whether the card may be stored, which tab to bring to
// the front (-1: leave it) and which box to give the focus.
struct ValoriControllo {
  QString DenPFA;
  int Area = kAreaNessuna;
  QString Professionale;
};
struct EsitoControllo {
  bool Valida = false;
  int Scheda = -1;
  enum Fuoco { Nessuno, DenPFA, Professionale } fuoco = Nessuno;
};
EsitoControllo ControllaSchedaPFA(const ValoriControllo& v);
bool StessaSezioneATECO(const QString& PFA);
bool SediMisteRT();
