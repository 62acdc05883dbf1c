// A stored edition whose grand total changes in the window: the split that
// is stored, printed on the cost page and written into record E divides the
// new total, not the one the edition was loaded with.
#include <QTextDocument>

#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/print/Documento.h"
#include "platform/print/Word.h"
#include "platform/text/Lines.h"
#include "platform/text/VbRuntime.h"
#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/DomandaTrasmissione.h"

namespace {
class RipartoDelTotale : public FinestraCorsiProva {
 protected:
  void TearDown() override {
    Stampa() = StatoStampa{};
    Trasmissione() = StatoTrasmissione{};
    FinestraCorsiProva::TearDown();
  }

  // The cost page of the edition, compiled as the print run compiles it, as
  // plain text.
  QString paginaPreventivo(const QString& corso) {
    copiaModelli(cartella.path());
    Stampa().TipoModello = QStringLiteral("BOZZA");
    Stampa().AppWord = std::make_shared<print::Word>();
    StampaInCorso run;
    run.CediEventi = [] {};
    run.Form_Load();
    run.ContaPagine = 1;
    const auto riga = c().queryOne(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=500 AND Corso=?"), {corso});
    EXPECT_TRUE(riga.has_value());
    if (!riga) return {};
    run.StampaPreventivo(*riga, corso);
    QTextDocument d;
    print::caricaPagina(d, print::leggiPagina(cartella.file(QStringLiteral("Pagina1.tmp"))).html);
    return d.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')).trimmed();
  }

  // Record E of the Domanda's transmission file.
  QStringList recordE() {
    // What the records before E need of the Domanda and its plan.
    sql(QStringLiteral("UPDATE Domande SET CodAreaTerr='AT1', Allega_1=-1, Allega_2=0 WHERE NumDoma=500"));
    sql(QStringLiteral(
        "UPDATE Piani_Macrocorsi SET NumDetermina=456, DataDetermina='20/02/2018' WHERE IdAttivita=800"));
    sql(
        QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                       "Cap, Indirizzo) VALUES ('B', 123, 12, 'UO', 'SEDE DODICI', '001001', '10100', 'VIA UNO')"));
    sql(
        QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, "
                       "DimAzienda, COD_ATECO) VALUES (500, 'C', 9, 'B', 123, 'P', '85.59')"));
    Trasmissione().EmailUtente = QStringLiteral("ente@prova.example");
    EXPECT_TRUE(CreaFile(500));
    for (const QString& r : textfile::splitLines(cartella.read(Trasmissione().NomeFileTrasmissione)))
      if (campiDi(r).value(0) == QLatin1String("E")) return campiDi(r);
    return {};
  }
};

long long centesimi(double x) { return std::llround(x * 100); }

TEST_F(RipartoDelTotale, CambiatiGliAllieviLaRipartizioneSalvataStampataETrasmessaDivideIlNuovoTotale) {
  // Item e) takes nothing, so items a) to d) divide the whole total.
  edizione("0001", {{"Param71P", 70.0},
                    {"Param74P", 0.0},
                    {"Param71", 3724.0},
                    {"Param74", 0.0},
                    {"Param71Pformaz", 70.0},
                    {"Param74Pformaz", 0.0}});
  azienda("0001", "C", 9, 1, 8);
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  EXPECT_EQ(f.testo("txt71"), "3.724,00") << "the stored split shows as stored";
  EXPECT_EQ(f.testo("txt71Pformaz"), "70,00");
  EXPECT_FALSE(f.editor().var.Modificato);

  f.SSTab1->setCurrentIndex(1);
  digita(f, "txtNumAll", "8");
  EXPECT_EQ(f.testo("lblTot"), "4.256,00");
  EXPECT_EQ(f.testo("txt71"), "2.979,20");
  f.cmdSalva->click();

  const auto r =
      c().queryOne(QStringLiteral("SELECT CostoTotale, Param70, Param71, Param72, Param73, Param74 "
                                  "FROM CorsiProp WHERE Corso='0001'"));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(centesimi(r->value(0).toDouble()), 425600);
  long long quote = 0;
  for (int i = 1; i <= 5; ++i) quote += centesimi(r->value(i).toDouble());
  EXPECT_EQ(quote, 425600) << "the stored split adds up to the stored total";

  // The cost page: the four amounts, then the split's total last.
  const QString pagina = paginaPreventivo(QStringLiteral("0001"));
  for (const char* importo : {"425,60", "2.979,20"}) EXPECT_TRUE(pagina.contains(importo)) << importo;
  EXPECT_TRUE(pagina.endsWith(QStringLiteral("4.256,00"))) << pagina.right(200).toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("3.724,00"))) << pagina.toStdString();

  // Record E: the total (field 24) and the amounts of a) to e) (fields 31,
  // 33, 35, 37, 39).
  const QStringList e = recordE();
  ASSERT_GE(e.size(), 40);
  EXPECT_EQ(e.value(23), "4256.00");
  double somma = 0;
  for (int campo : {31, 33, 35, 37, 39}) somma += e.value(campo - 1).toDouble();
  EXPECT_EQ(centesimi(somma), 425600) << e.join(QLatin1Char('|')).toStdString();
}
}  // namespace
