// The classification lists of the window with their real fillers: what a
// load leaves in them, the cascade when the axis changes, the lists only
// shown and those hidden, and room for their longest texts.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app/course/ListeEdizione_Dati.h"
#include "tests/course_finestra/FinestraCorsiProva.h"

namespace {
class ListeFinestra : public FinestraCorsiProva {
 protected:
  QStringList voci(Corsi& f, const char* nome) {
    QStringList out;
    auto* c = w<QComboBox>(f, nome);
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
};

TEST_F(ListeFinestra, DopoIlCaricamentoLeListeSonoRistretteAllEdizioneMostrata) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(voci(f, "cmbAsse"), (QStringList{"", "E  ASSE E", "F  ASSE F"})) << "axes of the province only";
  EXPECT_EQ(f.testo("cmbAsse"), "E  ASSE E");
  EXPECT_EQ(voci(f, "cmbMisura"), (QStringList{"", "1  MISURA UNO"}));
  EXPECT_EQ(voci(f, "cmbAzione"), (QStringList{"", "2  AZIONE DUE"}));
  EXPECT_EQ(voci(f, "cmbDest"), (QStringList{"", "4  OCCUPATI"}));
  EXPECT_EQ(f.testo("cmbDest"), "");
  EXPECT_EQ(voci(f, "cmbCert"), (QStringList{"", "2  FREQUENZA E PROFITTO"}));
  EXPECT_EQ(voci(f, "cmbSottoArea"), (QStringList{"", "72  SOTTOAREA DUE"}));
  EXPECT_EQ(f.testo("cmbSottoArea"), "72  SOTTOAREA DUE");
  EXPECT_EQ(voci(f, "cmbFinalita"), (QStringList{"", "FINALITA TRE"}));
  EXPECT_EQ(voci(f, "cmbCompoResp"), (QStringList{""})) << "no occasional site";

  // Another axis: measures of that axis, actions of the axis alone, no
  // recipient; each list on its empty item, the edition not marked changed.
  f.impostaTesto("cmbAsse", "F  ASSE F");
  EXPECT_EQ(voci(f, "cmbMisura"), (QStringList{"", "1  MISURA F"}));
  EXPECT_EQ(f.testo("cmbMisura"), "");
  EXPECT_EQ(voci(f, "cmbAzione"), (QStringList{"", "3  AZIONE F"}));
  EXPECT_EQ(f.testo("cmbAzione"), "");
  EXPECT_EQ(voci(f, "cmbDest"), (QStringList{""}));
  EXPECT_FALSE(f.editor().var.Modificato);
}
TEST_F(ListeFinestra, SenzaSceltaLeListeTengonoTuttaLaProvincia) {
  // No axis chosen: every measure and action of the province, by axis.
  EXPECT_EQ(VociMisura(c(), "001", ""), (QStringList{"", "1  MISURA UNO", "1  MISURA F"}));
  EXPECT_EQ(VociAzione(c(), "001", "", ""), (QStringList{"", "2  AZIONE DUE", "3  AZIONE F"}));
  EXPECT_EQ(VociAzione(c(), "001", "F", ""), (QStringList{"", "3  AZIONE F"}));
  EXPECT_EQ(VociAsse(c(), "999"), QStringList{""}) << "a province without axes";
  EXPECT_EQ(VociDestinatari(c(), "", "", ""), QStringList{""});
  EXPECT_TRUE(VociPeriodo(c(), "001", 1, 1).isEmpty()) << "no empty item, and no period here";
  sql("INSERT INTO Destin (CodDest, DesDest) VALUES (5, NULL)");
  sql("INSERT INTO AzioneDestin (CodAsse, CodMisura, CodAzione, CodDest) VALUES ('E', '1', '2', 5)");
  EXPECT_EQ(VociDestinatari(c(), "E", "1", "2"), (QStringList{"", "4  OCCUPATI", "5  "})) << "no description";
  for (const auto& [testo, chiave] : {std::pair{"5  AREA CINQUE", "5"}, {"12  AREA DODICI", "12"}, {"", "0"}})
    EXPECT_EQ(ChiaveDuePrimi(QString::fromUtf8(testo)), chiave) << testo;
}

// Area, sub-area and purpose come from the macro-course: the keys that would
// move a list reach none of them, and every save stores what was shown.
TEST_F(ListeFinestra, AreaSottoareaEFinalitaNonSiCambianoESiSalvanoComeCaricate) {
  edizione("0001");
  edizione("0002", {{"finalita", ""}, {"sottoarea", ""}});
  azienda("0001", "C", 9, 1, 10);
  azienda("0002", "C", 9, 1, 10);
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  const char* liste[] = {"cmbArea", "cmbSottoArea", "cmbFinalita"};
  auto provaATogliere = [&](const char* quando) {
    for (const char* nome : liste) {
      SCOPED_TRACE(std::string(quando) + " " + nome);
      auto* c = w<QComboBox>(f, nome);
      EXPECT_FALSE(c->isEnabled());
      for (auto tasto : {Qt::Key_Up, Qt::Key_Down, Qt::Key_End, Qt::Key_Home}) QTest::keyClick(c, tasto);
    }
  };
  auto salvate = [&](const char* corso) {
    return c()
        .queryOne("SELECT area || '|' || sottoarea || '|' || finalita FROM CorsiProp WHERE Corso=?", {corso})
        ->value(0)
        .toString();
  };
  provaATogliere("loaded");
  EXPECT_EQ(f.testo("cmbArea"), "7  AREA SETTE");
  f.cmdNext->click();
  ASSERT_EQ(f.testo("lblCorso"), "0002");
  provaATogliere("moved");
  f.cmdSalva->click();
  EXPECT_EQ(salvate("0002"), "7  AREA SETTE||") << "as stored, empty texts included";
  f.cmdInserisci->click();
  ASSERT_TRUE(f.editor().var.InInserimento);
  provaATogliere("new edition");
  f.impostaTesto("txtNumAll", "10");
  ui->expectBox("Inserimento Corso", ui::vbOK, "PRIME VERIFICHE OK");
  f.cmdSalva->click();
  EXPECT_EQ(salvate("0003"), "7  AREA SETTE|72  SOTTOAREA DUE|FINALITA TRE") << "the macro-course's";
  provaATogliere("stored new edition");
}

// Which lists and frames the user sees and may use once an edition is shown,
// and where the hidden ones stand.
TEST_F(ListeFinestra, ListeVisibiliEListeNascoste) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  struct Riga {
    const char* nome;
    const char* riquadro;
    bool visibile, abilitato;
  };
  const Riga righe[] = {
      {"cmbAsse", "Frame5", true, false},
      {"cmbMisura", "Frame5", true, false},
      {"cmbAzione", "Frame5", true, false},
      {"cmbCompoResp", "frmCompoResp", true, false},
      {"cmbCert", "Frame10", true, false},
      {"cmbArea", "Frame7", true, false},
      {"cmbSottoArea", "Frame7", true, false},
      {"cmbFinalita", "Frame18", true, false},
      {"cmbSetto", "Frame7", false, false},
      {"cmbCompa", "Frame7", false, false},
      {"cmbScol", "Frame7", false, true},
      {"cmbPerc", "Frame9", false, true},
      {"cmbDest", "Frame3", false, true},
      {"cmbOra", "Frame3", false, true},
      {"cmbPeriodo", nullptr, false, false},
      {"Frame3", "SSTab1_1", false, true},
      {"Frame9", "SSTab1_2", false, true},
      {"Frame8", "SSTab1_1", true, true},
      {"chkInnovazioneAmbientale", "Frame18", true, false},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    QWidget* c = f.controllo(QString::fromLatin1(r.nome));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(f.visibile(QString::fromLatin1(r.nome)), r.visibile);
    EXPECT_EQ(c->isEnabled(), r.abilitato);
    if (r.riquadro) {
      EXPECT_EQ(c->parentWidget()->objectName(), r.riquadro);
    }
  }
  // The course type is fixed: the frame names it instead of a list.
  auto* Frame8 = w<QGroupBox>(f, "Frame8");
  EXPECT_EQ(Frame8->title(), "Tipo Percorso");
  QStringList didascalie;
  for (auto* l : Frame8->findChildren<QLabel*>())
    if (!l->isHidden()) didascalie << l->text();
  EXPECT_EQ(didascalie, QStringList{"S (Corso strutturato)"});
  EXPECT_EQ(w<QComboBox>(f, "cmbCompa")->count(), 1) << "filled, with its empty item: no compartment of sector 0";
  EXPECT_EQ(w<QComboBox>(f, "cmbDest")->itemText(1), "4  OCCUPATI") << "filled, though nobody sees it";
}

// The longest texts of the shown lists read whole on tabs 0 and 1.
TEST_F(ListeFinestra, ILeTestiPiuLunghiDelleListeSiLeggonoInteri) {
  const QString azione = "Piani formativi di impresa - aggiornamento delle competenze degli imprenditori";
  const QString finalita =
      "PROGETTI AZIENDALI DI INVESTIMENTO GIA' APPROVATI E FINANZIATI DA ALTRI FONDI STRUTTURALI NELL'AMBITO "
      "DELLA PROGRAMMAZIONE COMUNITARIA PERIODO 2014-2020";
  sql("UPDATE Azione SET DesAzione=? WHERE CodAzione='2'", {azione});
  sql("UPDATE Finalita SET Descrizione=? WHERE CodFin=3", {finalita});
  sql("UPDATE Certif SET DesCert='CERTIFICAZIONE DELLE COMPETENZE'");
  edizione("0001", {{"finalita", finalita}});
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  ASSERT_EQ(f.testo("cmbFinalita"), finalita);
  for (int scheda : {0, 1}) {
    f.SSTab1->setCurrentIndex(scheda);
    QApplication::processEvents();
    for (auto* c : f.pagina(scheda)->findChildren<QComboBox*>()) {
      if (!c->isVisible() || c->currentText().isEmpty()) continue;
      SCOPED_TRACE(c->objectName().toStdString());
      QStyleOptionComboBox o;
      o.initFrom(c);
      const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
      // Whole on one line, or word-wrapped within the box where the list
      // shows its text on more lines.
      const int flag = c->property("aCapo").toBool() ? Qt::TextWordWrap : Qt::TextSingleLine;
      const QRect serve = c->fontMetrics().boundingRect(campo, flag, c->currentText());
      EXPECT_LE(serve.width(), campo.width());
      EXPECT_LE(serve.height(), campo.height());
    }
  }
}
}  // namespace
