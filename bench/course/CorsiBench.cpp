// The editions window against its speed goals, offscreen: a site of 50
// editions, the shown one with 14 companies, 5 partners and 40 cost
// sub-items; with and without 300 other Domande in the database.
//   opening the window to the first edition        < 150 ms
//   next edition (validate, store, reload)         <  30 ms
//   save (whole chain, store)                      <  15 ms
//   the chain over a Domanda's 100 editions        <  50 ms
//   a key typed in txt70P, correcting the shares   <   3 ms
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Dati.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"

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

void edizione(db::Connection& c, long numDoma, long sede, const QString& corso) {
  c.execute(QStringLiteral("INSERT INTO CorsiProp (") + QString::fromLatin1(kColonne) +
                QStringLiteral(") VALUES (?, ?, ?, 'B', 123, 900, 'E', '1', '2', 'N', '0000', ?, '0', 0, 2, 10, 40, 2, "
                               "3, '7  AREA SETTE', '72  SOTTOAREA DUE', 'FINALITA TRE', 'N', 'N', '', '', 13.3, 40, "
                               "10, 'N', 5320, 0, 10, 60, 10, 10, 10, 532, 3192, 532, 532, 532, 10, 60, 10, 10, 10, 0, "
                               "55, 800)"),
            {qlonglong(numDoma), qlonglong(sede), corso, QStringLiteral("EDIZIONE ") + corso});
  c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                           "OperatoreAzienda, Componente, GrupOpe, Operatore, NumAll) VALUES (?, ?, ?, 'C', 9, 1, 'B', "
                           "123, 10)"),
            {qlonglong(numDoma), qlonglong(sede), corso});
}

Base& base(int altreDomande) {
  static std::map<int, std::unique_ptr<Base>> basi;
  auto& b = basi[altreDomande];
  if (b) return *b;
  b = std::make_unique<Base>();
  b->c = db::Connection::open(b->cartella.filePath("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  db::Connection& c = *b->c;
  db::Transaction t(c);
  schema::creaSchema(c);
  for (const char* s : {"INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, IdPiano, Fase) VALUES (500, 'B', "
                        "123, '001', 800, 1)",
                        "INSERT INTO Asse VALUES ('E', 'ASSE E')", "INSERT INTO Misura VALUES ('E', '1', 'MISURA UNO')",
                        "INSERT INTO Azione VALUES ('E', '1', '2', 'AZIONE DUE')",
                        "INSERT INTO Certif VALUES (2, 'FREQUENZA E PROFITTO')"})
    c.execute(QString::fromLatin1(s));
  for (int i = 1; i <= 100; ++i) edizione(c, 500, i <= 50 ? 12 : 13, QString::number(i).rightJustified(4, '0'));
  for (int i = 1; i <= 13; ++i)
    c.execute(
        "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, "
        "Componente, GrupOpe, Operatore, NumAll) VALUES (500, 12, '0001', 'C', ?, 1, 'B', 123, 0)",
        {qlonglong(100 + i)});
  for (int i = 1; i <= 5; ++i)
    c.execute(
        "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale) VALUES "
        "(500, 'B', 123, 12, '0001', ?)",
        {QStringLiteral("CF%1").arg(i)});
  for (int i = 1; i <= 40; ++i)
    c.execute(
        "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
        "SottoVoceSpesa, Selezionato) VALUES (500, 'B', 123, 12, '0001', 'V', ?, 0)",
        {QStringLiteral("S%1").arg(i)});
  for (int d = 1; d <= altreDomande; ++d)
    for (int i = 1; i <= 10; ++i) edizione(c, 1000 + d, 12, QString::number(i).rightJustified(4, '0'));
  t.commit();
  return *b;
}

void prepara(int altreDomande) {
  DE().CorsiDB = base(altreDomande).c;
  RicollegaComandiDE();
  ContestoDiProva().NumDoma = 500;
  ContestoDiProva().GrupOpe = QStringLiteral("B");
  ContestoDiProva().Operatore = 123;
  ContestoCorso().SedeInteressata = QStringLiteral("12");
  ContestoCorso().MacroCorso = 900;
}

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

// The lists of tabs 0 and 1 as the load of the fixture's editions needs them.
void listeFinte() {
  static bool liste = false;
  if (!liste) {
    liste = true;
    RegistraEstensioneCorsi([](Corsi& f) {
      f.registraAzione("IniAsse", [&f] { qobject_cast<QComboBox*>(f.controllo("cmbAsse"))->addItem("E  ASSE E"); });
      f.registraAzione("IniMisura",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbMisura"))->addItem("1  MISURA UNO"); });
      f.registraAzione("IniAzione",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbAzione"))->addItem("2  AZIONE DUE"); });
      f.registraAzione("IniCert",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbCert"))->addItem("2  FREQUENZA E PROFITTO"); });
      f.registraAzione("IniCmbArea",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbArea"))->addItem("7  AREA SETTE"); });
      f.registraAzione("IniCmbSottoArea",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbSottoArea"))->addItem("72  SOTTOAREA DUE"); });
      f.registraAzione("IniCmbFinalita",
                       [&f] { qobject_cast<QComboBox*>(f.controllo("cmbFinalita"))->addItem("FINALITA TRE"); });
    });
  }
}

void ApriFinestra(benchmark::State& s) {
  prepara(int(s.range(0)));
  listeFinte();
  for (auto _ : s) {
    Corsi f;
    if (!f.Form_Load()) s.SkipWithError("load given up");
  }
}

// One key at a time into the first percentage of the split: a "0" before the
// 10, then a backspace that takes it away. Both texts read 10, so the column
// stays at 100 while items a) to d) take 90 of the training total: every key
// runs the split, the remainder and the correction of the shares with its
// scratch rows.
void DigitaPercentuale(benchmark::State& s) {
  prepara(int(s.range(0)));
  listeFinte();
  Corsi f;
  if (!f.Form_Load()) {
    s.SkipWithError("load given up");
    return;
  }
  auto* box = qobject_cast<QLineEdit*>(f.controllo(QStringLiteral("txt70P")));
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

BENCHMARK(ApriFinestra)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Successiva)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SalvaEdizioneMostrata)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(DigitaPercentuale)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DE().CorsiDB.reset();
  return 0;
}
