#pragma once
// The commissioning companies of an edition (CorsiPropAziende): the record
// the company dialog fills, and its add, change and delete by the row's six
// key columns. Failures are db::Error: DuplicateKey for a company and site
// already listed, RowGone for a row another station deleted meanwhile.
#include <QString>
#include <optional>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

// The record of one commissioning company, as the company dialog fills it.
struct DatiCommittente {
  QString GrupOpeAzienda;
  long OperatoreAzienda = 0;
  QString Denominazione;
  short Componente = 0;
  QString DenCompo;
  QString CodComune;
  QString Comune;
  QString SigProv;
  quint8 Cod_Quartiere = 0;
  QString Quartiere;
  QString Indirizzo;
  bool CatSvant = false;
  short NumAll = 0;
};

// Adds the company to the edition; a district 0 is stored as Null.
void AggiungiAzienda(db::Connection& c, const ChiaveEdizione& chiave, const DatiCommittente& d);

// Rewrites the four columns that are not key: municipality, district,
// disadvantaged trainees, trainees.
void ModificaAzienda(db::Connection& c, const ChiaveEdizione& chiave, const DatiCommittente& d);

// Deletes the row; false when another station had already deleted it.
bool EliminaAzienda(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo, long operatore,
                    short componente);

// The stored row read back for the dialog; none when it is gone.
std::optional<DatiCommittente> LeggiAzienda(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo,
                                            long operatore, short componente);
