#pragma once
// The reference fixture with a stand-in server serving data/standin (one for
// the whole executable) and the service addresses pointed at it; three
// training bodies installed.
#include <functional>

#include "tests/support/AmbienteRiferimento.h"
#include "tests/support/StandIn.h"

class AmbienteScarico : public AmbienteRiferimento {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // "http://127.0.0.1:<port>/<servizio>" of the stand-in.
  static QString indirizzo(const QString& servizio);
  // The body the stand-in last received for a service.
  static QString corpoRicevuto(const QString& servizio);
  // Where a service key points for this test (default: the stand-in).
  void punta(const QString& chiave, const QString& indirizzo) { indirizzi_[chiave] = indirizzo; }

  static StandIn* server_;

 private:
  std::map<QString, QString> indirizzi_;
  std::function<QString(const QString&)> leggiIndirizzo_;
};

// The id the stand-in's identity page gives.
inline const QString kIdStandIn = QStringLiteral("4827301956284710365");
