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
#include "app/foundation/Contesto.h"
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
  // The stored edition, column by column.
  QVariantMap riga() {
    QVariantMap colonne;
    const auto r = c().queryOne(QStringLiteral("SELECT * FROM CorsiProp WHERE NumDoma=500 AND Corso='0001'"));
    if (r)
      for (int i = 0; i < r->columnCount(); ++i) colonne.insert(r->columnName(i), r->value(i));
    return colonne;
  }
  // Types into every box of every tab that takes the focus, as the user does:
  // a digit over a text, the next item of a list, a space on a check box or an
  // option. Answers the boxes typed into.
  QStringList digitaOvunque(Corsi& f) {
    QStringList scritte;
    for (int scheda = 0; scheda < f.SSTab1->count(); ++scheda) {
      f.SSTab1->setCurrentIndex(scheda);
      for (QWidget* b : f.pagina(scheda)->findChildren<QWidget*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus) continue;
        auto* casella = qobject_cast<QLineEdit*>(b);
        auto* lista = qobject_cast<QComboBox*>(b);
        auto* testo = qobject_cast<QPlainTextEdit*>(b);
        auto* spunta = qobject_cast<QAbstractButton*>(b);
        if (casella && !casella->isReadOnly()) {
          casella->setFocus(Qt::TabFocusReason);
          casella->selectAll();
          QTest::keyClicks(casella, QStringLiteral("7"));
        } else if (lista) {
          lista->setFocus(Qt::TabFocusReason);
          QTest::keyClick(lista, Qt::Key_Down);
        } else if (testo && !testo->isReadOnly()) {
          testo->setFocus(Qt::TabFocusReason);
          QTest::keyClicks(testo, QStringLiteral("X"));
        } else if (spunta && spunta->isCheckable()) {
          spunta->setFocus(Qt::TabFocusReason);
          QTest::keyClick(spunta, Qt::Key_Space);
        } else {
          continue;
        }
        scritte << b->objectName();
      }
    }
    return scritte;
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
  // The trainees' income ticked, its amount typed and the new total split.
  auto retribuisci = [&](Corsi& f) {
    f.SSTab1->setCurrentIndex(5);
    w<QCheckBox>(f, "chkRetribuzioneAllievi")->click();
    digita(f, "txt4B2", "1330");
    w<QCheckBox>(f, "chkRetribuzioneAllievi")->setFocus(Qt::TabFocusReason);
    ripartisci(f, {"8", "48", "8", "8", "8"});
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
      {"RetribuzioneDegliAllievi", {}, {}, retribuisci, "RetribuzioneAllievi", "N", "S"},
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
      // The exit compares with what the last store wrote: the split typed
      // back after "Salva Edizione" to what the load showed is a change.
      {"RipartizioneRiscrittaDopoIlSalvataggio",
       {{"Param74Pformaz", 0.0}},  // the share item e) gets when the split is typed
       {},
       [&](Corsi& f) {
         ripartisci(f, {"20", "50"});
         f.cmdSalva->click();
         ripartisci(f, {"10", "60"});
       },
       "Param71P",
       50.0,
       60.0},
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
      // A stored Null shows as a box left empty: ticked, it is a change.
      {"RetribuzioneSuUnNull",
       {{"RetribuzioneAllievi", QVariant()}},
       {},
       retribuisci,
       "RetribuzioneAllievi",
       QVariant(),
       "S"},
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
      const QVariant memorizzato = colonna(QString::fromLatin1(k.colonna));
      EXPECT_EQ(memorizzato.isNull(), atteso.isNull());
      EXPECT_EQ(memorizzato.toString(), atteso.toString());
    }
}

// A Domanda printed final stays as it was sent: no box the store writes
// takes typing, and Esci closes without a question, a check or a store. The
// same sweep on a Domanda not printed reaches the split and is asked about.
TEST_F(UscitaFinestra, InUnaDomandaStampataNullaSiScriveEdEsciChiude) {
  // An own site and an occasional one, whose responsible component is a list
  // of the edition.
  sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
      "VALUES ('B', 123, 5, 'UL', 'SEDE CINQUE', 'VIA ROMA 1'), ('B', 123, 6, 'UL', 'SEDE SEI', 'VIA ROMA 2')");
  sql("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('B', 123, 5, 1000), "
      "('B', 123, 6, 1000)");
  for (const long sede : {12L, 1000L})
    for (const bool stampata : {true, false}) {
      SCOPED_TRACE(QStringLiteral("sede %1, %2").arg(sede).arg(stampata ? "stampata" : "da stampare").toStdString());
      for (const char* tabella : {"CorsiProp", "CorsiPropAziende", "CorsiSottoVociSpesa", "CorsiPartner"})
        sql(QStringLiteral("DELETE FROM ") + QLatin1String(tabella));
      ContestoCorso().SedeInteressata = QString::number(sede);
      ContestoCorso().FiltroSede = QStringLiteral("NumDoma=500 AND SedeInteressata=%1").arg(sede);
      edizione("0001", sede >= 1000 ? QHash<QString, QVariant>{{"CompoResp", 5}} : QHash<QString, QVariant>{}, sede);
      azienda("0001", "C", 9, 1, 10, sede);
      ContestoDiProva().DomandaStampata = stampata;
      const QVariantMap prima = riga();
      if (stampata) ui->expectBox("Corsi proposti", ui::vbOK, "Domanda già inviata");
      Corsi f;
      ASSERT_TRUE(f.Form_Load());
      mostra(f);
      const QStringList scritte = digitaOvunque(f);
      EXPECT_EQ(f.editor().CorsoModificato(), !stampata) << scritte.join(' ').toStdString();
      if (!stampata) {
        EXPECT_TRUE(scritte.contains("txt70P")) << scritte.join(' ').toStdString();
        ui->expectBox("Edizioni del corso", ui::vbCancel, "Salvare le modifiche ?");
      }
      f.cmdEsci->click();
      EXPECT_EQ(f.isVisible(), !stampata) << scritte.join(' ').toStdString();
      if (!stampata) {
        // The child lists store their answers as they are given: only the
        // Domanda printed final is checked whole.
        f.reject();
        continue;
      }
      const QVariantMap dopo = riga();
      for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A Domanda printed final whose stored edition no longer passes the checks
// (it has lost its commissioning company): Esci closes all the same, with no
// box. On a Domanda not printed, the same edition is checked on leaving.
TEST_F(UscitaFinestra, UnaDomandaStampataSiLasciaAncheSeLEdizioneNonPassaIControlli) {
  edizione("0001");
  for (const bool stampata : {false, true}) {
    SCOPED_TRACE(stampata ? "stampata" : "da stampare");
    ContestoDiProva().DomandaStampata = stampata;
    if (stampata) ui->expectBox("Corsi proposti", ui::vbOK, "Domanda già inviata");
    Corsi f;
    ASSERT_TRUE(f.Form_Load());
    mostra(f);
    if (!stampata) ui->expectBox("Verifica dati", ui::vbOK, "Indicare almeno una azienda committente");
    f.cmdEsci->click();
    EXPECT_EQ(f.isVisible(), !stampata);
    if (!stampata) f.reject();
  }
}

// Cancel keeps the window and what was typed, the row as it was; an edition
// opened and left as it is goes without a question, also where the load shows
// something other than what is stored (the call's rate A1 over an older one,
// the amounts of the split recomputed from its shares, a Null as a box left
// empty, which the store would write as "N").
TEST_F(UscitaFinestra, AnnullaRestaEUnEdizioneComEraEsceSenzaDomande) {
  edizione(
      "0001",
      {{"a11_ParamA1", 15.0}, {"Param71", 3000.0}, {"CodQualif", QVariant()}, {"RetribuzioneAllievi", QVariant()}});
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
