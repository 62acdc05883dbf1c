#pragma once
// This station under another host name, for the tests of the names that
// carry the station (what runs write where other runs may be at work): for
// as long as the object lives, the station's name comes from `host`.
#include <QByteArray>
#include <ostream>

#include "platform/file/Sostituzione.h"

class MacchinaDiProva {
 public:
  explicit MacchinaDiProva(const QByteArray& host) {
    filesicuro::NomeDiMacchina() = [host] { return host; };
  }
  ~MacchinaDiProva() { filesicuro::NomeDiMacchina() = nullptr; }
  MacchinaDiProva(const MacchinaDiProva&) = delete;
  MacchinaDiProva& operator=(const MacchinaDiProva&) = delete;
};

// Host names the system takes at their longest (64 bytes) whose every byte
// is written out in the station's name: dots and blanks, and bytes that are
// no UTF-8 text.
struct MacchinaStrana {
  const char* nome;
  QByteArray host;
};

inline void PrintTo(const MacchinaStrana& m, std::ostream* os) { *os << m.nome; }

inline const MacchinaStrana kMacchineStrane[] = {
    {"PuntiESpazi", QByteArray(". ").repeated(32)},
    {"NonUtf8", QByteArray(64, '\xff')},
};
