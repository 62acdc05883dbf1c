#pragma once
// What the disk does to the editions window: the syncs this process asks of
// it, and another process that keeps it busy meanwhile.
#include <sys/types.h>

#include <QString>

// fsync and fdatasync calls of this process so far, whoever made them (the
// database engine, Qt, the program).
long SyncFatte();

// While alive, a child process appends to a file in `cartella` (the
// database's folder, so the same disk) and syncs it, over and over, as
// another program writing its own files would.
class DiscoOccupato {
 public:
  explicit DiscoOccupato(const QString& cartella);
  ~DiscoOccupato();
  DiscoOccupato(const DiscoOccupato&) = delete;
  DiscoOccupato& operator=(const DiscoOccupato&) = delete;

 private:
  QString percorso_;
  pid_t figlio_ = -1;
};
