/*
 * Runs each command of the main window as a plain function: refusal, checks, then the window it
 * opens. Windows are reached through the table returned by Apritori(), so a command needs no
 * knowledge of the window class, and an empty entry opens nothing. The current Domanda is read
 * from Contesto(), where NumDoma 0 means none. Database checks go through Passo, which wraps them
 * in the retry-or-end handling, while message boxes and openers stay outside it. SelDoma also ends
 * the program when its window closes with no Domanda chosen.
 */
#include "app/main/Main_Comandi.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/main/ControllaDomanda.h"
#include "app/main/FrmnReg_Dati.h"
#include "app/main/Invia.h"
#include "app/main/Main.h"
#include "app/main/Seldoma.h"
#include "app/main/StatoMain.h"
#include "app/main/frmRiepDomanda.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

// One shared instance, built on the first call and kept until the program ends. The insert
// sequence and the draft print write their choices here.
StatoMain& VariabiliMain() {
  static StatoMain s;
  return s;
}

ApritoriMain& Apritori() {
  // This subsystem's own windows are known here; the entry point adds the others.
  static ApritoriMain a = [] {
    ApritoriMain x;
    // MainCaricata is asked at the moment of the click, not when the table is built. FormMain()
    // creates the window on first use, so calling it without this test would load the main window
    // merely to serve as a parent.
    x.Seldoma = [] { ApriSeldoma(MainCaricata() ? &FormMain() : nullptr); };
    x.frmRiepDomanda = [] { ApriRiepDomanda(MainCaricata() ? &FormMain() : nullptr); };
    x.Invia = [] { ApriInvia(MainCaricata() ? &FormMain() : nullptr); };
    x.Esci = [] { ChiudiMain(); };
    return x;
  }();
  return a;
}

// Both stay empty until something assigns them, so a caller must test them before the call, as
// Allega does; calling an empty std::function throws.
std::function<void()> MostraAttesaMain;
std::function<void()> NascondiAttesaMain;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Opens a window through its opener; without one, nothing opens and the
// pointer the command set goes back to normal.
void Apri(const std::function<void()>& apritore) {
  if (apritore) {
    apritore();
  } else {
    ui::WaitCursor(false);
  }
}

// A database step of a command: a failure shows the unexpected-error box
// (Retry runs the step again, Cancel ends the program).
template <typename F>
auto Passo(F f) {
  // The result starts value-initialised (false for a bool check) and is assigned from inside the
  // retried lambda, so a step that fails and is run again simply overwrites it. The type of f's
  // result must therefore be default-constructible and assignable.
  decltype(f()) esito{};
  RiprovaOTermina(QString(), [&] { esito = f(); });
  return esito;
}

db::Connection& Base() { return DE().ConnessioneAperta(); }

}  // namespace

// True means "refused, stop here", which is why the commands return at once on it.
bool RifiutaSenzaDomanda() {
  if (Contesto().NumDoma != 0) return false;
  ui::MsgBox(QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)"),
             ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Funzione non disponibile"));
  return true;
}

bool HaAziendeInteressate(db::Connection& c, long numDoma) {
  // The number is bound as a parameter, widened to qlonglong for the query value. A Domanda
  // without rows counts 0 and gives false.
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma = ?"), {qlonglong(numDoma)})
             .toLongLong() > 0;
}

bool HaEdizioni(db::Connection& c, long numDoma) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {qlonglong(numDoma)})
             .toLongLong() > 0;
}

namespace comandi {

void SelDoma() {
  // The hourglass covers the plan check and the loading of the window; Seldoma puts the pointer
  // back when it is activated. The refusal below has to do it itself, before its message.
  ui::WaitCursor(true);
  if (Passo([] { return OperatoreSenzaPiani(); })) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Non è presente alcun Piano, non è possibile scaricare un numero di domanda."),
               ui::vbInformation, QStringLiteral("Nessun Piano presente"));
    return;
  }
  Apri(Apritori().Seldoma);
  // Seldoma is modal, so this runs after it has closed. AnnullaSelezione lets it close with no
  // Domanda only when the user answered No, and that answer is carried out here by unloading the
  // main window.
  if (Contesto().NumDoma == 0 && Apritori().Esci) Apritori().Esci();
}

void Compo() {
  if (RifiutaSenzaDomanda()) return;
  ui::WaitCursor(true);
  // Set before the opener runs, so that the opened window can already find the caller's name while
  // it loads.
  Finestre().FormChiamante = QStringLiteral("Main");
  Apri(Apritori().Componen);
}

void AzInt() {
  if (RifiutaSenzaDomanda()) return;
  ui::WaitCursor(true);
  Apri(Apritori().frmAziendeInteressate);
}

void Corsi() {
  if (RifiutaSenzaDomanda()) return;
  const ContestoDomanda& ctx = Contesto();
  // The companies are tested first: a Domanda with neither shows their message only.
  if (!Passo([&] { return HaAziendeInteressate(Base(), ctx.NumDoma); })) {
    ui::MsgBox(QStringLiteral("E' indispensabile compilare l'elenco delle Aziende Interessate (Sezione 1 BIS)."),
               ui::vbCritical, QStringLiteral("Sezione 3 - Corsi"));
    return;
  }
  // The legal seat is looked up for the training body of the context, by group and operator, not
  // for the Domanda number used by the check above.
  if (!Passo([&] { return HaSedeLegale(Base(), ctx.GrupOpe, ctx.Operatore); })) {
    ui::MsgBox(QStringLiteral("Nessun Componente di tipo SEDE LEGALE trovato nella base dati per l'Operatore "
                              "presentatore della domanda selezionata.") +
                   kCrLf + QStringLiteral("Impossibile gestire corsi "),
               ui::vbCritical, QStringLiteral("Gestione Corsi"));
    return;
  }
  Apri(Apritori().SelComp);
}

void Allega() {
  // The pointer goes back to normal before the refusal's message appears; RifiutaSenzaDomanda does
  // not touch the pointer itself.
  if (Contesto().NumDoma == 0) ui::WaitCursor(false);
  if (RifiutaSenzaDomanda()) return;
  // The panel is shown first and DoEvents then lets it paint, because opening the summary keeps
  // the event loop busy. The summary hides the panel once it is active.
  if (MostraAttesaMain) MostraAttesaMain();
  ui::WaitCursor(true);
  ui::DoEvents();
  Apri(Apritori().frmRiepDomanda);
}

void StBozza() {
  if (RifiutaSenzaDomanda()) return;
  const ContestoDomanda& ctx = Contesto();
  // Set ahead of the checks, so the value stays in the shared state even when the print is refused
  // below.
  VariabiliMain().TipoStampa = QStringLiteral("Stampa Bozza");
  if (!Passo([&] { return HaSedeLegale(Base(), ctx.GrupOpe, ctx.Operatore); })) {
    ui::MsgBox(QStringLiteral("Sede Legale del Soggetto Attuatore non trovata! Impossibile stampare la bozza della "
                              "domanda."),
               ui::vbCritical, QStringLiteral("Stampa Bozza"));
    return;
  }
  // ControllaDomanda runs last, after the cheaper refusals, and the draft window opens only when
  // it returns true.
  if (ControllaDomanda()) Apri(Apritori().SelBozza);
}

void Invia1() {
  if (RifiutaSenzaDomanda()) return;
  // Without editions the send is refused before the checks run.
  if (!Passo([] { return HaEdizioni(Base(), Contesto().NumDoma); })) {
    ui::MsgBox(QStringLiteral("Nessun corso sulla domanda selezionata: impossibile stampare e inviare la domanda!"),
               ui::vbCritical, QStringLiteral("Invio domanda"));
    return;
  }
  if (ControllaDomanda()) Apri(Apritori().Invia);
}

void AggInst() {
  if (RifiutaSenzaDomanda()) return;
  Apri(Apritori().AggiornaBaseDati);
}

// Unlike the commands on a Domanda, this one and the two below run without a current one.
void ScaricoDetermine() { Apri(Apritori().ScaricoDetermine); }

void Backup() { Apri(Apritori().frmBackup); }

// The message comes first and blocks until it is closed, so the user has read what to write before
// the window opens.
void MailHelp() {
  ui::MsgBox(QStringLiteral("Verrà ora precompilata una mail da inviare all'assistenza K.V.R.") + kCrLf +
                 QStringLiteral("E' opportuno indicare il numero di telefono, la persona di riferimento e il tipo di "
                                "problema riscontrato"),
             ui::vbInformation);
  Apri(Apritori().Browser);
}

}  // namespace comandi

TestoStriscia DenominazioneStriscia(const QString& denominazione) {
  // The limit is inclusive: a name of 24 characters is shown whole with an empty tool tip. One of
  // 25 is cut to its first 24 plus "...", and the tool tip then carries the full name.
  if (denominazione.size() <= 24) return {QStringLiteral("-  ") + denominazione, QString()};
  return {QStringLiteral("-  ") + denominazione.left(24) + QStringLiteral("..."), denominazione};
}
