// The stand-in server reads what it receives as the authority does: the file
// the program's writer makes is taken; a file with one fault is refused with
// that fault, both as saved (read with CR LF) and as uploaded; and the upload
// window quotes the server's reason to the user.
#include <QFile>
#include <QProcess>

#include "app/foundation/Aiuto.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/frmInet_Dati.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/net/Transfer.h"
#include "platform/text/Cp1252.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ServerProva.h"

namespace {

const QString kNome = QStringLiteral("QB63ZAL_987.A17");

// The file's lines without their ends, and back.
QList<QByteArray> Righe(const QByteArray& file) {
  QList<QByteArray> r = file.split('\n');
  r.removeLast();
  for (QByteArray& riga : r) riga.chop(1);
  return r;
}
QByteArray Unisci(const QList<QByteArray>& righe) { return righe.join("\r\n") + "\r\n"; }

struct Caso {
  const char* nome;
  QByteArray (*guasta)(const QByteArray& buono);  // the good file with one fault
  const char* motivoFile;                         // the fault the saved file shows
  const char* motivoUpload;  // the fault the upload shows; nullptr: the upload's re-read lines hide it
};

const Caso kCasi[] = {
    {"RecordFuoriOrdine",
     [](const QByteArray& b) {
       auto r = Righe(b);
       r.swapItemsAt(3, 4);  // the second C after the D
       return Unisci(r);
     },
     "riga 5: record C fuori ordine (dopo un record D)", "riga 5: record C fuori ordine (dopo un record D)"},
    {"CampoMancante",
     [](const QByteArray& b) {
       auto r = Righe(b);
       r[4].replace("#SR#,", "");  // the legal form of record D
       return Unisci(r);
     },
     "riga 5: il record D ha 11 campi invece di 12", "riga 5: il record D ha 11 campi invece di 12"},
    {"SoloLineFeed", [](const QByteArray& b) { return QByteArray(b).replace("\r\n", "\n"); },
     "riga 1: la riga termina con un line feed senza CR (attesi CR LF)", nullptr},
    {"SequenzaUtf8", [](const QByteArray& b) { return QByteArray(b).replace("CITT\xC0", "CITT\xC3\x80"); },
     "riga 4: sequenza di byte UTF-8: il file deve essere in Windows-1252",
     "riga 4: sequenza di byte UTF-8: il file deve essere in Windows-1252"},
    {"SenzaChiusura",
     [](const QByteArray& b) {
       auto r = Righe(b);
       r.removeLast();
       return Unisci(r);
     },
     "manca la riga di chiusura #Z#,#EOF#", "manca la riga di chiusura #Z#,#EOF#"},
    {"NumeroDomandaDiverso",
     [](const QByteArray& b) {
       auto r = Righe(b);
       r[5].replace("#E#,#987#", "#E#,#988#");
       return Unisci(r);
     },
     "riga 6: numero domanda 988 diverso da 987 del nome del file",
     "riga 6: numero domanda 988 diverso da 987 del nome del file"},
    {"CancellettoNelValore",
     [](const QByteArray& b) {
       auto r = Righe(b);
       r[2].replace("VIA ROMA 1", "VIA ROMA #1");
       return Unisci(r);
     },
     "riga 3: il campo 12 contiene il carattere #", "riga 3: il campo 12 contiene il carattere #"},
};

class LettoreServer : public ServerProva, public ::testing::WithParamInterface<Caso> {
 protected:
  // The file the program's writer makes of the Domanda.
  QByteArray fileBuono() {
    EXPECT_TRUE(CreaFile(987));
    return cartella.read(kNome);
  }
  // The stand-in's reading of a saved file: "OK" or the fault.
  std::string verificaFile(const QByteArray& file) {
    cartella.write(kNome, file);
    QProcess p;
    p.start(QStringLiteral(QB_BINARY_DIR "/tools/authority-standin/authority-standin"),
            {QStringLiteral("--verifica"), cartella.file(kNome)});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toStdString();
  }
  // The upload service's answer to a body.
  std::string carica(const QByteArray& corpo) {
    net::Transfer t;
    t.setTimeout(20000);
    EXPECT_TRUE(t.execute(IndirizzoUpload().toString(QUrl::FullyEncoded), "POST", corpo));
    t.waitForFinished();
    return cp1252::decode(t.body()).toStdString();
  }
  // The body the upload window sends for the file of the program folder.
  QByteArray corpoDi(const QByteArray& file) {
    cartella.write(kNome, file);
    return cp1252::encode(LeggiFileTesto(kNome));
  }
};

TEST_F(LettoreServer, IlFileDelloScrittoreVieneAccettatoSalvatoECaricato) {
  const QByteArray buono = fileBuono();
  EXPECT_EQ(verificaFile(buono), "OK");
  EXPECT_EQ(carica(corpoDi(buono)), "OK - Trasmissione completata con successo");
}

TEST_P(LettoreServer, UnSoloGuastoVieneRifiutatoColSuoMotivo) {
  const Caso& caso = GetParam();
  const QByteArray guasto = caso.guasta(fileBuono());
  EXPECT_EQ(verificaFile(guasto), caso.motivoFile);
  const std::string risposta = carica(corpoDi(guasto));
  if (caso.motivoUpload)
    EXPECT_EQ(risposta, std::string("ERRORE: file di trasmissione rifiutato - ") + caso.motivoUpload);
  else
    EXPECT_EQ(risposta, "OK - Trasmissione completata con successo");
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Guasti, LettoreServer, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LettoreServer, IlCorpoDelCaricamentoVuoleLineFeedSoliENomeCoerente) {
  const QByteArray buono = fileBuono();
  // The file's text posted as it stands, CR LF kept.
  EXPECT_EQ(carica(kNome.toLatin1() + "\n" + buono),
            "ERRORE: file di trasmissione rifiutato - riga 1: ritorno carrello (CR) nel testo inviato: ogni riga deve "
            "finire con un solo line feed");
  // The last line cut short of its line feed.
  QByteArray corpo = corpoDi(buono);
  corpo.chop(1);
  EXPECT_EQ(carica(corpo),
            "ERRORE: file di trasmissione rifiutato - riga 16: l'ultima riga non termina con un line feed");
  // A name of another operator than the file's records.
  corpo = corpoDi(buono).replace(kNome.toLatin1(), "QB63ZAL_987.B17");
  EXPECT_EQ(carica(corpo),
            "ERRORE: file di trasmissione rifiutato - riga 1: operatore A17 diverso da B17 del nome del file");
}

// A line break kept in a site's address (multi-line boxes store CR LF, and
// record C writes its texts unchanged) breaks the record in two: the server
// refuses the file and the upload window quotes its reason; the file stays.
TEST_F(LettoreServer, LaFinestraDiInvioMostraIlMotivoDelRifiuto) {
  c().execute(
      "UPDATE CorsiCompo SET Indirizzo='VIA ROMA 1' || char(13) || char(10) || 'SCALA B' "
      "WHERE GrupOpe='A' AND Operatore=17 AND Componente=1");
  ui->expectBox("Errore restituito dal Server", ui::vbOK,
                "Operazione non riuscita (server di destinazione: " + Installazione().Server +
                    "). Il server ha restituito il seguente messaggio di errore: \r\n\r\nERRORE: file di trasmissione "
                    "rifiutato - riga 3: record non racchiuso tra #\r\n\r\nControllare i dati immessi");
  Collegamento inet;
  EXPECT_EQ(InviaDomanda(inet, "ente@alfa.example"), EsitoInvio::Fallito);
  EXPECT_TRUE(cartella.exists(kNome));
  EXPECT_EQ(c().scalar("SELECT DomandaTrasmessa FROM Domande WHERE NumDoma=987").toLongLong(), 0);
}

}  // namespace
