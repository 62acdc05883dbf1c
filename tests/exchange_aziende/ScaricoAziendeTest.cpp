// The operators asked for in a companies download: the list, the request
// body with its limits, and the check of what came back.
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/FrmScaricoAziende_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/frmInstOper.h"
#include "platform/text/Lines.h"
#include "tests/support/BaseTest.h"
#include "tests/support/Foto.h"

namespace {

// Builds the entries through the same list class and the same formatting as the window, so the
// cases test ComponiRange on text in the form it really receives.
QStringList voci(std::initializer_list<std::pair<const char*, int>> operatori) {
  ElencoOperatoriScarico e;
  for (const auto& [g, c] : operatori) e.Aggiungi(frmInstOper::VoceElenco(QString::fromLatin1(g), QString::number(c)));
  return e.Voci();
}

// Two or more consecutive codes in one group become a range, the others stay single, and singles
// are written before ranges. From 5, 6, 7 and 9 the body is "c=9" first and then "da=5&a=7". Codes
// are padded in the entries, so 9 sorts before 10 and 100 and the pair 9-10 is recognised.
TEST(ComponiRange, SingoliPrimaPoiIntervalli) {
  struct Caso {
    const char* nome;
    QStringList voci;
    const char* corpo;
  } const casi[] = {
      {"one", voci({{"A", 123}}), "g=A&c=123"},
      {"a run and a single", voci({{"A", 5}, {"A", 6}, {"A", 7}, {"A", 9}}), "g=A&c=9&grda=A&da=5&a=7"},
      {"a run alone", voci({{"A", 5}, {"A", 6}}), "grda=A&da=5&a=6"},
      // Codes that follow each other across two groups are two singles.
      {"two groups", voci({{"A", 7}, {"B", 8}}), "g=A&c=7&g=B&c=8"},
      {"a run ending where the next group starts", voci({{"A", 6}, {"A", 7}, {"B", 8}, {"B", 9}}),
       "grda=A&da=6&a=7&grda=B&da=8&a=9"},
      {"text order is code order", voci({{"A", 10}, {"A", 9}, {"A", 100}}), "g=A&c=100&grda=A&da=9&a=10"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A refused request has no value; "none" makes that visible in the failure message.
    EXPECT_EQ(ComponiRange(c.voci).value_or("none"), QString::fromLatin1(c.corpo));
  }
}

class Aziende : public BaseTest {};

TEST_F(Aziende, LimitiDellaRichiesta) {
  ElencoOperatoriScarico singoli, runs;
  // Even codes from 0 to 200: no two are consecutive, so they make 101 singles, one above the
  // limit.
  for (int i = 0; i < 101; ++i) singoli.Aggiungi(frmInstOper::VoceElenco("A", QString::number(2 * i)));
  // Pairs such as 0-1, 3-4 and 6-7. The code left out after each pair keeps them apart, which
  // gives 51 ranges, one above the limit.
  for (int i = 0; i < 51; ++i) {
    runs.Aggiungi(frmInstOper::VoceElenco("B", QString::number(3 * i)));
    runs.Aggiungi(frmInstOper::VoceElenco("B", QString::number(3 * i + 1)));
  }
  ui->expectBox(QStringLiteral("Attenzione"), ui::vbOK, QStringLiteral("operatori singoli indicato è superiore a 100"));
  EXPECT_FALSE(ComponiRange(singoli.Voci()));
  ui->expectBox(QStringLiteral("Attenzione"), ui::vbOK, QStringLiteral("Il numero di range indicati è superiore a 50"));
  EXPECT_FALSE(ComponiRange(runs.Voci()));
  QStringList entrambi = singoli.Voci() + runs.Voci();
  ui->expectBox(QStringLiteral("Attenzione"), ui::vbOK, QStringLiteral("range"));
  EXPECT_FALSE(ComponiRange(entrambi)) << "the ranges' message comes first";
  EXPECT_FALSE(ComponiRange({})) << "an empty list, silently";
  // Three boxes for four calls: the request over both limits shows a single message, and the empty
  // list shows none.
  EXPECT_EQ(ui->boxes.size(), 3u);
}

TEST_F(Aziende, ScaricoLogConDueDiTreScaricate) {
  // Two lines against three entries: the difference in number is what starts the comparison and
  // the log.
  cartella.write(QStringLiteral("Operatori.txt"), "#A#,#123#,#ALFA#\r\n#B#,#00007#,#BETA#\r\n");
  ui->expectBox(QStringLiteral("SCARICO AZIENDE"), ui::vbOK, QStringLiteral("Premendo OK il file verrà visualizzato."));
  ControllaScarico(voci({{"A", 123}, {"B", 7}, {"C", 9}}), cartella.path());
  EXPECT_EQ(cartella.read(QStringLiteral("Scarico.log")),
            QByteArray("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n"
                       "\r\n"
                       "Azienda: B      -     7\r\n"
                       "Azienda: C      -     9\r\n"
                       "\r\n"
                       "non sono presenti nel DataBase centrale.\r\n"
                       "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n"));
  EXPECT_EQ(ui->shownTextFiles, QStringList{cartella.file(QStringLiteral("Scarico.log"))});
  // As many lines as entries: nothing compared, nothing written.
  cartella.write(QStringLiteral("Operatori.txt"), "#X#,#1#\r\n#X#,#2#\r\n");
  // The log of the first check is removed, so that its absence afterwards proves that nothing was
  // written this time.
  QFile::remove(cartella.file(QStringLiteral("Scarico.log")));
  ControllaScarico(voci({{"A", 1}, {"A", 2}}), cartella.path());
  EXPECT_FALSE(cartella.exists(QStringLiteral("Scarico.log")));
}

TEST_F(Aziende, FinestraOperatorePresentatoreERange) {
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 123;
  FrmScaricoAziende f;
  EXPECT_EQ(f.TxtGrup->text(), "A");
  EXPECT_FALSE(f.TxtGrup->isEnabled());
  f.CmdIns->click();
  f.CmdIns->click();
  // The button was pressed twice for the same operator; the second press finds it already in the
  // list and adds nothing.
  EXPECT_EQ(f.Voci(), QStringList{"A      -   123"});
  EXPECT_EQ(f.PrgBar->value(), 1);
  // A range of ten, then all ten removed.
  f.TxtGr1->setText("B");
  f.Txtda1->setText("1");
  f.Txta1->setText("10");
  f.CmdIns->click();
  // The presenting operator plus the ten codes from 1 to 10 of group B.
  EXPECT_EQ(f.PrgBar->value(), 11);
  EXPECT_TRUE(f.TxtGr1->text().isEmpty());
  f.Txtda1->setText("9");
  f.Txta1->setText("3");
  f.TxtGr1->setText("C");
  f.CmdIns->click();
  EXPECT_EQ(f.PrgBar->value(), 11) << "a last code below the first adds nothing";
  // Starts from the second row, so the presenting operator in the first one is left out of the
  // removal.
  for (int i = 1; i < f.LstElenco->count(); ++i) f.LstElenco->item(i)->setSelected(true);
  f.CmdCanc->click();
  EXPECT_EQ(f.Voci(), QStringList{"A      -   123"});
  EXPECT_EQ(f.PrgBar->value(), 1);
  // A click on an entry puts it back in the boxes.
  f.LstElenco->setCurrentRow(0);
  f.LstElenco_Click();
  // The entry is put back by its fixed widths without trimming: six characters for the group and
  // five for the code.
  EXPECT_EQ(f.TxtGrup->text(), "A     ");
  EXPECT_EQ(f.TxtOper->text(), "  123");
}

// The list a user builds for the companies the stand-in server holds: the
// presenting operator, then one range per group from the first code to the
// last; the request asks for each group's range whole.
TEST_F(Aziende, FinestraConLeAziendeDelServizio) {
  textfile::LineReader r(QStringLiteral(QB_SOURCE_DIR "/data/standin/AZIENDE_Operatori.txt"));
  QString riga;
  QMap<QString, QPair<long, long>> gruppi;
  long aziende = 0;
  for (; r.readLine(riga); ++aziende) {
    // Splitting on "#,#" leaves the opening "#" on the first field, which is why the group drops
    // one character.
    const QStringList campi = riga.split(QStringLiteral("#,#"));
    const QString g = campi.value(0).mid(1);
    const long c = campi.value(1).toLong();
    // The first company in the file becomes the presenting operator and is kept out of the ranges,
    // since the window adds it by itself.
    if (aziende == 0) {
      ContestoDiProva().GrupOpe = g;
      ContestoDiProva().Operatore = c;
      continue;
    }
    auto& [da, a] = gruppi[g];
    // A new group starts with both ends at 0, so 0 here means no code yet. Codes 5 and then 3 give
    // da 5, then 3, while a stays 5.
    da = da ? qMin(da, c) : c;
    a = qMax(a, c);
  }
  // Guards against an unreadable or shortened data file, with which the loops below would pass
  // while checking very little.
  ASSERT_GT(aziende, 300);
  FrmScaricoAziende f;
  f.CmdIns->click();
  // One for the presenting operator, then last minus first plus one for each group. The sum holds
  // as long as that operator's code lies outside its own group's range, because a duplicate would
  // not be counted.
  long attese = 1;
  for (auto i = gruppi.cbegin(); i != gruppi.cend(); ++i) {
    QTest::keyClicks(f.TxtGr1, i.key());
    QTest::keyClicks(f.Txtda1, QString::number(i.value().first));
    QTest::keyClicks(f.Txta1, QString::number(i.value().second));
    // Return in the last box adds the range. The boxes must be empty again afterwards, since
    // keyClicks types after whatever they contain.
    QTest::keyClick(f.Txta1, Qt::Key_Return);
    attese += i.value().second - i.value().first + 1;
  }
  EXPECT_EQ(f.PrgBar->value(), attese);
  EXPECT_EQ(f.LstElenco->count(), attese);
  const std::optional<QString> corpo = ComponiRange(f.Voci());
  ASSERT_TRUE(corpo);
  // Each group must appear as one unbroken range. The search looks inside the body because the
  // presenting operator and the other groups are there too.
  for (auto i = gruppi.cbegin(); i != gruppi.cend(); ++i)
    EXPECT_TRUE(
        corpo->contains(QStringLiteral("grda=%1&da=%2&a=%3").arg(i.key()).arg(i.value().first).arg(i.value().second)))
        << corpo->toStdString();
  f.LstElenco->setCurrentRow(0);
  SalvaFoto(f, QStringLiteral("FrmScaricoAziende"));
}

// "Annulla" unloads the window: the next opening loads it afresh, with the
// operator of the Domanda then current and an empty list.
TEST_F(Aziende, DopoAnnullaLaFinestraRipartedaCapo) {
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 123;
  FrmScaricoAziende f;
  // The handler runs while Scegli() has the window open. The same object is used for all three
  // openings, which is what shows the state kept or dropped between them.
  ui->onDialog(QStringLiteral("FrmScaricoAziende"), [&](QDialog&) {
    f.CmdIns->click();
    f.TxtGr1->setText("B");
    f.Txtda1->setText("1");
    f.Txta1->setText("3");
    f.CmdIns->click();
    f.CmdEsci->click();
  });
  // Leaving with CmdEsci gives no request body at all, even though operators had been added.
  EXPECT_FALSE(f.Scegli());

  // Changed between two openings: the window must read the context again when it is shown, not
  // keep what it found when it was built.
  ContestoDiProva().GrupOpe = QStringLiteral("C");
  ContestoDiProva().Operatore = 7;
  ui->onDialog(QStringLiteral("FrmScaricoAziende"), [&](QDialog&) {
    EXPECT_TRUE(f.Voci().isEmpty());
    EXPECT_EQ(f.LstElenco->count(), 0);
    EXPECT_EQ(f.PrgBar->value(), 0);
    EXPECT_EQ(f.TxtGrup->text().toStdString(), "C");
    EXPECT_EQ(f.TxtOper->text().toStdString(), "7");
    EXPECT_FALSE(f.TxtGrup->isEnabled());
    EXPECT_FALSE(f.TxtOper->isEnabled());
    f.CmdIns->click();
    f.CmdOk->click();
  });
  // On confirmation Scegli() returns the finished request body, here for the single operator just
  // added.
  EXPECT_EQ(f.Scegli().value_or(QStringLiteral("none")).toStdString(), "g=C&c=7");

  // After "Conferma" the list stays for the check of what comes back.
  ui->onDialog(QStringLiteral("FrmScaricoAziende"), [&](QDialog&) {
    EXPECT_EQ(f.Voci().join(QLatin1Char('|')).toStdString(), "C      -     7");
    f.CmdOk->click();
  });
  EXPECT_EQ(f.Scegli().value_or(QStringLiteral("none")).toStdString(), "g=C&c=7");
}

TEST_F(Aziende, FinestraAlLimiteDi5000) {
  FrmScaricoAziende f;
  // With the single operator's box empty, the click adds the range and nothing else, so the count
  // is exactly 4999.
  f.TxtGrup->clear();
  f.TxtGr1->setText("A");
  f.Txtda1->setText("1");
  f.Txta1->setText("4999");
  f.CmdIns->click();
  ASSERT_EQ(f.PrgBar->value(), 4999);
  f.TxtGr1->setText("B");
  f.Txtda1->setText("1");
  // Two more codes would make 5001. The range is refused as a whole: the bar stays at 4999 and the
  // first code is not squeezed in.
  f.Txta1->setText("2");
  ui->expectBox(QStringLiteral("Attenzione"), ui::vbOK, QStringLiteral("E' stato raggiunto il limite massimo"));
  f.CmdIns->click();
  EXPECT_EQ(f.PrgBar->value(), 4999);
  f.TxtGrup->setText("B");
  f.TxtOper->setText("1");
  f.CmdIns->click();
  // The limit itself is allowed: 4999 plus one is 5000, and no box is expected.
  EXPECT_EQ(f.PrgBar->value(), 5000) << "one more single still fits";
}

}  // namespace
