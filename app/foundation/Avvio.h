#pragma once
// The start-up window. Loading it runs the whole start of the program, from the
// splash window to the parent window; afterwards it serves as the progress
// window of the decoding-table load and of the first installation, which show
// it and write the file, the table and the row count into lblFile, lblTabe and
// lblNRec.
//
// Steps that live above the foundation (the main window) or in modules built
// apart from the start (the table load, the first installation) are reached
// through PassiAvvio, which the entry point fills:
//
//   Passi().RimuoviAvanzi            clears what a backup, a help-desk request
//                                     or a restore killed part-way left in the
//                                     program folder, and whatever else runs
//                                     of this station that are over left
//                                     there under names that carry them (an
//                                     emergency draft's PDF); it runs while
//                                     the start's mark of a print at work
//                                     (print::PagineInUso) is in the folder
//   Passi().CaricaTabelleDecodifica  loads the decoding tables when a flag
//                                     file lies beside the program
//   Passi().InstallaBaseDati         first installation of the training
//                                     bodies' data when CorsiOper is empty
//   Passi().CaricaMain               loads the main window hidden (its load
//                                     checks [Installazione] Versione); run by
//                                     Inizializza once the help file is known
//   Passi().MostraMain               shows the main window (parent activation)
//   Passi().ChiudiMain               unloads the main window, the normal end of
//                                     the program (the parent's close box)
//
// Each may be empty: the start then skips that step. Each may end the program
// (ui::End) as its own failure handling says.
#include <QLabel>
#include <functional>

#include "app/foundation/Finestra.h"

struct PassiAvvio {
  std::function<void()> RimuoviAvanzi;
  std::function<void()> CaricaTabelleDecodifica;
  std::function<void()> InstallaBaseDati;
  std::function<void(const QString& fileHelp)> CaricaMain;
  std::function<void()> MostraMain;
  std::function<void()> ChiudiMain;
};

PassiAvvio& Passi();

class Avvio : public FinestraSemplice {
  Q_OBJECT
 public:
  explicit Avvio(QWidget* parent = nullptr);

  // The start-up sequence (the loading of the window).
  void Form_Load();

  // Set as soon as the splash window has been shown.
  bool SplashVisibile = false;

  QLabel* lblTitolo;
  QLabel* Label4;
  QLabel* Label2;
  QLabel* lblFile;
  QLabel* Label3;
  QLabel* lblTabe;
  QLabel* Label6;
  QLabel* lblNRec;

 private:
  void ControllaFileINI();
};

// The one start-up window, created on first use; it outlives the start.
Avvio& FormAvvio();

// Runs the start; an error that escapes a step without a handler of its own
// ends the program with its number and description.
void AvviaProgramma();

// Blanks [BaseDati] Database, [BaseDati] NFileDB and [Installazione] Tipo, so
// that the next start asks for the installation again.
void AzzeraInstallazione();

// Closes and forgets the windows of the start (tests, and the end of a run).
void ChiudiFinestreAvvio();
