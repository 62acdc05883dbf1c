/*
 * Lets the user pick a training body and confirm, delete or insert one of its Domande. The
 * constructor builds the controls, connects them and calls Form_Load, which fills the body list
 * and the grid. From then on a change of body sets corpo_ and reloads the grid through
 * CaricaGrigliaDomande. Confirm, cancel, delete and insert hand the highlighted row or the body to
 * the functions of Seldoma_Comandi, which call back into the window through the steps built by
 * PassiDi. The window closes only when those functions allow it.
 */
#include "app/main/Seldoma.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/FrmnReg.h"
#include "app/main/Griglia.h"
#include "app/main/SelPiano.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/main/frmSottofase.h"
#include "platform/ui/Ui.h"

Seldoma::Seldoma(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Seldoma"));
  setWindowTitle(QStringLiteral("Selezione Domanda"));
  setModal(true);
  setContestoAiuto(1000);
  Label1 = Etichetta(this, QStringLiteral("Label1"), QStringLiteral("Soggetto Attuatore della Domanda"));
  CmbOpe = new QComboBox(this);
  CmbOpe->setObjectName(QStringLiteral("CmbOpe"));
  CmbOpe->setMinimumWidth(420);
  Label3 = Etichetta(this, QStringLiteral("Label3"), QStringLiteral("Area territoriale"));
  cmbProv = new QComboBox(this);
  cmbProv->setObjectName(QStringLiteral("cmbProv"));
  cmbProv->setEnabled(false);
  grdDomande = new Griglia(this);
  grdDomande->setObjectName(QStringLiteral("grdDomande"));
  using T = ColonnaGrigliaDati::Tipo;
  // Each entry gives the heading, the field of the query, the width and the kind of value. The
  // field NumDoma must stay among them under this name, because the commands read the highlighted
  // row by it.
  grdDomande->setColonne({{QStringLiteral("n. domanda"), QStringLiteral("NumDoma"), 945, T::Numero},
                          {QStringLiteral("progr. domanda"), QStringLiteral("Domanda"), 1155, T::Numero},
                          {QStringLiteral("Fase"), QStringLiteral("Fase"), 555, T::Numero},
                          {QStringLiteral("Sotto fase"), QStringLiteral("Sottofase"), 855, T::Numero},
                          {QStringLiteral("stampata"), QStringLiteral("DomandaStampata"), 990, T::SiNo},
                          {QStringLiteral("trasmessa"), QStringLiteral("DomandaTrasmessa"), 1455, T::SiNo}});
  cmdConfer = PulsanteImmagine(this, QStringLiteral("cmdConfer"), QStringLiteral("imgConferma"),
                               QStringLiteral("Seleziona la Domanda evidenziata nella griglia"));
  cmdAnnul =
      PulsanteImmagine(this, QStringLiteral("cmdAnnul"), QStringLiteral("imgAnnulla"), QStringLiteral("Annulla"));
  cmdInserisci = Pulsante(this, QStringLiteral("cmdInserisci"), QStringLiteral("Inserisci Nuova Domanda"),
                          QStringLiteral("Inserisci Nuova Domanda"));
  cmdElimina = Pulsante(this, QStringLiteral("cmdElimina"), QStringLiteral("Elimina Domanda"),
                        QStringLiteral("Elimina Domanda"));
  panel_Attesa = Etichetta(this, QStringLiteral("panel_Attesa"), QStringLiteral("Operazione in corso. Attendere..."));
  panel_Attesa->setAlignment(Qt::AlignCenter);

  auto* alto = new QGridLayout;
  alto->addWidget(Label1, 0, 0);
  alto->addWidget(CmbOpe, 0, 1);
  alto->addWidget(Label3, 1, 0);
  alto->addWidget(cmbProv, 1, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdInserisci);
  pulsanti->addWidget(cmdElimina);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConfer);
  pulsanti->addWidget(cmdAnnul);
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(alto);
  tutto->addWidget(grdDomande, 1);
  tutto->addLayout(pulsanti);
  PannelloSospeso(this, {panel_Attesa});
  resize(640, 420);

  // Connected before Form_Load runs, so the selection made while loading already arrives at
  // CmbOpe_Click; caricamento_ keeps it from reloading the grid.
  collega(CmbOpe, &QComboBox::currentIndexChanged, [this] { CmbOpe_Click(); });
  collega(cmdConfer, &QToolButton::clicked, [this] { cmdConfer_Click(); });
  // Choosing a row in the grid does the same as the confirm button, checks included.
  collega(grdDomande, &Griglia::rigaScelta, [this] { cmdConfer_Click(); });
  collega(cmdAnnul, &QToolButton::clicked, [this] { cmdAnnul_Click(); });
  collega(cmdElimina, &QPushButton::clicked, [this] { cmdElimina_Click(); });
  collega(cmdInserisci, &QPushButton::clicked, [this] { cmdInserisci_Click(); });
  Form_Load();
}

// Ends the hourglass that the command turned on before opening the window.
void Seldoma::Form_Activate() { ui::WaitCursor(false); }

void Seldoma::Form_Load() {
  // While this is set, CmbOpe_Click records the body but leaves the grid alone, so the unfiltered
  // list set below is what the user sees first.
  caricamento_ = true;
  panel_Attesa->hide();
  QStringList righe;
  RiprovaOTermina(QString(), [&] { righe = RigheOperatori(DE().ConnessioneAperta()); });
  {
    // Clearing and refilling the list changes the current index, and each change would run
    // CmbOpe_Click on a half-filled list. The blocker ends with this scope, leaving no line
    // selected.
    const QSignalBlocker blocco(CmbOpe);
    CmbOpe->clear();
    CmbOpe->addItems(righe);
    CmbOpe->setCurrentIndex(-1);
  }
  const ContestoDomanda& ctx = Contesto();
  // The first body is the default, used when the context names none or when its line is not found.
  int scelta = 0;
  if (!ctx.GrupOpe.isEmpty() && ctx.Operatore != 0) {
    QString nome;
    RiprovaOTermina(QString(),
                    [&] { nome = RecuperaDenominazione(DE().ConnessioneAperta(), ctx.GrupOpe, ctx.Operatore); });
    // The list holds only text, so the line is rebuilt with RigaOperatore and looked up as a
    // whole. RigheOperatori must therefore write its lines in the same format, or the body of the
    // context is not preselected.
    const int i = CmbOpe->findText(RigaOperatore(ctx.GrupOpe, ctx.Operatore, nome));
    if (i >= 0) scelta = i;
  }
  if (CmbOpe->count() > 0) CmbOpe->setCurrentIndex(scelta);
  CmbOpe_Click();  // a selection equal to the old one emits nothing
  // The grid first shows every Domanda; picking a body narrows it.
  grdDomande->setSorgente(DE().ConnessioneAperta(), QStringLiteral("QryDomande"));
  grdDomande->setFiltro(QString());
  grdDomande->setOrdine(QStringLiteral("NumDoma"));
  grdDomande->Aggiorna();
  // Moves to the current Domanda, so that reopening the window starts from it.
  grdDomande->TrovaRiga(QStringLiteral("NumDoma"), qlonglong(ctx.NumDoma));
  cmbProv->clear();
  caricamento_ = false;
}

void Seldoma::CmbOpe_Click() {
  // With no line selected corpo_ keeps its former value.
  if (CmbOpe->currentIndex() < 0) return;
  // The body is read back from the text of the line, which makes the line format the only link
  // between the list and the keys used for the filter.
  corpo_ = CorpoDaRiga(CmbOpe->currentText());
  if (!caricamento_) CaricaGrigliaDomande();
}

void Seldoma::CaricaGrigliaDomande() {
  grdDomande->setSorgente(DE().ConnessioneAperta(), QStringLiteral("QryDomande"));
  // The two values are bound to the placeholders in this order: group, then operator.
  grdDomande->setFiltro(QStringLiteral("GrupOpe = ? AND Operatore = ?"), {corpo_.Gruppo, qlonglong(corpo_.Operatore)});
  grdDomande->setOrdine(QStringLiteral("DESPROV, Domanda, NumDoma"));
  grdDomande->Aggiorna();
  // The reload loses the position, so the row of the current Domanda is looked up again. After an
  // insert this is the new one, since the context is updated before the grid is refreshed.
  grdDomande->TrovaRiga(QStringLiteral("NumDoma"), qlonglong(Contesto().NumDoma));
}

void Seldoma::cmdConfer_Click() {
  // A refused confirm has already shown its message and leaves the window open.
  if (ConfermaDomanda({!grdDomande->NessunaRiga(), grdDomande->ValoreCorrente(QStringLiteral("NumDoma"))})) accept();
}

// Returning false keeps the window open, when the user answered that a Domanda is to be selected
// now.
bool Seldoma::RichiestaChiusura() { return AnnullaSelezione(); }

void Seldoma::cmdAnnul_Click() {
  if (AnnullaSelezione()) reject();
}

namespace {
// Builds the callbacks shared by delete and insert. They hold the bare window pointer, so they
// must not be kept beyond the command that receives them.
PassiSeldoma PassiDi(Seldoma* w) {
  PassiSeldoma p;
  p.Attesa = [w](bool si) { w->panel_Attesa->setVisible(si); };
  // Reloads the grid and answers the NumDoma of the row it then stands on, or 0 without one. The
  // delete command makes that number the current Domanda.
  p.AggiornaGriglia = [w] {
    w->CaricaGrigliaDomande();
    if (w->grdDomande->NessunaRigaCorrente()) return 0L;
    return long(w->grdDomande->ValoreCorrente(QStringLiteral("NumDoma")).toLongLong());
  };
  return p;
}
}  // namespace

void Seldoma::cmdElimina_Click() {
  EliminaDomandaEvidenziata({!grdDomande->NessunaRiga(), grdDomande->ValoreCorrente(QStringLiteral("NumDoma"))},
                            PassiDi(this));
}

void Seldoma::cmdInserisci_Click() {
  PassiInserimento p;
  // PassiInserimento extends PassiSeldoma: this assignment fills only the inherited callbacks, and
  // the three lines below add those of the insert.
  static_cast<PassiSeldoma&>(p) = PassiDi(this);
  // The dialogs get this window as parent, and corpo_ is read when the callback runs.
  p.ScegliPiano = [this] { return ScegliPiano(corpo_.Gruppo, corpo_.Operatore, this); };
  p.ScegliSottofase = [this](int fase) { return ScegliSottofase(fase, this); };
  p.RegistraDomanda = [this](const NuovaDomanda& d) { return RegistraConFrmnReg(d, this); };
  InserisciNuovaDomanda(corpo_, p);
}

void ApriSeldoma(QWidget* parent) {
  Seldoma w(parent);
  ui::Exec(w);
}
