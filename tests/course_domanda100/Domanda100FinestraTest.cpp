// The editions window on the benchmarks' Domanda of 100 editions, as the
// program reaches it: every site and course of the Domanda chosen in SelComp,
// the window Corsi walked from its first edition to its last. Every edition
// loads with no error box: the data hold what the program's own screens and
// downloads always write (bench/support/Domanda100.h, Completa). The Domanda
// is printed final, as the benchmarks leave it: the window only tells so when
// it opens, and a move neither checks nor stores the edition it leaves. Open
// to changes again, every edition shown as it is counts as unchanged.
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSet>

#include "app/course/ApriCorsi.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/EditorEdizioni.h"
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
  // The sites and courses that hold editions.
  QList<std::pair<long, long>> sediECorsi() {
    QList<std::pair<long, long>> scelte;
    for (const db::Row& r :
         c().query(QStringLiteral("SELECT DISTINCT SedeInteressata, IdMacroCorso FROM CorsiProp WHERE NumDoma=? "
                                  "ORDER BY SedeInteressata, IdMacroCorso"),
                   {qlonglong(domanda100::kNumDoma)}))
      scelte.append({long(r.value(0).toLongLong()), long(r.value(1).toLongLong())});
    return scelte;
  }
  // Chooses a site and course in SelComp and runs `finestra` on the window
  // it opens.
  static void apri(QDialog& selComp, long sede, long corso, bool& aperta) {
    auto* s = controllo<QComboBox>(selComp, "cmbCompo");
    auto* m = controllo<QComboBox>(selComp, "cmbMacro");
    const int i = s->findText(QString::number(sede) + QStringLiteral(" - "), Qt::MatchStartsWith);
    const int j = m->findText(QString::number(corso) + QStringLiteral(" - "), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << "site not offered";
    ASSERT_GE(j, 0) << "course not offered";
    s->setCurrentIndex(i);
    m->setCurrentIndex(j);
    controllo<QPushButton>(selComp, "cmdConfer")->click();
    EXPECT_TRUE(aperta);
  }
};

TEST_F(Domanda100Finestra, OgniEdizioneSiApreSenzaMessaggiDiErrore) {
  const QList<std::pair<long, long>> scelte = sediECorsi();
  ASSERT_FALSE(scelte.isEmpty());

  QSet<QString> viste;
  ui->onDialog(QStringLiteral("SelComp"), [&](QDialog& d) {
    for (const auto& scelta : scelte) {
      // Plain variables: the lambdas below capture them.
      const long codiceSede = scelta.first, codiceMacro = scelta.second;
      SCOPED_TRACE(QStringLiteral("site %1, course %2").arg(codiceSede).arg(codiceMacro).toStdString());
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
      apri(d, codiceSede, codiceMacro, aperta);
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

// Every edition opened as it is, in a Domanda still open to changes, leaves by
// Esci without the save question: what the load shows in another form than
// the stored one (amounts formatted, the split recomputed from its shares,
// the fixed rate A1, the estimate filled from the course's parameters) is no
// change the user made.
TEST_F(Domanda100Finestra, OgniEdizioneApertaELasciataComEraNonChiedeDiSalvare) {
  sql(QStringLiteral("UPDATE Domande SET DomandaStampata=0 WHERE NumDoma=?"), {qlonglong(domanda100::kNumDoma)});
  RendiCorrente(domanda100::kNumDoma);
  int controllate = 0;
  ui->onDialog(QStringLiteral("SelComp"), [&](QDialog& d) {
    for (const auto& scelta : sediECorsi()) {
      const long codiceSede = scelta.first, codiceMacro = scelta.second;
      bool aperta = false;
      ui->onDialog(QStringLiteral("Corsi"), [&](QDialog& w) {
        aperta = true;
        auto& f = static_cast<Corsi&>(w);
        EditorEdizioni& ed = f.editor();
        for (int i = 0; i < ed.insieme.conta(); ++i) {
          const QString corso = ed.insieme.codice(i);
          SCOPED_TRACE(QStringLiteral("site %1, edition %2").arg(codiceSede).arg(corso).toStdString());
          // Shown as a move shows it, without the move's store.
          ContestoCorso().Corso = corso;
          ed.var.CercaCorso = true;
          ed.AggControl();
          QCoreApplication::processEvents();
          ASSERT_EQ(f.testo(QStringLiteral("lblCorso")), corso);
          EXPECT_FALSE(ed.CorsoModificato());
          ++controllate;
        }
        f.chiudi();
      });
      apri(d, codiceSede, codiceMacro, aperta);
    }
    controllo<QPushButton>(d, "cmdAnnul")->click();
  });
  ApriSelComp(nullptr);
  EXPECT_EQ(controllate, 100);
  EXPECT_TRUE(ui->boxes.empty());
}
}  // namespace
