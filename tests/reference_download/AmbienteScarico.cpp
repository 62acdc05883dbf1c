#include "tests/reference_download/AmbienteScarico.h"

#include "app/foundation/ChiamataServizio.h"
#include "app/reference/Orlix2.h"
#include "platform/net/Transfer.h"

StandIn* AmbienteScarico::server_ = nullptr;

void AmbienteScarico::SetUpTestSuite() { server_ = new StandIn(QStringLiteral(QB_SOURCE_DIR "/data/standin")); }

void AmbienteScarico::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void AmbienteScarico::SetUp() {
  AmbienteRiferimento::SetUp();
  ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
  server_->azzera();
  IdOrlix.clear();
  leggiIndirizzo_ = ChiamateServizio().LeggiIndirizzo;
  // Reads the map at call time, so punta() works after SetUp(). It captures this fixture, so it
  // must not outlive it.
  ChiamateServizio().LeggiIndirizzo = [this](const QString& chiave) {
    const auto it = indirizzi_.find(chiave);
    return it != indirizzi_.end() ? it->second : indirizzo(chiave);
  };
  ChiamateServizio().TimeoutMs = 20000;
  // Code 57 goes in before 12, so the windows' sorting is visible.
  db().execute(QStringLiteral(
      "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 57, 'Agenzia Formativa del Lago'), "
      "('A', 12, 'Centro di Formazione - Vellaro'), ('B', 345, 'Scuola Edile di Montebrano')"));
}

void AmbienteScarico::TearDown() {
  ChiamateServizio().LeggiIndirizzo = leggiIndirizzo_;
  ChiamateServizio().TimeoutMs = net::Transfer::kDefaultTimeoutMs;
  IdOrlix.clear();
  AmbienteRiferimento::TearDown();
}

QString AmbienteScarico::indirizzo(const QString& servizio) { return server_->indirizzo(servizio, false); }

QString AmbienteScarico::corpoRicevuto(const QString& servizio) {
  for (const QString& riga : server_->ultima(servizio).split(QStringLiteral("\r\n")))
    if (riga.startsWith(QStringLiteral("CORPO "))) return riga.mid(6);
  return {};
}
