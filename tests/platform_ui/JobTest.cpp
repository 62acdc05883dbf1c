// One job at a time: what the user does while a job waits, by way, for a job
// with a cancel of its own and for one without.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/Job.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/ScriptedUi.h"

namespace {

// The main window with a command, and the job's window with a confirm and a
// cancel, both on the screen as the job begins.
struct Windows {
  QWidget main;
  QPushButton* command = new QPushButton(QStringLiteral("Comando"), &main);
  QDialog job{&main};
  QPushButton* confirm = new QPushButton(QStringLiteral("Conferma"), &job);
  QPushButton* cancel = new QPushButton(QStringLiteral("Annulla"), &job);
  QStringList seen;
  bool mainClosed = false;

  Windows() {
    auto* l = new QVBoxLayout(&job);
    l->addWidget(confirm);
    l->addWidget(cancel);
    main.resize(200, 100);
    command->resize(100, 40);
    main.installEventFilter(&closes);
    QObject::connect(command, &QPushButton::clicked, [this] { seen << QStringLiteral("command"); });
    QObject::connect(confirm, &QPushButton::clicked, [this] { seen << QStringLiteral("confirm"); });
    QObject::connect(cancel, &QPushButton::clicked, [this] { seen << QStringLiteral("cancel"); });
    main.show();
    job.show();
    QApplication::processEvents();
  }

  struct Closes : QObject {
    bool* closed;
    explicit Closes(bool* c) : closed(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Close) *closed = true;
      return false;
    }
  } closes{&mainClosed};
};

struct Way {
  const char* name;
  std::function<void(Windows&)> act;
  // What the job with a cancel of its own sees, and the one without.
  const char* withCancel;
  const char* withoutCancel;
  // Boxes that refuse a close ("Operazione in corso. Attendere..."), and beeps.
  int boxesWith, beepsWith, boxesWithout, beepsWithout;
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class UnLavoroAllaVolta : public ::testing::TestWithParam<Way> {};

TEST_P(UnLavoroAllaVolta, LaFinestraDelLavoroRestaENullAltroParte) {
  const Way& way = GetParam();
  for (const bool withCancel : {true, false}) {
    SCOPED_TRACE(withCancel ? "with a cancel" : "without a cancel");
    ScriptedUi scripted;
    ui::Service* const previous = ui::installService(&scripted);
    const int boxes = withCancel ? way.boxesWith : way.boxesWithout;
    for (int i = 0; i < boxes; ++i)
      scripted.expectBox(QString::fromLatin1(ui::kProgramTitle), ui::vbOK, ui::kJobRunningText);
    Windows w;
    {
      const ui::Job job(&w.job, withCancel ? w.cancel : nullptr);
      way.act(w);
      QApplication::processEvents();
      EXPECT_TRUE(w.job.isVisible()) << "the job's window stays while its job runs";
      EXPECT_TRUE(w.main.isVisible());
      EXPECT_FALSE(w.mainClosed) << "the main window's close never reached it";
    }
    EXPECT_EQ(w.seen.join(", ").toStdString(), withCancel ? way.withCancel : way.withoutCancel);
    EXPECT_EQ(scripted.beeps, withCancel ? way.beepsWith : way.beepsWithout);
    // Once the job is over, the same command acts.
    QTest::mouseClick(w.command, Qt::LeftButton);
    EXPECT_TRUE(w.seen.endsWith(QStringLiteral("command")));
    ui::installService(previous);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PerVia, UnLavoroAllaVolta,
    ::testing::Values(Way{"Esc", [](Windows& w) { QTest::keyClick(&w.job, Qt::Key_Escape); }, "cancel", "", 0, 0, 0, 1},
                      Way{"CasellaDiChiusura", [](Windows& w) { CasellaDiChiusura(w.job); }, "cancel", "", 0, 0, 1, 0},
                      Way{"ChiusuraDellaPrincipale", [](Windows& w) { CasellaDiChiusura(w.main); }, "", "", 1, 0, 1, 0},
                      Way{"IlComandoDiNuovo", [](Windows& w) { QTest::mouseClick(w.command, Qt::LeftButton); }, "", "",
                          0, 0, 0, 0},
                      Way{"LaConfermaDiNuovo",
                          [](Windows& w) {
                            QTest::mouseClick(w.confirm, Qt::LeftButton);
                            QTest::keyClick(w.confirm, Qt::Key_Space);
                          },
                          "", "", 0, 0, 0, 0},
                      Way{"AnnullaStesso", [](Windows& w) { QTest::mouseClick(w.cancel, Qt::LeftButton); }, "cancel",
                          "", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<Way>& i) { return std::string(i.param.name); });

// A box the job opens while it runs takes the user's answer and its own
// close; the windows under it stay refused.
TEST(UnLavoroAllaVolta, UnaFinestraApertaDalLavoroPrendeLInput) {
  ScriptedUi scripted;
  ui::Service* const previous = ui::installService(&scripted);
  Windows w;
  const ui::Job job(&w.job, nullptr);
  QDialog box;
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  QStringList seen;
  QObject::connect(ok, &QPushButton::clicked, [&] { seen << QStringLiteral("ok"); });
  box.show();
  QApplication::processEvents();
  QTest::mouseClick(ok, Qt::LeftButton);
  QTest::mouseClick(w.command, Qt::LeftButton);
  EXPECT_EQ(seen.join(", ").toStdString(), "ok");
  EXPECT_TRUE(w.seen.isEmpty());
  CasellaDiChiusura(box);
  EXPECT_FALSE(box.isVisible()) << "its own close box closes it";
  ui::installService(previous);
}

}  // namespace
