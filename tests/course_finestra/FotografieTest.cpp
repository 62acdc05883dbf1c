// Pictures of tabs 5 to 10 with rows, and of two tabs of a printed Domanda,
// for a person to look at: saved only when QB_SCREENSHOTS names a folder. The
// test checks that every tab shows.
#include <QDir>
#include <QTabWidget>

#include "app/foundation/Contesto.h"
#include "tests/course_finestra/FinestraCorsiProva.h"

namespace {
class Fotografie : public FinestraCorsiProva {};

TEST_F(Fotografie, SchedeDaCinqueADieciConRighe) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1250.0}});
  azienda("0001", "C", 9, 1, 10);
  for (int tipo = 1; tipo <= 2; ++tipo) {
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione, Quant) "
        "VALUES (500, 12, '0001', 'B', 123, ?, 'TORNIO A CONTROLLO NUMERICO CON POSTAZIONE DI PROGRAMMAZIONE', 1.5)",
        {tipo});
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione, Quant) "
        "VALUES (500, 12, '0001', 'B', 123, ?, 'CALIBRO DIGITALE', 12)",
        {tipo});
    sql("INSERT INTO CorsiArgSost (NumDoma, SedeInteressata, Corso, Argomento, Ore_Teo, Ore_Pra, Ore_FAD, Totale, "
        "Tipo) VALUES (500, 12, '0001', 'Sicurezza nei luoghi di lavoro: rischi specifici del reparto', 4, 2, 0, 6, ?)",
        {tipo});
  }
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.impostaTesto("txtMotivCorso", "SOSTITUITO IL MODULO DI DISEGNO TECNICO CON LA PROGRAMMAZIONE CNC (8 ORE).");
  f.impostaTesto("txtDescrizioneLocali", "Aula di 60 mq con 12 postazioni e laboratorio macchine utensili.");
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  for (int i = 5; i <= 10; ++i) {
    f.SSTab1->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_TRUE(f.pagina(i)->isVisible());
    if (!cartella.isEmpty()) {
      QDir().mkpath(cartella);
      f.grab().save(cartella + QStringLiteral("/Corsi-scheda%1.png").arg(i));
    }
  }
  // A printed Domanda: the reason reads whole through the button beside it.
  ContestoDiProva().DomandaStampata = true;
  f.editor().AbilitaControlli(false);
  f.SSTab1->setCurrentIndex(7);
  QApplication::processEvents();
  EXPECT_TRUE(f.controllo("cmdViewC")->isVisible());
  if (!cartella.isEmpty()) f.grab().save(cartella + QStringLiteral("/Corsi-scheda7-stampata.png"));
  // The split of a printed Domanda: shown, greyed, typed into by nobody.
  f.SSTab1->setCurrentIndex(6);
  QApplication::processEvents();
  EXPECT_FALSE(f.controllo("txt71P")->isEnabled());
  if (!cartella.isEmpty()) f.grab().save(cartella + QStringLiteral("/Corsi-scheda6-stampata.png"));
}
}  // namespace
