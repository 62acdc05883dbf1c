/*
 * Shows the sites of a Domanda one at a time and stores the contacts and accreditation ticks
 * edited there. nav_ holds the rows and the current position; MostraSede copies the current row
 * into the controls and leggiScheda gathers them again for comparing and saving. Moving to another
 * site stores the present one first, while leaving asks only when something changed. The mode,
 * legal seat or all sites, is read from Finestre().FormChiamante, which must be set before the
 * window is built. Sedi().QuerySedi tells which kind of site is shown and is emptied on closing.
 */
#include "app/sites/Componen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/ModEmail.h"
#include "app/parties/AccessoConcorrente.h"
#include "app/sites/FrmEleSedi.h"
#include "app/sites/StatoSedi.h"
#include "platform/ui/Ui.h"

namespace {

// Reads the kind from the shared query name, so it holds only while QuerySedi is set;
// chiudiFinestra empties it.
bool occasionale() { return Sedi().QuerySedi == QLatin1String("QrySediOccUtil"); }

}  // namespace

Componen::Componen(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Componen"));
  setWindowTitle(QStringLiteral("Sez. 1 - Sedi Operative Interessate"));
  setContestoAiuto(17000);

  frmOperPres = crea<QGroupBox>(QStringLiteral("frmOperPres"), QStringLiteral(" Domanda selezionata"));
  lblGrOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblGrOpePres"), QString()));
  lblOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblOpePres"), QString()));
  lblDenOpePres = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDenOpePres"), QString()));
  lblProposta = EtichettaValore(CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProposta"), QString()));
  auto* testata = new QHBoxLayout(frmOperPres);
  testata->addWidget(lblGrOpePres);
  testata->addWidget(lblOpePres);
  testata->addWidget(lblDenOpePres, 1);
  testata->addWidget(new QLabel(QStringLiteral("Domanda"), frmOperPres));
  testata->addWidget(lblProposta);

  SSTab1 = crea<QTabWidget>(QStringLiteral("SSTab1"));
  auto* pagina1 = new QWidget(SSTab1);
  Frame1 = CreaControllo<QGroupBox>(pagina1, QStringLiteral("Frame1"),
                                    QStringLiteral("Dati anagrafici riferiti alla sede legale"));
  // Makes one box of the form with its key filter and greatest length. A box made with `grigio` is
  // for display only: nothing in this window enables it again, so its text changes only when the
  // code sets it.
  auto riquadro = [this](const char* nome, int lunghezza, FiltroTasti::Tipo tipo, bool grigio) {
    auto* box = CreaControllo<QLineEdit>(Frame1, QString::fromLatin1(nome));
    FiltroTasti::installa(box, tipo, lunghezza);
    if (grigio) {
      box->setEnabled(false);
      box->setReadOnly(true);
    }
    return box;
  };
  using T = FiltroTasti::Tipo;
  Label23 = CreaControllo<QLabel>(Frame1, QStringLiteral("Label23"),
                                  QStringLiteral("Progressivo  anagrafico regionale della sede legale"));
  lblComponente = EtichettaValore(CreaControllo<QLabel>(Frame1, QStringLiteral("lblComponente"), QString()));
  cmbTipoCompo = CreaControllo<QComboBox>(Frame1, QStringLiteral("cmbTipoCompo"));
  cmbTipoCompo->setEnabled(false);
  txtDenominazione = riquadro("txtDenominazione", 100, T::Maiuscolo, true);
  txtComDes = riquadro("txtComDes", 30, T::Maiuscolo, true);
  lblCodComune = EtichettaValore(CreaControllo<QLabel>(Frame1, QStringLiteral("lblCodComune"), QString()));
  lblProv = EtichettaValore(CreaControllo<QLabel>(Frame1, QStringLiteral("lblProv"), QString()));
  txtCap = riquadro("txtCap", 5, T::Numerico, false);
  txtIndirizzo = riquadro("txtIndirizzo", 50, T::Maiuscolo, true);
  txtTel = riquadro("txtTel", 20, T::Numerico, false);
  txtFax = riquadro("txtFax", 20, T::Numerico, false);
  txtStatoEstero = riquadro("txtStatoEstero", 30, T::Maiuscolo, true);
  txtCittaEstero = riquadro("txtCittaEstero", 30, T::Maiuscolo, true);
  txtRiferimento = riquadro("txtRiferimento", 30, T::Maiuscolo, false);
  // Made without the key filter the other boxes get; its content is checked in ControllaSede
  // instead.
  txtPostaElettronica = CreaControllo<QLineEdit>(Frame1, QStringLiteral("txtPostaElettronica"));
  Label31 = CreaControllo<QLabel>(Frame1, QStringLiteral("Label31"), QStringLiteral("Stato Estero"));
  Label34 = CreaControllo<QLabel>(Frame1, QStringLiteral("Label34"), QStringLiteral("Città Estera"));
  auto* g = new QGridLayout(Frame1);
  // Puts a label in column 0 and its control over the three columns left. With `colonne` 1 the
  // control takes column 1 only, leaving columns 2 and 3 for a second pair on the same row, as
  // with Comune and its code.
  auto riga = [&](int r, const char* etichetta, QWidget* w, int colonne = 3) {
    g->addWidget(new QLabel(QString::fromUtf8(etichetta), Frame1), r, 0);
    g->addWidget(w, r, 1, 1, colonne);
  };
  g->addWidget(Label23, 0, 0);
  g->addWidget(lblComponente, 0, 1);
  riga(1, "Tipo Sede", cmbTipoCompo);
  riga(2, "Denominazione", txtDenominazione);
  riga(3, "Comune", txtComDes, 1);
  g->addWidget(new QLabel(QStringLiteral("codice istat"), Frame1), 3, 2);
  g->addWidget(lblCodComune, 3, 3);
  riga(4, "Prov.", lblProv, 1);
  g->addWidget(new QLabel(QStringLiteral("C.A.P."), Frame1), 4, 2);
  g->addWidget(txtCap, 4, 3);
  riga(5, "Indirizzo", txtIndirizzo);
  riga(6, "Telefono", txtTel, 1);
  g->addWidget(new QLabel(QStringLiteral("Fax"), Frame1), 6, 2);
  g->addWidget(txtFax, 6, 3);
  g->addWidget(Label31, 7, 0);
  g->addWidget(txtStatoEstero, 7, 1);
  g->addWidget(Label34, 7, 2);
  g->addWidget(txtCittaEstero, 7, 3);
  riga(8, "Persone di riferimento", txtRiferimento);
  riga(9, "Indirizzo di posta elettronica", txtPostaElettronica);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  (new QVBoxLayout(pagina1))->addWidget(Frame1);
  SSTab1->addTab(pagina1, QStringLiteral("Sez. 1.1"));

  auto* pagina2 = new QWidget(SSTab1);
  auto* accreditamento = new QGroupBox(QStringLiteral(" 1.2 Accreditamento"), pagina2);
  chkSez22_Acc_A = CreaControllo<QCheckBox>(
      accreditamento, QStringLiteral("chkSez22_Acc_A"),
      QStringLiteral("è già accreditata per la macrotipologia \"C\" - \"Formazione Continua\""));
  chkSez22_Acc_C = CreaControllo<QCheckBox>(accreditamento, QStringLiteral("chkSez22_Acc_C"),
                                            QStringLiteral("è già accreditata   per la tipologia \"H\""));
  auto* a = new QVBoxLayout(accreditamento);
  auto* nota1 = new QLabel(QStringLiteral("La SEDE OPERATIVA (ai sensi delle disposizioni regionali vigenti in "
                                          "materia di accreditamento delle sedi formative):"),
                           accreditamento);
  nota1->setWordWrap(true);
  a->addWidget(nota1);
  a->addWidget(chkSez22_Acc_A);
  a->addWidget(chkSez22_Acc_C);
  a->addWidget(new QLabel(QStringLiteral("La compilazione del presente paragrafo è OBBLIGATORIA"), accreditamento));
  a->addStretch();
  (new QVBoxLayout(pagina2))->addWidget(accreditamento);
  SSTab1->addTab(pagina2, QStringLiteral("Accreditamento"));

  cmdFirst = crea<QPushButton>(QStringLiteral("cmdFirst"), QString());
  cmdPrevious = crea<QPushButton>(QStringLiteral("cmdPrevious"), QString());
  cmdNext = crea<QPushButton>(QStringLiteral("cmdNext"), QString());
  cmdLast = crea<QPushButton>(QStringLiteral("cmdLast"), QString());
  cmdVai = crea<QPushButton>(QStringLiteral("cmdVai"), QStringLiteral("Vai al Modulo"));
  cmdSalva = crea<QPushButton>(QStringLiteral("cmdSalva"), QStringLiteral("Salva"));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
  auto* comandi = new QHBoxLayout;
  for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai}) comandi->addWidget(b);
  comandi->addStretch();
  for (QPushButton* b : {cmdSalva, cmdAiuto, cmdEsci}) comandi->addWidget(b);

  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(frmOperPres);
  tutto->addWidget(SSTab1, 1);
  tutto->addLayout(comandi);
  resize(720, 520);

  collega(cmdFirst, &QPushButton::clicked, [this] { NavigaSede(QStringLiteral("Primo")); });
  collega(cmdPrevious, &QPushButton::clicked, [this] { NavigaSede(QStringLiteral("Precedente")); });
  collega(cmdNext, &QPushButton::clicked, [this] { NavigaSede(QStringLiteral("Successivo")); });
  collega(cmdLast, &QPushButton::clicked, [this] { NavigaSede(QStringLiteral("Ultimo")); });
  collega(cmdVai, &QPushButton::clicked, [this] { cmdVai_Click(); });
  collega(cmdSalva, &QPushButton::clicked, [this] { cmdSalva_Click(); });
  collega(cmdAiuto, &QPushButton::clicked, [this] { cmdAiuto_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
  collega(txtComDes, &QLineEdit::textChanged, [this] { txtComDes_Change(); });
  collega(txtStatoEstero, &QLineEdit::textChanged, [this] { txtEstero_Change(txtStatoEstero); });
  collega(txtCittaEstero, &QLineEdit::textChanged, [this] { txtEstero_Change(txtCittaEstero); });

  // Loading comes last because it fills controls built above, and because the change handlers must
  // already be connected: MostraSede relies on them to keep municipality and foreign address
  // apart.
  EseguiProtetto([this] { Form_Load(); });
}

// Fills the heading, picks the mode, opens the site list and shows its current row. The steps
// depend on each other: the type list must be filled before MostraSede searches it, and stampata_
// must be set before any text is, since txtEstero_Change reads it.
void Componen::Form_Load() {
  const ContestoDomanda& d = Contesto();
  lblGrOpePres->setText(d.GrupOpe);
  lblOpePres->setText(QString::number(d.Operatore));
  lblDenOpePres->setText(d.DenominazioneOP);
  lblProposta->setText(QString::number(d.NumDoma));
  CaricaTipiSede();
  chiudiAllAttivazione_ = false;
  SSTab1->setCurrentIndex(0);
  stampata_ = d.DomandaStampata;
  const QString chiamante = Finestre().FormChiamante;
  // Any caller other than "Operator" gets the list in its general mode; a caller that is neither
  // of the two names also keeps the captions given in the constructor.
  modoSedeLegale_ = chiamante == QLatin1String("Operator");
  if (chiamante == QLatin1String("Main")) {
    SSTab1->setTabText(0, QStringLiteral("Sede interessata"));
    Label23->setText(QStringLiteral("Progressivo anagrafico regionale Sede"));
    Frame1->setTitle(QStringLiteral("Dati anagrafici riferiti alla sede interessata "));
  } else if (modoSedeLegale_) {
    SSTab1->setTabText(0, QStringLiteral("Sede legale"));
    Label23->setText(QStringLiteral("Progressivo anagrafico regionale Sede Legale"));
    Frame1->setTitle(QStringLiteral("Dati anagrafici riferiti alla sede legale "));
  }
  if (!nav_.Apri(modoSedeLegale_)) {
    ui::MsgBox(QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\r\nImpossibile gestire la proposta "
                              "corsi"),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Sede Legale"));
    Sedi().QuerySedi.clear();
    ui::WaitCursor(false);
    // The constructor is still running here and the modal loop has not begun, so the window cannot
    // be closed yet. The flag leaves that to Form_Activate, and the emptied QuerySedi keeps
    // RichiestaChiusura from asking about a site never shown.
    chiudiAllAttivazione_ = true;
    return;
  }
  MostraSede();
  ComandiModifica();
  // With a single row there is nowhere to go, so "Vai al Modulo" is switched off along with the
  // arrows.
  if (nav_.Righe() > 1)
    PulsantiPrimo();
  else
    PulsantiDisattivi();
  ui::WaitCursor(false);
  // Must follow ComandiModifica, which enables the save button, and MostraSede, whose site number
  // AbilitaModifica reads. The boxes stay locked on later moves because MostraSede never enables
  // them.
  if (stampata_) {
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"),
               ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Sezione 1.4 - Sede Legale"));
    ComandiSolaLettura();
    AbilitaModifica(false);
  }
}

void Componen::Form_Activate() {
  if (chiudiAllAttivazione_) chiudiFinestra();
}

bool Componen::RichiestaChiusura() {
  // The close box and Esc leave as "Esci" does: typed data are never dropped
  // without the question. With no site shown there is nothing to ask.
  const QString query = Sedi().QuerySedi;
  const bool mostra = query == QLatin1String("QryCompo") || query == QLatin1String("QrySediOccUtil");
  // chiusa_ is tested first, so a window that has already been told to close is not asked about
  // again. Returning false keeps the window open.
  if (!chiusa_ && mostra && !UscitaConsentita()) return false;
  chiusa_ = true;
  Sedi().QuerySedi.clear();
  return true;
}

// Closes without any question. chiusa_ is set before reject(), so a close request arriving
// meanwhile passes RichiestaChiusura at once.
void Componen::chiudiFinestra() {
  chiusa_ = true;
  Sedi().QuerySedi.clear();
  reject();
}

// Entry 0 is blank and stands for a site with no known type. The others are code, two spaces,
// description; MostraSede searches for exactly that text, so the format must be changed in both
// places together.
void Componen::CaricaTipiSede() {
  cmbTipoCompo->clear();
  cmbTipoCompo->addItem(QString());
  RiprovaOTermina(QString(), [this] {
    for (const db::Row& r : DE().Connessione(QStringLiteral("TipoCompo"))
                                .query(QStringLiteral("SELECT TipoCompo, Descrizione FROM TipoCompo")))
      cmbTipoCompo->addItem(NonNull_Str(r.value(0)) + QStringLiteral("  ") + NonNull_Str(r.value(1)));
  });
}

// Copies the current row of nav_ into the controls, by one branch for ordinary sites and another
// for occasional ones, and publishes its number in Finestre().SedeInteressata. Setting a text
// fires the change handlers, so the order of the lines matters. Without a current row everything
// stays as it was.
void Componen::MostraSede() {
  const RigaSede* r = nav_.Corrente();
  if (!r) return;
  ContestoFinestre& f = Finestre();
  if (!r->Occasionale) {
    SSTab1->setTabEnabled(1, true);
    if (modoSedeLegale_) {
      // In legal-seat mode the position is brought back to the legal seat whatever move came
      // before. The row must then be fetched again, since `r` may still point at another one.
      nav_.TornaAllaSedeLegale();
      r = nav_.Corrente();
      if (!r) return;
    }
    SSTab1->setCurrentIndex(0);
    f.SedeInteressata = QString::number(r->Componente);
    lblComponente->setText(f.SedeInteressata);
    txtDenominazione->setText(NonNull_Str(r->Denominazione));
    cmbTipoCompo->show();
    int voce = 0;
    if (!r->TipoDescrizione.isNull())
      voce = qMax(0, cmbTipoCompo->findText(NonNull_Str(r->TipoCompo) + QStringLiteral("  ") +
                                            NonNull_Str(r->TipoDescrizione)));
    cmbTipoCompo->setCurrentIndex(voce);
    lblCodComune->setText(NonNull_Str(r->CodComune));
    // The municipality goes in before the foreign boxes. A changed, non-empty municipality empties
    // those two through txtComDes_Change, so setting it after them would wipe the values just
    // shown.
    txtComDes->setText(NonNull_Str(r->Comune));
    lblProv->setText(NonNull_Str(r->SIGPROV));
    txtCap->setText(NonNull_Str(r->Cap));
    txtIndirizzo->setText(NonNull_Str(r->Indirizzo));
    txtTel->setText(NonNull_Str(r->Tel));
    txtFax->setText(NonNull_Str(r->Fax));
    if (!stampata_) Label31->setEnabled(true);
    // A non-empty foreign state or city empties the municipality, its code, the province and the
    // postcode through txtEstero_Change, unless the Domanda is printed. For a row holding both,
    // the foreign address is what remains.
    txtStatoEstero->setText(NonNull_Str(r->StatoEstero));
    if (!stampata_) Label34->setEnabled(true);
    txtCittaEstero->setText(NonNull_Str(r->CittaEstero));
    txtRiferimento->setText(NonNull_Str(r->Riferimento));
    txtPostaElettronica->setText(NonNull_Str(r->Email));
    chkSez22_Acc_A->setChecked(!r->Sez22_Acc_A.isNull() && r->Sez22_Acc_A.toLongLong() != 0);
    chkSez22_Acc_C->setChecked(!r->Sez22_Acc_B.isNull() && r->Sez22_Acc_B.toLongLong() != 0);
    // Looks at the combo just set, so it must come after it. A row without a type description
    // stands on the blank entry, fails this test and keeps its own contacts; so does a legal seat
    // for which no Domanda contacts are found.
    if (cmbTipoCompo->currentText().left(2) == QLatin1String("SL")) {
      // A legal seat shows the contacts kept in the Domanda's row.
      if (const auto c = LeggiContattiDomanda(Contesto().NumDoma)) {
        txtCap->setText(NonNull_Str(c->CAP));
        txtTel->setText(NonNull_Str(c->Tel));
        txtFax->setText(NonNull_Str(c->Fax));
        txtPostaElettronica->setText(NonNull_Str(c->Email));
        txtRiferimento->setText(NonNull_Str(c->Riferimento));
      }
    }
  } else {
    // An occasional site has its own number, SedeOcc, and neither type nor accreditation to show,
    // so the combo is hidden and the second tab shut.
    SSTab1->setTabEnabled(1, false);
    f.SedeInteressata = QString::number(r->SedeOcc);
    // Narrows the operator's filter to this site: for number 12 it ends in " And SedeInteressata =
    // 12".
    f.FiltroSede = Contesto().FiltroOperatore + QStringLiteral(" And SedeInteressata = ") + f.SedeInteressata;
    lblComponente->setText(f.SedeInteressata);
    txtDenominazione->setText(NonNull_Str(r->Denominazione));
    cmbTipoCompo->hide();
    lblCodComune->setText(NonNull_Str(r->CodComune));
    txtComDes->setText(NonNull_Str(r->Comune));
    // The province comes from the Domanda's context here, not from the row as for ordinary sites.
    lblProv->setText(Contesto().Prov);
    txtCap->setText(NonNull_Str(r->Cap));
    txtIndirizzo->setText(NonNull_Str(r->Indirizzo));
    txtTel->setText(NonNull_Str(r->Tel));
    txtFax->setText(NonNull_Str(r->Fax));
    // Clearing is harmless to the municipality set above: txtEstero_Change returns at once on an
    // empty text.
    txtStatoEstero->clear();
    if (!stampata_) Label31->setEnabled(false);
    txtCittaEstero->clear();
    if (!stampata_) Label34->setEnabled(false);
    txtRiferimento->setText(NonNull_Str(r->Riferimento));
    txtPostaElettronica->setText(NonNull_Str(r->Email));
  }
}

// Keeps the address either Italian or foreign. An emptied municipality takes its code, province
// and postcode with it; a filled one empties the foreign boxes.
void Componen::txtComDes_Change() {
  if (txtComDes->text().isEmpty()) {
    lblCodComune->clear();
    lblProv->clear();
    txtCap->clear();
  } else {
    txtStatoEstero->clear();
    txtCittaEstero->clear();
  }
}

// The counterpart of txtComDes_Change, for either foreign box. Returning on an empty text stops
// the two handlers from calling each other in a circle, and a printed Domanda is shown just as
// stored.
void Componen::txtEstero_Change(QLineEdit* box) {
  if (stampata_ || box->text().isEmpty()) return;
  txtComDes->clear();
  // Emptying txtComDes clears these too, but only if it held something: an already empty box sends
  // no change signal, so they are cleared here as well.
  lblCodComune->clear();
  txtCap->clear();
  lblProv->clear();
}

// Locks or frees the boxes the user may edit. The second tab does not follow `abilita` but the
// site number on show: 999 opens it and 1000 shuts it. Call it only after MostraSede has set that
// number.
void Componen::AbilitaModifica(bool abilita) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtCap, txtTel, txtFax, txtRiferimento, txtPostaElettronica,
                                                    chkSez22_Acc_A, chkSez22_Acc_C})
    w->setEnabled(abilita);
  SSTab1->setTabEnabled(1, lblComponente->text().toLong() < 1000);
}

// Sets each navigation button and its picture together, so the two cannot disagree. A disabled
// button takes the picture whose name ends in D: "imgPrimo" when on, "imgPrimoD" when off.
void Componen::pulsanti(bool primo, bool indietro, bool avanti, bool ultimo, bool vai) {
  const std::tuple<QPushButton*, bool, const char*> stato[] = {{cmdFirst, primo, "imgPrimo"},
                                                               {cmdPrevious, indietro, "imgDietro"},
                                                               {cmdNext, avanti, "imgAvanti"},
                                                               {cmdLast, ultimo, "imgUltimo"},
                                                               {cmdVai, vai, "imgVai"}};
  for (const auto& [b, acceso, immagine] : stato) {
    b->setEnabled(acceso);
    b->setIcon(FormImmagini().Picture(QLatin1String(immagine) + (acceso ? QString() : QStringLiteral("D"))));
  }
}

// At either end only the two buttons leading further that way go off; cmdVai stays on, since the
// picker can still lead elsewhere.
void Componen::PulsantiPrimo() { pulsanti(false, false, true, true, true); }
void Componen::PulsantiUltimo() { pulsanti(true, true, false, false, true); }
void Componen::PulsantiDisattivi() { pulsanti(false, false, false, false, false); }
void Componen::PulsantiAttivi() { pulsanti(true, true, true, true, true); }

// Turns the position reported by nav_ into button states; a new StatoPulsanti value needs its own
// case here, or the buttons keep their former state.
void Componen::statoPulsanti(StatoPulsanti s) {
  switch (s) {
    case StatoPulsanti::Primo:
      PulsantiPrimo();
      break;
    case StatoPulsanti::Ultimo:
      PulsantiUltimo();
      break;
    case StatoPulsanti::Attivi:
      PulsantiAttivi();
      break;
    case StatoPulsanti::Disattivi:
      PulsantiDisattivi();
      break;
  }
}

void Componen::ComandiModifica() {
  for (const auto& [b, immagine] :
       {std::pair{cmdSalva, "imgSalva"}, std::pair{cmdAiuto, "imgHelp"}, std::pair{cmdEsci, "imgExit"}}) {
    b->setEnabled(true);
    b->setIcon(FormImmagini().Picture(QLatin1String(immagine)));
  }
}

// Switches off saving alone. The help and exit pictures are not set here, so ComandiModifica must
// have run before.
void Componen::ComandiSolaLettura() {
  cmdSalva->setEnabled(false);
  cmdSalva->setIcon(FormImmagini().Picture(QStringLiteral("imgSalvaD")));
  cmdAiuto->setEnabled(true);
  cmdEsci->setEnabled(true);
}

// Takes the site as it now stands on screen, typed changes included. TipoCompo receives the whole
// combo entry, code and description, not the code alone.
SchedaSede Componen::leggiScheda() const {
  SchedaSede s;
  s.GrupOpe = lblGrOpePres->text();
  s.Operatore = lblOpePres->text();
  s.Componente = lblComponente->text();
  s.Denominazione = txtDenominazione->text();
  s.TipoCompo = cmbTipoCompo->currentText();
  s.CodComune = lblCodComune->text();
  s.Comune = txtComDes->text();
  s.Cap = txtCap->text();
  s.Indirizzo = txtIndirizzo->text();
  s.Tel = txtTel->text();
  s.Fax = txtFax->text();
  s.StatoEstero = txtStatoEstero->text();
  s.CittaEstero = txtCittaEstero->text();
  s.Riferimento = txtRiferimento->text();
  s.Email = txtPostaElettronica->text();
  s.AccA = chkSez22_Acc_A->checkState() != Qt::Unchecked;
  s.AccC = chkSez22_Acc_C->checkState() != Qt::Unchecked;
  return s;
}

// Answers whether the contacts can be stored, showing a box and moving to the missing field when
// not. ControllaContatti gives 0 for nothing to object, 2 for a missing contact person and 3 for a
// missing e-mail address; any other answer sends the address on to its own check.
bool Componen::ControllaSede() {
  switch (ControllaContatti(Sedi().ControlliAttivi, txtRiferimento->text(), txtPostaElettronica->text())) {
    case 0:
      return true;
    case 2:
      ui::MsgBox(QStringLiteral("Inserire la persona di riferimento."), ui::vbOKOnly + ui::vbCritical,
                 QStringLiteral("Controllo dati"));
      if (txtRiferimento->isEnabled()) txtRiferimento->setFocus(Qt::OtherFocusReason);
      return false;
    case 3:
      ui::MsgBox(QStringLiteral("Inserire l'indirizzo di posta elettronica."), ui::vbOKOnly, QString());
      if (txtPostaElettronica->isEnabled()) txtPostaElettronica->setFocus(Qt::OtherFocusReason);
      return false;
    default:
      // The outcome travels through a shared flag, lowered first so that a true left by an earlier
      // check cannot count for this address.
      ModEmail().EmailValida = false;
      ControllaEmailCasella(txtPostaElettronica);
      return ModEmail().EmailValida;
  }
}

bool Componen::SedeInvariata() {
  const RigaSede* r = nav_.Corrente();
  // No current row counts as unchanged, so leaving asks nothing. The leading :: is needed because
  // the member of the same name hides the free function.
  return !r || ::SedeInvariata(leggiScheda(), *r);
}

// Stores the current site through the concurrent-access helper, which is handed the ways to write,
// reinsert or show the stored row. False means the save was given up and the window closed, so
// callers must stop; true, also returned when there is no site, lets them go on.
bool Componen::SalvaSede() {
  const RigaSede* r = nav_.Corrente();
  if (!r) return true;
  // A copy, because `r` points into the list held by nav_ and Rileggi may replace its rows while
  // the save is under way. The write thus still has the row as it was first read.
  const RigaSede letta = *r;
  SalvataggioConcorrente s;
  // The form is read when the helper calls this, not when it is set up, so the values written are
  // those on screen at that moment.
  s.Salva = [this, letta] { ScriviSede(leggiScheda(), letta); };
  s.Reinserisci = [this, letta] { ReinserisciSede(leggiScheda(), letta); };
  s.MostraArchivio = [this] {
    nav_.Rileggi();
    MostraSede();
  };
  s.AvvisoReinserito = QString::fromUtf8(accesso::kComponenteReinserito);
  const EsitoSalvataggio esito = SalvaConAccessoConcorrente(s);
  if (esito == EsitoSalvataggio::Annullato) {
    chiudiFinestra();
    return false;
  }
  // The window stands on the stored site with the values now held.
  if (esito != EsitoSalvataggio::Riletto) nav_.Rileggi();
  return true;
}

// False means only that the check failed and nothing was written. True does not prove a successful
// save: the result of SalvaSede is dropped, so a caller that needs the window still open must test
// chiusa_ as well.
bool Componen::ControllaESalva() {
  if (!ControllaSede()) return false;
  SalvaSede();
  return true;
}

void Componen::cmdSalva_Click() {
  Sedi().ControlliAttivi = true;
  ControllaESalva();
}

// Run before every move, since showing another site overwrites the boxes. Unlike in
// ControllaESalva, a failed check does not hold back the write or the move; only a save that ended
// in closing the window does.
bool Componen::memorizzaPrimaDiMuovere() {
  Sedi().ControlliAttivi = false;
  if (stampata_) return true;  // a Domanda printed final is never written
  ControllaSede();
  return SalvaSede();
}

// `direzione` is one of the four words given in the constructor. nav_ moves and answers with the
// matching button state, and only then is the new row shown.
void Componen::NavigaSede(const QString& direzione) {
  if (!memorizzaPrimaDiMuovere()) return;
  statoPulsanti(nav_.Naviga(direzione));
  MostraSede();
  repaint();
}

// Brings buttons and form into line after a jump by code; nav_ must already stand on that site.
void Componen::ControllaPuls(long codice) {
  PulsantiAttivi();
  statoPulsanti(nav_.StatoPer(codice));
  MostraSede();
  repaint();
}

void Componen::cmdVai_Click() {
  if (!memorizzaPrimaDiMuovere()) return;
  // Fetched only after the save, which may have read the list again and left older row pointers
  // useless.
  const RigaSede* r = nav_.Corrente();
  // SedeScelta works both ways: it takes the current code to the picker and brings back the chosen
  // one.
  Sedi().SedeScelta = r ? QString::number(r->Codice()) : QString();
  {
    ui::WaitCursor(true);
    FrmEleSedi picker(this);
    ui::Exec(picker);
    ui::WaitCursor(false);
  }
  // Without a confirmed choice the window stays on the site it has just stored.
  if (!Sedi().SceltaSedeConfermata) return;
  const long codice = Sedi().SedeScelta.toLong();
  if (!nav_.Vai(codice, Sedi().SedeSceltaOccasionale)) return;  // the list lacks it: stay
  ControllaPuls(codice);
}

// Does nothing unless a site list is open. The question comes before the chiusa_ test because
// answering Yes may itself close the window through a cancelled save.
void Componen::cmdEsci_Click() {
  const QString query = Sedi().QuerySedi;
  if (query != QLatin1String("QryCompo") && query != QLatin1String("QrySediOccUtil")) return;
  if (UscitaConsentita() && !chiusa_) chiudiFinestra();
}

// Tells whether the window may be left. A printed or unchanged site passes without a question; No
// passes and drops the changes, Cancel stays, and Yes passes only if the check succeeds and the
// save has not closed the window already.
bool Componen::UscitaConsentita() {
  if (stampata_ || SedeInvariata()) return true;
  const QString domanda = occasionale() ? QStringLiteral("Sono stati modificati uno o più dati della Sede Occasionale")
                                        : QStringLiteral("Sono stati modificati uno o più dati della Componente");
  const int r = ui::MsgBox(domanda + QStringLiteral("\r\nSalvare le modifiche ?"),
                           ui::vbYesNoCancel + ui::vbInformation, QStringLiteral("Sez.2 - Sedi Interessate"));
  if (r == ui::vbNo) return true;
  // Yes stores (the save's error box may have closed the window already).
  return r == ui::vbYes && ControllaESalva() && !chiusa_;
}

void Componen::cmdAiuto_Click() { MostraAiuto(17000); }

void ApriSediInteressate(QWidget* parent) {
  ui::WaitCursor(true);
  // Must be set before the window is built, as the constructor already loads by it. Form_Load also
  // turns off the wait cursor started here, whether or not a site is found.
  Finestre().FormChiamante = QStringLiteral("Main");
  Componen finestra(parent);
  ui::Exec(finestra);
}

void ApriSedeLegale(QWidget* parent) {
  // This name puts Form_Load in legal-seat mode, where MostraSede always returns to the legal
  // seat.
  Finestre().FormChiamante = QStringLiteral("Operator");
  Componen finestra(parent);
  ui::Exec(finestra);
}
