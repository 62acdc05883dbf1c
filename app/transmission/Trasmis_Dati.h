#pragma once
// What the sending window does besides showing itself: the lock of a Domanda
// printed final, and the saved copy of its transmission file in the folder
// "TrasmissioniQB63ZAL" of the program folder.
//
// Two steps belong to other subsystems and reach this one through hooks that
// the entry point fills: the final print (its dialogs and run) and the
// contact e-mail prompt. While a hook is empty its step does nothing: no
// print runs, and the prompt leaves the address refused.
#include <QString>
#include <functional>

class Collegamento;
class QWidget;

struct AgganciTrasmissione {
  // Runs the final print of the current Domanda (the print dialogs with
  // "Stampa Definitivo", over `finestra`) and answers whether the print-run
  // window was shown and closed; `giaStampata` is the answer when it was not.
  std::function<bool(bool giaStampata, QWidget* finestra)> StampaDefinitiva;
  // Shows the contact e-mail prompt; it stores an accepted address as the
  // per-user "E-Mail" and sets ModEmail().EmailValida.
  std::function<void()> ChiediEmail;
};
AgganciTrasmissione& AgganciTrasmis();

// The folder of the saved copies, without the program folder.
inline constexpr const char* kCartellaCopie = "TrasmissioniQB63ZAL";

// The stored lock of the current Domanda.
bool TrasDoma();
// Stores the lock of the current Domanda and answers true.
bool BloccaDomanda();

// The final print: answers true when it locked the Domanda now (the buttons
// then turn on); a print left before its run, or the print of a Domanda
// already locked, changes nothing.
bool StampaDefinitivaEBlocca(QWidget* finestra = nullptr);

// The saved copy, from the version-check question to the closing notice.
// Answers false when a runtime error has been told and the window must close.
bool SalvaCopia(Collegamento& inet);
