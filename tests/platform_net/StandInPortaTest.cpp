// A second stand-in on a port another one listens on must refuse to start:
// sharing the port, calls would reach either server at random (and HTTPS calls
// the other's certificate).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "tests/support/NomeCaso.h"
#include "tests/support/StandIn.h"

namespace {

struct PortaOccupata {
  const char* nome;
  bool sicura;
};

class StandInPortaTest : public ::testing::TestWithParam<PortaOccupata> {};

TEST_P(StandInPortaTest, UnaPortaInUsoVieneRifiutataConUnMessaggio) {
  StandIn primo;
  ASSERT_TRUE(primo.errore().isEmpty()) << primo.errore().toStdString();
  const bool sicura = GetParam().sicura;
  const QString porta = QString::number(sicura ? primo.portaHttps() : primo.portaHttp());
  const QString cert = QFileInfo(primo.ca()).absolutePath();
  QStringList argomenti =
      sicura ? QStringList{"--https-port", porta, "--cert", cert + "/server.pem", "--key", cert + "/server.key"}
             : QStringList{"--http-port", porta};
  QProcess secondo;
  secondo.start(QStringLiteral(QB_BINARY_DIR "/tools/authority-standin/authority-standin"), argomenti);
  ASSERT_TRUE(secondo.waitForStarted(10000));
  const bool finito = secondo.waitForFinished(15000);
  if (!finito) {
    secondo.kill();
    secondo.waitForFinished(5000);
  }
  ASSERT_TRUE(finito) << "the second stand-in shares port " << porta.toStdString();
  EXPECT_EQ(secondo.exitCode(), 1);
  EXPECT_TRUE(secondo.readAllStandardError().contains("non disponibile"));
  // The first one still answers.
  EXPECT_TRUE(primo.azzera());
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Porte, StandInPortaTest,
                         ::testing::Values(PortaOccupata{"Http", false}, PortaOccupata{"Https", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
