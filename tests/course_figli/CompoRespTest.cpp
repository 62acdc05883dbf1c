// The operator's sites offered as responsible for an occasional site.
#include <gtest/gtest.h>

#include "app/course/CompoResp_Dati.h"
#include "platform/text/VbError.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Checks the list of sites offered for an occasional site. Each test stores sites with compo(),
// which writes the site and its link to the occasional one, then compares the text VociCompoResp
// builds from them or the error it raises.
class CompoResp : public EdizioniProva {
 protected:
  void compo(long componente, const QString& nome, long sedeOcc, const QString& gruppo = "B") {
    sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
        "VALUES (?, 123, ?, 'UL', ?, 'VIA ROMA 1')",
        {gruppo, qlonglong(componente), nome});
    sql("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES (?, 123, ?, ?)",
        {gruppo, qlonglong(componente), qlonglong(sedeOcc)});
  }
};

TEST_F(CompoResp, VociPerNumeroConNomeTagliatoA35) {
  compo(123, "SEDE TRE", 1000);
  compo(5, QString(40, 'N'), 1000);
  compo(7, "ALTRA OCCASIONALE", 1001);
  compo(9, "ALTRO OPERATORE", 1000, "C");
  // An empty entry comes first. Site 5 precedes 123, so the order is by number and not by text; 5
  // is padded to three places and its 40-letter name is cut to 35. The group C row is left out.
  EXPECT_EQ(VociCompoResp(c(), 1000),
            (QStringList{"", "5   - " + QString(35, 'N') + " - UL - VIA ROMA 1", "123 - SEDE TRE - UL - VIA ROMA 1"}));
  EXPECT_EQ(VociCompoResp(c(), 12), QStringList{""});
}

TEST_F(CompoResp, UnNumeroPiuLargoDiTrePostiEUnErrore) {
  // 1234 needs four places, and the list fails with error 5 instead of cutting the number.
  compo(1234, "LARGA", 1000);
  try {
    VociCompoResp(c(), 1000);
    ADD_FAILURE() << "no failure";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 5);
  }
}
}  // namespace
