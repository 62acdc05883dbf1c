#pragma once
// The main window of the program: one picture button per section or service,
// each with a label whose click runs the button's command (Main_Comandi), the
// strip of the current training body and Domanda, the status bar with its help
// line and clock, the hover highlighting of the labels, four web links and a
// calendar. Loading it checks the station's role in the settings file
// ([Installazione] Versione) and ends the program when it is neither "SERVER"
// nor "CLIENT"; unloading it is the normal end of the program (exit sequence,
// with the rotating copy of the database on a server).
#include <QMap>
#include <QString>

#include "app/foundation/Finestra.h"

class EtichettaAttiva;
class QCalendarWidget;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolButton;
class QPushButton;
namespace net {
class Transfer;
}

class Main : public FinestraPrincipale {
  Q_OBJECT
 public:
  explicit Main(QWidget* parent = nullptr);
  ~Main() override;

  // The help file the window's help dialog opens (set by Inizializza).
  QString cmnDialHelpFile;

  // The caption as the form designs it, before the load completes it.
  static QString TitoloBase();

  void Form_Load();

  // The commands' buttons and labels, by their names ("cmdSelDoma", "Label8").
  QToolButton* Pulsante(const QString& nome) const { return pulsanti_.value(nome); }
  QLabel* EtichettaDi(const QString& nome) const;

  QLabel* lblGrOpe;
  QLabel* lblCodOpe;
  QLabel* lblDenOpe;
  QLabel* lblDenProv;
  QLabel* LblNumDoma;
  QStatusBar* StBar;
  QLabel* Pannello[3];  // the status bar's panels: maker, help line, time
  QTimer* Timer;
  QCalendarWidget* calendario;
  EtichettaAttiva* lblCalendario;
  EtichettaAttiva* lblKVR;
  EtichettaAttiva* lblMinistero;
  EtichettaAttiva* lblRegione;
  EtichettaAttiva* lblFSE;
  QLabel* panel_Attesa;
  QProgressBar* PB1;
  QLabel* pnlAttesa;
  QPushButton* cmdAnnullaAgg;
  // The transfer of the company download, and the answer it collects.
  net::Transfer* Inet;
  QString RispostaAggiornamento;

  // The window's own procedures.
  void EvidenziaEtichetta(const QString& nome);
  void ApriCollegamento(const QString& descrizione, const QString& indirizzo);
  void MostraStriscia();
  void Timer_Timer();
  void lblCalendario_Click();
  void cmdOpzioni_Click();
  void cmdHelp_Click();
  void cmdEsci_Click();
  void cmdAnnullaAgg_Click();

 protected:
  void Form_Activate() override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Comando;
  void creaComandi();
  void creaStriscia();
  void creaAltri();
  void passaSuComando(const QString& etichetta, const QString& testo);
  void passaSuSfondo(bool svuotaStato);

  bool PrimaAttivazione = false;
  QMap<QString, QToolButton*> pulsanti_;
  QMap<QString, EtichettaAttiva*> etichette_;
  QWidget* centrale_ = nullptr;
};

// The one main window: created and loaded (hidden) on first use.
Main& FormMain();
bool MainCaricata();
// Deletes the window without the exit sequence (tests).
void ScaricaMain();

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
