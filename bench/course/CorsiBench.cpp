// The editions window against its speed goals, offscreen, with the tabs of
// companies, partners and delegation the program gives it: a site of 50
// editions, the shown one with 14 companies, 5 partners and 40 delegated
// cost sub-items; with and without 300 other Domande in the database, and
// (disco:1) while another process writes and syncs files on the same disk.
//   opening the window to the first edition, shown      <  30 ms
//   next edition (validate, store, reload)              <  30 ms
//   save (whole chain, store)                           <  15 ms, one commit
//   the chain over a Domanda's 100 editions             <  50 ms
//   a key typed in txt70P, correcting the shares        <   1 ms, no sync
// The counter "sync" is the fsync/fdatasync calls of one iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Dati.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/program/Collegamenti.h"
#include "bench/course/Dischi.h"
#include "platform/ui/Ui.h"
#include "tests/course/ContestoEdizioniProva.h"

namespace {
const char* kColonne =
    "NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, IdMacroCorso, CodAsse, CodMisura, CodAzione, CodQualif, "
    "PFA, DenCorso, PresenzaMinimaOre, IF_1, CodCert, NumAll, DurataAnnOre, CodPerc, CodAzi, area, sottoarea, "
    "finalita, Partner, Delega, DelegaDescrizione, DelegaMotivazioni, a11_ParamA1, a11_Ore, a11_ParamC1, "
    "RetribuzioneAllievi, CostoTotale, ContPrivato, Param70P, Param71P, Param72P, Param73P, Param74P, Param70, "
    "Param71, Param72, Param73, Param74, Param70Pformaz, Param71Pformaz, Param72Pformaz, Param73Pformaz, "
    "Param74Pformaz, ContPrivatoFormaz, IdPercorso, IdPiano";

// One database per number of other Domande, built once.
struct Base {
  QTemporaryDir cartella;
  std::shared_ptr<db::Connection> c;
};

// An edition as the window stores it: its switches agree with its child
// rows (partners and delegated items only where it says "S"), so that
// showing it asks nothing.
void edizione(db::Connection& c, long numDoma, long sede, const QString& corso, bool figli = false) {
  c.execute(QStringLiteral("INSERT INTO CorsiProp (") + QString::fromLatin1(kColonne) +
                QStringLiteral(") VALUES (?, ?, ?, 'B', 123, 900, 'E', '1', '2', 'N', '0000', ?, '0', 0, 2, 10, 40, 2, "
                               "3, '7  AREA SETTE', '72  SOTTOAREA DUE', 'FINALITA TRE', ?, ?, ?, ?, 13.3, 40, "
                               "10, 'N', 5320, 0, 10, 60, 10, 10, 10, 532, 3192, 532, 532, 532, 10, 60, 10, 10, 10, 0, "
                               "55, 800)"),
            {qlonglong(numDoma), qlonglong(sede), corso, QStringLiteral("EDIZIONE ") + corso,
             figli ? QStringLiteral("S") : QStringLiteral("N"), figli ? QStringLiteral("S") : QStringLiteral("N"),
             figli ? QStringLiteral("ATTIVITA DELEGATA") : QString(),
             figli ? QStringLiteral("MANCANO LE COMPETENZE") : QString()});
  c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                           "OperatoreAzienda, Componente, GrupOpe, Operatore, NumAll) VALUES (?, ?, ?, 'C', 9, 1, 'B', "
                           "123, 10)"),
            {qlonglong(numDoma), qlonglong(sede), corso});
}

// The reference rows the window's lists and grids read for the editions.
const char* kRiferimenti[] = {
    "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, PROV, IdPiano, Fase, Sottofase) VALUES (500, 'B', "
    "123, 1, '001', 800, 1, 1)",
    "INSERT INTO Asse VALUES ('E', 'ASSE E')",
    "INSERT INTO Misura VALUES ('E', '1', 'MISURA UNO')",
    "INSERT INTO Azione VALUES ('E', '1', '2', 'AZIONE DUE')",
    "INSERT INTO Prov_Asse (Prov, CodAsse) VALUES ('001', 'E')",
    "INSERT INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', 'E', '1')",
    "INSERT INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', 'E', '1', '2')",
    "INSERT INTO Destin (CodDest, DesDest) VALUES (4, 'OCCUPATI')",
    "INSERT INTO AzioneDestin (CodAsse, CodMisura, CodAzione, CodDest) VALUES ('E', '1', '2', 4)",
    "INSERT INTO Certif VALUES (2, 'FREQUENZA E PROFITTO')",
    "INSERT INTO T_AreaProfessionale (CodAreaProf, DescAreaProf) VALUES ('7', 'AREA SETTE')",
    "INSERT INTO T_SottoAreaProfessionale (CodAreaProf, CodSottAreaProf, DescSottoAreaProf) VALUES ('7', '2', "
    "'SOTTOAREA DUE')",
    "INSERT INTO T_AreaSottoarea (ID_AMBITO, ID_AREA_PROFESSIONALE, ID_SOTTOAREA, Id_Sottoarea_Profess, "
    "DENOMINAZIONE_1) VALUES (7, 7, 2, 72, 'SOTTOAREA DUE')",
    "INSERT INTO Finalita (CodFin, Descrizione) VALUES (3, 'FINALITA TRE')",
    "INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('001', 'VELLARO', 'VL')",
    "INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('001010', 'VELLARO', '001')",
};

Base& base(int altreDomande) {
  static std::map<int, std::unique_ptr<Base>> basi;
  auto& b = basi[altreDomande];
  if (b) return *b;
  b = std::make_unique<Base>();
  b->c = db::Connection::open(b->cartella.filePath("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  db::Connection& c = *b->c;
  db::Transaction t(c);
  schema::creaSchema(c);
  for (const char* s : kRiferimenti) c.execute(QString::fromLatin1(s));
  for (int i = 1; i <= 100; ++i) edizione(c, 500, i <= 50 ? 12 : 13, QString::number(i).rightJustified(4, '0'), i == 1);
  // The companies of the Domanda, each with its seat in the province.
  for (int op : {9, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}) {
    c.execute("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, CodFisc) VALUES ('C', ?, ?, ?)",
              {op, QStringLiteral("AZIENDA %1 SRL").arg(op), QStringLiteral("%1").arg(op, 11, 10, QLatin1Char('0'))});
    c.execute(
        "INSERT INTO Componenti (GrupOpe, Operatore, Componente, Denominazione, CodComune, Indirizzo) VALUES "
        "('C', ?, 1, 'SEDE', '001010', 'VIA UNO 1')",
        {op});
    c.execute(
        "INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, Operatore, "
        "DimAzienda) VALUES (500, 'C', ?, 'B', 123, 'P')",
        {op});
  }
  for (int i = 1; i <= 13; ++i)
    c.execute(
        "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, "
        "Componente, GrupOpe, Operatore, NumAll) VALUES (500, 12, '0001', 'C', ?, 1, 'B', 123, 0)",
        {qlonglong(100 + i)});
  for (int i = 1; i <= 5; ++i)
    c.execute(
        "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Denominazione) "
        "VALUES (500, 'B', 123, 12, '0001', ?, ?)",
        {QStringLiteral("CF%1").arg(i), QStringLiteral("PARTNER %1").arg(i)});
  // The delegable cost sub-items, copied into the first edition when its
  // delegation was chosen; two of them delegated.
  for (int i = 1; i <= 40; ++i) {
    c.execute("INSERT INTO SottoVociSpesa (VoceSpesa, SottoVoceSpesa, Descrizione, Delega) VALUES ('V', ?, ?, 'S')",
              {QStringLiteral("S%1").arg(i), QStringLiteral("SOTTOVOCE %1").arg(i)});
    c.execute(
        "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
        "SottoVoceSpesa, Selezionato) VALUES (500, 'B', 123, 12, '0001', 'V', ?, ?)",
        {QStringLiteral("S%1").arg(i), i <= 2 ? -1 : 0});
  }
  for (int d = 1; d <= altreDomande; ++d)
    for (int i = 1; i <= 10; ++i) edizione(c, 1000 + d, 12, QString::number(i).rightJustified(4, '0'));
  t.commit();
  return *b;
}

void prepara(int altreDomande) {
  DE().CorsiDB = base(altreDomande).c;
  RicollegaComandiDE();
  ContestoEdizioniProva();
}

// The runs with a busy disk keep another process writing beside the
// database for as long as they last.
std::unique_ptr<DiscoOccupato> disco(const benchmark::State& s) {
  if (s.range(1) == 0) return nullptr;
  return std::make_unique<DiscoOccupato>(base(int(s.range(0))).cartella.path());
}

// Counts the syncs of the timed iterations only.
struct ContaSync {
  benchmark::State& s;
  long prima = SyncFatte();
  ~ContaSync() {
    s.counters["sync"] = benchmark::Counter(double(SyncFatte() - prima), benchmark::Counter::kAvgIterations);
  }
};

// The controls an edition shows besides what its record holds.
VistaTabella vistaCosti() {
  VistaTabella v;
  v.testi = {{"lbl11Tot", "5.320,00"},    {"lblTot", "5.320,00"}, {"txt12A2", "0"},    {"txt12C2", "0"},
             {"lblTotDettaglioP", "100"}, {"txtB2P", "0"},        {"txt70", "532,00"}, {"txt71", "3.192,00"},
             {"txt72", "532,00"},         {"txt73", "532,00"},    {"txt74", "532,00"}};
  v.valori = {{"OptPartner(1)", 1}};
  return v;
}

struct FinestraMuta : FinestraCorsi {
  void chiudi() override {}
  void mostraElenco() override {}
};

// What the opener does: build the window, load it, show it and let it
// paint. The counters split the time (ms) into building, loading and showing.
void ApriFinestra(benchmark::State& s) {
  prepara(int(s.range(0)));
  auto occupato = disco(s);
  ContaSync conta{s};
  double fasi[3] = {0, 0, 0};
  QElapsedTimer cronometro;
  auto fase = [&](int i) {
    fasi[i] += double(cronometro.nsecsElapsed()) / 1e6;
    cronometro.restart();
  };
  for (auto _ : s) {
    cronometro.start();
    auto f = std::make_unique<Corsi>();
    fase(0);
    if (!f->Form_Load()) s.SkipWithError("load given up");
    fase(1);
    f->show();
    QApplication::processEvents();
    fase(2);
    s.PauseTiming();
    f.reset();
    QApplication::processEvents();
    s.ResumeTiming();
  }
  const char* nomi[] = {"costruisci", "carica", "mostra"};
  for (int i = 0; i < 3; ++i) s.counters[nomi[i]] = benchmark::Counter(fasi[i], benchmark::Counter::kAvgIterations);
}

// One key at a time into the first percentage of the split: a "0" before the
// 10, then a backspace that takes it away. Both texts read 10, so the column
// stays at 100 while items a) to d) take 90 of the training total: every key
// runs the split, the remainder and the correction of the shares with its
// scratch rows.
void DigitaPercentuale(benchmark::State& s) {
  prepara(int(s.range(0)));
  Corsi f;
  if (!f.Form_Load()) {
    s.SkipWithError("load given up");
    return;
  }
  f.show();
  f.SSTab1->setCurrentIndex(6);
  QApplication::processEvents();
  auto* box = qobject_cast<QLineEdit*>(f.controllo(QStringLiteral("txt70P")));
  auto occupato = disco(s);
  ContaSync conta{s};
  bool zero = true;
  for (auto _ : s) {
    if (zero) {
      box->setCursorPosition(0);
      QKeyEvent tasto(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
      QApplication::sendEvent(box, &tasto);
    } else {
      box->setCursorPosition(1);
      QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
      QApplication::sendEvent(box, &tasto);
    }
    QApplication::processEvents();
    zero = !zero;
  }
  if (f.testo(QStringLiteral("txt70Pformaz")) != QLatin1String("10,01"))
    s.SkipWithError("the shares were not corrected");
}

void Successiva(benchmark::State& s) {
  prepara(int(s.range(0)));
  VistaTabella v = vistaCosti();
  FinestraMuta w;
  EditorEdizioni ed(v, w);
  ed.Form_Load();
  ContaSync conta{s};
  for (auto _ : s) {
    if (ed.insieme.posizione() == ed.insieme.conta() - 1)
      ed.cmdFirst_Click();
    else
      ed.cmdNext_Click();
  }
}

void SalvaEdizioneMostrata(benchmark::State& s) {
  prepara(int(s.range(0)));
  VistaTabella v = vistaCosti();
  FinestraMuta w;
  EditorEdizioni ed(v, w);
  ed.Form_Load();
  auto occupato = disco(s);
  ContaSync conta{s};
  for (auto _ : s) ed.cmdSalva_Click();
}

void CatenaCentoEdizioni(benchmark::State& s) {
  prepara(int(s.range(0)));
  db::Connection& c = *DE().CorsiDB;
  for (auto _ : s) {
    int valide = 0;
    const auto righe = c.query(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=? ORDER BY Corso"), {500});
    for (const db::Row& r : righe) {
      ContestoCorso().SedeInteressata = r.value("SedeInteressata").toString();
      const ChiaveEdizione k = ChiaveDi(r.value("Corso").toString());
      VistaTabella v = vistaCosti();
      CaricaCampi(v, r, [&] { return TipoCommittenti(c, k); });
      FontiVerificaBase f(c, k);
      if (!PrimaRegolaFallita(v, f, false)) ++valide;
    }
    benchmark::DoNotOptimize(valide);
  }
}
}  // namespace

// Other Domande in the database; another process busy on the disk.
void ConDisco(benchmark::internal::Benchmark* b) {
  b->ArgNames({"altre", "disco"})->Args({0, 0})->Args({300, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
}

BENCHMARK(ApriFinestra)->Apply(ConDisco);
BENCHMARK(Successiva)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SalvaEdizioneMostrata)->Apply(ConDisco);
BENCHMARK(DigitaPercentuale)->Apply(ConDisco);
BENCHMARK(CatenaCentoEdizioni)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

// A benchmark shows no box: one would mean the scenario went wrong.
struct UiMuta : ui::Service {
  int messageBox(const ui::MessageBoxCall& b) override {
    fprintf(stderr, "box: %s | %s\n", qPrintable(b.title), qPrintable(b.text));
    std::abort();
  }
  [[noreturn]] void endProgram(int) override { std::abort(); }
  void setWaitCursor(bool) override {}
  void beep() override {}
  bool openUrl(const QString&) override { return false; }
  void showTextFile(const QString&, const QString&) override {}
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  void processEvents() override {}
  int execDialog(QDialog&) override { return 0; }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UiMuta muta;
  ui::installService(&muta);
  // The window gets its tabs as the program gives them.
  CollegaSottosistemi();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DE().CorsiDB.reset();
  return 0;
}
