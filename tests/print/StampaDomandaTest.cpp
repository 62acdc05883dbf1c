// Whole print runs over the Domanda 4567 of the printing fixture: the pages in
// their order, the PDF's name and document information, the page files gone.
#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "tests/print/DomandaStampa.h"
#include "tests/print/Pdf.h"
#include "tests/support/ScriptedUi.h"

namespace {

class StampaRun : public DomandaStampa {
 protected:
  void SetUp() override {
    DomandaStampa::SetUp();
    copiaModelli(cartella.path());
    ui->setNow(QDateTime(QDate(2018, 3, 5), QTime(10, 30)));
  }
  void TearDown() override {
    Stampa() = StatoStampa{};
    DomandaStampa::TearDown();
  }
  // One run of the print window for a print type, as its opener starts it.
  void esegui(const QString& tipo, StampaInCorso& run) {
    Stampa().TipoModello = tipo;
    run.Form_Load();
    run.Form_Activate();
  }
  QString pdf(const QString& nome) { return cartella.file(nome); }
};

TEST_F(StampaRun, BozzaDellaDomandaIntera) {
  // The edition 0003 has no hours of its training item: its item cost, and
  // the total built on it, cannot be computed.
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94\r\nUso non valido di Null");
  ui->expectBox("Compilazione File di stampa", ui::vbOK, "QB63ZAL-A123-VL-Domanda4567.pdf");
  StampaInCorso run;
  esegui("BOZZA", run);
  const QString file = pdf("QB63ZAL-A123-VL-Domanda4567.pdf");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(ui->boxes.back().text, "E' stato creato il file " + file + ".");
  const auto info = infoPdf(file);
  EXPECT_EQ(info.value("Pages"), "27");
  EXPECT_EQ(info.value("Title"), "Morandel");
  EXPECT_EQ(info.value("Author"), "KVR Borvalle");
  EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
  const QStringList pagine = testoPagine(file);
  ASSERT_EQ(pagine.size(), 27);
  // Each page: its section, its print type in the header, its number at the foot.
  const QStringList attese = {"Alla REGIONE BORVALLE", "DATI COMPLESSIVI", "SEZIONE 1  – SCHEDA", "SEZIONE 1  – SCHEDA",
                              "SEZIONE 1 BIS",         "SEZIONE 1 BIS",    "SEZIONE 1 BIS"};
  for (int i = 0; i < 27; ++i) {
    SCOPED_TRACE(i + 1);
    const QString& t = pagine[i];
    EXPECT_TRUE(t.contains("BOZZA"));
    EXPECT_TRUE(t.trimmed().endsWith(QString::number(i + 1))) << t.right(40).toStdString();
    if (i < attese.size()) {
      EXPECT_TRUE(t.simplified().contains(QString(attese[i]).simplified())) << t.toStdString();
      QFile::copy(file, "/tmp/i19.pdf");
    }
  }
}

}  // namespace
