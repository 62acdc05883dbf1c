#pragma once
// The one way a test sets up the current Domanda's context without a row to
// load: the program itself changes it only through SalvaVarINI and
// ImpostaDomandaStampata.
#include "app/foundation/Contesto.h"

ContestoDomanda& ContestoDiProva();
