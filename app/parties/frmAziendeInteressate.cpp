/*
 * Shows and edits, one sheet at a time, the companies listed under the current Domanda. rsAziende
 * holds the rows last read, Corrente the index on show (-1 for none), and NuovaAzienda marks a
 * sheet that is not stored yet. The shared Parti() carries the key and size of the company on
 * show, and leggiScheda takes them from there, so code that changes the sheet must keep Parti() in
 * step. Saving, deleting and jumping read the list again before they place Corrente. Unless the
 * Domanda is printed final, a move first checks and saves the sheet.
 */
#include "app/parties/frmAziendeInteressate.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/PassoDati.h"
#include "app/parties/AccessoConcorrente.h"
#include "app/parties/CasellaQuillmark.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEcoL4.h"
#include "app/parties/frmElenchiCompilati.h"
#include "app/parties/frmElencoAziende.h"
#include "app/parties/frmVaiAzienda.h"
#include "platform/controls/Control.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace {

const QString kTitoloSezione = QStringLiteral("Sezione 1 BIS - Aziende Interessate");

// One toolbar entry; a null suggerimento makes it a separator, whose image is then not used.
struct DefPulsante {
  const char* chiave;
  const char* suggerimento;
  const char* immagine;
};
// The order matters: AbilitaPulsanti treats the first six entries, Primo to Vai with the separator
// XS1 among them, as the moves. An entry added or removed before XS2 shifts that boundary.
const DefPulsante kPulsanti[] = {
    {"Primo", "Prima azienda", "imgPrimo"},
    {"Precedente", "Azienda precedente", "imgDietro"},
    {"Successivo", "Azienda successiva", "imgAvanti"},
    {"Ultimo", "Ultima azienda", "imgUltimo"},
    {"XS1", nullptr, nullptr},
    {"Vai", "Vai all'azienda", "imgVai"},
    {"XS2", nullptr, nullptr},
    {"Aiuto", "Aiuto", "imgHelp"},
    {"XS3", nullptr, nullptr},
    {"Inserisci", "Inserisci un'azienda", "imgNuovo"},
    {"Elimina", "Elimina l'azienda", "imgCance"},
    {"Salva", "Salva", "imgSalva"},
    {"XS4", nullptr, nullptr},
    {"XS5", nullptr, nullptr},
    {"XS6", nullptr, nullptr},
    {"XS7", nullptr, nullptr},
    {"XS8", nullptr, nullptr},
    {"XS9", nullptr, nullptr},
    {"Esci", "Esci", "imgExit"},
};

// Separators are known by their name alone, so the key of a real button must not begin with X.
bool separatore(const QAction* a) { return a->objectName().startsWith(QLatin1Char('X')); }

}  // namespace

QString frmAziendeInteressate::Testo(controls::Control* c) { return TestoQuillmark(c); }
void frmAziendeInteressate::SetTesto(controls::Control* c, const QString& testo) { SetTestoQuillmark(c, testo); }

// Builds the controls first and calls Form_Load last, because that step fills the combo boxes and
// sets the state of the buttons and frames made here. The sheet itself is filled later, in
// Form_Activate.
frmAziendeInteressate::frmAziendeInteressate(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmAziendeInteressate"));
  setWindowTitle(QStringLiteral("SEZIONE 1 BIS -  SCHEDA DI IDENTIFICAZIONE DELL'IMPRESA"));
  setContestoAiuto(16000);

  frmOperPres = crea<QGroupBox>(QStringLiteral("frmOperPres"), QStringLiteral(" Domanda selezionata"));
  lblGrOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblGrOpePres"), QString()));
  lblOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblOpePres"), QString()));
  lblDenOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDenOpePres"), QString()));
  lblProposta = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProposta"), QString()));
  lblProvincia = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProvincia"), QString()));
  auto* testata = new QHBoxLayout(frmOperPres);
  testata->addWidget(lblGrOpePres);
  testata->addWidget(lblOpePres);
  testata->addWidget(lblDenOpePres, 1);
  testata->addWidget(new QLabel(QStringLiteral("Domanda"), frmOperPres));
  testata->addWidget(lblProposta);
  testata->addWidget(new QLabel(QStringLiteral("Area Terr."), frmOperPres));
  testata->addWidget(lblProvincia);

  Toolbar = crea<QToolBar>(QStringLiteral("Toolbar"));
  for (const DefPulsante& d : kPulsanti) {
    QAction* a;
    if (!d.suggerimento) {
      a = Toolbar->addSeparator();
    } else {
      a = Toolbar->addAction(FormImmagini().Picture(QLatin1String(d.immagine)), QString());
      a->setToolTip(QString::fromUtf8(d.suggerimento));
      const QString chiave = QString::fromLatin1(d.chiave);
      collega(a, &QAction::triggered, [this, chiave] { Toolbar_ButtonClick(chiave); });
    }
    a->setObjectName(QString::fromLatin1(d.chiave));
    // Separators are stored as well, so a position in pulsanti_ matches the position in kPulsanti.
    pulsanti_.push_back(a);
  }

  auto etichetta = [this](const char* testo) { return new QLabel(QString::fromUtf8(testo), this); };
  lblCodAnagOper = EtichettaValore(crea<QLabel>(QStringLiteral("lblCodAnagOper"), QString()));
  lblTipoOper = EtichettaValore(crea<QLabel>(QStringLiteral("lblTipoOper"), QString()));
  lblCodFiscPIva = crea<QLabel>(QStringLiteral("lblCodFiscPIva"), QStringLiteral("CODICE FISCALE/P.IVA"));
  lblCodFisc = EtichettaValore(crea<QLabel>(QStringLiteral("lblCodFisc"), QString()));
  lblProgSL = EtichettaValore(crea<QLabel>(QStringLiteral("lblProgSL"), QString()));
  lblDenom = EtichettaValore(crea<QLabel>(QStringLiteral("lblDenom"), QString()));
  lblDenSL = EtichettaValore(crea<QLabel>(QStringLiteral("lblDenSL"), QString()));
  lblIndirizzoSL = EtichettaValore(crea<QLabel>(QStringLiteral("lblIndirizzoSL"), QString()));
  lblComuneSL = EtichettaValore(crea<QLabel>(QStringLiteral("lblComuneSL"), QString()));
  lblCapSL = EtichettaValore(crea<QLabel>(QStringLiteral("lblCapSL"), QString()));
  // Never shown: it carries the municipality's code for leggiScheda, while lblComuneSL shows the
  // name.
  lblCodComuneSL = crea<QLabel>(QStringLiteral("lblCodComuneSL"), QString());
  lblCodComuneSL->hide();
  auto* anagrafe = new QGridLayout;
  anagrafe->addWidget(etichetta("COD. ANAGR. REG.LE DELL'IMPRESA"), 0, 0);
  anagrafe->addWidget(lblCodAnagOper, 0, 1);
  anagrafe->addWidget(etichetta("TIPO OPERATORE"), 0, 2);
  anagrafe->addWidget(lblTipoOper, 0, 3);
  anagrafe->addWidget(lblCodFiscPIva, 1, 0);
  anagrafe->addWidget(lblCodFisc, 1, 1);
  // The long caption takes two lines, so that the boxes of the right column
  // keep room for their values.
  auto* progressivo = etichetta("PROGRESSIVO ANAGRAFICO REGIONALE DELLA SEDE LEGALE");
  progressivo->setWordWrap(true);
  anagrafe->addWidget(progressivo, 1, 2);
  anagrafe->addWidget(lblProgSL, 1, 3);
  anagrafe->addWidget(etichetta("DENOMINAZIONE IMPRESA"), 2, 0);
  anagrafe->addWidget(lblDenom, 2, 1, 1, 3);
  anagrafe->addWidget(etichetta("DENOMINAZIONE SEDE LEGALE"), 3, 0);
  anagrafe->addWidget(lblDenSL, 3, 1, 1, 3);
  anagrafe->addWidget(etichetta("INDIRIZZO"), 4, 0);
  anagrafe->addWidget(lblIndirizzoSL, 4, 1, 1, 3);
  anagrafe->addWidget(etichetta("COMUNE"), 5, 0);
  anagrafe->addWidget(lblComuneSL, 5, 1);
  anagrafe->addWidget(etichetta("CAP"), 5, 2);
  anagrafe->addWidget(lblCapSL, 5, 3);
  anagrafe->setColumnStretch(1, 3);
  anagrafe->setColumnStretch(3, 2);
  for (QLabel* l : {lblTipoOper, lblProgSL, lblCapSL})
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));

  Frame3 = crea<QGroupBox>(QStringLiteral("Frame3"), QStringLiteral("Dati soggetto beneficiario"));
  // Locked against typing: the text comes only from mostraAteco and SetTesto, as a code with its
  // description or as nothing.
  txtAteco = CreaQuillmark(Frame3, QStringLiteral("txtAteco"), {1, 0, 0, true});
  cmdAtecoL4 = CreaControllo<QPushButton>(Frame3, QStringLiteral("cmdAtecoL4"), QStringLiteral("Elenco codici"));
  cmbFormaGiuridica = CreaControllo<QComboBox>(Frame3, QStringLiteral("cmbFormaGiuridica"));
  cmbTipoSoggetto = CreaControllo<QComboBox>(Frame3, QStringLiteral("cmbTipoSoggetto"));
  txtFineEsercizio = CreaControllo<QLineEdit>(Frame3, QStringLiteral("txtFineEsercizio"));
  txtFineEsercizio->setMaximumWidth(70);
  txtFineEsercizio->setMaxLength(5);  // stored values never exceed it
  auto* beneficiario = new QGridLayout(Frame3);
  beneficiario->addWidget(new QLabel(QStringLiteral("Attività prevalente"), Frame3), 0, 0);
  beneficiario->addWidget(txtAteco->widget(), 0, 1);
  beneficiario->addWidget(cmdAtecoL4, 0, 2);
  beneficiario->addWidget(new QLabel(QStringLiteral("Forma giuridica"), Frame3), 1, 0);
  beneficiario->addWidget(cmbFormaGiuridica, 1, 1, 1, 2);
  beneficiario->addWidget(new QLabel(QStringLiteral("Tipo soggetto"), Frame3), 2, 0);
  beneficiario->addWidget(cmbTipoSoggetto, 2, 1, 1, 2);
  beneficiario->addWidget(new QLabel(QStringLiteral("Fine esercizio finanziario"), Frame3), 3, 0);
  auto* fine = new QHBoxLayout;
  fine->addWidget(txtFineEsercizio);
  fine->addWidget(new QLabel(QStringLiteral("(GG/MM)"), Frame3));
  fine->addStretch();
  beneficiario->addLayout(fine, 3, 1, 1, 2);
  beneficiario->setColumnStretch(1, 1);

  Frame2 = crea<QGroupBox>(QStringLiteral("Frame2"), QStringLiteral("Dimensione complessiva dell'impresa"));
  optGrande = CreaControllo<QRadioButton>(Frame2, QStringLiteral("optGrande"), QStringLiteral("Grande Impresa"));
  optMedia = CreaControllo<QRadioButton>(Frame2, QStringLiteral("optMedia"), QStringLiteral("Media Impresa"));
  optPiccola = CreaControllo<QRadioButton>(Frame2, QStringLiteral("optPiccola"), QStringLiteral("Piccola Impresa"));
  optMicro = CreaControllo<QRadioButton>(Frame2, QStringLiteral("optMicro"), QStringLiteral("Microimpresa"));
  // The values follow the order of LayoutQuillmark: TipoInserimento 4, at most 6 characters,
  // Alignment 1, not locked.
  txNumAddetti = CreaQuillmark(Frame2, QStringLiteral("txNumAddetti"), {4, 6, 1, false});
  auto* dimensione = new QGridLayout(Frame2);
  auto* nota1 = new QLabel(QStringLiteral("(Raccomandazione 2003/361/CE confermata dal Reg CE 651/2014  "), Frame2);
  auto* nota2 = new QLabel(
      QStringLiteral("(I dati indicati si intendono autocertificati in relazione alle condizioni dimensionali delle "
                     "imprese definite dalla normativa comunitaria,   sotto la responsabilità dell'operatore titolare "
                     "della domanda)"),
      Frame2);
  nota2->setWordWrap(true);
  auto* nota3 = new QLabel(
      QStringLiteral("NB  vedi definizione a Bando della dimensione di Impresa ai sensi della normativa dell'Unione "
                     "Europea "),
      Frame2);
  nota3->setWordWrap(true);
  dimensione->addWidget(nota1, 0, 0, 1, 4);
  dimensione->addWidget(optGrande, 1, 0);
  dimensione->addWidget(optMedia, 1, 1);
  dimensione->addWidget(optPiccola, 1, 2);
  dimensione->addWidget(optMicro, 1, 3);
  dimensione->addWidget(new QLabel(QStringLiteral("Numero di  Addetti complessivo dell'impresa"), Frame2), 2, 0, 1, 2);
  dimensione->addWidget(txNumAddetti->widget(), 2, 2);
  dimensione->addWidget(nota2, 3, 0, 1, 4);
  dimensione->addWidget(nota3, 4, 0, 1, 4);

  auto* tutto = new QVBoxLayout(this);
  tutto->setMenuBar(Toolbar);
  tutto->addWidget(frmOperPres);
  tutto->addLayout(anagrafe);
  tutto->addWidget(Frame3);
  tutto->addWidget(Frame2);
  resize(760, 640);

  // The four sizes are exclusive by hand: a sheet may show none of them.
  const std::pair<QRadioButton*, const char*> dimensioni[] = {
      {optGrande, "G"}, {optMedia, "M"}, {optPiccola, "P"}, {optMicro, "Y"}};
  for (const auto& [opt, lettera] : dimensioni) {
    opt->setAutoExclusive(false);
    const QString l = QString::fromLatin1(lettera);
    // Only switching on is acted upon, so the buttons that impostaDimensione switches off do not
    // call it back. A click on the chosen size switches it off, and leggiScheda then reports no
    // size.
    collega(opt, &QRadioButton::toggled, [this, l](bool acceso) {
      if (acceso) impostaDimensione(l);
    });
  }
  collega(cmdAtecoL4, &QPushButton::clicked, [this] { cmdAtecoL4_Click(); });

  EseguiProtetto([this] { Form_Load(); });
}

// Answers nullptr for an unknown key. The callers use the result without a test, so the keys they
// pass must stand in kPulsanti.
QAction* frmAziendeInteressate::Pulsante(const QString& chiave) const {
  for (QAction* a : pulsanti_)
    if (a->objectName() == chiave) return a;
  return nullptr;
}

// Positions count from 1; at() throws for one outside the toolbar.
QAction* frmAziendeInteressate::Pulsante(int indice) const { return pulsanti_.at(static_cast<size_t>(indice - 1)); }

// Leaves exactly the button of the given letter checked and records the letter in Parti(). Going
// from "G" to "M", optGrande is switched off, then optMedia is switched on; its toggled signal
// calls this method again with "M", which finds nothing left to change, so the recursion stops
// there.
void frmAziendeInteressate::impostaDimensione(const QString& lettera) {
  const std::pair<QRadioButton*, const char*> dimensioni[] = {
      {optGrande, "G"}, {optMedia, "M"}, {optPiccola, "P"}, {optMicro, "Y"}};
  for (const auto& [opt, l] : dimensioni) {
    if (QLatin1String(l) == lettera) {
      if (!opt->isChecked()) opt->setChecked(true);
    } else if (opt->isChecked()) {
      opt->setChecked(false);
    }
  }
  Parti().DimAziendaScelta = lettera;
}

void frmAziendeInteressate::mostraAteco(const QString& testo) {
  // From the start: the code comes first, and a long description runs past
  // the box's end.
  SetTesto(txtAteco, testo);
  txtAteco->putProperty(txtAteco->idOfName(QStringLiteral("SelStart")), 0);
}

void frmAziendeInteressate::nessunaDimensione() {
  // A sheet without a size is never stored (the checks ask for one), so the
  // stored size stays as it is until the user chooses another.
  for (QRadioButton* o : {optGrande, optMedia, optPiccola, optMicro}) {
    const QSignalBlocker b(o);  // DimAziendaScelta stays as it is
    o->setChecked(false);
  }
}

// Reads the rows and sets the starting state, but puts no company on the sheet. Corrente starts at
// the first row, or at -1 for an empty list.
void frmAziendeInteressate::Form_Load() {
  ui::WaitCursor(false);
  const ContestoDomanda& d = Contesto();
  rsAziende = LeggiAziende(d.NumDoma);
  NumAziende = static_cast<int>(rsAziende.size());
  Corrente = rsAziende.empty() ? -1 : 0;
  NuovaAzienda = false;
  if (NumAziende == 0) DisabilitaPulsanti();
  primaAttivazione_ = true;
  // Both lists must be filled before a sheet is shown, since MostraAzienda looks up the stored
  // values among their entries.
  inicmbTiposoggetto();
  inicmbFormaGiuridica();
  stampata_ = d.DomandaStampata;
  if (stampata_) {
    ui::MsgBox(QStringLiteral("Domanda già inviata \r\nNon sarà possibile modificare i dati\r\ndell'elenco Aziende "
                              "Interessate"),
               ui::vbOKOnly + ui::vbExclamation, kTitoloSezione);
  }
  AbilitaModifica(!stampata_);
}

void frmAziendeInteressate::inicmbTiposoggetto() {
  cmbTipoSoggetto->clear();
  cmbTipoSoggetto->addItems(VociTipoSoggetto());
}

void frmAziendeInteressate::inicmbFormaGiuridica() {
  cmbFormaGiuridica->clear();
  cmbFormaGiuridica->addItems(VociFormaGiuridica());
}

// Does its work on the first activation only. It shows the first company if there is one;
// otherwise it offers to copy another Domanda's list and then to insert a company.
void frmAziendeInteressate::Form_Activate() {
  if (!primaAttivazione_) return;
  // The flag is lowered before any box opens, so an activation that comes when a box closes finds
  // nothing to do.
  primaAttivazione_ = false;
  const ContestoDomanda& d = Contesto();
  lblGrOpePres->setText(d.GrupOpe);
  lblOpePres->setText(QString::number(d.Operatore));
  lblDenOpePres->setText(d.DenominazioneOP);
  lblProposta->setText(QString::number(d.NumDoma));
  lblProvincia->setText(d.CodAreaTerr);
  if (NumAziende != 0) {
    AggiornaNavigazione();
    MostraAzienda();
    return;
  }
  if (stampata_) {  // nothing may be added to a Domanda printed final
    PulisciScheda();
    return;
  }
  // The question is put only when CercaAltriElenchi finds something to copy.
  if (CercaAltriElenchi() &&
      ui::MsgBox(QStringLiteral("Sono stati rilevati altri elenchi di aziende committenti già compilati su\r\n altre "
                                "domande. Si desidera visualizzarli per selezionarne uno e duplicarlo sulla domanda "
                                "attuale?"),
                 ui::vbYesNo + ui::vbInformation, QStringLiteral("Inserimento aziende")) == ui::vbYes) {
    frmElenchiCompilati copia(this);
    ui::Exec(copia);
    // The list is read again whatever the copy did: rows written before a
    // Cancel are there too.
    rsAziende = LeggiAziende(d.NumDoma);
    // If the list is still empty after the copy window, control falls through to the insert
    // question below.
    if (!rsAziende.empty()) {
      Corrente = 0;
      AggiornaNavigazione();
      MostraAzienda();
      return;
    }
  }
  if (ui::MsgBox(QStringLiteral("Nessuna azienda committente. Inserirne una?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Aziende interessate")) == ui::vbYes) {
    // Must be set before AbilitaPulsanti, which keeps Elimina off only while this flag is up.
    NuovaAzienda = true;
    AbilitaPulsanti(false);
    ui::DoEvents();
    PulisciScheda();
    ui::DoEvents();
    Pulsante(QStringLiteral("Salva"))->setEnabled(true);
    ScegliAzienda();
  } else {
    chiudiFinestra();
  }
}

// chiusa_ goes up before reject because RichiestaChiusura lets the window go at once when it is
// set; otherwise a changed sheet could bring up the save question again.
void frmAziendeInteressate::chiudiFinestra() {
  chiusa_ = true;
  reject();
}

// Collects the sheet for the checks, the comparison and the store. The company's key is taken from
// Parti(), since lblCodAnagOper shows group and number joined in one text.
SchedaAzienda frmAziendeInteressate::leggiScheda() const {
  SchedaAzienda s;
  s.CodAnagOper = lblCodAnagOper->text();
  s.GrupOpeAzienda = Parti().GrupOpeAziendaScelta;
  s.OperatoreAzienda = Parti().OperatoreAziendaScelto;
  s.Ateco = Testo(txtAteco);
  s.NumAddetti = Testo(txNumAddetti);
  // DimAziendaScelta keeps its last letter when the buttons are cleared, so it counts only while
  // one of them is checked.
  if (optGrande->isChecked() || optMedia->isChecked() || optPiccola->isChecked() || optMicro->isChecked())
    s.Dimensione = Parti().DimAziendaScelta;
  s.TipoSoggetto = cmbTipoSoggetto->currentText();
  s.FineEsercizio = txtFineEsercizio->text();
  s.FormaGiuridica = cmbFormaGiuridica->currentText();
  // The registered office is taken from the labels, so the sheet carries the registry's name,
  // address and postal code wherever MostraAzienda has put them over the stored ones.
  s.DenominazioneSL = lblDenSL->text();
  s.IndirizzoSL = lblIndirizzoSL->text();
  s.CapSL = lblCapSL->text();
  s.CodComuneSL = lblCodComuneSL->text();
  return s;
}

// ControllaScheda answers nothing for a sheet in order, or else a message and the field to
// correct. False stops the save, move, insert or exit that asked for the check.
bool frmAziendeInteressate::ControllaAzienda() {
  const auto esito = ControllaScheda(leggiScheda());
  if (!esito) return true;
  ui::MsgBox(esito->Messaggio, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Controllo dati"));
  QWidget* fuoco = nullptr;
  switch (esito->Focus) {
    case FocusControllo::cmdAtecoL4:
      fuoco = cmdAtecoL4;
      break;
    case FocusControllo::txNumAddetti:
      fuoco = txNumAddetti->widget();
      break;
    case FocusControllo::cmbTipoSoggetto:
      fuoco = cmbTipoSoggetto;
      break;
    case FocusControllo::txtFineEsercizio:
      fuoco = txtFineEsercizio;
      break;
    case FocusControllo::cmbFormaGiuridica:
      fuoco = cmbFormaGiuridica;
      break;
    case FocusControllo::Nessuno:
      break;
  }
  // Nessuno leaves fuoco null, and a field that is disabled, by itself or through its frame, is
  // passed over.
  if (fuoco && fuoco->isEnabled()) fuoco->setFocus(Qt::OtherFocusReason);
  return false;
}

// Reads the list again after a store and looks the company up by its key, because a new row may
// stand anywhere in it. Parti() must therefore still hold the key of the company just stored.
void frmAziendeInteressate::riposiziona() {
  rsAziende = LeggiAziende(Contesto().NumDoma);
  Corrente = IndiceAzienda(rsAziende, Parti().GrupOpeAziendaScelta, Parti().OperatoreAziendaScelto.toLong());
  // Called from Salva or Reinserisci, this error reaches the save loop and is handled there like a
  // failure of the store.
  if (Corrente < 0) vb::raise(db::code::NoCurrentRow);  // the stored company vanished meanwhile
}

// Stores the sheet and answers false only when the user gave up and the window is closing. True
// with salvato_ still false means that the rows were read again and shown instead of being
// overwritten.
bool frmAziendeInteressate::SalvaAzienda() {
  std::optional<ChiaveAzienda> letta;
  // The key is copied because riposiziona replaces rsAziende. It stays empty for a new company,
  // which has no earlier row to be found by.
  if (!NuovaAzienda && Corrente >= 0) letta = rsAziende[static_cast<size_t>(Corrente)].Chiave;
  SalvataggioConcorrente s;
  // The sheet is read inside the callback, so a repeated attempt takes its values afresh.
  s.Salva = [this, letta] {
    ScriviAzienda(leggiScheda(), letta);
    riposiziona();
  };
  s.Reinserisci = [this] {
    ScriviAzienda(leggiScheda(), std::nullopt);
    riposiziona();
  };
  // The vanished company has no place in the fresh list, so the first remaining one is shown; with
  // none left the user is asked to insert one.
  s.MostraArchivio = [this] {
    rsAziende = LeggiAziende(Contesto().NumDoma);
    Corrente = rsAziende.empty() ? -1 : 0;
    if (Corrente < 0) {
      ProponiInserimento();
    } else {
      AggiornaNavigazione();
      MostraAzienda();
    }
  };
  s.AvvisoReinserito = QString::fromUtf8(accesso::kAziendaReinserita);
  // A company the list already holds, picked again as new: the store ends
  // silently on the row already there. Any other failure takes the box.
  s.GestisciAltro = [this](const VbError& e) {
    if (!NuovaAzienda || dati::Classifica(e, dati::Operazione::Salvataggio) != dati::Esito::ChiaveDuplicata)
      return false;
    riposiziona();
    return true;
  };
  // Lowered before the attempt, so that an earlier save cannot bring up the success message for
  // this one.
  salvato_ = false;
  switch (SalvaConAccessoConcorrente(s)) {
    case EsitoSalvataggio::Annullato:
      chiudiFinestra();
      return false;
    case EsitoSalvataggio::Riletto:
      // MostraArchivio has already placed Corrente and filled the sheet, so nothing more is done
      // here.
      return true;
    default:
      break;
  }
  salvato_ = true;
  // Lowered before AggiornaNavigazione, which would otherwise leave Elimina off for a company that
  // is now stored.
  NuovaAzienda = false;
  AggiornaNavigazione();
  return true;
}

// Puts the row at Corrente on the sheet: first the stored values, then, over them, what the
// registry holds for the company. An index outside the list leaves the sheet as it is.
void frmAziendeInteressate::MostraAzienda() {
  if (Corrente < 0 || Corrente >= static_cast<int>(rsAziende.size())) return;
  const RigaAzienda& r = rsAziende[static_cast<size_t>(Corrente)];
  StatoParti& p = Parti();
  // leggiScheda and riposiziona take the key from here, so it must follow every change of the
  // company on show.
  p.GrupOpeAziendaScelta = r.Chiave.GrupOpeAzienda;
  p.OperatoreAziendaScelto = QString::number(r.Chiave.OperatoreAzienda);
  const QString ateco = NonNull_Str(r.COD_ATECO);
  // The box gets the same "code - description" form as after the picker, and stays empty for an
  // empty code instead of showing a lone dash.
  mostraAteco(ateco.isEmpty() ? QString() : ateco + QStringLiteral(" - ") + recuperaDescrizioneAtecoL4(ateco));
  const QString dim = NonNull_Str(r.DimAzienda);
  if (dim == QLatin1String("G") || dim == QLatin1String("M") || dim == QLatin1String("P") || dim == QLatin1String("Y"))
    impostaDimensione(dim);
  else
    nessunaDimensione();  // the previous company's size must never reach this one
  SetTesto(txNumAddetti, NonNull_Str(r.NumAddetti));
  // findText answers -1 for a value that is not in the list; qMax turns that into entry 0.
  cmbTipoSoggetto->setCurrentIndex(qMax(0, cmbTipoSoggetto->findText(NonNull_Str(r.TipoSoggetto))));
  txtFineEsercizio->setText(NonNull_Str(r.FineEsercizio));
  const QString forma = NonNull_Str(r.FormaGiuridica);
  int voce = 0;
  // The stored value is only the part of an entry before " - ". Including the separator in the
  // test keeps a stored "1" from matching an entry that begins "10 - ". Without a value or a
  // match, voce stays at entry 0.
  for (int i = 1; i < cmbFormaGiuridica->count() && !forma.isEmpty(); ++i)
    if (cmbFormaGiuridica->itemText(i).startsWith(forma + QStringLiteral(" - "))) voce = i;
  cmbFormaGiuridica->setCurrentIndex(voce);
  // The stored address goes on the sheet first, so it is still there when the registry has no
  // entry for the company.
  lblDenSL->setText(NonNull_Str(r.DenominazioneSL));
  lblIndirizzoSL->setText(NonNull_Str(r.IndirizzoSL));
  lblCapSL->setText(NonNull_Str(r.CapSL));
  lblCodComuneSL->setText(NonNull_Str(r.CodComuneSL));
  lblComuneSL->setText(DenominazioneComune(lblCodComuneSL->text()));
  lblCodAnagOper->setText(r.Chiave.GrupOpeAzienda + QString::number(r.Chiave.OperatoreAzienda));
  const std::optional<RegistroAzienda> reg = LeggiRegistroAzienda(r.Chiave);
  if (!reg) {
    // Missing from the registry: the stored sheet, without registry data.
    for (QLabel* l : {lblTipoOper, lblCodFisc, lblProgSL, lblDenom}) l->clear();
    lblCodFiscPIva->setText(QStringLiteral("CODICE FISCALE/PARTITA IVA"));
    return;
  }
  lblTipoOper->setText(NonNull_Str(reg->TipoOper));
  // The tax code goes before the VAT number, which is shown only when the first is empty; the
  // caption follows the one on show. With neither, the caption names both and the box is empty.
  if (!NonNull_Str(reg->CodFisc).isEmpty()) {
    lblCodFiscPIva->setText(QStringLiteral("CODICE FISCALE"));
    lblCodFisc->setText(NonNull_Str(reg->CodFisc));
  } else if (!NonNull_Str(reg->PIva).isEmpty()) {
    lblCodFiscPIva->setText(QStringLiteral("PARTITA IVA"));
    lblCodFisc->setText(NonNull_Str(reg->PIva));
  } else {
    lblCodFiscPIva->setText(QStringLiteral("CODICE FISCALE/PARTITA IVA"));
    lblCodFisc->clear();
  }
  lblProgSL->setText(NonNull_Str(reg->ProgrSedeLeg));
  lblDenom->setText(NonNull_Str(reg->Denominazione));
  // From here the registry's registered office replaces the stored one on the labels.
  lblDenSL->setText(NonNull_Str(reg->DenominazioneSL));
  lblIndirizzoSL->setText(NonNull_Str(reg->IndirizzoSL));
  lblCapSL->setText(NonNull_Str(reg->CapSL));
  lblComuneSL->setText(DenominazioneComune(NonNull_Str(reg->CodComuneSL)));
}

// Clears the company's identification and the fields the user fills in. The emptied lblCodAnagOper
// also tells InserisciAzienda that there is no sheet to save first. Entry 0 of the combo boxes is
// the one MostraAzienda falls back on as well.
void frmAziendeInteressate::PulisciScheda() {
  for (QLabel* l : {lblCodAnagOper, lblTipoOper, lblCodFisc, lblProgSL, lblDenom}) l->clear();
  SetTesto(txtAteco, QString());
  nessunaDimensione();
  SetTesto(txNumAddetti, QString());
  cmbTipoSoggetto->setCurrentIndex(0);
  cmbFormaGiuridica->setCurrentIndex(0);
  txtFineEsercizio->clear();
}

void frmAziendeInteressate::InserisciAzienda() {
  // A company on show is checked and stored before the sheet is cleared; a refused check or a
  // cancelled save ends the insert with the sheet untouched.
  if (!lblCodAnagOper->text().isEmpty()) {
    if (!ControllaAzienda()) return;
    if (!SalvaAzienda()) return;
  }
  NuovaAzienda = true;
  // The moves go off while the new company is entered, because Corrente still points at the one
  // shown before.
  AbilitaPulsanti(false);
  ui::DoEvents();
  PulisciScheda();
  ui::DoEvents();
  Pulsante(QStringLiteral("Salva"))->setEnabled(true);
  ScegliAzienda();
}

// Lets the user pick a company and copies it to the sheet. The shared answer is emptied first,
// because an empty group after the list has closed is the only sign that nothing was picked.
void frmAziendeInteressate::ScegliAzienda() {
  StatoParti& p = Parti();
  for (QString* v : {&p.GrupOpeAziendaScelta, &p.OperatoreAziendaScelto, &p.DenominazioneAziendaScelta,
                     &p.TipoOperAziendaScelto, &p.CodFiscAziendaScelto, &p.ProgrSedeLegAziendaScelto,
                     &p.DenominazioneSLAziendaScelta, &p.IndirizzoSLAziendaScelto})
    v->clear();
  lblCapSL->clear();
  lblComuneSL->clear();
  {
    ui::WaitCursorGuard attesa;
    frmElencoAziende elenco(this);
    ui::Exec(elenco);
  }
  if (p.GrupOpeAziendaScelta.isEmpty()) return;
  // Group and number are joined without a separator: "AB" and "123" show as "AB123".
  lblCodAnagOper->setText(p.GrupOpeAziendaScelta + p.OperatoreAziendaScelto);
  lblTipoOper->setText(p.TipoOperAziendaScelto);
  if (!p.CodFiscAziendaScelto.isEmpty()) {
    lblCodFiscPIva->setText(QStringLiteral("CODICE FISCALE"));
    lblCodFisc->setText(p.CodFiscAziendaScelto);
  } else {
    lblCodFiscPIva->setText(QStringLiteral("CODICE FISCALE/PARTITA IVA"));
    lblCodFisc->clear();
  }
  lblDenSL->setText(p.DenominazioneSLAziendaScelta);
  lblIndirizzoSL->setText(p.IndirizzoSLAziendaScelto);
  lblCapSL->setText(p.CapSLAziendaScelto);
  lblCodComuneSL->setText(p.CodComuneSLAziendaScelto);
  lblComuneSL->setText(DenominazioneComune(p.CodComuneSLAziendaScelto));
  lblProgSL->setText(p.ProgrSedeLegAziendaScelto);
  lblDenom->setText(p.DenominazioneAziendaScelta);
  // Activity, size and number of staff do not come with the picked company, so the fields are
  // emptied for the user to fill in.
  SetTesto(txtAteco, QString());
  nessunaDimensione();
  SetTesto(txNumAddetti, QString());
}

// The shared answer is emptied first because the picker's close box leaves it as it stands.
// Leaving the picker without a choice therefore empties the activity box, even if it held a code
// before.
void frmAziendeInteressate::cmdAtecoL4_Click() {
  StatoParti& p = Parti();
  p.CodAtecoL4Scelto.clear();
  p.DescAtecoL4Scelta.clear();
  {
    ui::WaitCursorGuard attesa;
    TabAEcoL4 elenco(this);
    ui::Exec(elenco);
  }
  mostraAteco(p.CodAtecoL4Scelto.isEmpty() ? QString()
                                           : p.CodAtecoL4Scelto + QStringLiteral(" - ") + p.DescAtecoL4Scelta);
}

void frmAziendeInteressate::Toolbar_ButtonClick(const QString& chiave) {
  // The toolbar takes no focus: the box being typed in is left first, as a
  // click on a button leaves it, so that its leaving rule has run on what is
  // stored; it gets the focus back when the window stays, as the user left
  // it where the exit did not happen.
  const CasellaLasciata casella = LasciaCasella();
  toolbarAzione(chiave);
  TornaAllaCasella(casella, chiave == QLatin1String("Esci"));
}

// Salva reports success only after three tests in this order: the sheet passes the checks, the
// save was not given up, and salvato_ confirms that it did not end in a mere reading of the stored
// rows.
void frmAziendeInteressate::toolbarAzione(const QString& chiave) {
  if (chiave == QLatin1String("Salva")) {
    // The success message only for a sheet actually stored.
    if (ControllaAzienda() && SalvaAzienda() && salvato_)
      ui::MsgBox(QStringLiteral("Salvataggio effettuato con successo."), ui::vbOKOnly + ui::vbInformation,
                 QStringLiteral("Salvataggio dati"));
  } else if (chiave == QLatin1String("Esci")) {
    ChiudiScheda();
  } else if (chiave == QLatin1String("Inserisci")) {
    InserisciAzienda();
  } else if (chiave == QLatin1String("Elimina")) {
    EliminaAzienda();
  } else if (chiave == QLatin1String("Aiuto")) {
    MostraAiuto(16000);
  } else {
    // What remains are the five moves, Primo, Precedente, Successivo, Ultimo and Vai.
    NavigaAziende(chiave);
  }
}

// Moves to another company, storing the present sheet on the way. A refused check or a cancelled
// save ends the move before Corrente changes.
void frmAziendeInteressate::NavigaAziende(const QString& Chiave) {
  // A Domanda printed final is never written: the moves only move.
  if (!stampata_) {
    if (!ControllaAzienda()) return;
    if (!SalvaAzienda()) return;
  }
  // Counted after the save, which reads the list again and may have changed its length.
  const int n = static_cast<int>(rsAziende.size());
  if (n == 0) return;
  if (Chiave == QLatin1String("Primo")) {
    Corrente = 0;
    DisabilitaIndietro();
  } else if (Chiave == QLatin1String("Precedente")) {
    // From index 1 the step back lands on the first row, so the backward buttons go off together
    // with the move, not one click later.
    if (Corrente <= 1) {
      Corrente = 0;
      DisabilitaIndietro();
    } else {
      --Corrente;
      AbilitaPulsanti(true);
    }
  } else if (Chiave == QLatin1String("Successivo")) {
    // With n = 5, a step from index 3 gives 3 + 2 >= 5, so it lands on the last row, 4, and the
    // forward buttons go off. From index 2 the sum is 4, so it moves to 3 and all the moves stay
    // on.
    if (Corrente + 2 >= n) {
      Corrente = n - 1;
      // With a single company this is skipped, since DisabilitaAvanti would switch the backward
      // buttons and Vai on again.
      if (n >= 2) DisabilitaAvanti();
    } else {
      ++Corrente;
      AbilitaPulsanti(true);
    }
  } else if (Chiave == QLatin1String("Ultimo")) {
    Corrente = n - 1;
    if (n >= 2) DisabilitaAvanti();
  } else if (Chiave == QLatin1String("Vai")) {
    frmVaiAzienda vai(this);
    ui::Exec(vai);
    // The jump hands its target over as a key in Parti(), which is looked up in a freshly read
    // list.
    rsAziende = LeggiAziende(Contesto().NumDoma);
    const int trovata = IndiceAzienda(rsAziende, Parti().GrupOpeAziendaScelta, Parti().OperatoreAziendaScelto.toLong());
    if (trovata >= 0) Corrente = trovata;
    // When the key is not found Corrente keeps its value, but a shorter list pulls it back to the
    // last row. An empty list gives -1, for which MostraAzienda does nothing.
    if (Corrente >= static_cast<int>(rsAziende.size())) Corrente = static_cast<int>(rsAziende.size()) - 1;
    AggiornaNavigazione();
  }
  MostraAzienda();
}

// Asks, deletes the company on show and then shows the first one left. With no current row there
// is nothing to delete.
void frmAziendeInteressate::EliminaAzienda() {
  if (Corrente < 0) return;
  if (ui::MsgBox(QStringLiteral("Eliminare l'azienda dall'elenco?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Elimina azienda")) != ui::vbYes)
    return;
  // The key is copied, and copied again into the callback, so a repeated delete does not depend on
  // rsAziende.
  const ChiaveAzienda k = rsAziende[static_cast<size_t>(Corrente)].Chiave;
  // A second question follows only for a company that course editions name as a client, because
  // the delete reaches those entries too.
  if (ContaCommittenti(k) > 0) {
    const QString crlf = QStringLiteral("\r\n");
    const QString avviso =
        QStringLiteral("Attenzione: la cancellazione dell'azienda comporta la cancellazione") + crlf +
        QStringLiteral("anche dalle aziende committenti delle edizioni corsuali già inserite nella presente domanda.") +
        crlf +
        QStringLiteral(
            "Inoltre sarà necessario ricontrollare i preventivi di spesa delle suddette edizioni, in quanto "
            "la") +
        crlf + QStringLiteral("cancellazione puo' comportare una variazione nei massimali dei") + crlf +
        QStringLiteral("parametri di spesa.") + crlf + crlf + QStringLiteral("Cancellare l'azienda?");
    if (ui::MsgBox(avviso, ui::vbYesNo + ui::vbExclamation, QStringLiteral("Elimina azienda")) != ui::vbYes) return;
  }
  // Once this returns the company is gone, deleted now or already removed by another station, so
  // in both cases the list is read again.
  EliminaConAccessoConcorrente([k] { EliminaAziendaDati(k); });
  rsAziende = LeggiAziende(Contesto().NumDoma);
  Corrente = rsAziende.empty() ? -1 : 0;
  if (rsAziende.empty()) {
    ProponiInserimento();
  } else {
    AggiornaNavigazione();
    MostraAzienda();
  }
}

// Tells whether leaving would lose anything. NuovaAzienda is tested first because Corrente may
// still point at the company shown before the insert; a new sheet counts as changed even when it
// is empty.
bool frmAziendeInteressate::SchedaInvariata() {
  if (NuovaAzienda) return false;
  if (Corrente < 0) return true;
  return ::SchedaInvariata(leggiScheda(), rsAziende[static_cast<size_t>(Corrente)]);
}

void frmAziendeInteressate::ChiudiScheda() {
  if (UscitaConsentita() && !chiusa_) chiudiFinestra();
}

// Decides for the Esci button and for the close box whether the window may go. No leaves without
// storing, Yes needs both the checks and the save to succeed, and any other answer keeps the
// window open.
bool frmAziendeInteressate::UscitaConsentita() {
  if (stampata_ || SchedaInvariata()) return true;
  const int r = ui::MsgBox(
      QStringLiteral("Sono stati modificati uno o più dati dell'AZIENDA INTERESSATA\r\nSalvare le modifiche ?"),
      ui::vbYesNoCancel + ui::vbInformation, kTitoloSezione);
  if (r == ui::vbNo) return true;
  if (r != ui::vbYes) return false;
  if (!ControllaAzienda()) return false;
  // The store's error box may have closed the window already (Cancel).
  if (!SalvaAzienda()) return false;
  // When the save ended in reading the stored rows again there is no success message, but the
  // window may still close.
  if (salvato_)
    ui::MsgBox(QStringLiteral("Salvataggio effettuato con successo."), ui::vbOKOnly + ui::vbInformation,
               QStringLiteral("Salvataggio dati"));
  return true;
}

bool frmAziendeInteressate::RichiestaChiusura() {
  // The close box and Esc leave as "Esci" does: typed data are never dropped
  // without the question.
  return chiusa_ || UscitaConsentita();
}

// Esci and Aiuto stay on, so the user can leave or read the help in any state of the list.
void frmAziendeInteressate::DisabilitaPulsanti() {
  for (QAction* a : pulsanti_)
    if (!separatore(a) && a->objectName() != QLatin1String("Esci") && a->objectName() != QLatin1String("Aiuto"))
      a->setEnabled(false);
}

// With true every button goes on; with false the moves go off and the rest go on. Elimina stays
// off in both cases while the company is not stored yet.
void frmAziendeInteressate::AbilitaPulsanti(bool Navigazione) {
  int inizio = 1;
  if (!Navigazione) {
    // Positions 1 to 6 run from Primo to Vai; the loop below then starts at 7, just after them.
    for (int i = 1; i <= 6; ++i)
      if (!separatore(Pulsante(i))) Pulsante(i)->setEnabled(false);
    inizio = 7;
  }
  for (int i = inizio; i <= static_cast<int>(pulsanti_.size()); ++i)
    if (!separatore(Pulsante(i))) Pulsante(i)->setEnabled(true);
  // Has to come last, since the loop above has just switched Elimina on.
  if (NuovaAzienda) Pulsante(QStringLiteral("Elimina"))->setEnabled(false);
}

// Starts by switching everything on, so the forward buttons come back after a stay on the last
// company.
void frmAziendeInteressate::DisabilitaIndietro() {
  AbilitaPulsanti(true);
  Pulsante(QStringLiteral("Primo"))->setEnabled(false);
  Pulsante(QStringLiteral("Precedente"))->setEnabled(false);
}

void frmAziendeInteressate::DisabilitaAvanti() {
  AbilitaPulsanti(true);
  Pulsante(QStringLiteral("Ultimo"))->setEnabled(false);
  Pulsante(QStringLiteral("Successivo"))->setEnabled(false);
}

// Works out the buttons from rsAziende and Corrente, which must both be up to date. A single
// company leaves no moves, not even Vai. An empty list leads on to ProponiInserimento, which opens
// a box and may start an insert, so this call can do more than set buttons.
void frmAziendeInteressate::AggiornaNavigazione() {
  NumAziende = static_cast<int>(rsAziende.size());
  if (NumAziende == 0) {
    ProponiInserimento();
  } else if (NumAziende == 1) {
    AbilitaPulsanti(false);
  } else {
    AbilitaPulsanti(true);
    if (Corrente <= 0)
      DisabilitaIndietro();
    else if (Corrente >= NumAziende - 1)
      DisabilitaAvanti();
  }
  ui::DoEvents();
}

// The three writing buttons are hidden, not disabled, because AbilitaPulsanti switches buttons on
// by position and would bring disabled ones back.
void frmAziendeInteressate::AbilitaModifica(bool Abilita) {
  Frame2->setEnabled(Abilita);
  Frame3->setEnabled(Abilita);
  for (const char* k : {"Inserisci", "Elimina", "Salva"}) Pulsante(QLatin1String(k))->setVisible(Abilita);
}

void frmAziendeInteressate::ProponiInserimento() {
  DisabilitaPulsanti();
  Pulsante(QStringLiteral("Inserisci"))->setEnabled(true);
  // The sheet is cleared before the question, so that InserisciAzienda finds no company on it and
  // goes straight to the choice without trying to save.
  PulisciScheda();
  ui::DoEvents();
  if (ui::MsgBox(QStringLiteral("Nessuna azienda committente. Inserirne una?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Aziende interessate")) == ui::vbYes) {
    InserisciAzienda();
  } else {
    PulisciScheda();
    Pulsante(QStringLiteral("Salva"))->setEnabled(true);
  }
  // Set after either answer: with no rows left, whatever is entered next can only be a new
  // company.
  NuovaAzienda = true;
}

void ApriAziendeInteressate(QWidget* parent) {
  // The wait cursor covers the building of the window; Form_Load, run by the constructor, ends it.
  ui::WaitCursor(true);
  frmAziendeInteressate finestra(parent);
  ui::Exec(finestra);
}
