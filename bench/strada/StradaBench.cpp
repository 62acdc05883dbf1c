// The work a Domanda of 100 course editions goes through with no user wait
// between the steps, the procedures called one after the other as the windows
// call them: it becomes current, passes the checks before printing, is printed
// final to PDF and locked, its transmission file is written, its editions are
// exported (text and workbook), and the database is backed up. Goal: the whole
// chain under 5 s. Then the process's peak resident memory (VmHWM) with that
// Domanda open and printed; goal: under 200 MB.
//
//   bench_strada [rounds] [--benchmark_repetitions=N]    (default 3 rounds, N times; each in a fresh
//                                                         program folder)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/exchange/frmBackup_Dati.h"
#include "app/exchange/frmRiepEdizioni_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/schema/Schema.h"
#include "app/main/ControllaDomanda.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "app/transmission/Trasmis_Dati.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "bench/support/Domanda100.h"
#include "bench/support/Ripetizioni.h"
#include "bench/support/UtenteAssente.h"
#include "tests/support/ContestoProva.h"

namespace {

const QString kSorgenti = QStringLiteral(QB_SOURCE_DIR);

long PiccoMemoriaKB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// A program folder with the page templates, a settings file and the database
// holding the Domanda; the database is left closed.
void PreparaCartella(const QString& cartella) {
  for (const QString& nome : QDir(kSorgenti + QStringLiteral("/data/templates")).entryList({"*.html"}))
    QFile::copy(kSorgenti + QStringLiteral("/data/templates/") + nome, cartella + QLatin1Char('/') + nome);
  // The workbook export starts from the model that ships beside the program.
  QFile modello(cartella + QStringLiteral("/RiepilogoEdizioni.xls"));
  modello.open(QIODevice::WriteOnly);
  modello.close();
  QFile ini(cartella + QStringLiteral("/QB63ZAL.INI"));
  ini.open(QIODevice::WriteOnly);
  ini.write(
      "[BaseDati]\r\nNumDoma=0\r\n[Installazione]\r\nTipo=StandAlone\r\nPROVIDER=Microsoft.Jet.OLEDB.4.0\r\n"
      "Versione=SERVER\r\n");
  ini.close();
  auto c = db::Connection::open(cartella + QStringLiteral("/QB63ZAL.mdb"), QString::fromLatin1(kPasswordBaseDati),
                                db::OpenMode::Shared, true);
  {
    db::Transaction t(*c);
    schema::creaSchema(*c);
    schema::caricaDatiIniziali(*c);
    t.commit();
  }
  domanda100::Carica(*c, kSorgenti + QStringLiteral("/tests/fixtures/print-domanda.sql"));
}

// Nobody answers; a box is reported and answered with its first button, so
// that a run shows every box the chain would stop on. Only the notices that
// end a step well are expected.
class Assente : public UtenteAssente {
 public:
  Assente() : UtenteAssente("the journey") {}
  int messageBox(const ui::MessageBoxCall& c) override {
    std::printf("    box [%s] %s\n", qPrintable(c.title), qPrintable(QString(c.text).replace(QLatin1Char('\n'), u' ')));
    if (c.icon() != ui::vbInformation) ++scatole;
    return ui::vbOK;
  }
  int scatole = 0;
};

struct Passo {
  const char* nome;
  std::function<bool()> esegui;  // false: the step failed
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int giri = RunDaFare(argc, argv, 3);
  Assente nessuno;
  ui::Service* prima = ui::installService(&nessuno);

  std::vector<double> totali;
  for (int giro = 1; giro <= giri; ++giro) {
    QTemporaryDir tmp;
    const QString cartella = tmp.path();
    PreparaCartella(cartella);
    StatoInstallazione& p = Installazione();
    p.AppPath = cartella;
    p.CartellaProgramma = cartella + QLatin1Char('/');
    p.Database = cartella + QStringLiteral("/QB63ZAL.mdb");
    p.TipoInstallazione = QStringLiteral("StandAlone");
    FileINI().setNomeFile(cartella + QStringLiteral("/QB63ZAL.INI"));
    Trasmissione().EmailUtente = QStringLiteral("segreteria@cfp-vellaro.example.it");

    const std::vector<Passo> passi = {
        {"open and make current",
         [&] {
           ApriBaseDati();
           RendiCorrente(domanda100::kNumDoma);
           return Contesto().NumDoma == domanda100::kNumDoma && !Contesto().GrupOpe.isEmpty();
         }},
        {"checks before printing", [] { return ControllaDomanda(); }},
        {"final print to PDF",
         [&] {
           Stampa().TipoModello = QStringLiteral("ORIGINALE");
           StampaInCorso run;
           run.CediEventi = [] {};
           run.Form_Load();
           run.Form_Activate();
           ContestoDiProva().DomandaStampata = BloccaDomanda();
           return run.ContaPagine > 400 && QFileInfo(cartella + QLatin1Char('/') + NomePdfDomanda()).size() > 0;
         }},
        {"transmission file", [] { return CreaFile(domanda100::kNumDoma); }},
        {"editions export, text", [] { return !EsportaDatiPraticaTXT().isEmpty(); }},
        {"editions export, workbook", [] { return !EsportaDatiPraticaExcel().isEmpty(); }},
        {"backup",
         [&] {
           // The backup window closes the database before it archives it.
           ChiudiBaseDati();
           return EseguiBackup(NomeArchivioBackup(cartella + QStringLiteral("/copia.bak")), p.Database) ==
                  Esito::Eseguito;
         }},
    };
    std::printf("round %d\n", giro);
    double totale = 0;
    for (const Passo& s : passi) {
      QElapsedTimer t;
      t.start();
      const bool riuscito = s.esegui();
      const double ms = double(t.nsecsElapsed()) / 1e6;
      totale += ms;
      std::printf("  %-28s %8.1f ms%s\n", s.nome, ms, riuscito ? "" : "  FAILED");
      if (!riuscito || nessuno.scatole) return 1;
    }
    std::printf("  %-28s %8.1f ms\n", "whole chain", totale);
    totali.push_back(totale);
    ContestoDiProva() = ContestoDomanda();
  }
  std::sort(totali.begin(), totali.end());
  const double mediana = totali[totali.size() / 2];
  const long picco = PiccoMemoriaKB();
  std::printf("median of %zu rounds: %.1f ms; goal under 5000 ms: %s\n", totali.size(), mediana,
              mediana < 5000 ? "met" : "MISSED");
  std::printf("peak resident memory: %ld kB (%.1f MB); goal under 200 MB: %s\n", picco, picco / 1024.0,
              picco < 200 * 1024 ? "met" : "MISSED");
  ui::installService(prima);
  return 0;
}
