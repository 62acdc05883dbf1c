/*
 * Opens the download windows modally and drives the command that joins them to the load.
 * cmdScaricoDetermine keeps the wait cursor on for its whole run, looks for the four plan files in
 * the program folder once the download window is closed, and only then starts the load and tells
 * its outcome.
 */
#include "app/reference/ScaricoDB.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/reference/FrmScaricoDB.h"
#include "app/reference/ListaDetermine.h"
#include "app/reference/ScaricoDetermine.h"
#include "app/reference/frmMailAggOrlix2.h"
#include "platform/ui/Ui.h"

void ApriFrmScaricoDB(QWidget* genitore) {
  FrmScaricoDB finestra(genitore);
  ui::Exec(finestra);
}

void ApriListaDetermine(FrmScaricoDB& scarico) {
  ListaDetermine finestra(scarico);
  // The list is read once, as the window opens.
  if (!EseguiProtetto([&] { finestra.CaricaDetermine(); })) return;
  ui::Exec(finestra);
}

void ApriFrmMailAggOrlix2(QWidget* genitore) {
  frmMailAggOrlix2 finestra(genitore);
  ui::Exec(finestra);
}

void cmdScaricoDetermine(QWidget* genitore) {
  ui::WaitCursor(true);
  ui::DoEvents();
  ApriFrmScaricoDB(genitore);
  const QString cartella = Installazione().CartellaProgramma;
  // The window hands nothing back, so the files themselves decide: if one is missing, the command
  // ends with no load and no box.
  for (const char* nome : {"Piani.txt", "Macrocorsi.txt", "Macrocorsi_spese.txt", "Piani_Comuni.txt"}) {
    if (TrovaFileSenzaMaiuscole(cartella + QString::fromLatin1(nome)).isEmpty()) {
      ui::WaitCursor(false);
      return;
    }
  }
  if (ScaricoDetermine())
    ui::MsgBox(QStringLiteral("Base Dati acquisita correttamente."), ui::vbInformation, QString());
  else
    ui::MsgBox(QStringLiteral("Si è verificato un errore in fase di acquisizione della base dati.\r\n"
                              "E' necessario rieffettuare lo scarico."),
               ui::vbOKOnly, QString());
  ui::WaitCursor(false);
}
