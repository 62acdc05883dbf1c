// The production side of the message service, offscreen: each button set
// shows Qt's Italian texts, the default button is the one asked for, and the
// button pressed comes back as its runtime answer value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "platform/ui/QtService.h"
#include "tests/support/TempFolder.h"

namespace {

struct BoxCase {
  const char* name;
  int style;
  QStringList texts;    // every button, sorted, without accelerator marks
  QString defaultText;  // the button Enter would press
  QString press;        // the button the user presses
  int answer;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

QString plain(const QString& s) { return QString(s).remove(u'&'); }

class QtBoxCases : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtBoxCases, ItalianButtonsDefaultAndAnswer) {
  ASSERT_TRUE(ui::installItalianTexts()) << "the Italian Qt translation is missing";
  const BoxCase& c = GetParam();
  QStringList seen;
  QString seenDefault, seenTitle, seenText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenTitle = box->windowTitle();
    seenText = box->text();
    QAbstractButton* toPress = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      seen << plain(b->text());
      if (plain(b->text()) == c.press) toPress = b;
    }
    if (box->defaultButton()) seenDefault = plain(box->defaultButton()->text());
    ASSERT_NE(toPress, nullptr) << c.press.toStdString();
    toPress->click();
  });
  ui::QtService service;
  const int answer = service.messageBox({QStringLiteral("Testo"), QStringLiteral("Titolo"), c.style, QString()});
  seen.sort();
  EXPECT_EQ(seen, c.texts);
  EXPECT_EQ(seenDefault, c.defaultText);
  EXPECT_EQ(seenTitle, "Titolo");
  EXPECT_EQ(seenText, "Testo");
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QtBoxCases,
    ::testing::Values(
        BoxCase{"Ok", ui::vbOKOnly + ui::vbCritical, {"OK"}, "OK", "OK", ui::vbOK},
        BoxCase{"OkCancel", ui::vbOKCancel, {"Annulla", "OK"}, "OK", "Annulla", ui::vbCancel},
        BoxCase{"YesNoSecondDefault",
                ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                {"No", QString::fromUtf8("Sì")},
                "No",
                QString::fromUtf8("Sì"),
                ui::vbYes},
        BoxCase{"YesNoCancel",
                ui::vbYesNoCancel,
                {"Annulla", "No", QString::fromUtf8("Sì")},
                QString::fromUtf8("Sì"),
                "No",
                ui::vbNo},
        BoxCase{"RetryCancel",
                ui::vbRetryCancel + ui::vbCritical,
                {"Annulla", "Riprova"},
                "Riprova",
                "Riprova",
                ui::vbRetry},
        BoxCase{"RetryCancelCancelled", ui::vbRetryCancel, {"Annulla", "Riprova"}, "Riprova", "Annulla", ui::vbCancel},
        BoxCase{"CancelTryAgainContinue",
                ui::vbCancelTryAgainContinue,
                {"Annulla", "Continua", "Riprova"},
                "Annulla",
                "Continua",
                ui::vbContinue},
        BoxCase{"CancelTryAgainContinueTryAgain",
                ui::vbCancelTryAgainContinue + ui::vbDefaultButton2,
                {"Annulla", "Continua", "Riprova"},
                "Riprova",
                "Riprova",
                ui::vbTryAgain}),
    [](const auto& i) { return std::string(i.param.name); });

// A question without Cancel must be answered: Esc and the close box do
// nothing (Qt alone would answer "No"); with Cancel they answer Cancel.
TEST(QtBox, EscapeAndCloseBoxOnlyWhereThereIsCancel) {
  struct C {
    int style;
    int answer;
  };
  for (const C& c : {C{ui::vbYesNo, ui::vbYes}, C{ui::vbAbortRetryIgnore, ui::vbYes},
                     C{ui::vbYesNoCancel, ui::vbCancel}, C{ui::vbOKOnly, ui::vbOK}}) {
    SCOPED_TRACE(c.style);
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
      box->close();
      stayed = box->isVisible();
      if (stayed) {
        // Answer with the first button, whatever it is; report it as Yes.
        box->buttons().first()->click();
      }
    });
    ui::QtService service;
    int answer = service.messageBox({QStringLiteral("Testo"), QStringLiteral("Titolo"), c.style, QString()});
    if (stayed) answer = ui::vbYes;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(stayed, c.answer == ui::vbYes);
  }
}

// The file chooser speaks Italian whatever the machine's language (the tests
// run under LANG=C.UTF-8): the kind of a folder, the date of a file, and its
// columns wide enough for what they hold.
TEST(QtFileDialog, ItalianWhateverTheMachinesLanguageAndNothingClipped) {
  ASSERT_TRUE(ui::installItalianTexts());
  TempFolder t;
  QDir(t.path()).mkdir(QStringLiteral("Archivio"));
  t.write(QStringLiteral("QB63ZAL.mdb"), QByteArray(250000, 'x'));
  QString tipoCartella, dataFile;
  QStringList tagliate;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* vista = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(vista, nullptr);
    // The detail view, as the user switches to it.
    dlg->setViewMode(QFileDialog::Detail);
    QAbstractItemModel* m = vista->model();
    const bool caricata = QTest::qWaitFor([&] { return m->rowCount(vista->rootIndex()) == 2; });
    EXPECT_TRUE(caricata);
    QTest::qWait(0);
    for (int r = 0; caricata && r < 2; ++r) {
      const QModelIndex nome = m->index(r, 0, vista->rootIndex());
      if (nome.data().toString() == QLatin1String("Archivio"))
        tipoCartella = m->index(r, 2, vista->rootIndex()).data().toString();
      else
        dataFile = m->index(r, 3, vista->rootIndex()).data().toString();
      for (int c = 1; c < 4; ++c) {
        const QString testo = m->index(r, c, vista->rootIndex()).data().toString();
        if (vista->header()->sectionSize(c) < vista->fontMetrics().horizontalAdvance(testo) + 8) tagliate << testo;
      }
    }
    dlg->reject();
  });
  ui::QtService service;
  service.chooseOpenFile(QStringLiteral("Scegliere il database"), QStringLiteral("Base dati (*.mdb)"), t.path());
  EXPECT_EQ(tipoCartella.toStdString(), "Cartella");
  const QDateTime modifica = QFileInfo(t.file(QStringLiteral("QB63ZAL.mdb"))).lastModified();
  EXPECT_EQ(dataFile.toStdString(),
            QLocale(QLocale::Italian, QLocale::Italy).toString(modifica, QLocale::ShortFormat).toStdString());
  EXPECT_TRUE(tagliate.isEmpty()) << tagliate.join(QStringLiteral(", ")).toStdString();
}

// While the user's input is ignored, a yield runs the program's own queued
// work but drops a click or a key queued for a window; nested, the inner end
// leaves the outer one ignoring. Without it, the same input acts at once.
TEST(IgnoreUserInput, AYieldDropsTheUsersInputAndRunsTheProgramsWork) {
  ui::QtService service;
  ui::Service* const previous = ui::installService(&service);
  QPushButton button(QStringLiteral("Sezione 1"));
  button.resize(120, 40);
  button.show();
  QStringList seen;
  QObject::connect(&button, &QPushButton::clicked, [&] { seen << QStringLiteral("clicked"); });
  auto mouse = [&] {
    const QPointF p = QRectF(button.rect()).center();
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, p, button.mapToGlobal(p),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, p, button.mapToGlobal(p),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  };
  auto space = [&] {
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(&button, new QKeyEvent(t, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
  };
  auto work = [&] {
    QMetaObject::invokeMethod(
        &button, [&] { seen << QStringLiteral("work"); }, Qt::QueuedConnection);
  };
  struct Case {
    const char* name;
    std::function<void()> gesture;
  } const cases[] = {{"mouse", mouse}, {"space", space}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    {
      const ui::IgnoreUserInput ignoring;
      c.gesture();
      work();
      ui::DoEvents();
      EXPECT_EQ(seen.join(", ").toStdString(), "work");
      {
        const ui::IgnoreUserInput nested;
        ui::DoEvents();
      }
      EXPECT_TRUE(ui::userInputIgnored());
      c.gesture();
      ui::DoEvents();
      EXPECT_EQ(seen.join(", ").toStdString(), "work") << "still ignored by the outer one";
    }
    EXPECT_FALSE(ui::userInputIgnored());
    ui::DoEvents();
    EXPECT_EQ(seen.join(", ").toStdString(), "work") << "dropped, not kept for later";
    c.gesture();
    ui::DoEvents();
    EXPECT_EQ(seen.join(", ").toStdString(), "work, clicked");
  }
  ui::installService(previous);
}

// A box that the program's queued work opens during a yield that ignores the
// user takes the user's answer: only the windows there before the yield
// ignore it. The box is answered "No" by a click queued for it; were that
// click dropped, the box would stay open, and the test answers it "Sì" by
// code instead.
TEST(IgnoreUserInput, ABoxOpenedDuringTheYieldTakesItsAnswer) {
  ui::QtService service;
  ui::Service* const previous = ui::installService(&service);
  int answer = 0;
  bool answeredByTheTest = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              ASSERT_NE(box, nullptr);
              QAbstractButton* no = box->button(QMessageBox::No);
              const QPointF p = QRectF(no->rect()).center();
              QCoreApplication::postEvent(no, new QMouseEvent(QEvent::MouseButtonPress, p, no->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
              QCoreApplication::postEvent(no, new QMouseEvent(QEvent::MouseButtonRelease, p, no->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
              QMetaObject::invokeMethod(
                  qApp,
                  [&answeredByTheTest, shown = QPointer<QMessageBox>(box)] {
                    if (!shown || !shown->isVisible()) return;
                    answeredByTheTest = true;
                    shown->button(QMessageBox::Yes)->click();
                  },
                  Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        answer = service.messageBox({QStringLiteral("Testo"), QStringLiteral("Titolo"), ui::vbYesNo, QString()});
      },
      Qt::QueuedConnection);
  {
    const ui::IgnoreUserInput ignoring;
    ui::DoEvents();
  }
  EXPECT_FALSE(answeredByTheTest) << "the click on the box was dropped";
  EXPECT_EQ(answer, ui::vbNo);
  ui::installService(previous);
}

}  // namespace
