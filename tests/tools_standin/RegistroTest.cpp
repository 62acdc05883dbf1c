// What the stand-in server tells whoever walks the trial beside it: a line of
// its log for each call, there as soon as the call is answered, and each
// transmission file it accepts kept in its folder of what was received; a
// refused file, or one whose name is a path, is kept nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/NomeCaso.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempFolder.h"

namespace {

const QString kNome = QStringLiteral("QB63ZAL_987.A17");

struct Chiamata {
  const char* metodo;
  const char* percorso;
  QByteArray corpo;
  QByteArray credenziali;  // "utente:password", or empty for none
};

// The file the program writes for the Domanda 987 of A 17, as saved.
QByteArray FileBuono() {
  QFile f(fixturePath(QStringLiteral("transmission-golden.A17")));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The upload's body: the name, a line feed, each line with a line feed.
QByteArray CorpoUpload(const QString& nome, const QByteArray& file) {
  return nome.toLatin1() + "\n" + QByteArray(file).replace("\r\n", "\n");
}

class Registro : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella_.isValid());
    const QString dati = cartella_.filePath(QStringLiteral("dati"));
    ASSERT_TRUE(QDir().mkpath(dati));
    scrivi(dati + "/VERSIONE.txt", "1.0.0#1.0.5#N##");
    scrivi(dati + "/AZIENDE_Operatori.txt",
           "#A#,#12#,#Centro Vellarese#,#01#,#80012340012#,#80012340012#,#1#,#Centro Vellarese#,#Via delle "
           "Industrie 32#,#10100#,#001001#,#NULL#,#NULL#,#NULL#\r\n");
    scrivi(dati + "/LISTADETERMINE.txt",
           "#A#,#12#,#iddet=903#,#Determina n. 903#\r\n#A#,#12#,#iddet=904#,#Determina n. 904#\r\n");
    scrivi(dati + "/AZIENDE_Componenti.txt",
           "#A#,#12#,#1#,#Centro Vellarese#,#001001#,#NULL#,#Via delle Industrie 32#\r\n"
           "#A#,#12#,#2#,#Centro Vellarese - sede di Borgo Nuovo#,#001010#,#NULL#,#Corso Italia 87#\r\n");
    const pid_t test = getpid();
    server_.setChildProcessModifier([test] { FinisceColTest(test); });
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral(QB_BINARY_DIR "/tools/authority-standin/authority-standin"),
                  {"--http-port", "0", "--data", dati, "--ricevuti", ricevuti()});
    const QByteArray porta = leggiRiga();
    ASSERT_TRUE(porta.startsWith("HTTP ")) << porta.toStdString();
    porta_ = porta.mid(5).trimmed().toInt();
  }
  void TearDown() override {
    server_.terminate();
    if (!server_.waitForFinished(30000)) server_.kill();
  }

  QString ricevuti() const { return cartella_.filePath(QStringLiteral("ricevuti")); }

  static void scrivi(const QString& percorso, const QByteArray& testo) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
  }

  // The next line the server prints, as it comes; empty when none comes.
  QByteArray leggiRiga() {
    while (!server_.canReadLine())
      if (!server_.waitForReadyRead(60000)) return {};
    return server_.readLine().chopped(1);
  }
  // The next line of the log, without its time (which must be there).
  std::string rigaDelRegistro() {
    const QByteArray riga = leggiRiga();
    if (riga.isEmpty()) return "(nessuna riga)";
    static const QRegularExpression kOra(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9] "));
    if (!kOra.match(QString::fromLatin1(riga)).hasMatch()) return "senza ora: " + riga.toStdString();
    return riga.mid(9).toStdString();
  }

  // A call as the program makes it; the answer's body.
  QByteArray chiama(const Chiamata& c) {
    QNetworkRequest r(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(c.percorso)));
    r.setTransferTimeout(60000);
    if (!c.credenziali.isEmpty()) r.setRawHeader("Authorization", "Basic " + c.credenziali.toBase64());
    if (QByteArray(c.metodo) == "POST" && !QByteArray(c.percorso).contains("upload")) {
      r.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
      r.setRawHeader("Proxy-Connection", "Keep-Alive");
      r.setRawHeader("HTTP", "Protocol Version = HTTP/1.1");
    }
    QNetworkAccessManager m;
    QNetworkReply* risposta = QByteArray(c.metodo) == "POST" ? m.post(r, c.corpo) : m.get(r);
    QEventLoop attesa;
    QObject::connect(risposta, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    if (!risposta->isFinished()) attesa.exec();
    const QByteArray corpo = risposta->readAll();
    delete risposta;
    return corpo;
  }
  QByteArray carica(const QString& nome, const QByteArray& file) {
    return chiama({"POST", "/cgi-bin/fp/upload/allegati_fp_upload", CorpoUpload(nome, file), "robot:#plume#42!"});
  }

  QTemporaryDir cartella_;
  QProcess server_;
  int porta_ = 0;
};

// Each call's line is in the log before the next call: what was asked, the
// answer's status and its first words (a list's closing EOF named, not
// counted), a package's blocks with their lines.
TEST_F(Registro, UnaRigaPerChiamataScrittaSubito) {
  const QByteArray credenziali = "qb63zal:Borvalle2018";
  const struct {
    Chiamata chiamata;
    const char* riga;
  } casi[] = {
      {{"GET", "/VERSIONE", {}, {}}, "VERSIONE GET -> 200 1.0.0#1.0.5#N##"},
      {{"POST", "/AZIENDE", "g=A&c=12", credenziali},
       "AZIENDE POST g=A&c=12 -> 200 Operatori.txt 1 riga, Componenti.txt 2 righe"},
      {{"POST", "/AZIENDE", "g=A&c=X", credenziali},
       "AZIENDE POST g=A&c=X -> 200 ERRORE: codice operatore non valido (X)."},
      {{"POST", "/AZIENDE", "g=A&c=12", {}}, "AZIENDE POST g=A&c=12 -> 401 pagina \"401 Non autorizzato\""},
      {{"POST", "/LISTADETERMINE", "gruppo=A&codice=12&orlix_id=4827301956284710365", {}},
       "LISTADETERMINE POST gruppo=A&codice=12&orlix_id=4827301956284710365 -> 200 #iddet=903#,#Determina n. 903# "
       "(+1 riga, EOF)"},
  };
  for (const auto& caso : casi) {
    chiama(caso.chiamata);
    EXPECT_EQ(rigaDelRegistro(), caso.riga);
  }
}

TEST_F(Registro, UnFileAccettatoVieneConservatoComeSalvato) {
  const QByteArray buono = FileBuono();
  ASSERT_FALSE(buono.isEmpty());
  EXPECT_EQ(carica(kNome, buono), "OK - Trasmissione completata con successo");
  EXPECT_EQ(rigaDelRegistro(), "allegati_fp_upload POST " + kNome.toStdString() + " -> 200 accettato, conservato in " +
                                   (ricevuti() + "/" + kNome).toStdString());
  EXPECT_EQ(QDir(ricevuti()).entryList(QDir::Files | QDir::Hidden), QStringList{kNome});
  QFile conservato(ricevuti() + "/" + kNome);
  ASSERT_TRUE(conservato.open(QIODevice::ReadOnly));
  EXPECT_EQ(conservato.readAll(), buono);
}

struct Rifiuto {
  const char* nome;
  const char* file;  // the name the upload gives the file
  QByteArray (*contenuto)();
  const char* motivo;
};

const Rifiuto kRifiuti[] = {
    {"FileSenzaChiusura", "QB63ZAL_987.A17",
     [] {
       QByteArray f = FileBuono();
       return f.left(f.lastIndexOf("#Z#,#EOF#"));
     },
     "manca la riga di chiusura #Z#,#EOF#"},
    {"NomeConPercorso", "../QB63ZAL_987.A17", FileBuono, "nome del file non valido: ../QB63ZAL_987.A17"},
};

class RegistroRifiuto : public Registro, public ::testing::WithParamInterface<Rifiuto> {};

TEST_P(RegistroRifiuto, UnFileRifiutatoNonVieneConservatoDaNessunaParte) {
  const Rifiuto& caso = GetParam();
  EXPECT_EQ(carica(QString::fromLatin1(caso.file), caso.contenuto()),
            QByteArray("ERRORE: file di trasmissione rifiutato - ") + caso.motivo);
  EXPECT_EQ(rigaDelRegistro(),
            std::string("allegati_fp_upload POST ") + caso.file + " -> 200 rifiutato: " + caso.motivo);
  EXPECT_TRUE(QDir(ricevuti()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(QFile::exists(cartella_.filePath(kNome))) << "kept beside the folder of what was received";
}

using nome_caso::PrintTo;
INSTANTIATE_TEST_SUITE_P(Casi, RegistroRifiuto, ::testing::ValuesIn(kRifiuti), NomeCaso());

}  // namespace
