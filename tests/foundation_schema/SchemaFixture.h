#pragma once
// A fresh database made from the schema, in a temporary folder.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "platform/db/Db.h"
#include "tests/support/TempFolder.h"
#include "tools/mkdb/Schema.h"

class SchemaDb : public ::testing::Test {
 protected:
  void SetUp() override {
    c = db::Connection::open(folder.file(QStringLiteral("test.mdb")), QStringLiteral("pw"), db::OpenMode::Exclusive,
                             true);
    schema::creaSchema(*c);
  }

  // The column names of a table or view, in order.
  QStringList columns(const QString& object) {
    auto st = c->prepare(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(object));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i) names << st.columnName(i);
    return names;
  }

  QString kind(const QString& object) {
    return c->scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {object})
        .toString();
  }

  TempFolder folder;
  std::shared_ptr<db::Connection> c;
};
