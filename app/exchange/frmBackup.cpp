/*
 * Lets the user archive the database into a zip file on one tab and put an archived one back on
 * the other. Opening the window disables the main window and closes this station's connection; the
 * two confirm handlers then pass the chosen path to EseguiBackup or EseguiRipristino and report
 * the result. Both tabs share one starting folder and one dialog name, which the load, tab changes
 * and file choices keep up to date. However the window goes away, Form_Unload runs once: it opens
 * the connection again, reloads the context if a restore succeeded, and only then enables the main
 * window.
 */
#include "app/exchange/frmBackup.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// Qt separates the filters with ";;". The first one matches a single file name, so the dialog
// lists other archives only under the second.
const QString kFiltro = QStringLiteral("Backup Predefinito (QB63ZAL.zip);;WinZip File (*.zip)");

QPushButton* pulsanteFigura(QPushButton* b, const char* figura, const QString& suggerimento) {
  b->setIcon(FormImmagini().Picture(QString::fromLatin1(figura)));
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(44, 44);
  b->setToolTip(suggerimento);
  return b;
}

// Cuts at the last slash after turning backslashes into slashes: "C:\Dati\x.zip" gives "C:/Dati".
// A bare file name has no folder and gives an empty string.
QString cartellaDi(const QString& percorso) {
  const QString p = QDir::fromNativeSeparators(percorso);
  const qsizetype barra = p.lastIndexOf(QLatin1Char('/'));
  return barra < 0 ? QString() : p.left(barra);
}

// The section is state of the shared FileINI object, so it is chosen on each call instead of
// relying on what an earlier caller left selected.
QString leggiBaseDati(const QString& chiave) {
  FileINI().setSezione(QStringLiteral("BaseDati"));
  return FileINI().Leggi(chiave);
}

// An empty value forgets the last archive: the next Form_Load then starts from "a:" with both
// fields blank.
void scriviFileBackup(const QString& valore) {
  FileINI().setSezione(QStringLiteral("BaseDati"));
  FileINI().Scrivi(QStringLiteral("FileBackup"), valore);
}

}  // namespace

frmBackup::frmBackup(QWidget* principale) : Finestra(principale), principale_(principale) {
  setObjectName(QStringLiteral("frmBackup"));
  setWindowTitle(QStringLiteral("Salvataggio/Recupero Dati"));
  // ApriFrmBackup keeps no pointer to the window, so closing it must also free it.
  setAttribute(Qt::WA_DeleteOnClose);
  setContestoAiuto(900);
  // A main window that goes first takes this one with it: it is not enabled again.
  if (principale) connect(principale, &QObject::destroyed, this, [this] { principale_ = nullptr; });

  SSTab1 = crea<QTabWidget>(QStringLiteral("SSTab1"));
  auto* salva = new QWidget(SSTab1);
  auto* recupera = new QWidget(SSTab1);
  SSTab1->addTab(salva, QStringLiteral(" Salvataggio Dati"));
  SSTab1->addTab(recupera, QStringLiteral("Recupero Dati"));

  lblFileBak = CreaControllo<QLabel>(salva, QStringLiteral("lblFileBak"), QStringLiteral("File di Backup:"));
  txtFileBak = CreaControllo<QLineEdit>(salva, QStringLiteral("txtFileBak"));
  cmdSfogliaBak = CreaControllo<QPushButton>(salva, QStringLiteral("cmdSfogliaBak"), QStringLiteral("..."));
  cmdSfogliaBak->setToolTip(QStringLiteral("Scegli il database"));
  cmdConfermaBak = pulsanteFigura(CreaControllo<QPushButton>(salva, QStringLiteral("cmdConfermaBak")), "imgConferma",
                                  QStringLiteral("Conferma"));
  // One exit button per tab, by tab index: 0 for saving, 1 for restoring. Each confirm handler
  // disables the one on its own tab.
  cmdEsci[0] =
      pulsanteFigura(CreaControllo<QPushButton>(salva, QStringLiteral("cmdEsci")), "imgExit", QStringLiteral("Esci"));

  lblFileZip =
      CreaControllo<QLabel>(recupera, QStringLiteral("lblFileZip"), QStringLiteral("File .zip da ripristinare:"));
  txtFileZip = CreaControllo<QLineEdit>(recupera, QStringLiteral("txtFileZip"));
  cmdSfogliaZip = CreaControllo<QPushButton>(recupera, QStringLiteral("cmdSfogliaZip"), QStringLiteral("..."));
  cmdSfogliaZip->setToolTip(QStringLiteral("Scegli il database"));
  // The restore reads only optAll: when that is not checked, whether or not this one is, the old
  // database is replaced without a copy in BackupDB.
  optSost = CreaControllo<QRadioButton>(recupera, QStringLiteral("optSost"),
                                        QStringLiteral("Sostituisci le basi dati recuperate a quelle corrente"));
  optSost->setToolTip(QStringLiteral(
      "La base dati recuperata viene sostituita a quella corrente. Uscendo da questa finestra sarà già possibile "
      "lavorare sul recupero appena effettuato."));
  optAll = CreaControllo<QRadioButton>(
      recupera, QStringLiteral("optAll"),
      QStringLiteral("Sostituisci le basi dati correnti e conservane una copia nella cartella \"BackupDB\""));
  cmdConfermaZip = pulsanteFigura(CreaControllo<QPushButton>(recupera, QStringLiteral("cmdConfermaZip")), "imgConferma",
                                  QStringLiteral("Conferma"));
  cmdEsci[1] = pulsanteFigura(CreaControllo<QPushButton>(recupera, QStringLiteral("cmdEsci")), "imgExit",
                              QStringLiteral("Esci"));

  auto* gs = new QGridLayout(salva);
  gs->addWidget(lblFileBak, 0, 0, 1, 2);
  gs->addWidget(txtFileBak, 1, 0);
  gs->addWidget(cmdSfogliaBak, 1, 1);
  auto* bs = new QHBoxLayout;
  bs->addStretch();
  bs->addWidget(cmdConfermaBak);
  bs->addWidget(cmdEsci[0]);
  gs->addLayout(bs, 2, 0, 1, 2);
  gs->setRowStretch(3, 1);

  auto* gr = new QGridLayout(recupera);
  gr->addWidget(lblFileZip, 0, 0, 1, 2);
  gr->addWidget(txtFileZip, 1, 0);
  gr->addWidget(cmdSfogliaZip, 1, 1);
  gr->addWidget(optSost, 2, 0, 1, 2);
  gr->addWidget(optAll, 3, 0, 1, 2);
  auto* br = new QHBoxLayout;
  br->addStretch();
  br->addWidget(cmdConfermaZip);
  br->addWidget(cmdEsci[1]);
  gr->addLayout(br, 4, 0, 1, 2);
  gr->setRowStretch(5, 1);

  auto* l = new QVBoxLayout(this);
  l->addWidget(SSTab1);
  resize(560, 260);

  FiltroTasti::installa(txtFileBak, FiltroTasti::Tipo::Cancelletto);
  FiltroTasti::installa(txtFileZip, FiltroTasti::Tipo::Cancelletto);
  // Connected only after both tabs are in place: QTabWidget emits currentChanged when the first
  // tab is added, and SSTab1_Click uses fields that did not exist yet at that point.
  collega(SSTab1, &QTabWidget::currentChanged, [this](int i) { SSTab1_Click(i); });
  collega(cmdSfogliaBak, &QPushButton::clicked, [this] { cmdSfogliaBak_Click(); });
  collega(cmdSfogliaZip, &QPushButton::clicked, [this] { cmdSfogliaZip_Click(); });
  collega(cmdConfermaBak, &QPushButton::clicked, [this] { cmdConfermaBak_Click(); });
  collega(cmdConfermaZip, &QPushButton::clicked, [this] { cmdConfermaZip_Click(); });
  for (QPushButton* b : cmdEsci) collega(b, &QPushButton::clicked, [this] { close(); });

  // Last, because it fills the text fields and reads the current tab.
  Form_Load();
}

frmBackup::~frmBackup() {
  // Covers a window destroyed without an accepted close, for example together with its parent.
  // After a normal close scaricata_ is already set and this call does nothing.
  try {
    Form_Unload();
  } catch (const ui::ProgramEnded&) {
    // Only the test service returns from an end; a destructor lets nothing out.
  }
}

void frmBackup::Form_Load() {
  // A window of the main window, as every window opened from it: closing it
  // activates the main window again, whose strip and commands then show the
  // context as a restore left it. Disabling the main window disables its
  // windows too; this one, a window of its own, is enabled again.
  if (principale_) principale_->setEnabled(false);
  setEnabled(true);
  // Retry or give up: giving up closes the window, which opens the
  // connection again.
  for (;;) {
    try {
      // EseguiRipristino opens the database in exclusive mode, so this station's own connection
      // has to be gone before the user can confirm.
      ChiudiBaseDati();
      const QString ultimo = leggiBaseDati(QStringLiteral("FileBackup"));
      if (!ultimo.isEmpty()) {
        cartellaIniziale_ = cartellaDi(ultimo);
        txtFileBak->setText(ultimo);
        txtFileZip->setText(ultimo);
      } else {
        cartellaIniziale_ = QStringLiteral("a:");
        txtFileBak->clear();
        txtFileZip->clear();
      }
      // With the first tab current, a remembered "C:\Dati\x.zip" proposes "C:/Dati/QB63ZAL.zip":
      // the folder is kept, the file name is not.
      nomeFileDialogo_ = SSTab1->currentIndex() == 0 ? cartellaIniziale_ + QStringLiteral("/QB63ZAL.zip")
                                                     : (txtFileZip->text().isEmpty() ? QString() : ultimo);
      return;
    } catch (const VbError& e) {
      ui::WaitCursor(false);
      if (ui::MsgBox(QStringLiteral("Si è verificato il seguente errore: ") + QString::number(e.number) +
                         QStringLiteral(" - ") + e.description + kCRLF + QStringLiteral("Ritentare l'operazione?"),
                     ui::vbCritical + ui::vbRetryCancel, QStringLiteral("frmBackup_Load")) != ui::vbRetry) {
        // Queued because Form_Load runs inside the constructor: the object is completed and shown
        // first, then the event loop closes it and Form_Unload opens the connection again.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
      }
    }
  }
}

void frmBackup::Form_Unload() {
  // Both closeEvent and the destructor get here. The flag is set before the work, so a run that
  // ends in an exception is not repeated by the destructor.
  if (scaricata_) return;
  scaricata_ = true;
  // The main window cannot work without its database: when it does not open
  // again (another station is writing to it for a moment) the user may retry;
  // Cancel ends the program, as the unexpected-error box does elsewhere.
  // The current Domanda is taken from the database as it now is.
  RiprovaOTermina(QString(), [this] {
    // Each attempt starts from a closed connection, whatever the previous one left open. The
    // context is read through the connection, so its reload has to follow ApriBaseDati.
    ChiudiBaseDati();
    ApriBaseDati();
    if (recuperata_) RicaricaContestoDopoRecupero();
  });
  // Comes after the reopening, so the user cannot work in the main window while it has no
  // database.
  if (principale_) principale_->setEnabled(true);
}

void frmBackup::closeEvent(QCloseEvent* e) {
  Finestra::closeEvent(e);
  // The base class may refuse the close; the window then stays open and the database must stay
  // closed.
  if (e->isAccepted()) Form_Unload();
}

void frmBackup::SSTab1_Click(int scheda) {
  if (scheda == 0) {
    nomeFileDialogo_ = cartellaIniziale_ + QStringLiteral("/QB63ZAL.zip");
    cmdSfogliaBak->setFocus();
    return;
  }
  // Going to the restore tab proposes the archive named on the save tab, replacing whatever the
  // restore field held. If that file does not exist the dialog name is left empty, and browsing
  // starts from its folder instead.
  if (!txtFileBak->text().isEmpty()) {
    cartellaIniziale_ = cartellaDi(txtFileBak->text());
    txtFileZip->setText(txtFileBak->text());
    nomeFileDialogo_ = QFileInfo::exists(txtFileBak->text()) ? txtFileBak->text() : QString();
  } else {
    cartellaIniziale_ = QStringLiteral("a:");
    txtFileZip->clear();
    nomeFileDialogo_.clear();
  }
  cmdSfogliaZip->setFocus();
}

void frmBackup::cmdSfogliaBak_Click() {
  const QString scelto = ui::service().chooseSaveFile(QStringLiteral("File di Archivio"), kFiltro, nomeFileDialogo_);
  // An empty answer means the dialog was cancelled: field and dialog name keep their values.
  if (!scelto.isEmpty()) {
    nomeFileDialogo_ = scelto;
    txtFileBak->setText(QDir::toNativeSeparators(scelto));
  }
}

void frmBackup::cmdSfogliaZip_Click() {
  // The open dialog receives a folder, not a file: that of the last name if there is one,
  // otherwise the starting folder.
  const QString scelto = ui::service().chooseOpenFile(
      QStringLiteral("File di Archivio"), kFiltro,
      nomeFileDialogo_.isEmpty() ? cartellaIniziale_ : QFileInfo(nomeFileDialogo_).absolutePath());
  if (!scelto.isEmpty()) {
    nomeFileDialogo_ = scelto;
    txtFileZip->setText(QDir::toNativeSeparators(scelto));
  }
}

void frmBackup::cmdConfermaBak_Click() {
  const QString digitato = txtFileBak->text();
  if (digitato.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare prima un nome per l'Archivio di Backup."), ui::vbCritical,
               QStringLiteral("Errore"));
    cmdSfogliaBak->setFocus();
    return;
  }
  // NomeArchivioBackup replaces the extension, so "C:\Dati\prova.bak" is written as
  // "C:/Dati/prova.zip". A name without a dot raises error 5, which the catch below shows before
  // closing the window.
  try {
    const QString database = leggiBaseDati(QStringLiteral("Database"));
    // One name for the archive written, the one replaced and the one remembered.
    const QString archivio = NomeArchivioBackup(digitato);
    ui::WaitCursorGuard attesa;
    // Keeps a second backup or an exit from being started during this one. After a VbError the
    // buttons stay disabled, since the catch closes the window.
    cmdConfermaBak->setEnabled(false);
    cmdEsci[0]->setEnabled(false);
    const Esito esito = EseguiBackup(archivio, database);
    cmdConfermaBak->setEnabled(true);
    cmdEsci[0]->setEnabled(true);
    if (esito == Esito::Eseguito) {
      // The name really written is remembered and shown, which may differ from the typed one in
      // its extension.
      scriviFileBackup(QDir::toNativeSeparators(archivio));
      txtFileBak->setText(QDir::toNativeSeparators(archivio));
      ui::MsgBox(QStringLiteral("Backup eseguito con successo."), ui::vbInformation,
                 QString::fromUtf8(ui::kProgramTitle));
    } else {
      scriviFileBackup(QString());
      ui::MsgBox(QStringLiteral("Backup fallito"), ui::vbCritical, QString::fromUtf8(ui::kProgramTitle));
    }
  } catch (const VbError& e) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QStringLiteral("Errore"));
    close();
  }
}

void frmBackup::cmdConfermaZip_Click() {
  const QString archivio = txtFileZip->text();
  if (archivio.isEmpty()) {
    ui::MsgBox(QStringLiteral("Nessun file da ripristinare selezionato."), ui::vbCritical, QStringLiteral("Errore"));
    cmdSfogliaZip->setFocus();
    return;
  }
  try {
    cmdConfermaZip->setEnabled(false);
    cmdEsci[1]->setEnabled(false);
    Esito esito;
    {
      // The inner block ends the wait cursor before the result box appears.
      ui::WaitCursorGuard attesa;
      esito = EseguiRipristino(QDir::fromNativeSeparators(archivio), leggiBaseDati(QStringLiteral("Database")),
                               Installazione().AppPath, optAll->isChecked());
    }
    if (esito == Esito::Eseguito) {
      // Never reset: even if a later attempt fails, the database was replaced and Form_Unload has
      // to reload the context from it.
      recuperata_ = true;
      ui::MsgBox(QStringLiteral("Recupero eseguito con successo"), ui::vbInformation,
                 QString::fromUtf8(ui::kProgramTitle));
    } else {
      // EseguiRipristino answers Fallito only before it replaces the database, so the current one
      // is still in place and the user can choose another archive.
      ui::MsgBox(QStringLiteral("Recupero fallito"), ui::vbCritical, QString::fromUtf8(ui::kProgramTitle));
    }
    cmdConfermaZip->setEnabled(true);
    cmdEsci[1]->setEnabled(true);
  } catch (const VbError& e) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QString::fromUtf8(ui::kProgramTitle));
    // Closing leads to Form_Unload, which opens the connection again after the error.
    close();
  }
}

void ApriFrmBackup(QWidget* principale) {
  // Not a leak: the window deletes itself on close, or goes with its parent if that is destroyed
  // first.
  auto* f = new frmBackup(principale);
  f->show();
}
