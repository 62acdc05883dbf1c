// The data environment resolves every command to an object of the schema,
// sends the writes of saved queries to their base tables, and reports a
// connection that was reopened without re-attaching the commands.
#include "app/foundation/DE.h"
#include "platform/text/VbError.h"
#include "tests/foundation_schema/SchemaFixture.h"

namespace {

class DataEnvironmentTest : public SchemaDb {
 protected:
  void TearDown() override {
    DE().CorsiDB.reset();
    SchemaDb::TearDown();
  }
};

TEST_F(DataEnvironmentTest, OgniComandoHaLaSuaTabellaOVista) {
  const auto& comandi = DE().Commands();
  ASSERT_EQ(comandi.size(), 100u);
  EXPECT_EQ(comandi.front().Nome, QStringLiteral("Query"));
  EXPECT_TRUE(comandi.front().SoloSQL);
  EXPECT_EQ(comandi.back().Nome, QStringLiteral("TempPercFormazione"));
  for (const ComandoDE& cmd : comandi) {
    if (cmd.SoloSQL) continue;
    SCOPED_TRACE(cmd.Nome.toStdString());
    EXPECT_FALSE(kind(cmd.Origine).isEmpty());
    if (!cmd.Destinazione.isEmpty()) {
      EXPECT_EQ(kind(cmd.Destinazione), QStringLiteral("table"));
    }
    if (kind(cmd.Origine) == QStringLiteral("table")) {
      EXPECT_EQ(cmd.Destinazione, cmd.Origine);
    }
  }
}

TEST_F(DataEnvironmentTest, LeScrittureAttraversoUnaVistaVannoAllaTabella) {
  const std::pair<const char*, const char*> casi[] = {
      {"QryCorsi", "CorsiProp"},
      {"rsQryDomande", "Domande"},
      {"QryCompo", "CorsiCompo"},
      {"QryCorsiAziende", "CorsiPropAziende"},
      {"QryCorsiSottoVociSpesa", "CorsiSottoVociSpesa"},
      {"QryAttEcoPFA", "SchedePFA_ATECO"},
      {"qrysediocctutil", nullptr},
      {"CORSIOPER", "CorsiOper"},
  };
  for (const auto& [nome, tabella] : casi) {
    SCOPED_TRACE(nome);
    if (!tabella) {
      EXPECT_FALSE(DE().HaComando(QString::fromLatin1(nome)));
      continue;
    }
    EXPECT_EQ(DE().Destinazione(QString::fromLatin1(nome)), QString::fromLatin1(tabella));
  }
  // A saved query only read by the program takes no writes, and an unknown
  // name is the runtime's "item not found", as the recordsets collection was.
  for (const char* nome : {"QryUnioneSediInt", "ValoriChk", "CorsiArgSost", "U_SchedeSedi"}) {
    SCOPED_TRACE(nome);
    try {
      DE().Destinazione(QString::fromLatin1(nome));
      ADD_FAILURE() << "write target given";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, db::code::ItemNotFound);
    }
  }
  EXPECT_EQ(DE().Origine(QStringLiteral("rsAsse")), QStringLiteral("Asse"));
  EXPECT_TRUE(DE().Comando(QStringLiteral("QryATSAtt")).Keyset);
}

// A value written through a column of a saved query lands in the base table
// column it reads; a looked-up description or a computed column takes none.
TEST_F(DataEnvironmentTest, OgniColonnaScrittaVaAllaSuaTabella) {
  DE().CorsiDB = base;
  RicollegaComandiDE();
  struct Caso {
    const char* comando;
    const char* colonna;
    const char* tabella;  // nullptr: refused
    const char* base;
  };
  const Caso casi[] = {
      {"QryCorsi", "CorsiProp.DenCorso", "CorsiProp", "DenCorso"},
      {"QryCorsi", "a11_ore", "CorsiProp", "a11_Ore"},
      {"QryCorsi", "DesAsse", nullptr, nullptr},    // the axis's description
      {"QryCorsi", "CodComune", nullptr, nullptr},  // the site's, computed
      {"QryCorsi", "Expr1071", nullptr, nullptr},
      {"QryDomande", "CAP", "Domande", "Cap"},
      {"QryDomande", "PECSL", "Domande", "PECSL"},
      {"QryDomande", "QryCompo.Indirizzo", nullptr, nullptr},  // the legal seat's own row
      {"QryCompo", "CorsiCompo.Denominazione", "CorsiCompo", "Denominazione"},
      {"QryCompo", "EMail", "CorsiCompo", "Email"},
      {"QryCompo", "QryComuniProv.Denominazione", nullptr, nullptr},
      {"QrySediOccUtil", "CorsiSediOcc.Denominazione", "CorsiSediOcc", "Denominazione"},
      {"QrySediOccUtil", "Tel", "CorsiSediOcc", "Tel"},
      {"QrySediOccUtil", "CorsiSediOccUtil.SedeOcc", "CorsiSediOccUtil", "SedeOcc"},
      {"QrySediOccUtil", "Riferimento", "CorsiSediOccUtil", "Riferimento"},
      {"QrySediOccUtil", "CorsiCompo.Denominazione", nullptr, nullptr},
      {"QryCorsiAziende", "NumAll", "CorsiPropAziende", "NumAll"},
      {"QryCorsiAziende", "Componenti.Denominazione", nullptr, nullptr},
      {"rsAsse", "DesAsse", "Asse", "DesAsse"},
      {"Asse", "NonCe", nullptr, nullptr},
      {"ValoriChk", "Valore", nullptr, nullptr},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(std::string(k.comando) + " " + k.colonna);
    try {
      ColonnaScritta d = DE().DestinazioneColonna(QString::fromLatin1(k.comando), QString::fromLatin1(k.colonna));
      ASSERT_TRUE(k.tabella) << "written to " << d.Tabella.toStdString();
      EXPECT_EQ(d.Tabella, QString::fromLatin1(k.tabella));
      EXPECT_EQ(d.Colonna, QString::fromLatin1(k.base));
    } catch (const VbError& e) {
      EXPECT_FALSE(k.tabella) << e.number;
      EXPECT_EQ(e.number, db::code::ItemNotFound);
    }
  }
}

TEST_F(DataEnvironmentTest, UnaConnessioneRiapertaVaRicollegata) {
  auto connessione = [] {
    try {
      DE().Connessione(QStringLiteral("Asse"));
      return 0L;
    } catch (const VbError& e) {
      return e.number;
    }
  };
  DE().CorsiDB.reset();
  EXPECT_EQ(connessione(), db::code::ConnectionClosed);
  EXPECT_THROW(RicollegaComandiDE(), VbError);

  DE().CorsiDB = base;
  EXPECT_EQ(connessione(), db::code::ConnectionClosed);  // opened, not yet re-attached
  RicollegaComandiDE();
  EXPECT_EQ(connessione(), 0L);
  EXPECT_EQ(&DE().Connessione(QStringLiteral("rsQryCorsi")), base.get());

  // closed and opened again: the commands still point at the old connection
  auto percorso = base->path();
  DE().CorsiDB.reset();
  base.reset();
  DE().CorsiDB = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive);
  EXPECT_EQ(connessione(), db::code::ConnectionClosed);
  RicollegaComandiDE();
  EXPECT_EQ(connessione(), 0L);
}

}  // namespace
