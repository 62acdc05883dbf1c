#pragma once
// The base fixture with the schema database open on its own (exclusive, not
// as the program's CorsiDB), for tests that look at the schema itself.
#include <QStringList>
#include <memory>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class SchemaDb : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    base = db::Connection::open(copiaBaseDati(QStringLiteral("test.mdb")), QString::fromLatin1(kPasswordBaseDati),
                                db::OpenMode::Exclusive);
  }
  void TearDown() override {
    base.reset();
    BaseTest::TearDown();
  }

  // The column names of a table or view, in order.
  QStringList columns(const QString& object) {
    auto st = base->prepare(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(object));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i) names << st.columnName(i);
    return names;
  }

  QString kind(const QString& object) {
    return base->scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {object})
        .toString();
  }

  std::shared_ptr<db::Connection> base;
};
