/*
 * Puts the program's shared state back to its starting values: the windows and pictures are
 * unloaded first, then the database and the settings file are let go, and last the global
 * structures are overwritten with newly built ones.
 */
#include "app/foundation/Aiuto.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/ModEmail.h"
#include "app/foundation/RigaDiComando.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"

void AzzeraStatoProgramma() {
  // Windows first: closing them may still read the state below.
  ChiudiFinestreAvvio();
  ChiudiAiuto();
  ScaricaImmagini();
  ChiudiBaseDati();
  RilasciaFileINI();
  // An empty PassiAvvio makes a later start skip all of its optional steps until the entry point
  // fills them in again.
  Passi() = PassiAvvio{};
  Installazione() = StatoInstallazione{};
  OpzioniUtente() = StatoOpzioniUtente{};
  RigaDiComando() = StatoRigaDiComando{};
  CaricamentoTabelle() = StatoCaricamentoTabelle{};
  InstallazioneIniziale() = StatoInstallazioneIniziale{};
  AzzeraContestoDomanda();
  Finestre() = ContestoFinestre{};
  ModEmail() = StatoModEmail{};
  General() = StatoGeneral{};
  Campi = ArrayCampi{};
  ChiamateServizio() = StatoChiamateServizio{};
}
