// "--crea-file <NumDoma>": the file made without any window, from the
// database the settings file names.
#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/transmission/CreaFileRigaComando.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/text/VbRuntime.h"
#include "tests/transmission_file/DomandaTrasmissione.h"

namespace {

class RigaComando : public DomandaTrasmissione {
 protected:
  void SetUp() override {
    DomandaTrasmissione::SetUp();
    cartella.write("QB63ZAL.INI", ("[BaseDati]\r\nDatabase=" + cartella.file("QB63ZAL.mdb") + "\r\n").toUtf8());
    ScriviImpostazioneUtente("E-Mail", "ente@alfa.example");
  }
};

TEST_F(RigaComando, ScriveIlFileDellaDomandaNominataConLaDataDiOggi) {
  EXPECT_EQ(CreaFileDaRigaComando("987"), 0);
  QFile atteso(fixturePath("transmission-golden.A17"));
  ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
  const QByteArray oggi = vb::toYmd(QDate::currentDate()).toLatin1();
  EXPECT_EQ(cartella.read("QB63ZAL_987.A17"), atteso.readAll().replace("20180305", oggi));
}

TEST_F(RigaComando, UnFileCheNonSiPuoCreareEUnNumeroSbagliatoDannoUnoStatoDiErrore) {
  sql("DELETE FROM CorsiProp");
  EXPECT_EQ(CreaFileDaRigaComando("987"), 1);
  EXPECT_EQ(CreaFileDaRigaComando("abc"), 2);
  cartella.write("QB63ZAL.INI", "[BaseDati]\r\nDatabase=\r\n");
  EXPECT_EQ(CreaFileDaRigaComando("987"), 1);
}

}  // namespace
