#pragma once
// The small module beside General: check box <-> Yes/No column, and the cost
// parameters of a training class in a province.
#include <QString>
#include <QVariant>

// 1 for True, 0 for False: the value a check box takes from a Yes/No column.
int BoolInNumero(bool Valore);
// True exactly when the check box's value is 1 (ticked); clear (0) and greyed
// (2) give False. These are a check box's values as the forms store them: a
// Qt check state goes through the overload, where Qt::Checked is the ticked box.
bool NumeroInBool(const QVariant& Valore);
inline bool NumeroInBool(Qt::CheckState Stato) { return Stato == Qt::Checked; }

// The four cost parameters of class CodAzi in province Prov. Without a row:
// 999999 (A1, A2) and 9999 (C1, C2), which the callers test. A Null ParamA1 or
// ParamC1 is an error; ParamA2 and ParamC2 go through NonNull_Num (Null 0,
// rounded half to even). The last two arguments are the caller's and unused.
void ParametriTipoFormazione(const QString& Prov, quint8 CodAzi, double& A1, double& A2, short& C1, short& C2,
                             long OreEdizione = 0, double Altro = 0);
