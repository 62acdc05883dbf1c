#pragma once
// The funded plans a new Domanda can be made under, one line each in fixed
// columns (the list shows them in a fixed-pitch font), each line keeping the
// plan's IdAttivita so that a value wider than its column still confirms right.
#include <QString>
#include <vector>

namespace db {
class Connection;
}

// The text padded with blanks to the width: "sx" on the right, "dx" on the
// left; any other side gives an empty text. A longer text stays whole.
QString Allinea(const QString& testo, int larghezza, const QString& lato);

struct RigaPiano {
  long IdAttivita = 0;
  QString Testo;
};
// The plans (TipoAttivita 'P') of a body, by IdAttivita. A Null name is empty.
std::vector<RigaPiano> PianiDelCorpo(db::Connection& c, const QString& gruppo, long operatore);
