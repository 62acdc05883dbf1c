// The trial's data hold one set of data for each body and company: the
// companies download (AZIENDE) gives a training body it holds the name, tax
// code, type and sites its registry (AGGIORNADB) gives it, gives a company of the
// program's own tables the data those tables hold, and puts each company's
// legal seat where its site of that number is.
#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QMap>

namespace {

using Campi = QList<QByteArray>;

// The "#"-framed lines of a file, split into fields, by group and code.
QMultiMap<QByteArray, Campi> Righe(const QString& percorso) {
  QMultiMap<QByteArray, Campi> out;
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  for (QByteArray riga : f.readAll().split('\n')) {
    riga = riga.trimmed();
    if (riga.size() < 2 || !riga.startsWith('#')) continue;
    const Campi c = riga.mid(1, riga.size() - 2).replace("#,#", "\x01").split('\x01');
    out.insert(c.value(0) + " " + c.value(1), c);
  }
  return out;
}

QString Dati(const char* nome) { return QStringLiteral(QB_SOURCE_DIR "/data/") + nome; }

std::string Testo(const Campi& c) { return c.join("|").toStdString(); }

class DatiStandIn : public ::testing::Test {
 protected:
  const QMultiMap<QByteArray, Campi> aziende_ = Righe(Dati("standin/AZIENDE_Operatori.txt"));
  const QMultiMap<QByteArray, Campi> sedi_ = Righe(Dati("standin/AZIENDE_Componenti.txt"));
};

TEST_F(DatiStandIn, UnEnteHaGliStessiDatiNellAnagrafeENelloScaricoAziende) {
  const auto enti = Righe(Dati("standin/AGGIORNADB_oper.tx1"));
  const auto sediEnti = Righe(Dati("standin/AGGIORNADB_compo.tx1"));
  ASSERT_TRUE(aziende_.contains("A 12")) << "the trial's body is downloaded too";
  for (const Campi& ente : enti) {
    const QByteArray chiave = ente[0] + " " + ente[1];
    if (!aziende_.contains(chiave)) continue;
    ASSERT_EQ(aziende_.count(chiave), 1) << chiave.toStdString();
    const Campi a = aziende_.value(chiave);
    // Name, type, tax code; the VAT number is the tax code of a body.
    EXPECT_EQ(a.mid(2, 3), ente.mid(2, 3)) << Testo(a);
    EXPECT_EQ(a.value(5), ente[4]) << Testo(a);
    // The legal seat: its site's number, name, address, postcode, town, phone and fax.
    Campi legale;
    for (const Campi& s : sediEnti.values(chiave))
      if (s[3] == "SL") legale = s;
    ASSERT_FALSE(legale.isEmpty()) << chiave.toStdString();
    EXPECT_EQ(a.mid(6, 7), Campi({legale[2], legale[4], legale[7], legale[6], legale[5], legale[9], legale[11]}))
        << Testo(a);
    // Its sites: number, name, town, address.
    QList<Campi> attese, scaricate;
    for (const Campi& s : sediEnti.values(chiave)) attese << Campi{s[2], s[4], s[5], s[7]};
    for (const Campi& s : sedi_.values(chiave)) scaricate << Campi{s[2], s[3], s[4], s[6]};
    EXPECT_EQ(scaricate, attese) << chiave.toStdString();
  }
}

TEST_F(DatiStandIn, UnAziendaDelleTabelleDelProgrammaVieneScaricataComeLaTengono) {
  int comuni = 0;
  for (const Campi& t : Righe(Dati("tables/Operatori.txt"))) {
    const QByteArray chiave = t[0] + " " + t[1];
    if (!aziende_.contains(chiave)) continue;
    ++comuni;
    EXPECT_EQ(aziende_.value(chiave).mid(0, t.size()), t) << chiave.toStdString();
  }
  EXPECT_GT(comuni, 0) << "no company of the tables is downloaded: nothing checked";
}

TEST_F(DatiStandIn, LaSedeLegaleDiUnAziendaELaSuaSedeDiQuelNumero) {
  for (const Campi& a : aziende_) {
    const QByteArray chiave = a[0] + " " + a[1];
    Campi sede;
    for (const Campi& s : sedi_.values(chiave))
      if (s[2] == a[6]) sede = s;
    ASSERT_FALSE(sede.isEmpty()) << "no site " << a[6].toStdString() << " for " << chiave.toStdString();
    // Town and address.
    EXPECT_EQ(Campi({sede[4], sede[6]}), Campi({a[10], a[8]})) << chiave.toStdString();
  }
}

}  // namespace
