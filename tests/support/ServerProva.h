#pragma once
// The golden Domanda with the stand-in server: the settings file of the
// program folder names its VERSIONE service, the fixed addresses point at it,
// its certificate is trusted, and its answers are back to normal.
#include <memory>

#include "tests/support/DomandaTrasmissione.h"
#include "tests/support/StandIn.h"

class ServerProva : public DomandaTrasmissione {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The next answers of a service: its whole text.
  void risponde(const QString& servizio, const QString& testo);
  // The VERSIONE address of the settings file.
  void indirizzoVersione(const QString& indirizzo);
  // The body the service last received, as bytes.
  QByteArray corpoRicevuto(const QString& servizio) const;

  static StandIn* server_;
  std::unique_ptr<VariabileAmbiente> ca_;
  std::unique_ptr<VariabileAmbiente> autorita_;
};
