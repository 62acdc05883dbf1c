// Leaving the Domanda summary by the close box or Esc: ticks that differ from
// the loaded ones are asked about (Yes stores them as "Conferma" does, No drops
// them, Cancel stays), a checklist as loaded closes without a word. Domanda
// 1001 stores Allega_1 False, Allega_3 and Allega_7 True, the rest empty.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <functional>
#include <optional>

#include "app/main/Seldoma_Comandi.h"
#include "app/main/frmRiepDomanda.h"
#include "app/main/frmRiepDomanda_Dati.h"
#include "tests/support/AmbienteMain.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/NomeCaso.h"

namespace {

enum class Via { CasellaDiChiusura, Esc };

struct Uscita {
  const char* nome;
  Via via;
  std::function<void(frmRiepDomanda&)> spunta;  // what the user changes
  std::optional<int> risposta;                  // the answer to the question; none: no question
  bool obbligo;                                 // the first item's message follows the answer
  bool aperta;                                  // the window is still open afterwards
  const char* salvati;                          // Allega_1 .. Allega_13 afterwards; null: as before
};
using nome_caso::PrintTo;

void NienteSpuntato(frmRiepDomanda&) {}
void SpuntaLaSeconda(frmRiepDomanda& w) { w.chk[1]->setChecked(true); }
void TogliLaPrima(frmRiepDomanda& w) { w.chk[0]->setChecked(false); }
void SpuntaEToglie(frmRiepDomanda& w) {
  w.chk[9]->setChecked(true);
  w.chk[9]->setChecked(false);
}

// Allega_2 ticked by the user; the hidden Allega_3 and Allega_7 kept, the empty
// fields stored False, Allega_1 True.
constexpr const char* kSalvatiConLaSeconda = "-1 -1 -1 0 0 0 -1 0 0 0 0 0 0";

const Uscita kUscite[] = {
    {"InvariataCasella", Via::CasellaDiChiusura, NienteSpuntato, std::nullopt, false, false, nullptr},
    {"InvariataEsc", Via::Esc, NienteSpuntato, std::nullopt, false, false, nullptr},
    {"SpuntataETolta", Via::Esc, SpuntaEToglie, std::nullopt, false, false, nullptr},
    {"CambiataSiCasella", Via::CasellaDiChiusura, SpuntaLaSeconda, ui::vbYes, false, false, kSalvatiConLaSeconda},
    {"CambiataSiEsc", Via::Esc, SpuntaLaSeconda, ui::vbYes, false, false, kSalvatiConLaSeconda},
    {"CambiataNoCasella", Via::CasellaDiChiusura, SpuntaLaSeconda, ui::vbNo, false, false, nullptr},
    {"CambiataNoEsc", Via::Esc, SpuntaLaSeconda, ui::vbNo, false, false, nullptr},
    {"CambiataAnnullaCasella", Via::CasellaDiChiusura, SpuntaLaSeconda, ui::vbCancel, false, true, nullptr},
    {"CambiataAnnullaEsc", Via::Esc, SpuntaLaSeconda, ui::vbCancel, false, true, nullptr},
    {"SenzaPrimaVoceSiCasella", Via::CasellaDiChiusura, TogliLaPrima, ui::vbYes, true, true, nullptr},
    {"SenzaPrimaVoceSiEsc", Via::Esc, TogliLaPrima, ui::vbYes, true, true, nullptr},
};

class Riepilogo : public AmbienteMain {
 protected:
  // The thirteen fields of a Domanda, "-" for an empty one.
  QString allegati(int numDoma = 1001) {
    QStringList v;
    for (int i = 1; i <= 13; ++i) {
      const QVariant x = valore(QStringLiteral("SELECT Allega_%1 FROM Domande WHERE NumDoma = %2").arg(i).arg(numDoma));
      v << (x.isNull() ? QStringLiteral("-") : x.toString());
    }
    return v.join(' ');
  }
};

class RiepilogoUscita : public Riepilogo, public ::testing::WithParamInterface<Uscita> {};

TEST_P(RiepilogoUscita, ChiedeSoloPerSpunteCambiate) {
  const Uscita& u = GetParam();
  RendiCorrente(1001);
  const QString prima = allegati();
  frmRiepDomanda w;
  w.show();
  u.spunta(w);
  Allegati scelte{};
  for (size_t i = 0; i < 13; ++i) scelte[i] = w.chk[i]->isChecked();

  if (u.risposta)
    ui->expectBox(QStringLiteral("Salvataggio"), QStringLiteral("Salvare le modifiche effettuate?"),
                  ui::vbYesNoCancel + ui::vbInformation, *u.risposta);
  if (u.obbligo)
    ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK,
                  "E' obbligatorio spuntare la voce 'originale del formulario...'");
  if (u.via == Via::CasellaDiChiusura)
    CasellaDiChiusura(w);
  else
    QTest::keyClick(&w, Qt::Key_Escape);

  EXPECT_EQ(w.isVisible(), u.aperta);
  EXPECT_EQ(allegati(), u.salvati ? QString::fromLatin1(u.salvati) : prima);
  // A window left open keeps the user's ticks.
  if (u.aperta) {
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(w.chk[i]->isChecked(), scelte[i]) << "chk" << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Uscite, RiepilogoUscita, ::testing::ValuesIn(kUscite), NomeCaso());

// A Domanda printed final stays as it was sent: a tick changed all the same
// is neither asked about nor stored.
TEST_F(Riepilogo, InUnaDomandaStampataUnaSpuntaCambiataNonChiedeNulla) {
  RendiCorrente(1005);
  const QString prima = allegati(1005);
  ui->expectBox("Riepilogo dati della Proposta", ui::vbOK, "Domanda già stampata in definitivo");
  frmRiepDomanda w;
  w.show();
  w.chk[1]->setChecked(!w.chk[1]->isChecked());
  CasellaDiChiusura(w);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(allegati(1005), prima);
}

}  // namespace
