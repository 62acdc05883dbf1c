#pragma once
// The Domanda 4567 of the printing fixture, with the draft's additions, in a
// throw-away program folder; the draft drawn on a recording surface and cut
// into its sheets.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "app/draftprint/BozzaEmergenza.h"
#include "app/foundation/DE.h"
#include "platform/print/Canvas.h"
#include "tests/support/BaseTest.h"

using Op = print::RecordingCanvas::Op;
using Kind = print::RecordingCanvas::Kind;

// One sheet of the draft: its operations up to and including the page end.
struct Foglio {
  std::vector<Op> ops;
  std::vector<Op> testi() const;
  QStringList righe() const;
  // The first text that begins with `inizio`; fails the test when none.
  Op testo(const QString& inizio) const;
  bool ha(const QString& inizio) const;
  std::vector<Op> immagini() const;
  std::vector<Op> linee() const;
};

std::vector<Foglio> fogli(const print::RecordingCanvas& tela);

class Bozza : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The whole draft for the site choice, on a recording surface.
  std::vector<Foglio> stampa(const QString& sede = QString());
  // The sheet of the draft that holds a text beginning with `inizio`.
  Foglio foglioCon(const QString& inizio, int quale = 0);
};

// Millimetres of a twip position.
inline double mm(double twip) { return twip / 56.7; }
