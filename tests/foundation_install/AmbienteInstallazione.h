#pragma once
// The base fixture with a fresh database made from the schema, open (and not
// as CorsiDB) for the installation steps that take it as an argument.
#include <QStringList>
#include <memory>

#include "app/foundation/Contesto.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class AmbienteInstallazione : public BaseTest {
 protected:
  void SetUp() override;

  QString dir() const { return cartellaProgramma(); }
  // Writes lines in Windows-1252, each ended by CR LF.
  void scrivi(const QString& nome, const QStringList& righe) const;
  void copiaFixture(const QString& fixture, const QString& nome) const;
  // The rows of a query, columns joined by "|", Null as <null>.
  QStringList righeDi(const QString& sql) const;
  int conta(const QString& tabella) const;

  std::shared_ptr<db::Connection> db;
};

// One body and its legal seat, as the server sends them.
inline const QString kRigaOperatore = QStringLiteral(
    "#A#,#12#,#Centro Prova#,#01#,#80012340012#,#Rossi Anna#,#Vellaro#,#VL#,#14031968#,#VL#,#0123456#,#1998#,#15#");
inline const QString kRigaSedeLegale = QStringLiteral(
    "#A#,#12#,#3#,#SL#,#Sede legale#,#001001#,#10100#,#Via Roma 1#,#0301#,#0301/445566#,#0301#,#0301/445567#,#2#,##,"
    "##,#15#");
