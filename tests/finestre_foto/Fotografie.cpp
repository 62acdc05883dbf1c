// qb_fotografie: opens every window on the road of a Domanda, with a program
// folder and a database like the trial's (Domanda 4567 of 100 editions
// current), and saves a picture of each (and of each page of its tabs) into
// the folder given, for a person to look at them side by side. Windows that
// other windows open through the modal run are pictured where they open.
// Beside the pictures it writes report.txt: the message boxes met, and what
// can be read off the widgets by program: a text longer than its control,
// controls of one window overlapping, and a tab order that runs against the
// form (back up and to the left).
//
//   xvfb-run -a build/tests/finestre_foto/qb_fotografie /work/shots/23
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "app/course/ApriCorsi.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/EleCorsi.h"
#include "app/exchange/Browser.h"
#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/frmBackup.h"
#include "app/exchange/frmFlagAgg.h"
#include "app/exchange/frmRiepEdizioni.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Frm_Impostazioni.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/SplashScreen.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/frmConferma.h"
#include "app/foundation/frmInstOper.h"
#include "app/foundation/frmOpzioni.h"
#include "app/foundation/frmServerClient.h"
#include "app/foundation/schema/Schema.h"
#include "app/main/FrmnReg.h"
#include "app/main/Invia.h"
#include "app/main/Main.h"
#include "app/main/SelPiano.h"
#include "app/main/Seldoma.h"
#include "app/main/frmMailAggInst.h"
#include "app/main/frmRiepDomanda.h"
#include "app/main/frmSottofase.h"
#include "app/parties/ApriParti.h"
#include "app/parties/frmElenchiCompilati.h"
#include "app/parties/frmElencoAziende.h"
#include "app/parties/frmVaiAzienda.h"
#include "app/plan/frmPianoArea.h"
#include "app/print/SelBozza.h"
#include "app/print/StBozza.h"
#include "app/print/Stampa.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam.h"
#include "app/print/frmNOTEstampa.h"
#include "app/program/Collegamenti.h"
#include "app/reference/FrmScaricoDB.h"
#include "app/reference/ListaDetermine.h"
#include "app/sites/ApriSedi.h"
#include "app/sites/FrmEleSedi.h"
#include "app/transmission/Trasmis.h"
#include "app/transmission/frmInet.h"
#include "bench/support/Domanda100.h"
#include "platform/text/VbError.h"
#include "platform/ui/QtService.h"
#include "platform/ui/Ui.h"
#include "tests/course/ContestoEdizioniProva.h"
#include "tests/support/ContestoProva.h"
#include "tests/support/SenzaUtente.h"

namespace {

// Root of the source tree, fixed when the program is built. Prepara reads the settings template,
// help, tables and the SQL fixture from it, so the tree must still be there when the pictures are
// taken.
const QString kSorgenti = QStringLiteral(QB_SOURCE_DIR);
// Build folder, also fixed at build time; main takes the registration tool and the two control
// libraries from it.
const QString kBuild = QStringLiteral(QB_BINARY_DIR);

// Lets the event loop run for at least `ms` milliseconds, in turns of up to 20 ms, so that
// layouts, paints and short timers finish before a picture. The handlers of the open window run in
// here too, and may open further dialogs that land in Fotografo::execDialog while foto is still
// waiting.
void Attendi(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Names a widget for the report by its object name, or by its class name when it has none. Buttons
// and labels add their text, and a label's is cut at 40 characters to keep the report line short.
QString Descrivi(const QWidget* w) {
  QString nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) nome += QStringLiteral(" \"") + b->text() + u'"';
  if (auto* l = qobject_cast<const QLabel*>(w)) nome += QStringLiteral(" \"") + l->text().left(40) + u'"';
  return nome;
}

// Stands in for the user while the program runs: installed as the ui service, it receives the
// modal dialogs, message boxes and end-of-program calls that the windows make. Each picture goes
// through foto, then salva, then esamina, and all of them write to the one report, so the findings
// follow the picture they belong to.
class Fotografo : public SenzaUtente {
 public:
  explicit Fotografo(const QString& cartella) : cartella_(cartella) {
    QDir().mkpath(cartella);
    rapporto_.setFileName(QDir(cartella).filePath(QStringLiteral("report.txt")));
    // Opening for writing empties the report of a former run. Old pictures stay in the folder
    // unless a new one gets the same number and name.
    rapporto_.open(QIODevice::WriteOnly | QIODevice::Text);
  }

  void scrivi(const QString& riga) {
    QTextStream(&rapporto_) << riga << '\n';
    // Flushed at each line, so that if the run crashes the report still ends at the last thing
    // that happened.
    rapporto_.flush();
  }

  // The picture of a window (shown first when hidden), then of each further
  // page of its tabs; `pagine` limits how many pages are pictured.
  void foto(QWidget* w, QString nome = {}, int pagine = 99) {
    // Callers that give no name get files named after the window's object name.
    if (nome.isEmpty()) nome = w->objectName();
    if (!w->isVisible()) w->show();
    // The first picture needs the longer wait, because the window may have been shown just now and
    // has yet to lay itself out and paint.
    Attendi(250);
    salva(w, nome);
    for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
      // Tab widgets inside a page that is not open are hidden, and are passed over until a visible
      // one is found.
      if (!t->isVisible()) continue;
      const int prima = t->currentIndex();
      // `pagine` bounds the page index, not the number of pictures. With 2, and page 0 open, just
      // page 1 is added; with page 3 open, pages 0 and 1 are both added to the picture already
      // taken.
      for (int i = 0; i < t->count() && i < pagine; ++i) {
        // The page open at the start is already in the first picture, and a disabled page is one
        // the user could not reach.
        if (i == prima || !t->isTabEnabled(i)) continue;
        t->setCurrentIndex(i);
        Attendi(150);
        salva(w, nome + QStringLiteral("-scheda%1").arg(i));
      }
      // The page is put back because some windows live on after their picture, such as the main
      // form.
      t->setCurrentIndex(prima);
      break;  // the window's own tabs; tabs inside a page show with it
    }
  }

  // A window that runs modally is pictured where it opens and closed at once.
  int execDialog(QDialog& d) override {
    // Counts the dialogs open inside one another: a dialog being pictured can open another from
    // its own events while Attendi runs. The first two levels are pictured; a deeper one is
    // answered without being shown, which keeps a chain of dialogs from going on without end.
    ++profondita_;
    if (profondita_ <= 2) {
      // Set before foto shows the window, since Qt takes up a change of modality only at the next
      // show.
      d.setModal(true);
      // The window named Corsi is held to its first two pages; other dialogs have their enabled
      // pages pictured up to the default limit.
      foto(&d, QString(), d.objectName() == QLatin1String("Corsi") ? 2 : 99);
    }
    // Hidden, not destroyed: the dialog belongs to the opener, which may still read its fields
    // after this returns.
    d.hide();
    --profondita_;
    // The opener sees a cancelled dialog, so it takes the same way as when a user backs out.
    return QDialog::Rejected;
  }

  int messageBox(const ui::MessageBoxCall& c) override {
    // Both values go into one arg call, so a "%1" inside the title or the text is not taken for a
    // placeholder. The CRLF breaks become " / " to keep the box on one report line.
    scrivi(QStringLiteral("  box [%1] %2")
               .arg(c.title, QString(c.text).replace(QLatin1String("\r\n"), QLatin1String(" / "))));
    // The last button: No or Cancel where there is one, never an action.
    switch (c.buttons()) {
      case ui::vbOKCancel:
      case ui::vbRetryCancel:
      case ui::vbYesNoCancel:
        return ui::vbCancel;
      case ui::vbYesNo:
        return ui::vbNo;
      // Ignore lets the caller go on, where Retry could bring the same box back again and again
      // with nobody there to stop it.
      case ui::vbAbortRetryIgnore:
        return ui::vbIgnore;
      default:
        return ui::vbOK;
    }
  }
  // Throws instead of leaving the process, so that Passo can note the code and the remaining
  // windows still get their pictures. Throwing also keeps the promise of noreturn.
  [[noreturn]] void endProgram(int code) override { throw ui::ProgramEnded(code); }
  void processEvents() override { QCoreApplication::processEvents(); }

  // Saves one picture and writes its heading before esamina adds the findings under it. It does
  // not show the window, so it can be called directly for one that must stay hidden.
  void salva(QWidget* w, const QString& nome) {
    // The counter is raised first and padded to two digits, so the seventh picture of a window
    // Corsi is "07-Corsi.png" and the folder lists the pictures in the order taken, up to 99.
    const QString file = QStringLiteral("%1-%2.png").arg(++numero_, 2, 10, QLatin1Char('0')).arg(nome);
    // grab paints the widget into an image by itself, so the window need be neither on top nor
    // visible.
    w->grab().save(QDir(cartella_).filePath(file));
    scrivi(QStringLiteral("%1  (%2x%3, \"%4\")").arg(file).arg(w->width()).arg(w->height()).arg(w->windowTitle()));
    esamina(w);
  }

 private:
  // What shows without looking: texts cut, controls overlapping, tab order.
  void esamina(QWidget* w) {
    // Collects the controls that take part in the overlap check, while the same loop looks for cut
    // texts.
    QList<QWidget*> foglie;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      // Visibility is asked relative to `w`, so the controls of a window that was never shown
      // still count, while those on closed tab pages drop out.
      if (!c->isVisibleTo(w) || c->width() <= 0) continue;
      const bool testo = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c);
      if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && l->pixmap().isNull()) {
        const QSize s = l->sizeHint();
        // A wrapping label has its width given, so its height at that width decides; otherwise the
        // width of the text does. One pixel is forgiven: a label 100 wide passes with a hint of
        // 101 and is reported with 102.
        const bool a = l->wordWrap() ? l->heightForWidth(l->width()) > l->height() + 1 : s.width() > l->width() + 1;
        if (a)
          scrivi(QStringLiteral("    cut: ") + Descrivi(l) +
                 QStringLiteral(" needs %1x%2, has %3x%4")
                     .arg(s.width())
                     .arg(s.height())
                     .arg(l->width())
                     .arg(l->height()));
      }
      if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty()) {
        // Estimates the width a button needs: its text without the "&" shortcut marks, plus 24
        // pixels for a check mark, radio mark or icon, or 8 for plain edges. A check box whose
        // text takes 70 needs 94; at 93 wide it passes, at 92 it is reported as cut.
        const int serve =
            b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) +
            (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->icon().isNull() ? 24 : 8);
        if (serve > b->width() + 1)
          scrivi(QStringLiteral("    cut: ") + Descrivi(b) +
                 QStringLiteral(" needs %1, has %2").arg(serve).arg(b->width()));
      }
      // The parts a user reads or uses: texts, boxes, and what paints over
      // them from inside a control (a box's shadow).
      const bool foglia = c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
      // Plain frames and panels are left out, since lying under other controls is their work.
      // ControlBase is matched by class name through the meta-object, so renaming that class or
      // its namespace would silently change what is checked here and in the pair loop below.
      if (testo || qobject_cast<QLineEdit*>(c) || c->focusPolicy() & Qt::TabFocus ||
          (foglia && c->parentWidget() && c->parentWidget()->inherits("controls::ControlBase")))
        foglie << c;
    }
    // Compares each pair once, as `j` starts after `i`.
    for (int i = 0; i < foglie.size(); ++i)
      for (int j = i + 1; j < foglie.size(); ++j) {
        QWidget* a = foglie[i];
        QWidget* b = foglie[j];
        // A control always covers the area of its own children, so such pairs say nothing.
        if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
        // Inside one control its parts lie over each other by design.
        if (a->parentWidget() == b->parentWidget() && a->parentWidget()->inherits("controls::ControlBase")) continue;
        // Positions are taken relative to the window, because two controls with different parents
        // have coordinates that cannot be compared as they stand.
        const QRect ra(a->mapTo(w, QPoint()), a->size());
        const QRect rb(b->mapTo(w, QPoint()), b->size());
        const QRect x = ra.intersected(rb);
        // A shared strip of up to 2 pixels is let through, as when two frames touch: 2x20 is
        // passed over, 3x20 is reported. Controls that do not meet give an empty rectangle and
        // fall out here as well.
        if (x.width() > 2 && x.height() > 2)
          scrivi(QStringLiteral("    overlap: ") + Descrivi(a) + QStringLiteral(" / ") + Descrivi(b));
      }
    // The focus chain among the controls a user reaches with Tab.
    QList<QWidget*> catena;
    // Qt links the widgets of a window in a ring, so the walk starts after the window and ends on
    // coming back to it. The list is held to 500 controls.
    for (QWidget* c = w->nextInFocusChain(); c && c != w && catena.size() < 500; c = c->nextInFocusChain())
      if (w->isAncestorOf(c) && c->isVisibleTo(w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) catena << c;
    QStringList ordine;
    // Object names alone are listed here, so an unnamed control leaves an empty place between two
    // ">".
    for (QWidget* c : catena) ordine << c->objectName();
    scrivi(QStringLiteral("    tab: ") + ordine.join(QLatin1String(" > ")));
    for (int i = 1; i < catena.size(); ++i) {
      const QPoint p = catena[i - 1]->mapTo(w, QPoint());
      const QPoint q = catena[i]->mapTo(w, QPoint());
      // Compares top-left corners and reports a step that goes both up and left by more than 4
      // pixels. From (200,100) to (10,60) is reported; to (10,130), the start of the next row, or
      // to (300,60), the top of the next column, is not. The return from the last control to the
      // first is not compared.
      if (q.y() + 4 < p.y() && q.x() + 4 < p.x())
        scrivi(QStringLiteral("    tab back: ") + Descrivi(catena[i - 1]) + QStringLiteral(" > ") +
               Descrivi(catena[i]));
    }
  }

  QString cartella_;
  QFile rapporto_;
  // Runs on through the whole session, so pictures from different windows share one sequence.
  int numero_ = 0;
  int profondita_ = 0;
};

// Reached by the step lambdas and helpers, which capture nothing. It points at an object local to
// main and owns nothing; it must be set before the first Passo.
Fotografo* g_foto = nullptr;

// One step of the road: a window's failure is written down and the road goes on.
void Passo(const char* nome, const std::function<void()>& passo) {
  // The heading is written before the step runs, so that boxes, pictures and errors gather under
  // the right name.
  g_foto->scrivi(QStringLiteral("== ") + QLatin1String(nome));
  try {
    // A throw leaves the rest of the step undone, but what it had already changed in the shared
    // program state stays for the steps after it.
    passo();
  } catch (const ui::ProgramEnded& e) {
    g_foto->scrivi(QStringLiteral("  the program would end (%1)").arg(e.code));
  } catch (const VbError& e) {
    // VbError and ProgramEnded have handlers of their own, ahead of the general one, so that the
    // error number or exit code reaches the report.
    g_foto->scrivi(QStringLiteral("  error %1 %2").arg(e.number).arg(e.description));
  } catch (const std::exception& e) {
    g_foto->scrivi(QStringLiteral("  exception ") + QString::fromUtf8(e.what()));
  }
}

// A window shown modeless by its opener: pictured, then closed.
void FotoAperta(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(nome) && w->isVisible()) {
      g_foto->foto(w);
      // Closing may destroy the window, so neither it nor the list is touched again; the function
      // returns at once.
      w->close();
      return;
    }
  // An opener that showed nothing leaves this line in the report instead of a silent gap.
  g_foto->scrivi(QStringLiteral("  not open: ") + QLatin1String(nome));
}

// For windows that can be built directly. The arguments go to the constructor, and the window is
// destroyed when the function ends, before the next step starts.
template <typename W, typename... A>
void Foto(A&&... argomenti) {
  W w(std::forward<A>(argomenti)...);
  g_foto->foto(&w);
}

// The program folder: settings file installed, database with the Domanda.
QString Prepara(const QString& cartella) {
  QFile modello(kSorgenti + QStringLiteral("/data/trial/QB63ZAL.INI.in"));
  modello.open(QIODevice::ReadOnly);
  QByteArray testo = modello.readAll();
  const QString database = cartella + QStringLiteral("/QB63ZAL.mdb");
  // Each pattern is a key with its blank or zero value up to the line end, so a key that already
  // holds something else stays as the template has it. The match is on plain text: a longer key
  // ending in the same letters would be changed too.
  testo.replace("Database=\n", "Database=" + QFile::encodeName(database) + '\n');
  testo.replace("NFileDB=\n", "NFileDB=QB63ZAL.mdb\n");
  testo.replace("NumDoma=0\n", "NumDoma=" + QByteArray::number(qlonglong(domanda100::kNumDoma)) + '\n');
  testo.replace("Tipo=\n", "Tipo=StandAlone\n");
  testo.replace("Versione=\n", "Versione=SERVER\n");
  // Must come after the replacements above, whose patterns look for a bare line feed and would no
  // longer match.
  testo.replace("\n", "\r\n");
  QFile ini(cartella + QStringLiteral("/QB63ZAL.INI"));
  ini.open(QIODevice::WriteOnly);
  ini.write(testo);
  ini.close();
  QDir().mkpath(cartella + QStringLiteral("/Aiuto"));
  // The help goes into its own subfolder, where main later points FileHelp.
  for (const QString& n : QDir(kSorgenti + QStringLiteral("/data/help")).entryList(QDir::Files))
    QFile::copy(kSorgenti + QStringLiteral("/data/help/") + n, cartella + QStringLiteral("/Aiuto/") + n);
  // Templates and tables go straight into the program folder, beside the settings file.
  for (const QString& n : QDir(kSorgenti + QStringLiteral("/data/templates")).entryList({"*.html"}))
    QFile::copy(kSorgenti + QStringLiteral("/data/templates/") + n, cartella + QLatin1Char('/') + n);
  for (const QString& n : QDir(kSorgenti + QStringLiteral("/data/tables")).entryList({"*.txt", "installa.tab"}))
    QFile::copy(kSorgenti + QStringLiteral("/data/tables/") + n, cartella + QLatin1Char('/') + n);
  // The empty database is built first, with the same password that the connection below uses to
  // open it.
  schema::creaBaseDati(database, QString::fromLatin1(kPasswordBaseDati));
  {
    // The connection is opened exclusively and lives just for this block, so it is gone before the
    // program opens the same file.
    auto c = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive);
    domanda100::Carica(*c, kSorgenti + QStringLiteral("/tests/fixtures/print-domanda.sql"));
  }
  return database;
}

// The edition window reads its lists from the reference tables of its
// macro-course: a Domanda of its own (500, body B 123) whose stored edition
// names entries of those lists, as the window's own tests build it.
void PreparaEdizione() {
  // Uses the connection opened by the earlier step "database", so it cannot run before that step.
  db::Connection& c = DE().ConnessioneAperta();
  // OR IGNORE leaves a row alone when its key is already taken. An entry loaded from the reference
  // tables therefore wins over the sample text given here.
  for (const char* riga : {
           "INSERT OR IGNORE INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, PROV, IdPiano, Fase, Sottofase) "
           "VALUES (500, 'B', 123, 1, '001', 800, 1, 1)",
           "INSERT OR IGNORE INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, Fase, N_PROTOCOLLO) "
           "VALUES (800, 'P', 800, 1, 'PROT-1')",
           "INSERT OR IGNORE INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, ProgrAttivita, "
           "ProgrAccorp, DenCorso, CodAsse, CodMisura, CodAzione, DurataAnnOre, LineaIntervento, CreditoForm, "
           "Id_Ambito, finalita, IdPercorso) VALUES (900, 'M', 800, 'PA-9', 2, 'CORSO MACRO', 'E', '1', '2', 40, '8', "
           "'N', 7, 3, 55)",
           "INSERT OR IGNORE INTO Asse (CodAsse, DesAsse) VALUES ('E', 'ASSE E')",
           "INSERT OR IGNORE INTO Misura (CodAsse, CodMisura, DesMisura) VALUES ('E', '1', 'MISURA UNO')",
           "INSERT OR IGNORE INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('E', '1', '2', 'Piani "
           "formativi di impresa - aggiornamento delle competenze degli imprenditori')",
           "INSERT OR IGNORE INTO Certif (CodCert, DesCert) VALUES (2, 'FREQUENZA E PROFITTO')",
           "INSERT OR IGNORE INTO T_AreaProfessionale (CodAreaProf, DescAreaProf) VALUES ('7', 'AREA SETTE')",
           "INSERT OR IGNORE INTO T_SottoAreaProfessionale (CodAreaProf, CodSottAreaProf, DescSottoAreaProf) "
           "VALUES ('7', '2', 'SOTTOAREA DUE')",
           "INSERT OR IGNORE INTO T_AreaSottoarea (ID_AMBITO, ID_AREA_PROFESSIONALE, ID_SOTTOAREA, "
           "Id_Sottoarea_Profess) VALUES (7, 7, 2, 72)",
           "INSERT OR IGNORE INTO Finalita (CodFin, Descrizione) VALUES (3, 'FINALITA TRE')",
           "INSERT OR IGNORE INTO Prov_Asse (Prov, CodAsse) VALUES ('001', 'E')",
           "INSERT OR IGNORE INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', 'E', '1')",
           "INSERT OR IGNORE INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', 'E', '1', '2')",
       })
    c.execute(QString::fromUtf8(riga));
  // Read back instead of written as a constant, because the row in force may be the reference one.
  // With the sample row the result is "7  AREA SETTE": code, two spaces, description.
  const QString area =
      QStringLiteral("7  ") +
      c.scalar(QStringLiteral("SELECT DescAreaProf FROM T_AreaProfessionale WHERE CodAreaProf='7'")).toString();
  // Same form of code, two spaces and name. The ordering makes the lowest code the one chosen,
  // whatever order the rows are stored in.
  const QString sottoarea = c.scalar(QStringLiteral("SELECT Id_Sottoarea_Profess || '  ' || DENOMINAZIONE_1 FROM "
                                                    "T_AreaSottoarea WHERE ID_AREA_PROFESSIONALE=7 ORDER BY "
                                                    "Id_Sottoarea_Profess"))
                                .toString();
  // Looked up under code 30, not the 3 inserted above; MacroFinalita is set to 30 below to agree
  // with it.
  const QString finalita = c.scalar(QStringLiteral("SELECT Descrizione FROM Finalita WHERE CodFin=30")).toString();
  // The three marks take area, sottoarea and finalita in that order. The amounts agree with each
  // other: 13.3 x 40 hours x 10 = 5320, split 10, 60, 10, 10 and 10 percent into 532, 3192, 532,
  // 532 and 532. A change to one of them calls for the others to follow.
  c.execute(
      QStringLiteral(
          "INSERT OR IGNORE INTO CorsiProp (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, IdMacroCorso, "
          "CodAsse, CodMisura, CodAzione, CodQualif, PFA, DenCorso, PresenzaMinimaOre, IF_1, CodCert, NumAll, "
          "DurataAnnOre, CodPerc, CodAzi, area, sottoarea, finalita, Partner, Delega, DelegaDescrizione, "
          "DelegaMotivazioni, a11_ParamA1, a11_Ore, a11_ParamC1, RetribuzioneAllievi, CostoTotale, ContPrivato, "
          "Param70P, Param71P, Param72P, Param73P, Param74P, Param70, Param71, Param72, Param73, Param74, "
          "Param70Pformaz, Param71Pformaz, Param72Pformaz, Param73Pformaz, Param74Pformaz, ContPrivatoFormaz, "
          "IdPercorso, IdPiano) VALUES (500, 12, '0001', 'B', 123, 900, 'E', '1', '2', 'N', '0000', "
          "'EDIZIONE 0001', '0', 0, 2, 10, 40, 2, 3, ?, ?, ?, 'N', 'N', '', '', 13.3, 40, 10, 'N', 5320, 0, 10, 60, "
          "10, 10, 10, 532, 3192, 532, 532, 532, 10, 60, 10, 10, 10, 0, 55, 800)"),
      {area, sottoarea, finalita});

  // Called before MacroFinalita is assigned, so that the 30 has the last word.
  ContestoEdizioniProva();
  // The pictures' edition shows the purpose 30 of the reference list.
  ContestoCorso().MacroFinalita = QStringLiteral("30");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QB63ZAL"));
  QApplication::setOrganizationName(QStringLiteral("FP"));
  QApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
  ui::installItalianTexts();
  const QString uscita = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/work/shots/23");
  // Holds the program folder, the control registry and the home folder of this run, and is deleted
  // with its contents when main ends. The pictures go to `uscita`, outside it.
  QTemporaryDir tmp;
  // The control libraries, registered for this run only.
  qputenv("QB63ZAL_CONTROL_REGISTRY", QFile::encodeName(tmp.filePath(QStringLiteral("controls.json"))));
  // execute waits for the tool to end, so the libraries are registered before a window needs them.
  // The tool inherits the registry path set just above, which is why that comes first.
  QProcess::execute(kBuild + QStringLiteral("/tools/regctl/regctl"),
                    {kBuild + QStringLiteral("/Quillmark.so"), kBuild + QStringLiteral("/Duskline.so")});
  const QString cartella = tmp.filePath(QStringLiteral("trial"));
  QDir().mkpath(cartella);
  // Home and configuration folders are moved into the temporary folder, so that settings saved
  // during the run do not mix with those of the person running it.
  QDir().mkpath(tmp.filePath(QStringLiteral("home")));
  qputenv("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
  const QString database = Prepara(cartella);

  // The windows as the program wires them: the editions window with its
  // child tabs, the main window's commands with their openers.
  CollegaSottosistemi();
  Fotografo fotografo(uscita);
  g_foto = &fotografo;
  // Installed before the first window opens, so that no dialog or box waits for a user. The former
  // service is kept to be put back at the end.
  ui::Service* prima = ui::installService(&fotografo);
  // A reference to the shared installation state, filled by hand with the same values that Prepara
  // wrote to the settings file.
  StatoInstallazione& p = Installazione();
  p.AppPath = cartella;
  p.CartellaProgramma = cartella + QLatin1Char('/');
  p.Database = database;
  p.TipoInstallazione = QStringLiteral("StandAlone");
  p.Versione = QStringLiteral("SERVER");
  p.FileHelp = cartella + QStringLiteral("/Aiuto/QB63ZAL.htm");
  QDir::setCurrent(cartella);
  FileINI().setNomeFile(cartella + QStringLiteral("/QB63ZAL.INI"));

  // The first start.
  Passo("SplashScreen", [] {
    g_foto->foto(&SplashScreen::Forma());
    SplashScreen::Scarica();
  });
  Passo("Avvio", [] {
    // The start form is a shared instance used again later, so it is hidden and not destroyed.
    g_foto->foto(&FormAvvio());
    FormAvvio().hide();
  });
  Passo("frmServerClient", [] { Foto<frmServerClient>(); });
  Passo("Frm_Impostazioni", [] { Foto<Frm_Impostazioni>(); });
  Passo("frmInstOper", [] { Foto<frmInstOper>(); });
  Passo("frmConferma", [] {
    // Declared first so that it outlives the confirmation window, which is given its address.
    QDialog selezione;
    Foto<frmConferma>(&selezione);
  });

  // The program up, with the Domanda current.
  Passo("database", [] {
    // The steps after this one rely on it: the database is opened, then the decoding tables are
    // loaded, and last the current Domanda.
    ApriBaseDati();
    CaricaTabelleDecodifica();
    FormAvvio().hide();
    CaricaDomandaCorrente();
  });
  Passo("MDI_Main", [] { g_foto->foto(&MDI_Main::Forma()); });
  Passo("Main", [] {
    CaricaMainConAiuto(Installazione().FileHelp);
    g_foto->foto(&FormMain());
  });
  Passo("frmOpzioni", [] { Foto<frmOpzioni>(); });
  Passo("frmMailAggInst", [] { Foto<frmMailAggInst>(); });
  Passo("Seldoma", [] { Foto<Seldoma>(); });
  Passo("FrmnReg", [] {
    NuovaDomanda d;
    // Sample values for a new Domanda; its number is the one after the current 4567, so the two
    // are distinct.
    d.NumDoma = 4568;
    d.GrupOpe = QStringLiteral("A");
    d.Operatore = 123;
    d.IdPiano = 900;
    d.Fase = 1;
    d.CodAreaTerr = QStringLiteral("VL1");
    Foto<FrmnReg>(d);
  });
  Passo("SelPiano", [] { Foto<SelPiano>(QStringLiteral("A"), 123L); });
  Passo("frmSottofase", [] { Foto<frmSottofase>(1); });
  // No call to foto here: the opener runs its window through the modal service, and execDialog
  // takes the picture. The other steps that just call an opener work the same way.
  Passo("frmRiepDomanda", [] { ApriRiepDomanda(nullptr); });
  Passo("Invia", [] { ApriInvia(nullptr); });
  Passo("frmPianoArea", [] { ApriPianoArea(nullptr); });

  // Sites and companies.
  Passo("Componen", [] { ApriSediInteressate(nullptr); });
  Passo("FrmEleSedi", [] { Foto<FrmEleSedi>(); });
  Passo("frmAziendeInteressate", [] { ApriAziendeInteressate(nullptr); });
  Passo("frmElencoAziende", [] { Foto<frmElencoAziende>(); });
  Passo("frmElenchiCompilati", [] { Foto<frmElenchiCompilati>(); });
  Passo("frmVaiAzienda", [] { Foto<frmVaiAzienda>(); });

  // Course editions.
  Passo("SelComp", [] { ApriSelComp(nullptr); });
  Passo("Corsi", [] {
    // The sample edition and its context must be in place before the window opens and reads them.
    PreparaEdizione();
    ApriFinestraCorsi(nullptr);
  });
  Passo("EleCorsi", [] { Foto<EleCorsi>(); });
  Passo("back to the Domanda 4567", [] {
    // Drops the context of the sample Domanda 500 and loads the current one again, so that the
    // printing steps work on 4567.
    ContestoCorso() = ContestoCorsi{};
    CaricaDomandaCorrente();
  });

  // Printing.
  Passo("SelBozza", [] { ApriStampaBozza(nullptr); });
  Passo("StBozza", [] {
    // Set before the window is built, so that it finds the print type already chosen.
    Stampa().TipoStampa = QStringLiteral("Stampa Definitivo");
    Foto<StBozza>();
  });
  Passo("ViewStam", [] {
    // Pictured without being shown: showing it starts a print run.
    Stampa().TipoModello = QStringLiteral("ORIGINALE");
    ViewStam w;
    // A window that is never shown has not been given its final size, so it is fitted to its
    // contents before the picture.
    w.adjustSize();
    g_foto->salva(&w, QStringLiteral("ViewStam"));
  });
  Passo("frmNOTEstampa", [] { Foto<frmNOTEstampa>(); });

  // Sending, exchanges, backup.
  Passo("Trasmis", [] { MostraTrasmis(nullptr); });
  Passo("frmInet", [] { Foto<frmInet>(); });
  Passo("frmBackup", [] {
    ApriFrmBackup(nullptr);
    // This opener leaves its window open and returns, so the window is looked up by name among the
    // top-level ones.
    FotoAperta("frmBackup");
  });
  Passo("frmRiepEdizioni", [] { ApriRiepEdizioni(nullptr); });
  Passo("FrmScaricoAziende", [] {
    FrmScaricoAziende w;
    g_foto->foto(&w);
    // Takes the download window by reference, so `w` has to outlive it; being declared later, `f`
    // is destroyed first. The empty callback means that nothing follows from what is chosen.
    frmFlagAgg f(w, [] {});
    g_foto->foto(&f);
  });
  Passo("Browser", [] {
    ApriBrowser(nullptr);
    FotoAperta("Browser");
  });
  Passo("FrmScaricoDB", [] {
    FrmScaricoDB w;
    g_foto->foto(&w);
    ListaDetermine l(w);
    g_foto->foto(&l);
  });

  // The photographer is local to main, so the former service is put back before it is destroyed.
  ui::installService(prima);
  // Failed steps do not change the exit code; they are found in the report.
  return 0;
}
