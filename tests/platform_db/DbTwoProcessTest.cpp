// Two stations on one file: the peer is another process with its own connection.
#include "tests/support/DbTestSupport.h"

using db::ErrorKind;
using db::OpenMode;

namespace {

// The database is made anew in a temporary folder before each test body, so rows written by one
// test are not seen by the next. The folder belongs to the fixture and therefore outlives the
// connections and the peer, which are locals of the test bodies.
class TwoStations : public ::testing::Test {
 protected:
  void SetUp() override { makeDatabase(path()); }
  QString path() const { return dir.file(QStringLiteral("Corsi.db")); }
  TempFolder dir;
};

// One pairing of the peer's mode with ours; opens tells whether our open is expected to succeed
// while the peer still holds the file. PrintTo keeps failure messages to the case name.
struct LockCase {
  const char* name;
  const char* peerMode;
  OpenMode ours;
  bool opens;
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class OpenWhileHeld : public TwoStations, public ::testing::WithParamInterface<LockCase> {};

TEST_P(OpenWhileHeld, FollowsTheLockFile) {
  const LockCase& t = GetParam();
  Peer peer;
  // Has to be an ASSERT: if the peer did not hold the file, the outcome of our own open would say
  // nothing about locking.
  ASSERT_EQ(peer.start(path(), QString::fromUtf8(t.peerMode)), QStringLiteral("ready"));
  if (t.opens) {
    auto c = db::Connection::open(path(), kPassword, t.ours);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Operatori")).toLongLong(), 2);
  } else {
    try {
      db::Connection::open(path(), kPassword, t.ours);
      ADD_FAILURE() << "opened while another process holds the file";
    } catch (const db::Error& e) {
      // The number alone is not enough, because a duplicate key carries GenericFailure too; the
      // kind is what tells the two apart.
      EXPECT_EQ(e.kind, ErrorKind::Busy);
      EXPECT_EQ(e.number, db::code::GenericFailure);
      EXPECT_TRUE(e.description.contains(QStringLiteral("già in uso"))) << e.description.toStdString();
    }
  }
  // Once the other station has gone, the file is free in either mode.
  peer.finish();
  // Our own connection from the branch above ended with its block, so only the peer could still
  // stand in the way of an exclusive open.
  EXPECT_NO_THROW(db::Connection::open(path(), kPassword, OpenMode::Exclusive));
}

// An exclusive holder on either side shuts the other out; shared with shared is the one pairing
// that opens.
INSTANTIATE_TEST_SUITE_P(Db, OpenWhileHeld,
                         ::testing::Values(LockCase{"ExclusiveWhileShared", "shared", OpenMode::Exclusive, false},
                                           LockCase{"ExclusiveWhileExclusive", "exclusive", OpenMode::Exclusive, false},
                                           LockCase{"SharedWhileExclusive", "exclusive", OpenMode::Shared, false},
                                           LockCase{"SharedWhileShared", "shared", OpenMode::Shared, true}),
                         [](const ::testing::TestParamInfo<LockCase>& i) { return std::string(i.param.name); });

TEST_F(TwoStations, PeerRefusedWhileWeHoldExclusively) {
  auto c = db::Connection::open(path(), kPassword, OpenMode::Exclusive);
  Peer peer;
  // The peer runs in another process, so its exception arrives as text: the word error, then the
  // kind and the number.
  EXPECT_EQ(peer.start(path(), QStringLiteral("shared")),
            QStringLiteral("error %1 %2").arg(int(ErrorKind::Busy)).arg(db::code::GenericFailure));
}

TEST_F(TwoStations, SharedStationsBothWrite) {
  auto c = db::Connection::open(path(), kPassword, OpenMode::Shared);
  Peer peer;
  // The peer's insert is done by the time it answers ready, and the peer stays connected while we
  // write. The count of 3 below is the one row from the setup plus P001 and Q001.
  ASSERT_EQ(
      peer.start(path(), QStringLiteral("shared"), {QStringLiteral("INSERT INTO Comuni VALUES ('P001', 'dal peer')")}),
      QStringLiteral("ready"));
  c->execute(QStringLiteral("INSERT INTO Comuni VALUES (?, ?)"), {QStringLiteral("Q001"), QStringLiteral("nostro")});
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong(), 3);
}

TEST_F(TwoStations, RowDeletedByTheOtherStationIsGone) {
  auto c = db::Connection::open(path(), kPassword, OpenMode::Shared);
  // Shows that the row is there to begin with, so that the errors below can only come from the
  // peer's delete.
  ASSERT_TRUE(c->queryOne(QStringLiteral("SELECT * FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 1")));
  Peer peer;
  ASSERT_EQ(peer.start(path(), QStringLiteral("shared"),
                       {QStringLiteral("DELETE FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 1")}),
            QStringLiteral("ready"));
  struct Case {
    const char* sql;
    long number;
  };
  // The same vanished row gives one kind but two numbers: RowToUpdateGone for an update,
  // NoCurrentRow for a delete. Both statements take the group and the operator in the same order,
  // so one parameter list serves them.
  for (const Case& k :
       {Case{"UPDATE Operatori SET Denominazione = 'x' WHERE GrupOpe = ? AND Operatore = ?", db::code::RowToUpdateGone},
        Case{"DELETE FROM Operatori WHERE GrupOpe = ? AND Operatore = ?", db::code::NoCurrentRow}}) {
    SCOPED_TRACE(k.sql);
    try {
      c->executeRow(QString::fromUtf8(k.sql), {QStringLiteral("A"), 1});
      ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind, ErrorKind::RowGone);
      EXPECT_EQ(e.number, k.number);
    }
  }
}

// A key the other station stored first, differing only in case, is the
// duplicate-key error here, not a second row.
TEST_F(TwoStations, KeyStoredByTheOtherStationIsDuplicate) {
  auto c = db::Connection::open(path(), kPassword, OpenMode::Shared);
  Peer peer;
  ASSERT_EQ(
      peer.start(path(), QStringLiteral("shared"),
                 {QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES ('c', 3, 'peer')")}),
      QStringLiteral("ready"));
  try {
    c->execute(QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES (?, ?, ?)"),
               {QStringLiteral("C"), 3, QStringLiteral("nostro")});
    ADD_FAILURE() << "second row with the other station's key accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, ErrorKind::DuplicateKey);
    EXPECT_EQ(e.number, db::code::GenericFailure);
  }
  // Looking for 'C' finds the row stored as 'c', and its text is still the peer's: the refused
  // insert changed nothing.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT Denominazione FROM Operatori WHERE GrupOpe = 'C' AND Operatore = 3")),
            QVariant(QStringLiteral("peer")));
}

TEST_F(TwoStations, WriteWhileTheOtherStationWritesIsBusy) {
  auto c = db::Connection::open(path(), kPassword, OpenMode::Shared);
  Peer peer;
  // BEGIN IMMEDIATE takes the write lock at once, and no COMMIT follows, so the peer keeps the
  // lock until it goes.
  ASSERT_EQ(peer.start(path(), QStringLiteral("shared"),
                       {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("INSERT INTO Comuni VALUES ('P1', 'p')")}),
            QStringLiteral("ready"));
  // The peer lets go only at finish() further down, so a longer wait could not succeed and would
  // merely slow the test.
  c->setBusyTimeout(20);
  try {
    c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('Q1', 'q')"));
    ADD_FAILURE() << "wrote while the other station held the write lock";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, ErrorKind::Busy);
    EXPECT_EQ(e.number, db::code::GenericFailure);
  }
  // The other station's work never committed: once it goes, ours goes through.
  peer.finish();
  // The same insert now reports one row. The count of 2 is the setup's row plus Q1; a 3 would mean
  // that the peer's uncommitted P1 had survived.
  EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('Q1', 'q')")), 1);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong(), 2);
}

}  // namespace
