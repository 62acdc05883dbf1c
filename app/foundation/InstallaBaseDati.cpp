/*
 * Runs the first installation of the training bodies' data, and only while CorsiOper holds no row.
 * Both InstallaBaseDati overloads reach installa through protetto, which turns a VbError into a
 * message and the end of the program. installa shows a dialog, checks that the text files are
 * there, loads them inside one CaricamentoUnico and, once that has committed, moves them to the
 * CAR folder. The flags in InstallazioneIniziale tell other code which state the installation is
 * in.
 */
#include <QDebug>
#include <QDir>
#include <functional>

#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/foundation/Righe.h"
#include "app/foundation/frmInstOper.h"
#include "platform/ui/Ui.h"

// One instance for the whole program, built at the first call; callers get a reference, so a
// change is seen by all of them.
StatoInstallazioneIniziale& InstallazioneIniziale() {
  static StatoInstallazioneIniziale s;
  return s;
}

namespace {

const char* const kFileRegistro[] = {"oper", "compo", "sediocc", "sediutil"};

QString cartellaSenzaBarra(const QString& cartella) {
  QString c = QDir::toNativeSeparators(cartella);
  while (c.size() > 1 && (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\')))) c.chop(1);
  return c;
}

[[noreturn]] void baseDatiIncompleta(const QString& cartella, const QString& verbo) {
  ui::MsgBox(QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è "
                            "possibile che si trovino ancora nella cartella temporanea dove è stato scaricato il "
                            "pacchetto di installazione da Internet. In tal caso, ") +
                 verbo + QStringLiteral(" da tale cartella tutti i files .TX1 nella cartella ") +
                 cartellaSenzaBarra(cartella) + QStringLiteral(")."),
             ui::vbOKOnly + ui::vbCritical, kTitoloInstallazione);
  ChiudiCorsiDB();
  ui::End(1);
}

bool presente(const QString& cartella, const char* nome) {
  return !TrovaFileSenzaMaiuscole(cartella + QLatin1String(nome) + QStringLiteral(".tx1")).isEmpty();
}

void installa(db::Connection& db, const QString& cartella, AvanzamentoCaricamento& avanzamento) {
  auto& programma = InstallazioneIniziale();
  // registro::termina empties this table when a load fails, so that the next start passes this
  // test again and repeats the installation.
  if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOper")).toLongLong() != 0) {
    programma.InstallazioneInCorso = false;
    programma.PrimaInstallazione = false;
    return;
  }
  programma.PrimaInstallazione = true;
  avanzamento.mostra(QStringLiteral("INSTALLAZIONE"), QStringLiteral("Attendere..."));
  programma.InstallazioneInCorso = true;

  {
    frmInstOper selezione;
    ui::Exec(selezione);
  }

  if (!presente(cartella, "oper") || !presente(cartella, "compo"))
    baseDatiIncompleta(cartella, QStringLiteral("spostare"));
  // The occasional sites are optional, but their two files go together: with only one of them
  // present the two results differ and the program ends.
  if (presente(cartella, "sediocc") != presente(cartella, "sediutil"))
    baseDatiIncompleta(cartella, QStringLiteral("spostate"));

  ui::WaitCursorGuard attesa;
  {
    CaricamentoUnico caricamento(db);
    CaricaTabelleDecodifica(db, cartella, avanzamento);
    {
      // CorsiOper is empty, so no site may be left: a failed earlier run would
      // otherwise make every retry fail on its keys, or double its uses.
      db::Transaction t(db);
      db.execute(QStringLiteral("DELETE FROM CorsiCompo"));
      db.execute(QStringLiteral("DELETE FROM CorsiSediOccUtil"));
      db.execute(QStringLiteral("DELETE FROM CorsiSediOcc"));
      t.commit();
    }
    CaricaOperatori(db, cartella + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), &avanzamento);
    CaricaComponenti(db, cartella + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), &avanzamento);
    // Needs both tables loaded: it walks the rows of CorsiOper and looks up each legal seat in
    // CorsiCompo. Before CaricaComponenti it would find no seat and end the program.
    AllineaCorrispondenze(db, QStringLiteral("Installazione"));
    CaricaSediOcc(db, cartella + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), cartella, &avanzamento);
    CaricaSediOccUtil(db, cartella + QStringLiteral("sediutil.tx1"), QStringLiteral("CorsiSediOccUtil"), &avanzamento);
    // Must come before the files are moved: if this commit throws, the loop below is not reached
    // and the .tx1 files remain for another start.
    caricamento.Concludi();
  }

  for (const char* nome : kFileRegistro) {
    // A missing occasional file gives an empty path and is skipped; oper.tx1, for one, becomes
    // CAR/oper.car.
    const QString file = TrovaFileSenzaMaiuscole(cartella + QLatin1String(nome) + QStringLiteral(".tx1"));
    if (!file.isEmpty())
      SpostaFile(file, cartella + QStringLiteral("CAR/") + QLatin1String(nome) + QStringLiteral(".car"));
  }
}

// Any failure without a handler of its own ends the installation here.
void protetto(const std::function<void()>& passo) {
  // The handler runs after the stack of passo has unwound, so ~CaricamentoUnico has already dealt
  // with the open load when ChiudiCorsiDB closes the connection. Exceptions other than VbError
  // pass through.
  try {
    passo();
  } catch (const VbError& e) {
    if (const auto* dbe = dynamic_cast<const db::Error*>(&e)) qWarning().noquote() << db::debugText(*dbe);
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + QStringLiteral("\r\n") + e.description +
                   QStringLiteral("\r\n\r\nSi è verificato un errore imprevisto.\r\nRiavviare l'applicativo. Se il "
                                  "problema dovesse persistere, contattare l'assistenza tecnica."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Errore di installazione/aggiornameto"));
    ChiudiCorsiDB();
    ui::End(1);
  }
}

}  // namespace

void InstallaBaseDati(db::Connection& db, const QString& cartella, AvanzamentoCaricamento& avanzamento) {
  protetto([&] { installa(db, cartella, avanzamento); });
}

void InstallaBaseDati() {
  AvanzamentoCaricamento avanzamento(FinestraAvanzamento());
  // The connection is asked for inside the lambda, so a VbError raised there is reported like a
  // failed load.
  protetto([&] { installa(DE().ConnessioneAperta(), Installazione().CartellaProgramma, avanzamento); });
}
