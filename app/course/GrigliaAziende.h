#pragma once
// The grid dgAziende of the commissioning companies: its 18 columns (the
// hidden ones carry the row's key, which the add, change and delete read by
// position) and its rows, the edition's rows of QryCorsiAziende by group and
// company code.
#include <QString>
#include <QVariant>
#include <vector>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

struct ColonnaGrigliaAziende {
  const char* titolo;
  const char* campo;  // column of QryCorsiAziende
  bool visibile;
  Qt::Alignment allineamento;
  int twips;
};

const std::vector<ColonnaGrigliaAziende>& ColonneGrigliaAziende();

// The statement of the rows of an edition, in the columns' order; it binds
// NumDoma, SedeInteressata and Corso.
QString SelectGrigliaAziende();
// The rows of the edition, in the columns' order.
std::vector<db::Row> RigheGrigliaAziende(db::Connection& c, const ChiaveEdizione& chiave);

// A Yes/No cell as the grid shows it: "SI", "NO", or empty for Null.
QString TestoSiNo(const QVariant& valore);
