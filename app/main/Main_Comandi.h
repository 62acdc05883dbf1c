#pragma once
// The commands of the main window as functions that run without the window:
// each refusal and check in its order, then the window it opens. Windows of
// later subsystems are reached through the table of openers that the entry
// point fills; a command whose opener is empty makes its checks, puts the
// pointer back to normal and opens nothing.
#include <QString>
#include <functional>

namespace db {
class Connection;
}

struct ApritoriMain {
  // This subsystem's own windows (filled by app/main itself).
  std::function<void()> Seldoma;
  std::function<void()> frmRiepDomanda;
  std::function<void()> Invia;
  // Windows of later subsystems.
  std::function<void()> Componen;               // sites
  std::function<void()> frmAziendeInteressate;  // interested companies
  std::function<void()> SelComp;                // course editions
  std::function<void()> SelBozza;               // draft print
  std::function<void()> Trasmis;                // final print and sending (from Invia)
  std::function<void()> frmBackup;              // modeless
  std::function<void()> Browser;                // help desk, modeless
  std::function<void()> frmRiepEdizioni;        // from the summary
  std::function<void()> AggiornaBaseDati;       // the update command (cmdAggInst)
  std::function<void()> ScaricoDetermine;       // the funded-plan download
  // The main window's exit: unloads it, which ends the program.
  std::function<void()> Esci;
};
ApritoriMain& Apritori();

// The wait panel of the main window (hourglass and panel, without the
// progress bar) shown before the summary opens.
extern std::function<void()> MostraAttesaMain;
// Hides that panel and the progress bar (the summary does it once active).
extern std::function<void()> NascondiAttesaMain;

// The refusal while no Domanda is current; true when it was shown.
bool RifiutaSenzaDomanda();

// The checks the commands make.
bool HaAziendeInteressate(db::Connection& c, long numDoma);
bool HaEdizioni(db::Connection& c, long numDoma);

namespace comandi {
void SelDoma();
void Compo();
void AzInt();
void Corsi();
void Allega();
void StBozza();
void Invia1();
void AggInst();
void ScaricoDetermine();
void Backup();
void MailHelp();
}  // namespace comandi

// The training body's name in the main window's strip, with its tool tip.
struct TestoStriscia {
  QString Testo;
  QString ToolTip;
};
TestoStriscia DenominazioneStriscia(const QString& denominazione);
