// A failing assertion shows Qt's values as text. This source includes gtest
// and Qt alone, as any test may: the printers reach it through the build, as
// they reach every test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <tuple>

namespace {

TEST(MostraQt, UnTestoSiLeggeComeTesto) {
  EXPECT_EQ(::testing::PrintToString(QStringLiteral("Zeta")), "\"Zeta\"");
  EXPECT_EQ(::testing::PrintToString(QStringLiteral("Città\r\n\"sì\"")), "\"Città\\r\\n\\\"sì\\\"\"");
  EXPECT_EQ(::testing::PrintToString(QString()), "QString()");
}

TEST(MostraQt, UnElencoMostraOgniTesto) {
  EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}),
            "{ \"Alfa\", \"Beta\" }");
  EXPECT_EQ(::testing::PrintToString(QStringList{}), "{}");
}

TEST(MostraQt, ByteVarianteEDataSiLeggono) {
  EXPECT_EQ(::testing::PrintToString(QByteArray("Citt\xE0\r\n")), "\"Citt\\xE0\\r\\n\"");
  EXPECT_EQ(::testing::PrintToString(QVariant(QStringLiteral("7"))), "QVariant(QString, \"7\")");
  EXPECT_EQ(::testing::PrintToString(QVariant(7)), "QVariant(int, \"7\")");
  EXPECT_EQ(::testing::PrintToString(QVariant()), "QVariant()");
  EXPECT_EQ(::testing::PrintToString(QDate(2026, 3, 1)), "2026-03-01");
}

// A case of a table of tuples shows its text too.
TEST(MostraQt, UnaTuplaMostraIlSuoTesto) {
  EXPECT_EQ(::testing::PrintToString(std::make_tuple(QStringLiteral("Zeta"), true)), "(\"Zeta\", true)");
}

}  // namespace
