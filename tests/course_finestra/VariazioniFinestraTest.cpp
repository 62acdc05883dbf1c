// The programme-change lists through their buttons: an instrument added with
// a description too long and a quantity of five digits, a change and a delete
// of the shown edition's rows, and the refusals of an empty list.
#include <QTableView>

#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/ScriptedUi.h"

namespace {
class VariazioniFinestra : public FinestraCorsiProva {
 protected:
  QStringList descrizioni(Corsi& f, const char* griglia) {
    QStringList out;
    auto* g = w<QTableView>(f, griglia);
    for (int r = 0; r < g->model()->rowCount(); ++r) out << g->model()->index(r, 6).data().toString();
    return out;
  }
  void strumento(const QString& corso, long operatore, int tipo, const QString& descrizione) {
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione, Quant) "
        "VALUES (500, 12, ?, 'B', ?, ?, ?, 1)",
        {corso, qlonglong(operatore), tipo, descrizione});
  }
};

TEST_F(VariazioniFinestra, StrumentiAggiuntiModificatiEdEliminatiDallaLista) {
  edizione("0001");
  edizione("0002");
  strumento("0002", 123, 1, "DI UN'ALTRA EDIZIONE");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.SSTab1->setCurrentIndex(9);
  EXPECT_TRUE(descrizioni(f, "GrdStrum(0)").isEmpty()) << "the shown edition's rows only";

  // Cancel in the first box stores nothing and marks nothing.
  ui->queueInput(std::nullopt);
  w<QPushButton>(f, "cmdInsStru(0)")->click();
  EXPECT_EQ(righe("CorsiStrum", "0001"), 0);
  EXPECT_FALSE(f.editor().var.Modificato);

  const QString lunga = "  " + QString("tornio a controllo numerico ").repeated(3) + "xy  ";  // 86 after trimming
  ASSERT_EQ(lunga.trimmed().size(), 86);
  ui->queueInput(lunga).queueInput("12345");
  ui->expectBox("Strumenti del Corso", ui::vbYes, "Sono stati immessi più di 85 caratteri.");
  w<QPushButton>(f, "cmdInsStru(0)")->click();
  const QString attesa = lunga.trimmed().left(85).toUpper();
  EXPECT_EQ(descrizioni(f, "GrdStrum(0)"), QStringList{attesa});
  EXPECT_EQ(c().scalar("SELECT Quant FROM CorsiStrum WHERE Corso='0001'").toDouble(), 1234.0);
  EXPECT_TRUE(f.editor().var.Modificato);

  // Change: the row's texts as defaults; "1.5" reads 1.5.
  ui->queueInput("trapano").queueInput("1.5");
  w<QPushButton>(f, "cmdModStru(0)")->click();
  EXPECT_EQ(descrizioni(f, "GrdStrum(0)"), QStringList{"TRAPANO"});
  EXPECT_EQ(c().scalar("SELECT Quant FROM CorsiStrum WHERE Corso='0001'").toDouble(), 1.5);

  // Deleted by another station while the list still shows it: Yes writes it
  // again.
  strumento("0001", 123, 1, "CALIBRO");
  altraStazione()->execute("DELETE FROM CorsiStrum WHERE Corso='0001' AND Descrizione='TRAPANO'");
  ui->queueInput("trapano a colonna").queueInput("2");
  ui->expectBox("Accesso concorrente", ui::vbYes, "Reinserire il record?");
  ui->expectBox("Accesso concorrente", "Strumento reinserito.", ui::vbOKOnly, ui::vbOK);
  w<QPushButton>(f, "cmdModStru(0)")->click();
  EXPECT_EQ(descrizioni(f, "GrdStrum(0)"), (QStringList{"CALIBRO", "TRAPANO A COLONNA"}));
  sql("DELETE FROM CorsiStrum WHERE Descrizione='CALIBRO'");
  sql("UPDATE CorsiStrum SET Descrizione='TRAPANO' WHERE Corso='0001'");

  // Two rows of the edition and type with the same description (written by
  // two operators) go together.
  strumento("0001", 124, 1, "TRAPANO");
  f.impostaTesto("lblCorso", "0001");
  ASSERT_EQ(descrizioni(f, "GrdStrum(0)").size(), 2);
  w<QTableView>(f, "GrdStrum(0)")->selectRow(1);
  ui->expectBox("Strumenti dei corsi", "Confermi cancellazione di\r\nTRAPANO...", ui::vbYesNo + ui::vbInformation,
                ui::vbYes);
  w<QPushButton>(f, "cmdCancStru(0)")->click();
  EXPECT_EQ(righe("CorsiStrum", "0001"), 0);
  EXPECT_EQ(righe("CorsiStrum", "0002"), 1);

  ui->expectBox("Modifica Strumento", ui::vbOK, "Nessuna riga da modificare!");
  w<QPushButton>(f, "cmdModStru(1)")->click();
  ui->expectBox("Elimina Iter", ui::vbOK, "Nessuna riga da eliminare!");
  w<QPushButton>(f, "cmdCancIter(0)")->click();
}
}  // namespace
