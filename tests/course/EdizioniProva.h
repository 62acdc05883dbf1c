#pragma once
// A Domanda ready for its course editions, for one test: the schema database
// of BaseTest, open as CorsiDB; the Domanda 500 of the training
// body B 123 in the province "001" (phase 1); one own site (12) and one
// occasional site (1000) with its components; the macro-course 900 of the
// plan 800 with its spend row 41/1; the reference rows its presets name
// (axis 1, measure 1.1, action 1.1.1, area 7 and sub-area 2, purpose 3,
// certification 2). Editions, companies, partners and cost sub-items are
// added by the helpers. The program state is put back after each test.
#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "app/course/VerifCorso.h"
#include "app/course/VistaEdizione.h"
#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class EdizioniProva : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A second station on the same file.
  std::shared_ptr<db::Connection> altraStazione();

  // A complete, valid stored edition of the window's site and macro-course;
  // `colonne` replaces any of its columns.
  void edizione(const QString& corso, const QHash<QString, QVariant>& colonne = {}, long sede = 12, long macro = 900);
  void azienda(const QString& corso, const QString& gruppo, long operatore, long componente, long allievi,
               long sede = 12);
  void partner(const QString& corso, const QString& codFiscale, long sede = 12);
  void voce(const QString& corso, const QString& sotto, bool selezionata, long sede = 12);
  long righe(const QString& tabella, const QString& corso);
};

// The controls of an edition that passes every rule, as the window shows it
// after a load (40 hours, 10 students, 13,30 x 40 x 10 = 5.320,00).
VistaTabella VistaValida();

// The facts of the validation as a table.
struct FontiTabella : FontiVerifica {
  bool partner = true;
  bool voci = true;
  Aziende az{1, false, 10};
  int classe = 3;
  ParametriSpesa par;
  int letturaParametri = 0;
  bool esistonoPartner() override { return partner; }
  bool esistonoVociSelezionate() override { return voci; }
  Aziende aziende() override { return az; }
  int tipoCommittenti() override { return classe; }
  ParametriSpesa parametri() override {
    ++letturaParametri;
    return par;
  }
};
