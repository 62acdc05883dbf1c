// The plans the stand-in serves to the trial can preset a new course edition:
// the edition window reads a macro-course's line of intervention as a byte,
// its purpose through the purpose table (codes 10, 20, 30) and its credit
// flag as "S" or "N"; any other value stops the preset of the new edition.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(PianiProva, OgniMacrocorsoPuoPreimpostareUnaNuovaEdizione) {
  const QDir dati(QStringLiteral(QB_SOURCE_DIR "/data/standin"));
  const QStringList pacchetti = dati.entryList({QStringLiteral("SERVERCORSI_*.txt")}, QDir::Files);
  ASSERT_FALSE(pacchetti.isEmpty());
  int macrocorsi = 0;
  for (const QString& nome : pacchetti) {
    SCOPED_TRACE(nome.toStdString());
    QFile f(dati.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool blocco = false;
    for (const QByteArray& grezza : f.readAll().split('\n')) {
      const QString riga = QString::fromLatin1(grezza).trimmed();
      if (!riga.startsWith(QLatin1Char('#'))) {
        blocco = riga.compare(QLatin1String("Macrocorsi.txt"), Qt::CaseInsensitive) == 0;
        continue;
      }
      if (!blocco) continue;
      SCOPED_TRACE(riga.toStdString());
      ++macrocorsi;
      const QStringList c = riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"));
      ASSERT_EQ(c.size(), 27);
      bool numero = false;
      const int linea = c[22].toInt(&numero);
      EXPECT_TRUE(numero && linea >= 0 && linea <= 255) << "line of intervention " << c[22].toStdString();
      EXPECT_TRUE(QStringList({"10", "20", "30"}).contains(c[25])) << "purpose " << c[25].toStdString();
      EXPECT_TRUE(c[20] == QLatin1String("S") || c[20] == QLatin1String("N")) << "credit flag " << c[20].toStdString();
    }
  }
  EXPECT_GT(macrocorsi, 0);
}

// The trial's funded spend of every course: the rate 13,3 that a saved
// edition shows (a new edition takes its rate from here), and each row's
// total that rate times its hours times its trainees.
TEST(PianiProva, LaSpesaFinanziataHaLaTariffaDiUnEdizioneSalvata) {
  const QDir dati(QStringLiteral(QB_SOURCE_DIR "/data/standin"));
  int righe = 0;
  for (const QString& nome : dati.entryList({QStringLiteral("SERVERCORSI_*.txt")}, QDir::Files)) {
    SCOPED_TRACE(nome.toStdString());
    QFile f(dati.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool blocco = false;
    for (const QByteArray& grezza : f.readAll().split('\n')) {
      const QString riga = QString::fromLatin1(grezza).trimmed();
      if (!riga.startsWith(QLatin1Char('#'))) {
        blocco = riga.compare(QLatin1String("Macrocorsi_Spese.txt"), Qt::CaseInsensitive) == 0;
        continue;
      }
      if (!blocco) continue;
      SCOPED_TRACE(riga.toStdString());
      ++righe;
      const QStringList c = riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"));
      ASSERT_EQ(c.size(), 9);
      EXPECT_EQ(c[5], QStringLiteral("13,3"));
      // In cents: 13,3 is 1330 cents an hour and trainee.
      const qlonglong centesimi = QString(c[8]).remove(QLatin1Char(',')).toLongLong();
      EXPECT_TRUE(c[8].indexOf(QLatin1Char(',')) == c[8].size() - 3) << "two decimals";
      EXPECT_EQ(centesimi, 1330LL * c[6].toLongLong() * c[7].toLongLong());
    }
  }
  EXPECT_GT(righe, 0);
}

}  // namespace
