/*
 * Sets up a Domanda ready for transmission, with rows from a script, the current context, a fixed
 * clock and fresh transmission state, and reads back the files a test leaves in its program
 * folder. Lines are split into fields here, so tests can compare records field by field.
 */
#include "tests/support/DomandaTrasmissione.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"

void DomandaTrasmissione::carica(const QString& fixture) {
  QFile f(fixturePath(fixture));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c().executeScript(QString::fromUtf8(f.readAll()));
}

void DomandaTrasmissione::SetUp() {
  BaseTest::SetUp();
  apriBaseDati(Dati::Consegnati);
  carica(QStringLiteral("transmission-golden.sql"));
  ContestoDomanda& d = ContestoDiProva();
  d.NumDoma = 987;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 17;
  d.DenominazioneOP = QStringLiteral("ALFA FORMAZIONE");
  d.Domanda = 3;
  d.Prov = QStringLiteral("001");
  d.CodAreaTerr = QStringLiteral("??");
  ui->setNow(QDateTime(QDate(2018, 3, 5), QTime(23, 59, 59)));
  // Cleared before the address is set, as the assignment would wipe it.
  Trasmissione() = StatoTrasmissione{};
  Trasmissione().EmailUtente = QStringLiteral("ente@alfa.example");
}

void DomandaTrasmissione::TearDown() {
  Trasmissione() = StatoTrasmissione{};
  BaseTest::TearDown();
}

// "#A#,#17#" loses its outer marks and splits at "#,#" into A and 17. A line without both marks
// comes back whole as one field; the size check keeps a lone "#" from counting as both.
QStringList campiDi(const QString& riga) {
  if (riga.size() < 2 || !riga.startsWith(u'#') || !riga.endsWith(u'#')) return {riga};
  return riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"));
}

QStringList DomandaTrasmissione::righe(const QString& nome) const { return textfile::splitLines(cartella.read(nome)); }

// Answers the first line whose first field is exactly `lettera`; later ones are ignored, and no
// match gives an empty list.
QStringList DomandaTrasmissione::record(const QString& nome, const QString& lettera) const {
  for (const QString& r : righe(nome)) {
    const QStringList campi = campiDi(r);
    if (campi.value(0) == lettera) return campi;
  }
  return {};
}
