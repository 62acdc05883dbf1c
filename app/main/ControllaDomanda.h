#pragma once
// The checks a Domanda must pass before its draft is printed or it is sent:
// a fixed chain of rules over the Domanda's row, its interested sites, its
// course editions and their commissioning companies. The first rule that
// fails is reported alone, with every site or edition that breaks it.
//
// The rules are functions over plain values (tests give site rows directly);
// LeggiDatiControllo reads those values once, with one query per source.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// One interested site as the checks see it (a row of QryUnioneSediInt).
struct SedeControllo {
  QVariant GrupOpe;
  QVariant Operatore;
  QVariant Componente;
  QVariant Denominazione;  // CorsiCompo.Denominazione
  QVariant Cap;
  QVariant CodComune;
  QVariant Email;
  QVariant Riferimento;
  QVariant Tel;
  QVariant Sez22_Acc_A;
};

// A course edition without any commissioning company.
struct EdizioneSenzaCommittenti {
  QVariant NumDoma;
  QVariant Corso;
  QVariant DenCorso;
};

struct DatiControllo {
  QVariant Fase;  // Null: no phase
  std::vector<SedeControllo> Sedi;
  long NumeroEdizioni = 0;
  // In SedeInteressata, Corso order.
  std::vector<EdizioneSenzaCommittenti> SenzaCommittenti;
};

// Null, or a text that is empty.
bool CampoVuoto(const QVariant& v);

// The report of the first site rule broken (heading, two line breaks, one line
// per site); empty when every site passes.
QString ControllaSedi(const std::vector<SedeControllo>& sedi);

// The report of the first rule broken over the whole Domanda; empty when every
// rule holds.
QString VerificaDomanda(const DatiControllo& dati);

// Reads what the rules look at for one Domanda. A missing Domande row raises
// the "no current row" error (3021).
DatiControllo LeggiDatiControllo(db::Connection& c, long numDoma);
long ContaEdizioni(db::Connection& c, long numDoma);

// The wait display of the main window while the check runs: shown with the
// progress bar's maximum, advanced one step at a time, hidden at the end.
struct AttesaControllo {
  std::function<void(int massimo)> Mostra;
  std::function<void()> Avanza;
  std::function<void()> Nascondi;
};
AttesaControllo& AttesaDelControllo();

// The check of the current Domanda: true when it may be printed or sent (or is
// printed final already); false after its refusal box was shown.
bool ControllaDomanda();
