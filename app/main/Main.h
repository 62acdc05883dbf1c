#pragma once
// The main window of the program. Loading it checks the station's role in the
// settings file ([Installazione] Versione) and ends the program when it is
// neither "SERVER" nor "CLIENT"; unloading it is the normal end of the program
// (exit sequence, with the rotating copy of the database on a server).
#include "app/foundation/Finestra.h"

class Main : public FinestraPrincipale, public IstanzaUnica<Main> {
  Q_OBJECT
 public:
  explicit Main(QWidget* parent = nullptr);

  // The help file the window's help dialog opens (set by Inizializza).
  QString cmnDialHelpFile;

  // The caption as the form designs it, before the load completes it.
  static QString TitoloBase();

  void Form_Load();

 protected:
  void closeEvent(QCloseEvent* e) override;
};

// The one main window (Main::Forma()): created and loaded (hidden) on first
// use; ScaricaMain deletes it without the exit sequence (tests).
inline Main& FormMain() { return Main::Forma(); }
inline bool MainCaricata() { return Main::Caricata(); }
inline void ScaricaMain() { Main::Scarica(); }

// Loads the main window when needed and sets its help file; shows it.
void CaricaMainConAiuto(const QString& fileHelp);
void MostraMain();
// Unloads the main window when it is loaded: its exit sequence ends the
// program. Nothing happens when it was never loaded.
void ChiudiMain();

// The exit sequence: unloads the picture store, closes the database, makes the
// rotating copy on a server station, releases the settings file and ends the
// program. Never returns.
[[noreturn]] void SequenzaUscita();

// Copies the database file to the next of backup.001 .. backup.003 in the
// program folder, led by the marker 001.lst .. 003.lst of the last copy.
void CopiaDiRiserva();
