// The editions window on the benchmarks' Domanda of 100 editions, as the
// program reaches it: every site and course of the Domanda chosen in SelComp,
// the window Corsi walked from its first edition to its last. Every edition
// loads with no error box: the data hold what the program's own screens and
// downloads always write (bench/support/Domanda100.h, Completa). The Domanda
// is printed final, as the benchmarks leave it: the window only tells so when
// it opens, and a move neither checks nor stores the edition it leaves.
#include <QComboBox>
#include <QPushButton>
#include <QSet>

#include "app/course/ApriCorsi.h"
#include "app/course/Corsi.h"
#include "app/foundation/Contesto.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/program/Collegamenti.h"
#include "bench/support/Domanda100.h"
#include "platform/ui/Ui.h"
#include "tests/support/BaseTest.h"

namespace {
class Domanda100Finestra : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    apriBaseDati(Dati::Consegnati);
    domanda100::Carica(c(), fixturePath(QStringLiteral("print-domanda.sql")));
    sql(QStringLiteral("UPDATE Domande SET DomandaStampata=-1 WHERE NumDoma=?"), {qlonglong(domanda100::kNumDoma)});
    // The windows wired as the program wires them, the Domanda made current
    // as its selection does.
    CollegaSottosistemi();
    RendiCorrente(domanda100::kNumDoma);
    ASSERT_EQ(Contesto().NumDoma, domanda100::kNumDoma);
  }

  template <class T>
  static T* controllo(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromLatin1(nome));
  }
};

TEST_F(Domanda100Finestra, OgniEdizioneSiApreSenzaMessaggiDiErrore) {
  // The sites and courses that hold editions.
  QList<std::pair<long, long>> scelte;
  for (const db::Row& r :
       c().query(QStringLiteral("SELECT DISTINCT SedeInteressata, IdMacroCorso FROM CorsiProp WHERE NumDoma=? "
                                "ORDER BY SedeInteressata, IdMacroCorso"),
                 {qlonglong(domanda100::kNumDoma)}))
    scelte.append({long(r.value(0).toLongLong()), long(r.value(1).toLongLong())});
  ASSERT_FALSE(scelte.isEmpty());

  QSet<QString> viste;
  ui->onDialog(QStringLiteral("SelComp"), [&](QDialog& d) {
    auto* sede = controllo<QComboBox>(d, "cmbCompo");
    auto* macro = controllo<QComboBox>(d, "cmbMacro");
    for (const auto& [codiceSede, codiceMacro] : scelte) {
      SCOPED_TRACE(QStringLiteral("site %1, course %2").arg(codiceSede).arg(codiceMacro).toStdString());
      const int s = sede->findText(QString::number(codiceSede) + QStringLiteral(" - "), Qt::MatchStartsWith);
      const int m = macro->findText(QString::number(codiceMacro) + QStringLiteral(" - "), Qt::MatchStartsWith);
      ASSERT_GE(s, 0) << "site not offered";
      ASSERT_GE(m, 0) << "course not offered";
      sede->setCurrentIndex(s);
      macro->setCurrentIndex(m);
      ui->expectBox(QStringLiteral("Corsi proposti"), ui::vbOK, QStringLiteral("Domanda già inviata"));
      bool aperta = false;
      ui->onDialog(QStringLiteral("Corsi"), [&](QDialog& w) {
        aperta = true;
        auto& f = static_cast<Corsi&>(w);
        const size_t scatole = ui->boxes.size();
        for (int passo = 0; passo < 100 && ui->boxes.size() == scatole; ++passo) {
          viste.insert(QString::number(codiceSede) + QLatin1Char('/') + f.testo(QStringLiteral("lblCorso")));
          if (!f.cmdNext->isEnabled()) break;
          f.cmdNext->click();
        }
        // Left as it stands: Esci would check the edition shown, and the
        // benchmark's editions keep figures the print measures that the
        // window's checks refuse (students per company).
      });
      controllo<QPushButton>(d, "cmdConfer")->click();
      EXPECT_TRUE(aperta);
    }
    controllo<QPushButton>(d, "cmdAnnul")->click();
  });
  try {
    ApriSelComp(nullptr);
  } catch (const ui::ProgramEnded&) {
    ADD_FAILURE() << "the program ended";
  }
  EXPECT_EQ(viste.size(), 100);
  EXPECT_EQ(ui->boxes.size(), size_t(scelte.size())) << "only the notice of a printed Domanda, once a window";
}
}  // namespace
