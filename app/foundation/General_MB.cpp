// Check box <-> Yes/No column, and the cost parameters of a training class.
#include "app/foundation/General_MB.h"

#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

using namespace general;

int BoolInNumero(bool Valore) { return Valore ? 1 : 0; }

bool NumeroInBool(const QVariant& Valore) {
  if (isNull(Valore) || !vb::IsNumeric(Valore)) return false;
  return vb::CDbl(Valore) == 1;
}

void ParametriTipoFormazione(const QString& Prov, quint8 CodAzi, double& A1, double& A2, short& C1, short& C2,
                             long /*OreEdizione*/, double /*Altro*/) {
  auto r = corsiDB().queryOne(QStringLiteral("SELECT ParamA1, ParamC1, ParamA2, ParamC2 FROM TipoFormazioneParamAC "
                                             "WHERE PROV=? AND CodAzi=?"),
                              {Prov, int(CodAzi)});
  if (!r) {
    A1 = 999999;
    A2 = 999999;
    C1 = 9999;
    C2 = 9999;
    return;
  }
  // A1 keeps its fraction; A2 goes through NonNull_Num and loses it.
  A1 = vb::CDbl(nonNullo(r->value(0)));
  C1 = vb::CInt(nonNullo(r->value(1)));
  A2 = double(NonNull_Num(r->value(2)));
  C2 = vb::CInt(double(NonNull_Num(r->value(3))));
}
