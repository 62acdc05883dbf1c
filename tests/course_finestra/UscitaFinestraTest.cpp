// Leaving the editions window by Esci: whatever the user changed on a stored
// edition, the window asks whether to save it; Yes stores it, No leaves the
// row as it was, Cancel keeps the window. An edition opened and left as it
// was asks nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/course/ContestoCorsi.h"
#include "app/course/Testo.h"
#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/ScriptedUi.h"

namespace {
class UscitaFinestra : public FinestraCorsiProva {
 protected:
  QVariant colonna(const QString& nome) {
    return c().scalar(QStringLiteral("SELECT %1 FROM CorsiProp WHERE NumDoma=500 AND Corso='0001'").arg(nome));
  }
  // Opens the window on the stored edition, does what the user does, and
  // leaves by Esci answering `risposta` to the save question.
  void esci(const std::function<void(Corsi&)>& azione, int risposta, bool restaAperta = false) {
    Corsi f;
    ASSERT_TRUE(f.Form_Load());
    mostra(f);
    azione(f);
    ui->expectBox("Edizioni del corso", risposta, "Salvare le modifiche ?");
    f.cmdEsci->click();
    EXPECT_EQ(f.isVisible(), restaAperta);
  }
  // Types into a long text through its dialog, as a click into its box does.
  void scriviTesto(Corsi& f, const char* box, const QString& testo) {
    ui->onDialog("Testo", [testo](QDialog& d) {
      auto& t = static_cast<Testo&>(d);
      t.txtTesto->setPlainText(testo);
      t.cmdConfTesto_Click();
    });
    QTest::mouseClick(w<QPlainTextEdit>(f, box)->viewport(), Qt::LeftButton);
  }
};

TEST_F(UscitaFinestra, OgniCasellaCambiataSuUnaEdizioneMemorizzataChiedeDiSalvare) {
  // The split of a total with the trainees' income in it: the income takes
  // its share, the items the rest.
  auto ripartisci = [this](Corsi& f, std::initializer_list<const char*> quote) {
    f.SSTab1->setCurrentIndex(6);
    const char* voci[] = {"txt70P", "txt71P", "txt72P", "txt73P", "txt74P"};
    int i = 0;
    for (const char* q : quote) digita(f, voci[i++], QString::fromLatin1(q));
  };
  struct Caso {
    const char* nome;
    QHash<QString, QVariant> memorizzata;  // columns of the stored edition
    std::function<void()> figli;           // its child rows
    std::function<void(Corsi&)> azione;
    const char* colonna;
    QVariant prima, dopo;  // the column stored, and after Yes
  };
  const QHash<QString, QVariant> conRetribuzione = {{"RetribuzioneAllievi", "S"},
                                                    {"ContPrivato", 5320.0},
                                                    {"Param70P", 5.0},
                                                    {"Param71P", 30.0},
                                                    {"Param72P", 5.0},
                                                    {"Param73P", 5.0},
                                                    {"Param74P", 5.0}};
  const Caso casi[] = {
      {"RipartizioneDelPreventivo",
       {},
       {},
       [&](Corsi& f) {
         ripartisci(f, {"20", "50"});
       },
       "Param71P",
       60.0,
       50.0},
      {"RetribuzioneDegliAllievi",
       {},
       {},
       [&](Corsi& f) {
         f.SSTab1->setCurrentIndex(5);
         w<QCheckBox>(f, "chkRetribuzioneAllievi")->click();
         digita(f, "txt4B2", "1330");
         w<QCheckBox>(f, "chkRetribuzioneAllievi")->setFocus(Qt::TabFocusReason);
         ripartisci(f, {"8", "48", "8", "8", "8"});
       },
       "RetribuzioneAllievi",
       "N",
       "S"},
      {"ImportoDellaRetribuzione",
       conRetribuzione,
       {},
       [&](Corsi& f) {
         f.SSTab1->setCurrentIndex(5);
         digita(f, "txt4B2", "1330");
         w<QCheckBox>(f, "chkRetribuzioneAllievi")->setFocus(Qt::TabFocusReason);
         ripartisci(f, {"8", "48", "8", "8", "8"});
       },
       "ContPrivato",
       5320.0,
       1330.0},
      {"RispostaSuiPartner",
       {{"Partner", "S"}},
       {},
       [this](Corsi& f) {
         f.SSTab1->setCurrentIndex(3);
         w<QRadioButton>(f, "OptPartner(1)")->click();
       },
       "Partner",
       "S",
       "N"},
      {"TestoDellaDelega",
       {{"Delega", "S"}, {"DelegaDescrizione", "DESCRITTA"}, {"DelegaMotivazioni", "MOTIVATA"}},
       [this] { voce("0001", "1", true); },
       [this](Corsi& f) {
         f.SSTab1->setCurrentIndex(4);
         scriviTesto(f, "txtDelegaMotivazioni", "COMPETENZE SPECIFICHE");
       },
       "DelegaMotivazioni",
       "MOTIVATA",
       "COMPETENZE SPECIFICHE"},
  };
  for (const Caso& k : casi)
    for (const int risposta : {ui::vbYes, ui::vbNo}) {
      SCOPED_TRACE(std::string(k.nome) + (risposta == ui::vbYes ? " Si" : " No"));
      for (const char* tabella : {"CorsiProp", "CorsiPropAziende", "CorsiSottoVociSpesa", "CorsiPartner"})
        sql(QStringLiteral("DELETE FROM ") + QLatin1String(tabella));
      edizione("0001", k.memorizzata);
      azienda("0001", "C", 9, 1, 10);
      if (k.figli) k.figli();
      esci(k.azione, risposta);
      const QVariant atteso = risposta == ui::vbYes ? k.dopo : k.prima;
      EXPECT_EQ(colonna(QString::fromLatin1(k.colonna)).toString(), atteso.toString());
    }
}

// Cancel keeps the window and what was typed, the row as it was; an edition
// opened and left as it is goes without a question.
TEST_F(UscitaFinestra, AnnullaRestaEUnEdizioneComEraEsceSenzaDomande) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  {
    Corsi f;
    ASSERT_TRUE(f.Form_Load());
    mostra(f);
    f.SSTab1->setCurrentIndex(6);
    digita(f, "txt70P", "20");
    digita(f, "txt71P", "50");
    ui->expectBox("Edizioni del corso", ui::vbCancel, "Salvare le modifiche ?");
    f.cmdEsci->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.testo("txt71P"), "50");
    EXPECT_EQ(colonna("Param71P").toDouble(), 60.0);
  }
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  for (int scheda = 0; scheda < f.SSTab1->count(); ++scheda) f.SSTab1->setCurrentIndex(scheda);
  f.cmdEsci->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(ui->boxes.size(), 1u);
}
}  // namespace
