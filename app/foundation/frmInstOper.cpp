/*
 * Collects the operators in LstElenco, whose entry texts are the only record of the choice:
 * VoceElenco writes them, TrovaDoppi compares them, and LstElenco_Click and CorpoRichiesta take
 * them apart again, so a change to that layout touches all four. cmdConferma_Click sends the
 * request, and scaricato saves the answer to a temporary file, has it split and opens the
 * confirmation window. If the request fails or the answer cannot be saved, this window stays open
 * with its list intact.
 */
#include "app/foundation/frmInstOper.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/Righe.h"
#include "app/foundation/frmConferma.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kMassimoOperatori = 150;
// Holds the raw answer until it is split. As its name ends in ".tx1", ANNULLA in frmConferma would
// also sweep away a copy left behind.
const QString kFilePacchetto = QStringLiteral("$tmpDenOp.tx1");
}  // namespace

// Works on Windows-1252 bytes, not on UTF-8: "à" is the single byte E0 and becomes "%E0". A blank
// is written "%20", not "+", and "A&B" becomes "A%26B", so the "&" cannot be taken for the start
// of another field.
QString CodificaValoreModulo(const QString& valore) {
  static const char* esadecimali = "0123456789ABCDEF";
  QString out;
  for (const char byte : cp1252::encode(valore)) {
    // char may be signed. Without the cast a byte from 80 up could turn negative, and b >> 4 would
    // index outside the digit table.
    const auto b = static_cast<unsigned char>(byte);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += QLatin1Char(char(b));
    } else {
      out += QLatin1Char('%');
      out += QLatin1Char(esadecimali[b >> 4]);
      out += QLatin1Char(esadecimali[b & 0x0F]);
    }
  }
  return out;
}

frmInstOper::frmInstOper(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmInstOper"));
  setWindowTitle(QString(53, QLatin1Char(' ')) + QStringLiteral("Selezione Operatori"));
  setModal(true);
  // The help topic depends on whether this is the first installation or a later update.
  setContestoAiuto(InstallazioneIniziale().PrimaInstallazione ? 15000 : 18000);

  Label1 = crea<QLabel>(QStringLiteral("Label1"),
                        QStringLiteral("Selezionare gli operatori per il quale si vuole installare l'applicativo"));
  Label1->setWordWrap(true);
  Label2 = crea<QLabel>(QStringLiteral("Label2"), QStringLiteral("ATTENZIONE:\nSono abilitati allo scarico della base "
                                                                 "dati tutti gli operatori appartenenti ai gruppi A, "
                                                                 "B, C, D"));
  Label2->setWordWrap(true);
  Label6 = crea<QLabel>(QStringLiteral("Label6"), QStringLiteral("Gruppo: "));
  Label5 = crea<QLabel>(QStringLiteral("Label5"), QStringLiteral("Operatore:"));
  Label3 = crea<QLabel>(QStringLiteral("Label3"), QStringLiteral("Gruppo"));
  Label4 = crea<QLabel>(QStringLiteral("Label4"), QStringLiteral("Cod. Operatore"));

  TxtGrup = crea<QLineEdit>(QStringLiteral("TxtGrup"));
  // One character: a text set by code keeps only its first character too.
  TxtGrup->setMaxLength(1);
  TxtGrup->setFixedWidth(TxtGrup->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
  FiltroTasti::installa(TxtGrup, FiltroTasti::Tipo::Maiuscolo, 1);
  TxtOper = crea<QLineEdit>(QStringLiteral("TxtOper"));
  // Five characters, the width VoceElenco gives to the code.
  TxtOper->setMaxLength(5);
  TxtOper->setFixedWidth(TxtOper->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);

  LstElenco = crea<QListWidget>(QStringLiteral("LstElenco"));
  LstElenco->setFont(CarattereFisso());

  CmdIns = crea<QPushButton>(QStringLiteral("CmdIns"), QStringLiteral("Inserisci"));
  CmdCanc = crea<QPushButton>(QStringLiteral("CmdCanc"), QStringLiteral("Cancella"));
  cmdConferma = crea<QPushButton>(QStringLiteral("cmdConferma"), QStringLiteral("CONFERMA"));
  cmdAnnulla = crea<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("ANNULLA"));

  Inet = new ChiamataServizio(this);
  Inet->setObjectName(QStringLiteral("Inet"));

  auto* caselle = new QGridLayout;
  caselle->addWidget(Label6, 0, 0);
  caselle->addWidget(TxtGrup, 0, 1);
  caselle->addWidget(Label5, 1, 0);
  caselle->addWidget(TxtOper, 1, 1);
  caselle->addWidget(CmdIns, 0, 3);
  caselle->addWidget(CmdCanc, 1, 3);
  caselle->setColumnStretch(2, 1);
  auto* intestazioni = new QHBoxLayout;
  intestazioni->addWidget(Label3);
  intestazioni->addWidget(Label4);
  intestazioni->addStretch();
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma);
  pulsanti->addWidget(cmdAnnulla);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addLayout(caselle);
  tutto->addLayout(intestazioni);
  tutto->addWidget(LstElenco, 1);
  tutto->addWidget(Label2);
  tutto->addLayout(pulsanti);
  resize(520, 480);

  collega(CmdIns, &QPushButton::clicked, [this] { CmdIns_Click(); });
  // Enter in the code box inserts the entry, so a list can be typed without the mouse.
  collega(TxtOper, &QLineEdit::returnPressed, [this] { CmdIns_Click(); });
  collega(CmdCanc, &QPushButton::clicked, [this] { CmdCanc_Click(); });
  collega(LstElenco, &QListWidget::itemClicked, [this] { LstElenco_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });
  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
}

frmInstOper::~frmInstOper() = default;

void frmInstOper::Form_Activate() {
  ui::WaitCursor(false);
  ui::DoEvents();
}

// Comparing whole texts is enough because CmdIns_Click builds its entry with VoceElenco: the same
// group and code give the same text. Entries added by other code must use the same layout to be
// recognised.
bool frmInstOper::TrovaDoppi(const QString& ExtElemento) const {
  for (int i = 0; i < LstElenco->count(); ++i)
    if (LstElenco->item(i)->text() == ExtElemento) return true;
  return false;
}

// Group "A" and code "12" give "A", 6 blanks, "- " and "   12": the dash stands at index 7 and the
// code begins at index 9.
QString frmInstOper::VoceElenco(const QString& gruppo, const QString& codice) {
  return gruppo + QString(6, QLatin1Char(' ')) + QStringLiteral("- ") + AnteponiSpaziTrim(codice, 5);
}

QString frmInstOper::CorpoRichiesta() const {
  QString corpo;
  for (int i = 0; i < LstElenco->count(); ++i) {
    const QString voce = LstElenco->item(i)->text();
    corpo += QStringLiteral("&g=") + CodificaValoreModulo(voce.left(1)) + QStringLiteral("&c=") +
             CodificaValoreModulo(TestoDopoTrattino(voce));
  }
  // Each entry adds a leading "&", and the first one is cut off here. An empty list gives an empty
  // body, which cmdConferma_Click takes as nothing chosen.
  return corpo.mid(1);
}

void frmInstOper::CmdIns_Click() {
  if (TxtGrup->text().isEmpty()) return;
  // Tested before adding, so the list stops at 150 entries. The boxes keep their text when the
  // limit refuses it.
  if (LstElenco->count() >= kMassimoOperatori) {
    ui::MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"),
               ui::vbInformation, QStringLiteral("Attenzione"));
    return;
  }
  const QString voce = VoceElenco(TxtGrup->text(), TxtOper->text());
  // A duplicate is dropped without a message; the boxes are cleared as after a normal insertion.
  if (!TrovaDoppi(voce)) LstElenco->addItem(voce);
  TxtGrup->clear();
  TxtOper->clear();
}

void frmInstOper::CmdCanc_Click() {
  const int riga = LstElenco->currentRow();
  // The current row can remain set when its item is no longer selected, so both are required
  // before deleting.
  if (riga < 0 || !LstElenco->item(riga)->isSelected()) return;
  TxtGrup->clear();
  TxtOper->clear();
  // takeItem hands the item over to the caller, who has to delete it.
  delete LstElenco->takeItem(riga);
  LstElenco->update();
}

void frmInstOper::LstElenco_Click() {
  const auto* voce = LstElenco->currentItem();
  if (!voce) return;
  const QString testo = voce->text();
  // With "A", 6 blanks, "-", a blank and "   12", p is 8. left(6) gives "A" and 5 blanks, which
  // the one-character box cuts to "A"; mid(9) gives "   12". A text without a dash gives p = 0 and
  // is ignored.
  const qsizetype p = testo.indexOf(QLatin1Char('-')) + 1;  // 1-based
  if (p <= 0) return;
  TxtGrup->setText(testo.left(qMax<qsizetype>(0, p - 2)));
  TxtOper->setText(testo.mid(p + 1));
}

void frmInstOper::cmdAnnulla_Click() {
  risposta_ = QStringLiteral("annulla");
  // Calls the base class by name, since reject() of this class leads back to this handler.
  QDialog::reject();
}

// The close box and Esc cancel as ANNULLA does.
void frmInstOper::reject() { cmdAnnulla_Click(); }

void frmInstOper::cmdConferma_Click() {
  const QString corpo = CorpoRichiesta();
  if (corpo.isEmpty()) {
    ui::MsgBox(QStringLiteral("E' necessario imputare almeno un Operatore."), ui::vbCritical);
    return;
  }
  // When the call fails the window just stays open, so the user can try again with the same list.
  if (!Inet->Esegui(QStringLiteral("AGGIORNADB"), corpo, {cmdConferma, cmdAnnulla})) return;
  scaricato();
}

// Runs after a successful call. The order matters: save the answer, split it, remove the temporary
// file, conclude the call, and only then show a message or the next window.
void frmInstOper::scaricato() {
  const QString cartella = Installazione().CartellaProgramma;
  const QString pacchetto = cartella + kFilePacchetto;
  bool scritto = false;
  {
    // The inner block ends the writer's life before DividiFile opens the same file.
    textfile::LineWriter file(pacchetto);
    // The result of close() counts too, so a failure that shows up only at closing is not taken
    // for a complete file.
    scritto = file.isOpen() && file.writeLine(Inet->TestoRisposta) && file.close();
  }
  Inet->TestoRisposta.clear();
  if (scritto) DividiFile(cartella, kFilePacchetto);
  // Removed whether or not it was written, so that a partial file does not stay behind either.
  QFile::remove(pacchetto);
  Inet->Concludi();
  if (!scritto) {
    // Nothing can be installed from an answer that could not be saved.
    ui::MsgBox(TestoErrore(VbError(75)), ui::vbCritical);
    return;
  }
  // This window is passed twice: as the selection window that CONFERMA accepts, and as the parent.
  frmConferma conferma(this, this);
  ui::Exec(conferma);
}
