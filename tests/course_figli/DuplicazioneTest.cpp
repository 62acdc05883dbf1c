// The store of a duplicated edition: code, copied rows, staging tables, and
// a failure that must leave nothing behind.
#include <gtest/gtest.h>

#include "app/course/Duplicazione_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
using Valori = std::vector<std::pair<QString, QVariant>>;

// Duplicates edition 0002 and compares the copy with its source, table by table. The fixture gives
// the source two partners, two sub-items, two companies and one CorsiStrum row, with values set so
// that a lost or wrongly copied column shows. DuplicaEdizione takes the values from valoriDi and
// the source key, and returns the new code. The other tests repeat the call with no partners and
// with a failure on the last copy, checking both the final tables and the _App staging tables.
class Duplicazione : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0002");
    edizione("0007", {}, 1000);  // the highest code, on another site
    azienda("0002", "A", 7, 1, 4);
    azienda("0002", "C", 9, 2, 6);
    partner("0002", "RSSMRA80A01H501U");
    partner("0002", "01234567890");
    voce("0002", "S1", true);
    voce("0002", "S2", false);
    // ProgrProgetto gets a value here so that the null expected in the copy proves a reset and not
    // a column that was empty from the start.
    sql("UPDATE CorsiPartner SET AttivitaSvolta='DOCENZA', ProgrProgetto=3 WHERE Corso='0002'");
    sql("UPDATE CorsiPropAziende SET Cod_Quartiere=4, CodComune='H501', DestSvantaggiati=-1 WHERE Corso='0002'");
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, Progre, GrupOpe, Operatore, Tipo, Descrizione) "
        "VALUES (500, 12, '0002', 1, 'B', 123, 1, 'LIM')");
  }
  // What the window would store: the source edition's own values.
  Valori valoriDi(const QString& corso) {
    // The edition must exist, since the row is read without a check. The values include the
    // source's own Corso, which DuplicaEdizione has to replace with the new code.
    const auto r = c().queryOne(QStringLiteral("SELECT * FROM CorsiProp WHERE NumDoma=500 AND Corso=?"), {corso});
    Valori v;
    for (int i = 0; i < r->columnCount(); ++i) v.emplace_back(r->columnName(i), r->value(i));
    return v;
  }
  // Turns each row into one text, with a mark for null so that it differs from an empty string.
  // The sort uses the first six columns, so colonne must name at least six; the fixed order lets
  // two editions be compared list against list.
  QStringList righeDi(const QString& tabella, const QString& colonne, const QString& corso) {
    QStringList r;
    for (const auto& row : c().query(
             QStringLiteral("SELECT %1 FROM %2 WHERE Corso=? ORDER BY 1,2,3,4,5,6").arg(colonne, tabella), {corso})) {
      QStringList campi;
      for (const QVariant& v : row.values()) campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      r << campi.join('|');
    }
    return r;
  }
  long conta(const QString& tabella) {
    return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toLongLong();
  }
};

// These lists leave out Corso, which must differ between source and copy, and the partner list
// also omits ProgrProgetto, which the copy does not keep.
const QString kPartner = "NumDoma,GrupOpe,Operatore,SedeInteressata,CodFiscale,Denominazione,AttivitaSvolta";
const QString kVoci = "NumDoma,GrupOpe,Operatore,SedeInteressata,VoceSpesa,SottoVoceSpesa,Selezionato";
const QString kAziende =
    "NumDoma,SedeInteressata,GrupOpeAzienda,OperatoreAzienda,Componente,GrupOpe,Operatore,CodComune,"
    "Cod_Quartiere,DestSvantaggiati,NumAll";

TEST_F(Duplicazione, CopiaRigaEFigliColProssimoCodiceDellaDomanda) {
  // Leftovers of an earlier run never reach the copy.
  sql("INSERT INTO CorsiPartner_App (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale) "
      "VALUES (500, 'B', 123, 12, '0008', 'VECCHIO')");
  // The highest code in the Domanda is 0007, on site 1000, so the copy of 0002 on site 12 becomes
  // 0008 and not 0003.
  const QString nuovo = DuplicaEdizione(c(), valoriDi("0002"), ChiaveEdizione{500, 12, "0002"});
  EXPECT_EQ(nuovo, "0008");

  auto nuova = valoriDi("0008");
  auto origine = valoriDi("0002");
  ASSERT_EQ(nuova.size(), origine.size());
  // Both lists come from the same SELECT *, so equal positions mean equal columns.
  for (size_t i = 0; i < nuova.size(); ++i)
    if (nuova[i].first != "Corso") {
      EXPECT_EQ(nuova[i].second, origine[i].second) << nuova[i].first.toStdString();
    }

  for (const auto& [tabella, colonne] :
       {std::pair{QString("CorsiPartner"), kPartner}, std::pair{QString("CorsiSottoVociSpesa"), kVoci},
        std::pair{QString("CorsiPropAziende"), kAziende}}) {
    SCOPED_TRACE(tabella.toStdString());
    EXPECT_EQ(righeDi(tabella, colonne, "0008"), righeDi(tabella, colonne, "0002"));
    // Without the count, two empty lists would pass as equal.
    EXPECT_EQ(righeDi(tabella, colonne, "0008").size(), 2);
  }
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiPartner WHERE Corso='0008' AND ProgrProgetto IS NULL").toInt(), 2);
  // The CorsiStrum rows are not part of the duplication and stay with the source.
  EXPECT_EQ(righe("CorsiStrum", "0008"), 0);
  EXPECT_EQ(righe("CorsiStrum", "0002"), 1);
  // Staging end state: partners and sub-items of the copy stay, companies go.
  EXPECT_EQ(righeDi("CorsiPartner_App", kPartner, "0008"), righeDi("CorsiPartner", kPartner, "0008"));
  // Two rows, not three: the VECCHIO row, already stored under code 0008, was cleared before the
  // partners were staged.
  EXPECT_EQ(conta("CorsiPartner_App"), 2);
  EXPECT_EQ(conta("CorsiSottoVociSpesa_App"), 2);
  EXPECT_EQ(conta("CorsiPropAziende_App"), 0);
}

TEST_F(Duplicazione, UnaEdizioneSenzaPartnerNeDaUnaSenzaPartner) {
  sql("DELETE FROM CorsiPartner");
  const QString nuovo = DuplicaEdizione(c(), valoriDi("0002"), ChiaveEdizione{500, 12, "0002"});
  EXPECT_EQ(righe("CorsiPartner", nuovo), 0);
  // An empty partner table does not stop the copies that follow it.
  EXPECT_EQ(righe("CorsiSottoVociSpesa", nuovo), 2);
}

// A failure on the last copy undoes the row and the copies before it.
TEST_F(Duplicazione, UnGuastoNonLasciaMezzaCopia) {
  // This staging row belongs to another Domanda and serves as a marker for the state before the
  // call.
  sql("INSERT INTO CorsiSottoVociSpesa_App (NumDoma, Corso, VoceSpesa, SottoVoceSpesa) VALUES (1, 'X', 'V', 'S')");
  // Companies are copied last, so the trigger fires once the edition, its partners and its
  // sub-items are already written.
  sql("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiPropAziende BEGIN SELECT RAISE(ABORT, 'guasto'); END");
  EXPECT_THROW(DuplicaEdizione(c(), valoriDi("0002"), ChiaveEdizione{500, 12, "0002"}), db::Error);
  EXPECT_FALSE(c().inTransaction());
  for (const char* tabella : {"CorsiProp", "CorsiPartner", "CorsiSottoVociSpesa", "CorsiPropAziende"})
    EXPECT_EQ(righe(tabella, "0008"), 0) << tabella;
  EXPECT_EQ(conta("CorsiPartner_App"), 0);
  // The one row left is the marker, so the work on the staging tables is undone together with the
  // rest.
  EXPECT_EQ(conta("CorsiSottoVociSpesa_App"), 1);
}
}  // namespace
