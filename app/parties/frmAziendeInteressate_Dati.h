#pragma once
// The companies of a Domanda (table CorsiOperAziende) without the window:
// reading the list and a company's registry data, the sheet's fifteen checks,
// the change test, the store by the key as read, and the delete together with
// the company's commissioning rows. Everything throws the data layer's errors;
// the window decides what the user sees.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

struct ChiaveAzienda {
  long NumDoma = 0;
  QString GrupOpeAzienda;
  long OperatoreAzienda = 0;
};

// One stored company as read; Null fields stay Null.
struct RigaAzienda {
  ChiaveAzienda Chiave;
  QVariant DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, FormaGiuridica;
  QVariant DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL;
};

// The registry data of a company of the Domanda, from QryOperAziende; the
// legal seat is the registry's, not the stored copy.
struct RegistroAzienda {
  QVariant TipoOper, CodFisc, PIva, ProgrSedeLeg, Denominazione;
  QVariant DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL;
};

// The companies of a Domanda by group and code.
std::vector<RigaAzienda> LeggiAziende(long NumDoma);
// The registry row of a stored company; nullopt when the registry lacks it.
std::optional<RegistroAzienda> LeggiRegistroAzienda(const ChiaveAzienda& k);
// The first row of the index whose key matches; -1 when none.
int IndiceAzienda(const std::vector<RigaAzienda>& righe, const QString& gruppo, long operatore);

// The description of a level-4 ATECO code; empty when the code has no row.
QString recuperaDescrizioneAtecoL4(const QString& codice);
// The items of the two lists, the empty item first.
QStringList VociTipoSoggetto();
QStringList VociFormaGiuridica();

// The sheet as the window shows it.
struct SchedaAzienda {
  QString CodAnagOper;  // caption of lblCodAnagOper: empty = no company chosen
  QString GrupOpeAzienda;
  QString OperatoreAzienda;  // decimal digits
  QString Ateco;             // txtAteco: "12.34 - description"
  QString NumAddetti;        // txNumAddetti
  QString Dimensione;        // "G", "M", "P", "Y" of the selected option; empty when none
  QString TipoSoggetto;
  QString FineEsercizio;
  QString FormaGiuridica;  // "01 - description"
  QString DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL;
};

// The employee count of the sheet; nullopt when the text is not a whole
// number (a pasted text bypasses the box's digit filter).
std::optional<long> NumeroAddetti(const QString& testo);

// Where the window puts the focus after a refused check.
enum class FocusControllo { Nessuno, cmdAtecoL4, txNumAddetti, cmbTipoSoggetto, txtFineEsercizio, cmbFormaGiuridica };
struct ControlloSchedaFallito {
  int Numero = 0;  // 1 to 15, in the order the checks run
  QString Messaggio;
  FocusControllo Focus = FocusControllo::Nessuno;
};
// The first check the sheet fails; nullopt when it may be stored.
std::optional<ControlloSchedaFallito> ControllaScheda(const SchedaAzienda& s);

// True when the sheet still shows what the stored row holds (a Null field
// holds the empty text).
bool SchedaInvariata(const SchedaAzienda& s, const RigaAzienda& r);

// Stores the sheet for the current Domanda: a new row when `letta` is empty,
// otherwise over the row read with that key (RowGone when another station
// deleted it). The key is written on every store.
void ScriviAzienda(const SchedaAzienda& s, const std::optional<ChiaveAzienda>& letta);

// How many commissioning rows of the Domanda's course editions name the company.
int ContaCommittenti(const ChiaveAzienda& k);
// Deletes the company with its commissioning rows in one transaction; a
// company already gone raises NoCurrentRow (3021) once its commissioning rows
// are gone too.
void EliminaAziendaDati(const ChiaveAzienda& k);

// True when some Domanda has a companies list.
bool CercaAltriElenchi();
