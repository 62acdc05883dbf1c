#pragma once
// A process as the tests record it, "<pid> <start time>": the start time
// (clock ticks after boot, kept across execs) tells it from a process that
// got the number later, so that a test signals only what it started.
#include <signal.h>
#include <sys/types.h>

#include <QByteArray>
#include <QFile>
#include <QList>

// Empty for a process that has ended (a zombie included).
inline QByteArray Identita(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (pid <= 0 || !f.open(QIODevice::ReadOnly)) return {};
  const QByteArray stat = f.readAll();
  // The fields after the command name, which may hold blanks and ")".
  const QList<QByteArray> campi = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  if (campi.size() < 20 || campi[0] == "Z" || campi[0] == "X") return {};
  return QByteArray::number(pid) + ' ' + campi[19];
}

// The number of a process so recorded.
inline pid_t Numero(const QByteArray& identita) { return pid_t(identita.split(' ').value(0).toLongLong()); }

// The check of whether a process is over for a process that is no child of
// the caller (a child of its own: FiglioInVita, Figli.h).
inline bool Vive(const QByteArray& identita) { return !identita.isEmpty() && Identita(Numero(identita)) == identita; }

// Kills the process recorded, if it still runs, and nothing else.
inline void Ferma(const QByteArray& identita) {
  if (Vive(identita)) ::kill(Numero(identita), SIGKILL);
}
