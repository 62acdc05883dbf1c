/*
 * Edits one partner row of a course edition and stores it from within the dialog. Form_Load reads
 * the row into the boxes; saving goes through ConfermaPartner, which checks the boxes and then
 * writes them. Two members carry the state: codFiscale_ is the key under which the row is stored,
 * empty for a new partner, and riga_ is the copy that SaveModif compares with the boxes. They have
 * to change together after a successful write, or the next save would look for the wrong row and
 * the exit question would be asked wrongly.
 */
#include "app/course/FrmPartner.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/controls/Control.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Registry.h"
#include "platform/controls/Twips.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace {
constexpr controls::DispId kTesto = 0x68030005;
constexpr controls::DispId kGrassetto = 0x68030002;
constexpr controls::DispId kKeyPress = 4;
constexpr int kMaxAttivita = 4000;
// Stored text breaks its lines with CR LF while the editor works with a bare LF, so the activity
// text is converted when it is loaded and again when it is read for saving or comparing.
const QString kCrLf = QStringLiteral("\r\n");
const QString kTitolo = QStringLiteral("Dati Anagrafici Soggetto Partner");

db::Connection& connessione() { return DE().Connessione(QStringLiteral("CorsiPartner")); }

// "A#1" becomes "ASHARP1".
QString sharp(const QString& t) { return SostituisciTesto(t, QStringLiteral("#"), QStringLiteral("SHARP")); }
}  // namespace

FrmPartner::FrmPartner(QWidget* genitore, const QString& codFiscalePartner, const ChiaveEdizione& chiave)
    : Finestra(genitore), codFiscale_(codFiscalePartner), chiave_(chiave) {
  setObjectName(QStringLiteral("FrmPartner"));
  setWindowTitle(kTitolo);
  setModal(true);

  // Builds a text box of the control library. The length limit goes in through the property bag
  // given to load, the bold face is set afterwards on the loaded control.
  auto casella = [this](const char* nome, int lunghezza) {
    controls::Control* c = controls::createControl(QStringLiteral("Duskpack.Duskline"), this);
    controls::PropertyBag bag;
    bag.set(QStringLiteral("MaxLength"), lunghezza);
    c->load(bag);
    c->putProperty(kGrassetto, true);
    c->widget()->setObjectName(QString::fromLatin1(nome));
    c->widget()->setMinimumHeight(controls::twips::toPixelsY(this, 390));
    // The key is changed by writing the filtered character back into args[0], which the control
    // passes by reference.
    c->setEventHandler([](controls::DispId id, const QString&, QVariantList& args) {
      if (id == kKeyPress && !args.isEmpty()) EseguiProtetto([&] { args[0] = FiltroMaiuscolo(args[0].toInt()); });
    });
    // "#" delimits the fields of the transmission file: a name or code
    // pasted with one loses it when the box loses the focus.
    if (QWidget* interna = c->widget()->focusProxy())
      SeguiFuoco(interna, {}, [this, c] {
        // Text is written back just when it holds a "#", so leaving the box otherwise does not
        // touch the control.
        if (testo(c).contains(QLatin1Char('#'))) impostaTesto(c, sharp(testo(c)));
      });
    return c;
  };
  auto etichetta = [this](const char* testo) {
    return CreaControllo<QLabel>(this, QString(), QString::fromUtf8(testo));
  };
  QLabel* l1 = etichetta(" Denominazione");
  txtDenominazione = casella("txtDenominazione", 50);
  QLabel* l2 = etichetta(" Codice Fiscale");
  txtCodFiscale = casella("txtCodFiscale", 16);
  QLabel* l3 = etichetta(" Descrizione e quantificazione dell'attività svolta e del rapporto di partnership");
  txtAttivitaSvolta = crea<QPlainTextEdit>(QStringLiteral("txtAttivitaSvolta"));
  QPalette bianco = txtAttivitaSvolta->palette();
  bianco.setColor(QPalette::Base, Qt::white);
  txtAttivitaSvolta->setPalette(bianco);
  txtAttivitaSvolta->installEventFilter(this);
  SeguiFuoco(txtAttivitaSvolta, {}, [this] {
    const QString t = txtAttivitaSvolta->toPlainText();
    // setPlainText resets the cursor and the undo history, hence the test before it.
    if (t.contains(QLatin1Char('#'))) txtAttivitaSvolta->setPlainText(sharp(t));
  });
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto "));
  cmdSalva = crea<QPushButton>(QStringLiteral("cmdSalva"), QStringLiteral("Salva Modifiche "));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"), QStringLiteral("Esci "));
  const struct {
    QPushButton* b;
    const char* immagine;
  } immagini[] = {{cmdAiuto, "imgHelp"}, {cmdSalva, "imgSalva"}, {cmdEsci, "imgExit"}};
  for (const auto& i : immagini) {
    i.b->setIcon(QIcon(FormImmagini().Picture(QString::fromLatin1(i.immagine))));
    i.b->setIconSize(QSize(24, 24));
    i.b->setMinimumHeight(36);
  }

  auto* g = new QGridLayout(this);
  g->addWidget(l1, 0, 0, 1, 3);
  g->addWidget(txtDenominazione->widget(), 1, 0, 1, 3);
  g->addWidget(l2, 2, 0, 1, 3);
  g->addWidget(txtCodFiscale->widget(), 3, 0, 1, 1);
  g->addWidget(l3, 4, 0, 1, 3);
  g->addWidget(txtAttivitaSvolta, 5, 0, 1, 3);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSalva);
  pulsanti->addWidget(cmdEsci);
  g->addLayout(pulsanti, 6, 0, 1, 3);
  // Column 1 takes the spare width, so the fiscal code box, alone in column 0, stays near its
  // minimum of 3000 twips (200 pixels at 96 dpi) while the boxes spanning three columns grow with
  // the dialog.
  g->setColumnStretch(1, 1);
  g->setRowStretch(5, 1);
  g->setColumnMinimumWidth(0, controls::twips::toPixelsX(this, 3000));
  resize(controls::twips::toPixelsX(this, 9000), controls::twips::toPixelsY(this, 5400));
  setTabOrder(txtDenominazione->widget(), txtCodFiscale->widget());
  setTabOrder(txtCodFiscale->widget(), txtAttivitaSvolta);

  collega(cmdSalva, &QPushButton::clicked, [this] { cmdSalva_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
}

// getProperty is not a const method; the cast lets SaveModif and righeCaselle, which are const,
// read the boxes.
QString FrmPartner::testo(const controls::Control* casella) const {
  return const_cast<controls::Control*>(casella)->getProperty(kTesto).toString();
}

void FrmPartner::impostaTesto(controls::Control* casella, const QString& t) { casella->putProperty(kTesto, t); }

void FrmPartner::Form_Load() {
  for (QPushButton* b : {cmdAiuto, cmdEsci, cmdSalva}) b->setEnabled(true);
  // A new partner has nothing to read: the boxes stay empty and riga_ stays unset.
  if (codFiscale_.isEmpty()) return;
  AggControl();
}

// Reads the row again by its key and shows it. A missing row is raised as an error and caught just
// below, so it ends in the same message box as a failed query; riga_ is then unset and SaveModif
// reports the dialog as not saved.
void FrmPartner::AggControl() {
  try {
    riga_ = LeggiPartner(connessione(), chiave_, codFiscale_);
    // The partner was deleted by another station after the grid showed it.
    if (!riga_) vb::raise(db::code::NoCurrentRow);
    impostaTesto(txtDenominazione, riga_->Denominazione);
    impostaTesto(txtCodFiscale, riga_->CodFiscale);
    // The replacement works on a copy: riga_ must keep its CR LF, because SaveModif compares it
    // with text converted back to that form.
    txtAttivitaSvolta->setPlainText(QString(riga_->AttivitaSvolta).replace(kCrLf, QStringLiteral("\n")));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore in FrmPartner.AggControl - ") + QString::number(e.number) +
                   QStringLiteral(" - ") + e.description,
               ui::vbCritical);
  }
}

RigaPartner FrmPartner::righeCaselle() const {
  // The values follow the field order of RigaPartner, fiscal code first, not the order of the
  // boxes on screen.
  return {testo(txtCodFiscale), testo(txtDenominazione), ACapoCrLf(txtAttivitaSvolta->toPlainText())};
}

bool FrmPartner::obbligatorio(QWidget* casella, const QString& testoCasella, const QString& messaggio) {
  if (!testoCasella.isEmpty()) return true;
  ui::WaitCursor(false);
  ui::MsgBox(messaggio, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Verifica dati"));
  // Focus goes to the box at fault, provided it can take it.
  if (casella->isEnabled() && casella->isVisible()) casella->setFocus(Qt::OtherFocusReason);
  return false;
}

// The chain stops at the first empty box, so the user gets one message at a time, in the order of
// the boxes on screen.
bool FrmPartner::ControllaPartner() {
  return obbligatorio(txtDenominazione->widget(), testo(txtDenominazione),
                      QStringLiteral("Inserire la denominazione")) &&
         obbligatorio(txtCodFiscale->widget(), testo(txtCodFiscale), QStringLiteral("Inserire il codice fiscale")) &&
         obbligatorio(txtAttivitaSvolta, txtAttivitaSvolta->toPlainText(),
                      QStringLiteral("Inserire la descrizione delle attività svolte"));
}

// Writes the boxes and returns true when the caller may close the dialog. False covers several
// outcomes: the dialog stays open for a correction, it has already been closed by esci(), or the
// row was inserted again and is left on view.
bool FrmPartner::SalvaPartner() {
  // One snapshot serves both the write and the state kept afterwards, so riga_ matches what was
  // stored.
  const RigaPartner r = righeCaselle();
  try {
    ScriviPartner(connessione(), chiave_, codFiscale_, r);
    // The old code must last until the write is done, since it finds the row. With "AAA" stored
    // and "BBB" typed, the update looks for "AAA"; from here on the row is known as "BBB".
    codFiscale_ = r.CodFiscale;
    riga_ = r;
    return true;
  } catch (const VbError& e) {
    // An error that does not come from the database has no kind; it is treated as Other and
    // reaches the general handling at the end.
    const auto* errore = dynamic_cast<const db::Error*>(&e);
    const db::ErrorKind tipo = errore ? errore->kind : db::ErrorKind::Other;
    if (tipo == db::ErrorKind::DuplicateKey) {
      ui::MsgBox(QStringLiteral("Il soggetto partner '") + r.CodFiscale + QStringLiteral("' è stato già inserito.") +
                     kCrLf + QStringLiteral("Cambiare il codice fiscale e riprovare a salvare."),
                 ui::vbCritical);
      // codFiscale_ and riga_ are unchanged here, so after a new code is typed the save starts
      // again from the same stored row.
      if (txtCodFiscale->widget()->isVisible()) txtCodFiscale->widget()->setFocus(Qt::OtherFocusReason);
      return false;
    }
    if (tipo == db::ErrorKind::RowGone) {
      if (ui::MsgBox(accesso::DomandaReinserimento(), ui::vbYesNo + ui::vbExclamation,
                     QString::fromUtf8(accesso::kTitolo)) != ui::vbYes) {
        // Declining the insertion closes the dialog and drops what was typed.
        esci();
        return false;
      }
      try {
        // The empty former code makes ScriviPartner insert a row instead of updating the one that
        // is gone.
        ScriviPartner(connessione(), chiave_, QString(), r);
        codFiscale_ = r.CodFiscale;
        riga_ = r;
        ui::MsgBox(QString::fromUtf8(accesso::kPartnerReinserito), ui::vbInformation,
                   QString::fromUtf8(accesso::kTitolo));
      } catch (const VbError& e2) {
        // Another station stored that fiscal code meanwhile: the dialog
        // stays open on what was typed.
        ui::MsgBox(QStringLiteral("Errore ") + QString::number(e2.number) + kCrLf + e2.description, ui::vbExclamation,
                   QString::fromUtf8(accesso::kTitolo));
      }
      // Returned after a successful insertion too, which keeps cmdSalva_Click from closing. Since
      // codFiscale_ and riga_ now describe the new row, a later Esci closes without asking unless
      // something is edited.
      return false;
    }
    // Retry starts over from the checks and reads the boxes afresh; the other answers close the
    // dialog.
    if (accesso::ErroreAggiornamento(e, QStringLiteral("SalvaPartner - Accesso concorrente")) == ui::vbRetry)
      return ConfermaPartner();
    esci();
    return false;
  }
}

bool FrmPartner::ConfermaPartner() { return ControllaPartner() && SalvaPartner(); }

// True means there is nothing to save. A new partner gives false even with empty boxes, so leaving
// it brings up the question.
bool FrmPartner::SaveModif() const {
  if (codFiscale_.isEmpty() || !riga_) return false;
  return riga_->CodFiscale == testo(txtCodFiscale) && riga_->Denominazione == testo(txtDenominazione) &&
         riga_->AttivitaSvolta == ACapoCrLf(txtAttivitaSvolta->toPlainText());
}

// The dialog ends as rejected after a save as well, so its result code does not tell a save from a
// cancel.
void FrmPartner::esci() { reject(); }

void FrmPartner::cmdSalva_Click() {
  if (ConfermaPartner()) esci();
}

// Leaves at once when the boxes match the stored row, otherwise asks. Yes closes after a
// successful save, No closes without one, and Cancel returns to the dialog.
void FrmPartner::cmdEsci_Click() {
  if (SaveModif()) {
    esci();
    return;
  }
  const int r = ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati del PARTNER") + kCrLf +
                               QStringLiteral("Salvare le modifiche ?"),
                           ui::vbInformation + ui::vbYesNoCancel, kTitolo);
  if (r == ui::vbYes) {
    if (ConfermaPartner()) esci();
  } else if (r == ui::vbNo) {
    esci();
  }
}

bool FrmPartner::RichiestaChiusura() {
  // The close box leaves the dialog as Esci does.
  EseguiProtetto([this] { cmdEsci_Click(); });
  // False whatever the user answered: if the dialog is to close, esci() has already done it inside
  // cmdEsci_Click.
  return false;
}

bool FrmPartner::eventFilter(QObject* o, QEvent* e) {
  if (o == txtAttivitaSvolta && e->type() == QEvent::KeyPress) {
    // Typing stops at the column's limit; text set by code stays whole.
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys without printable text, such as Backspace, the arrows and Enter, pass through, and so
    // does typing over a selection, which replaces characters. With 4000 characters and no
    // selection an "a" is swallowed by returning true.
    if (!k->text().isEmpty() && k->text().at(0).isPrint() && !txtAttivitaSvolta->textCursor().hasSelection() &&
        txtAttivitaSvolta->toPlainText().size() >= kMaxAttivita)
      return true;
  }
  return Finestra::eventFilter(o, e);
}
