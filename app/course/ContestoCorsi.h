#pragma once
// The program-wide values of the course editions: the site and macro-course
// chosen in SelComp, the template of a new edition that CompilaEdizioni fills,
// the edition shown by the window (Corso, FiltroCorso), the choice of the
// list of editions, and the hand-over of the text dialog. One struct, one
// instance; only this subsystem writes it, the printing and the child lists
// read it.
#include <QString>
#include <functional>

struct ContestoCorsi {
  // The choice of SelComp.
  QString SedeInteressata;  // the site's code as text; 1000 or more is an occasional site
  QString FiltroSede;       // "NumDoma=... AND SedeInteressata=...": shown state, never SQL
  long MacroCorso = 0;      // IdAttivita of the macro-course

  // The template of a new edition (CompilaEdizioni).
  QString ProtocolloDomanda;
  short FaseEdizioni = 0;
  short SottofaseEdizioni = 0;
  long MacroIdCorsoPrincipale = 0;
  QString MacroProgrAttivita;
  quint8 MacroProgrAccorp = 0;
  QString MacroDenCorso;
  QString MacroCodAsse;
  QString MacroCodMisura;
  QString MacroCodAzione;
  long MacroDurataAnnOre = 0;
  quint8 MacroLineaIntervento = 0;
  QString MacroCreditoForm;
  short MacroPresenzaMinimaOre = 0;
  long MacroDurataAnnOreFad = 0;
  quint8 MacroArea = 0;
  quint8 MacroSottoarea = 0;
  QString MacroFinalita;
  long MacroIdPercorso = 0;
  double MacroParametroSpesa = 0;
  short MacroOreSpesa = 0;
  short MacroAllieviValore = 0;

  // The edition shown: its four-digit code and the filter text that names it.
  // The filter is what the window and the child lists show and compare; every
  // statement binds the key itself.
  QString Corso;
  QString FiltroCorso;
  // The code picked in the list of editions.
  QString CorsoSelezionato;

  // The text dialog's hand-over (MostraTesto and Testo).
  QString TestoDescrittivo;
  short PosizioneCursore = 0;
  QString TitoloTesto;
  short MaxRighe = 0;
  QString ModalitaTesto;
  bool TestoModificato = false;

  // The print type the print window reads ("BOZZA CORSO").
  QString TipoModello;
};

ContestoCorsi& ContestoCorso();

// The filter text of an edition of the current Domanda at the chosen site.
QString FiltroCorsoDi(const QString& corso);
// True when the site's code, read as a number, is 1000 or more. A code that
// is no number raises the runtime's type mismatch (13).
bool SedeOccasionale(const QString& sede);

// The key of one edition, bound into every statement that names it.
struct ChiaveEdizione {
  long NumDoma = 0;
  long SedeInteressata = 0;
  QString Corso;
  bool operator==(const ChiaveEdizione&) const = default;
};
// The key of `corso` in the current Domanda at the chosen site; a site code
// that is no number raises 13.
ChiaveEdizione ChiaveDi(const QString& corso);

// The one-edition draft print: the entry point sets it to the print window of
// the printing (TipoModello "BOZZA CORSO" is set before the call). Unset, the
// print button validates and stores and prints nothing.
using AzioneBozzaCorso = std::function<void()>;
void ImpostaStampaBozzaCorso(AzioneBozzaCorso stampa);
const AzioneBozzaCorso& StampaBozza();
