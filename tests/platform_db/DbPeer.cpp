// Opens the database like another station: db_peer <path> <password>
// <shared|exclusive> [statement ...]. Runs the statements, prints "ready" (or
// "error <kind> <number>") and keeps the connection until its input closes.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/db/Db.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: db_peer <path> <password> <shared|exclusive> [statement ...]\n");
    return 64;
  }
  const auto mode = std::string(argv[3]) == "exclusive" ? db::OpenMode::Exclusive : db::OpenMode::Shared;
  std::shared_ptr<db::Connection> c;
  try {
    c = db::Connection::open(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), mode);
    for (int i = 4; i < argc; ++i) c->execute(QString::fromUtf8(argv[i]));
  } catch (const db::Error& e) {
    std::printf("error %d %ld\n", static_cast<int>(e.kind), e.number);
    std::fflush(stdout);
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);  // hold the connection until told to go
  return 0;
}
