// The real executable through its first run, offscreen, against a stand-in
// server: every way it ends leaves with its own exit status, never a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/program/ProvaProgramma.h"
#include "tests/support/NomeCaso.h"

namespace {

struct Strada {
  const char* nome;
  const char* selezione;  // the guide's answer in the list of training bodies
  const char* tabella;    // a decoding-table file replaced by a fixture, or empty
  int codice;             // the expected exit status
};

class PrimaInstallazioneTest : public ::testing::TestWithParam<Strada> {};

TEST_P(PrimaInstallazioneTest, IlProgrammaFinisceColSuoCodiceSenzaCadere) {
  const Strada& s = GetParam();
  ProvaProgramma prova;
  ASSERT_TRUE(prova.errore().isEmpty()) << prova.errore().toStdString();
  if (*s.tabella) {
    QFile::remove(prova.file(QLatin1String(s.tabella)));
    ASSERT_TRUE(
        QFile::copy(fixturePath(QStringLiteral("tables-duplicate-key.txt")), prova.file(QLatin1String(s.tabella))));
  }
  QProcessEnvironment env;
  env.insert(QStringLiteral("QB_GUIDA_SELEZIONE"), QLatin1String(s.selezione));
  const ProvaProgramma::Esito e = prova.esegui(env);
  ASSERT_TRUE(e.finito) << Racconta(e);
  EXPECT_EQ(e.stato, QProcess::NormalExit) << Racconta(e);
  EXPECT_EQ(e.codice, s.codice) << Racconta(e);
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Strade, PrimaInstallazioneTest,
                         ::testing::Values(
                             // The whole road: settings, tables, bodies, main window, close box.
                             Strada{"Completa", "", "", 0},
                             // ANNULLA in the list of training bodies: the installation is incomplete.
                             Strada{"AnnullaNellaSelezione", "annulla", "", 1},
                             // A table file that cannot be loaded ends the start after its box.
                             Strada{"TabellaCheNonSiCarica", "", "Comuni.txt", 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(PrimaInstallazione, LaStradaCompletaInstallaEApreLaFinestraPrincipale) {
  ProvaProgramma prova;
  ASSERT_TRUE(prova.errore().isEmpty()) << prova.errore().toStdString();
  const ProvaProgramma::Esito e = prova.esegui();
  ASSERT_TRUE(e.guida.contains(QStringLiteral("finestra principale"))) << Racconta(e);
  EXPECT_FALSE(QFile::exists(prova.file(QStringLiteral("installa.tab"))));
  EXPECT_TRUE(QFile::exists(prova.file(QStringLiteral("Car/Comuni.txt"))));
  EXPECT_TRUE(QFile::exists(prova.file(QStringLiteral("Car/oper.car"))));
}

}  // namespace
