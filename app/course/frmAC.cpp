/*
 * Runs the modal form in which a company, one of its components and a number of trainees become a
 * DatiCommittente. A choice in cmbAzienda is split into hidden labels, which then drive the
 * component list; a choice in cmbComponente fills the place labels from the database. The confirm
 * step builds the record from those labels, so they must follow every change of a combo. Form_Load
 * fills the lists and starting values after construction. Code that selects an item through
 * `scegli` sends no signal and has to call the matching click handler itself.
 */
#include "app/course/frmAC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/course/TabAzComm.h"
#include "app/course/frmAC_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/FiltroTasti.h"
#include "app/foundation/General.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
db::Connection& connessione() { return DE().Connessione(QStringLiteral("QryOperAziende")); }

// Gives a label a sunken white box. Without autoFillBackground the label would not paint the white
// Window colour of its palette.
QLabel* riquadro(QLabel* l) {
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Qt::white);
  l->setPalette(p);
  return l;
}

// A trainees text that reads as zero, or as no number at all.
bool zeroONiente(const QString& t) { return !vb::IsNumeric(t) || vb::CDbl(t) == 0; }
}  // namespace

// Builds and connects the widgets but reads nothing from the database; both combos stay empty
// until Form_Load.
frmAC::frmAC(QWidget* genitore, const QString& modalita, const DatiCommittente& dati, const ChiaveEdizione& chiave)
    : Finestra(genitore), modalita_(modalita), dati_(dati), chiave_(chiave) {
  setObjectName(QStringLiteral("frmAC"));
  setModal(true);
  setContestoAiuto(6000);
  setWindowTitle(modalita_ + QStringLiteral(" Azienda / Ente committente del corso"));

  cmbAzienda = crea<QComboBox>(QStringLiteral("cmbAzienda"));
  cmdRicerca = crea<QPushButton>(QStringLiteral("cmdRicerca"), QStringLiteral("Ricerca"));
  lblAzienda = crea<QLabel>(QStringLiteral("lblAzienda"),
                            QStringLiteral("Selezionare l'Azienda / Ente tra quelle indicate in \"Sez.2 BIS - Aziende "
                                           "Interessate\""));
  cmbComponente = crea<QComboBox>(QStringLiteral("cmbComponente"));
  lblComune = riquadro(crea<QLabel>(QStringLiteral("lblComune")));
  lblIndirizzo = riquadro(crea<QLabel>(QStringLiteral("lblIndirizzo")));
  txtNumAll = crea<QLineEdit>(QStringLiteral("txtNumAll"));
  txtNumAll->setAlignment(Qt::AlignRight);
  txtNumAll->setFixedWidth(60);
  chkCatSvant = crea<QCheckBox>(QStringLiteral("chkCatSvant"),
                                QStringLiteral("Gli allievi appartengono a categorie svantaggiate"));
  cmAnnTesto = crea<QPushButton>(QStringLiteral("cmAnnTesto"), QStringLiteral("Annulla"));
  cmdConfTesto = crea<QPushButton>(QStringLiteral("cmdConfTesto"), QStringLiteral("Conferma"));
  QLabel** nascoste[] = {&lblGrupOpe, &lblOper, &lblDenOper, &lblCompo, &lblDenCompo, &lblCodIstat, &lblProv};
  const char* nomi[] = {"lblGrupOpe", "lblOper", "lblDenOper", "lblCompo", "lblDenCompo", "lblCodIstat", "lblProv"};
  // The two arrays run in parallel: position i of `nomi` must name the label whose pointer is at
  // position i of `nascoste`. A new hidden label needs an entry in both and a higher bound here.
  for (int i = 0; i < 7; ++i) {
    *nascoste[i] = crea<QLabel>(QString::fromLatin1(nomi[i]));
    (*nascoste[i])->hide();
  }

  auto* g = new QGridLayout(this);
  g->addWidget(cmbAzienda, 0, 0, 1, 3);
  g->addWidget(cmdRicerca, 0, 3);
  g->addWidget(lblAzienda, 1, 0, 1, 4);
  auto didascalia = [this](const char* testo) {
    return CreaControllo<QLabel>(this, QString(), QString::fromUtf8(testo));
  };
  g->addWidget(didascalia("Componente"), 2, 0);
  g->addWidget(cmbComponente, 2, 1, 1, 3);
  g->addWidget(didascalia("Comune"), 3, 0);
  g->addWidget(lblComune, 3, 1, 1, 3);
  g->addWidget(didascalia("Indirizzo"), 4, 0);
  g->addWidget(lblIndirizzo, 4, 1, 1, 3);
  g->addWidget(didascalia("Allievi partecipanti"), 5, 0);
  g->addWidget(txtNumAll, 5, 1, Qt::AlignLeft);
  g->addWidget(chkCatSvant, 6, 0, 1, 4);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmAnnTesto);
  pulsanti->addWidget(cmdConfTesto);
  g->addLayout(pulsanti, 7, 0, 1, 4);
  g->setColumnStretch(2, 1);
  g->setColumnMinimumWidth(2, 380);
  // Comes after the layout is complete, because sizeHint measures what has been added so far.
  setFixedSize(sizeHint());

  FiltroTasti::installa(txtNumAll, FiltroTasti::Tipo::Numerico, 4);
  SeguiFuoco(
      txtNumAll, [this] { txtNumAll_GotFocus(); }, [this] { txtNumAll_LostFocus(); });
  // `activated` fires on a choice by the user, even of the item already selected, and not when
  // code changes the index. Loading the lists therefore does not set off these handlers.
  collega(cmbAzienda, qOverload<int>(&QComboBox::activated), [this] { cmbAzienda_Click(); });
  collega(cmbComponente, qOverload<int>(&QComboBox::activated), [this] { cmbComponente_Click(); });
  collega(cmdRicerca, &QPushButton::clicked, [this] { cmdRicerca_Click(); });
  collega(cmdConfTesto, &QPushButton::clicked, [this] { cmdConfTesto_Click(); });
  collega(cmAnnTesto, &QPushButton::clicked, [this] { cmAnnTesto_Click(); });
}

void frmAC::scegli(QComboBox* c, const QString& testo) {
  // Holds back the combo's signals while the item is added and selected, so the caller decides
  // when the click handler runs.
  QSignalBlocker b(c);
  int i = c->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) {
    c->addItem(testo);
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

void frmAC::CaricaComboAziende() {
  // Reads before the combo is cleared: a query that fails leaves the old list in place.
  const QStringList voci = VociCommittenti(connessione(), Contesto().NumDoma);
  QSignalBlocker b(cmbAzienda);
  cmbAzienda->clear();
  cmbAzienda->addItems(voci);
}

void frmAC::CaricaComboComponenti() {
  // Starts from the single empty item, which is the whole list while no company is chosen.
  // Otherwise the company comes from lblGrupOpe and lblOper, not from the combo text, so
  // cmbAzienda_Click must fill those labels before calling this.
  QStringList voci{QString()};
  if (!cmbAzienda->currentText().isEmpty())
    voci = VociComponenti(connessione(), lblGrupOpe->text(), long(vb::Val(lblOper->text())));
  QSignalBlocker b(cmbComponente);
  cmbComponente->clear();
  cmbComponente->addItems(voci);
}

void frmAC::Form_Load() {
  RiprovaOTermina(QString(), [this] { CaricaComboAziende(); });
  RiprovaOTermina(QString(), [this] { CaricaComboComponenti(); });
  if (aggiungi()) {
    lblAzienda->show();
    cmbAzienda->setEnabled(true);
    // Selects the empty first item, so that the user has to choose a company; the handler called
    // next empties the labels to match.
    scegli(cmbAzienda, QString());
    RiprovaOTermina(QString(), [this] { cmbAzienda_Click(); });
    cmdRicerca->setEnabled(true);
    txtNumAll->setText(QStringLiteral("0"));
    chkCatSvant->setChecked(false);
    cmbComponente->setEnabled(true);
  } else {
    lblAzienda->hide();
    cmbAzienda->setEnabled(false);
    cmdRicerca->setEnabled(false);
    cmbComponente->setEnabled(false);
    // Must be spelt exactly as VociCommittenti spells its items, for example "A 12 - Name". A
    // different spacing would add a second item for the same company, and LeggiVoceCommittente
    // would cut it in the wrong places.
    scegli(cmbAzienda, dati_.GrupOpeAzienda + QLatin1Char(' ') + QString::number(dati_.OperatoreAzienda) +
                           QStringLiteral(" - ") + dati_.Denominazione);
    // Has to run before the component is selected, because it reloads cmbComponente and sets it
    // back to the empty item.
    RiprovaOTermina(QString(), [this] { cmbAzienda_Click(); });
    scegli(cmbComponente, QString::number(dati_.Componente) + QStringLiteral(" - ") + dati_.DenCompo);
    RiprovaOTermina(QString(), [this] { cmbComponente_Click(); });
    txtNumAll->setText(QString::number(dati_.NumAll));
    chkCatSvant->setChecked(dati_.CatSvant);
  }
}

void frmAC::Form_Activate() {
  update();
  ui::WaitCursor(false);
  // In "MODIFICA" the company combo is disabled, so the trainees box is the first field the user
  // can change.
  QWidget* w = aggiungi() ? static_cast<QWidget*>(cmbAzienda) : txtNumAll;
  if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void frmAC::cmbAzienda_Click() {
  const QString voce = cmbAzienda->currentText();
  // The empty item gives three empty labels, which also makes CaricaComboComponenti offer no
  // components.
  const VoceCommittente v = voce.isEmpty() ? VoceCommittente{} : LeggiVoceCommittente(voce);
  lblGrupOpe->setText(v.gruppo);
  lblOper->setText(v.numero);
  lblDenOper->setText(v.nome);
  // A new company always asks for its component again.
  CaricaComboComponenti();
  scegli(cmbComponente, QString());
  // Called by hand since `scegli` is silent. With the empty item just selected it clears the
  // component and place labels of the previous company.
  cmbComponente_Click();
}

void frmAC::cmbComponente_Click() {
  const QString voce = cmbComponente->currentText();
  if (voce.isEmpty()) {
    // Clears all the labels derived from a component, so nothing of an earlier choice can reach
    // the confirmed record.
    for (QLabel* l : {lblCompo, lblDenCompo, lblComune, lblCodIstat, lblProv, lblIndirizzo}) l->clear();
    return;
  }
  const auto [numero, nome] = LeggiVoceComponente(voce);
  lblCompo->setText(numero);
  lblDenCompo->setText(nome);
  // Uses the company labels as part of the key, so they must already belong to this component's
  // company. It raises when the component or its municipality has no row; lblCompo and lblDenCompo
  // have been set by then, the place labels not yet.
  const LuogoComponente l =
      LeggiLuogoComponente(connessione(), lblGrupOpe->text(), long(vb::Val(lblOper->text())), long(vb::Val(numero)));
  lblCodIstat->setText(l.CodComune);
  lblComune->setText(l.Comune);
  lblProv->setText(l.SigProv);
  lblIndirizzo->setText(l.Indirizzo);
}

void frmAC::cmdRicerca_Click() {
  ui::WaitCursor(true);
  AziendaRicerca r;
  r.GrupOpeRicerca = lblGrupOpe->text();
  // With no company chosen lblOper is empty, which is not numeric, and the search starts from
  // operator 0 instead of converting empty text.
  r.OperatoreRicerca = vb::IsNumeric(lblOper->text()) ? long(vb::CLng(lblOper->text())) : 0;
  r.DenominazioneRicerca = lblDenOper->text();
  TabAzComm ricerca(this, r);
  ricerca.Form_Load();
  ui::Exec(ricerca);
  r = ricerca.risultato();
  // An empty group means that no company came back; the present selection stays as it was.
  if (r.GrupOpeRicerca.isEmpty()) return;
  // The company found may not be in the combo's list, in which case `scegli` adds it. The text
  // takes the form of the list items because cmbAzienda_Click reads it back into its parts.
  scegli(cmbAzienda, r.GrupOpeRicerca + QLatin1Char(' ') + QString::number(r.OperatoreRicerca) + QStringLiteral(" - ") +
                         r.DenominazioneRicerca);
  cmbAzienda_Click();
}

bool frmAC::ControllaCommittente() {
  StatoCommittente s;
  s.aziendaScelta = !cmbAzienda->currentText().isEmpty();
  s.componenteScelta = !cmbComponente->currentText().isEmpty();
  s.aggiungi = aggiungi();
  s.allievi = txtNumAll->text();
  // Asks the database only when the answer can count: the labels hold a full key and the mode is
  // "AGGIUNGI". Otherwise giaIndicata keeps its default, false.
  if (s.aggiungi && s.aziendaScelta && s.componenteScelta)
    s.giaIndicata = AziendaGiaIndicata(connessione(), chiave_, lblGrupOpe->text(), long(vb::Val(lblOper->text())),
                                       long(vb::Val(lblCompo->text())));
  // The `::` picks the free function that judges the state; without it the name would mean this
  // method.
  const auto fallito = ::ControllaCommittente(s);
  if (!fallito) return true;
  ui::MsgBox(fallito->testo, ui::vbCritical, QStringLiteral("Verifica Dati"));
  // `fuoco` is an objectName, so it must match the names given in the constructor. A control that
  // is disabled or hidden is passed over, and only the message is shown.
  if (auto* w = findChild<QWidget*>(fallito->fuoco); w && w->isEnabled() && w->isVisible())
    w->setFocus(Qt::OtherFocusReason);
  return false;
}

void frmAC::cmdConfTesto_Click() {
  if (!ControllaCommittente()) return;
  // The record is built apart and assigned once complete: if a conversion raises on the way, dati_
  // and esito_ keep their earlier values.
  DatiCommittente d;
  d.GrupOpeAzienda = lblGrupOpe->text();
  d.OperatoreAzienda = long(vb::CLng(lblOper->text()));
  d.Denominazione = lblDenOper->text();
  d.Componente = short(vb::CInt(lblCompo->text()));
  d.DenCompo = lblDenCompo->text();
  d.CodComune = lblCodIstat->text();
  d.Comune = lblComune->text();
  d.SigProv = lblProv->text();
  d.Cod_Quartiere = 0;
  d.Quartiere.clear();
  d.Indirizzo = lblIndirizzo->text();
  d.CatSvant = chkCatSvant->checkState() == Qt::Checked;
  // Fits a short: the check above demands at least 1, and AllieviCommittente returns nothing above
  // 32767.
  d.NumAll = short(AllieviCommittente(txtNumAll->text()));
  dati_ = d;
  // Set before accept, so the answer is in place when the dialog closes.
  esito_ = QStringLiteral("CONFERMA");
  accept();
}

void frmAC::cmAnnTesto_Click() {
  if (RichiestaChiusura()) reject();
}

bool frmAC::RichiestaChiusura() {
  // The close box asks as Annulla does: closing never loses the edition.
  if (ui::MsgBox(QStringLiteral("Confermi Annullamento ?"), ui::vbYesNo,
                 QStringLiteral("Annulla ") + modalita_ + QStringLiteral(" Azienda / Ente")) != ui::vbYes)
    return false;
  // Set only after a Yes; a refusal leaves the earlier answer, and cmAnnTesto_Click then keeps the
  // dialog open.
  esito_ = QStringLiteral("ANNULLA");
  return true;
}

void frmAC::txtNumAll_GotFocus() {
  // Goes by the value, not the spelling: "0" and "00" are both emptied, so the user can type
  // without deleting first.
  if (vb::IsNumeric(txtNumAll->text()) && vb::CDbl(txtNumAll->text()) == 0) txtNumAll->clear();
}

void frmAC::txtNumAll_LostFocus() {
  if (zeroONiente(txtNumAll->text())) txtNumAll->setText(QStringLiteral("0"));
}
