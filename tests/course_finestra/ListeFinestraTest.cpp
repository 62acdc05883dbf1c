// The classification lists of the window with their real fillers: what a
// load leaves in them, and the cascade when the axis changes.
#include <QComboBox>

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
}  // namespace
