// The plans the stand-in serves to the trial can preset a new course edition:
// the edition window reads a macro-course's line of intervention as a byte,
// its purpose through the purpose table (codes 10, 20, 30) and its credit
// flag as "S" or "N"; any other value stops the preset of the new edition.
// The course's funded spend gives the new edition its rate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

namespace {

// One line of a file of the stand-in's plan packages: the package, the line,
// its fields.
struct Riga {
  QString pacchetto;
  QString testo;
  QStringList campi;
};

// The lines of the file `nome` in every plan package the stand-in serves.
std::vector<Riga> righeDi(const char* nome) {
  const QDir dati(QStringLiteral(QB_SOURCE_DIR "/data/standin"));
  std::vector<Riga> righe;
  for (const QString& pacchetto : dati.entryList({QStringLiteral("SERVERCORSI_*.txt")}, QDir::Files)) {
    QFile f(dati.filePath(pacchetto));
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << pacchetto.toStdString();
    bool blocco = false;
    for (const QByteArray& grezza : f.readAll().split('\n')) {
      const QString riga = QString::fromLatin1(grezza).trimmed();
      if (!riga.startsWith(QLatin1Char('#')))
        blocco = riga.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
      else if (blocco)
        righe.push_back({pacchetto, riga, riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"))});
    }
  }
  return righe;
}

TEST(PianiProva, OgniMacrocorsoPuoPreimpostareUnaNuovaEdizione) {
  const std::vector<Riga> macrocorsi = righeDi("Macrocorsi.txt");
  EXPECT_FALSE(macrocorsi.empty());
  for (const Riga& r : macrocorsi) {
    SCOPED_TRACE((r.pacchetto + QLatin1Char(' ') + r.testo).toStdString());
    const QStringList& c = r.campi;
    ASSERT_EQ(c.size(), 27);
    bool numero = false;
    const int linea = c[22].toInt(&numero);
    EXPECT_TRUE(numero && linea >= 0 && linea <= 255) << "line of intervention " << c[22].toStdString();
    EXPECT_TRUE(QStringList({"10", "20", "30"}).contains(c[25])) << "purpose " << c[25].toStdString();
    EXPECT_TRUE(c[20] == QLatin1String("S") || c[20] == QLatin1String("N")) << "credit flag " << c[20].toStdString();
  }
}

// The trial's funded spend of every course: the rate 13,3 that a saved
// edition shows (a new edition takes its rate from here), and each row's
// total that rate times its hours times its trainees.
TEST(PianiProva, LaSpesaFinanziataHaLaTariffaDiUnEdizioneSalvata) {
  const std::vector<Riga> spese = righeDi("Macrocorsi_Spese.txt");
  EXPECT_FALSE(spese.empty());
  for (const Riga& r : spese) {
    SCOPED_TRACE((r.pacchetto + QLatin1Char(' ') + r.testo).toStdString());
    const QStringList& c = r.campi;
    ASSERT_EQ(c.size(), 9);
    EXPECT_EQ(c[5], QStringLiteral("13,3"));
    EXPECT_EQ(c[8].indexOf(QLatin1Char(',')), c[8].size() - 3) << "two decimals";
    // In cents: 13,3 is 1330 cents an hour and trainee.
    EXPECT_EQ(QString(c[8]).remove(QLatin1Char(',')).toLongLong(), 1330LL * c[6].toLongLong() * c[7].toLongLong());
  }
}

}  // namespace
