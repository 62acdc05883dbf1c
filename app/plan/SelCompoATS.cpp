/*
 * Asks for one member's site, lead-body flag and kind of delivery. The caller fills Piano() before
 * the window is built, since the constructor reads the member and its present site at once;
 * Form_Activate then sets the flag and the kind. The answers go back through Piano() too, and
 * SedeSceltaRT has to be read first: after "0" or "" the other two are not a confirmed answer.
 */
#include "app/plan/SelCompoATS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

SelCompoATS::SelCompoATS(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("SelCompoATS"));
  setWindowTitle(QStringLiteral("Selezione SEDE INTERESSATA"));
  lblDescri = crea<QLabel>(QStringLiteral("lblDescri"),
                           QStringLiteral("Selezionare la Sede Interessata per la gestione dei Progetti Generali"));
  cmbCompo = crea<QComboBox>(QStringLiteral("cmbCompo"));
  cmbCompo->setFont(CarattereFisso(9.75));
  chkCapofila = crea<QCheckBox>(QStringLiteral("chkCapofila"), QStringLiteral("Capofila"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Tipologia Erogazione"));
  // Shows "L - Lavoro" and "E - Entrambi" when stored, though they are no items.
  CmbTipoEroga = crea<QComboBox>(QStringLiteral("CmbTipoEroga"));
  // Editable lets the box show a text that is not an item; the read-only line keeps the user from
  // typing one.
  CmbTipoEroga->setEditable(true);
  CmbTipoEroga->lineEdit()->setReadOnly(true);
  CmbTipoEroga->setMinimumWidth(190);
  cmdConfer = creaPulsante(QStringLiteral("cmdConfer"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdAnnul = creaPulsante(QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* tipo = new QHBoxLayout;
  tipo->addWidget(chkCapofila);
  tipo->addStretch();
  tipo->addWidget(Label1);
  tipo->addWidget(CmbTipoEroga);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(lblDescri);
  tutto->addWidget(cmbCompo);
  tutto->addLayout(tipo);
  tutto->addLayout(RigaPulsanti({cmdConfer, cmdAnnul}));
  resize(760, 170);
  collega(cmdConfer, &QPushButton::clicked, [this] { cmdConfer_Click(); });
  collega(cmdAnnul, &QPushButton::clicked, [this] { cmdAnnul_Click(); });

  EseguiProtetto([this] {
    const StatoPiano& p = Piano();
    QStringList voci;
    try {
      // After a failed read the list stays empty and Conferma refuses.
      voci = VociSelCompoATS(p.GrupOpeScelto, p.OperatoreScelto);
    } catch (const VbError& e) {
      MostraErrorePiano(e);
    }
    QSignalBlocker b(cmbCompo);
    cmbCompo->addItems(voci);
    cmbCompo->setCurrentIndex(PreselezioneSede(voci, p.SedeAttualeRT));
  });
}

void SelCompoATS::Form_Activate() {
  StatoPiano& p = Piano();
  const ContestoDomanda& d = Contesto();
  // The chosen code is text and is trimmed, the Domanda's is a number: " 12" matches 12, "012"
  // does not. The flag is offered only for the Domanda's own body; for another it is cleared, even
  // if the window is then cancelled.
  const bool propria = p.GrupOpeScelto == d.GrupOpe && vb::Trim(p.OperatoreScelto) == QString::number(d.Operatore);
  chkCapofila->setVisible(propria);
  if (propria)
    chkCapofila->setChecked(p.CapofilaScelto);
  else
    p.CapofilaScelto = false;
  CaricaComboTipoErogazione();
}

void SelCompoATS::CaricaComboTipoErogazione() {
  QSignalBlocker b(CmbTipoEroga);
  CmbTipoEroga->clear();
  CmbTipoEroga->addItems({QStringLiteral("F - Formazione"), QStringLiteral("N - No formazione")});
  const QString t = Piano().TipoErogazioneAttuale;
  if (t.isEmpty() || t == QLatin1String("F"))
    CmbTipoEroga->setCurrentIndex(0);
  else if (t == QLatin1String("N"))
    CmbTipoEroga->setCurrentIndex(1);
  else {
    // An unknown code leaves the box blank, and Conferma then answers an empty kind.
    CmbTipoEroga->setCurrentIndex(-1);
    CmbTipoEroga->setEditText(t == QLatin1String("L")   ? QStringLiteral("L - Lavoro")
                              : t == QLatin1String("E") ? QStringLiteral("E - Entrambi")
                                                        : QString());
  }
}

void SelCompoATS::cmdConfer_Click() {
  StatoPiano& p = Piano();
  if (cmbCompo->currentText().isEmpty()) {
    ui::MsgBox(QStringLiteral("Nessuna componente selezionata."), ui::vbOKOnly);
    p.SedeSceltaRT.clear();
    return;
  }
  p.SedeSceltaRT = SedeDaVoce(cmbCompo->currentText());
  // The first letter is the code: "N - No formazione" gives "N", and an untouched "L - Lavoro"
  // gives back "L".
  p.TipoErogazioneScelto = CmbTipoEroga->currentText().left(1);
  // isHidden() looks at the box's own flag, not at whether the window is on screen.
  p.CapofilaScelto = !chkCapofila->isHidden() && chkCapofila->isChecked();
  accept();
}

void SelCompoATS::cmdAnnul_Click() {
  Piano().SedeSceltaRT = QStringLiteral("0");
  reject();
}

bool SelCompoATS::RichiestaChiusura() {
  // Closed by its box: nothing to store, whatever an earlier opening left.
  Piano().SedeSceltaRT = QStringLiteral("0");
  return true;
}
