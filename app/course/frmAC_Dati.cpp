#include "app/course/frmAC_Dati.h"

#include "platform/text/VbRuntime.h"

int AllieviCommittente(const QString& testo) {
  if (!vb::IsNumeric(testo)) return 0;
  const double valore = vb::Round(vb::CDbl(testo), 0);
  // A number too large for the box is no trainee count either.
  return valore > 32767 || valore < -32768 ? 0 : int(valore);
}

bool AziendaGiaIndicata(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo, long operatore,
                        long componente) {
  return c
      .queryOne(QStringLiteral("SELECT 1 FROM CorsiPropAziende WHERE NumDoma=? AND SedeInteressata=? AND Corso=? "
                               "AND GrupOpeAzienda=? AND OperatoreAzienda=? AND Componente=? LIMIT 1"),
                {qlonglong(chiave.NumDoma), qlonglong(chiave.SedeInteressata), chiave.Corso, gruppo,
                 qlonglong(operatore), qlonglong(componente)})
      .has_value();
}

std::optional<ControlloCommittenteFallito> ControllaCommittente(const StatoCommittente& s) {
  if (!s.aziendaScelta)
    return ControlloCommittenteFallito{QStringLiteral("Selezionare l'azienda/ente committente del corso"),
                                       QStringLiteral("cmbAzienda")};
  if (!s.componenteScelta)
    return ControlloCommittenteFallito{QStringLiteral("Selezionare una componente dell'azienda committente"),
                                       QStringLiteral("cmbComponente")};
  if (s.aggiungi && s.giaIndicata)
    return ControlloCommittenteFallito{QString::fromUtf8("Azienda già indicata tra le committenti del corso."),
                                       QStringLiteral("cmbAzienda")};
  if (AllieviCommittente(s.allievi) < 1)
    return ControlloCommittenteFallito{QStringLiteral("Indicare gli allievi partecipanti"),
                                       QStringLiteral("txtNumAll")};
  return std::nullopt;
}
