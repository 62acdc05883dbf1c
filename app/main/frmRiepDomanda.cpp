/*
 * Shows the thirteen attachment ticks of the current Domanda on two tabs and its totals on a
 * third, and stores the ticks. The Domanda comes from Contesto(), so one must be current before
 * the window is built. The constructor creates the widgets and ends with Form_Load, which fills
 * them and keeps the loaded ticks in caricate_. Closing compares the boxes with that copy to
 * decide whether to ask; "Ok" and a Yes to that question both store through SalvaSpunte, and a
 * save that fails keeps the window open.
 */
#include "app/main/frmRiepDomanda.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/Main_Comandi.h"
#include "app/main/frmRiepDomanda_Dati.h"
#include "platform/ui/Ui.h"

namespace {

// One checklist item. The two flags only govern what is shown: a hidden item still gets its check
// box, so that position i in the table stays tied to column Allega_(i+1).
struct Voce {
  const char* didascalia;
  const char* nota;  // empty: none
  bool visibile;
  bool notaVisibile;
};

// The thirteen items of the checklist; the typographic apostrophes and double
// blanks are part of the texts.
const Voce kVoci[13] = {
    {"originale del formulario prodotto dalla procedura informatizzata di presentazione della richiesta di "
     "attivazione edizioni corsuali",
     "", true, false},
    {"documentazione comprovante l’eventuale  rapporto di partenariato", "", true, false},
    {"lettera di committenza redatta sul modello fac simile predisposto dall'Amministrazione (per ciascun "
     "committente)",
     "", false, false},
    {"dichiarazione sostitutiva ai sensi del DPR 445/00  non rientrare nella definizione di impresa in difficoltà  "
     "redatta sul modello fac simile predisposto dall’Amministrazione (per ciascun committente)",
     "", false, false},
    {"documentazione comprovante l’eventuale  rapporto di partenariato", "", false, false},
    {"dichiarazione attestante l’adesione dei committenti al consorzio in data antecedente l’approvazione del P.F.A.",
     "(Solo per i Consorzi di imprese).", false, false},
    {"nota recante le motivazioni della presenza di committenti localizzanti in ambiti diversi da quello del Piano o "
     "nella Città Metropolitana di Vellaro",
     "(Solo per le edizioni in cui sono presenti committenti localizzati in ambito territoriale diverso da quello di "
     "riferimento del Piano o nel territorio della Città Metropolitana di Vellaro).",
     false, false},
    {"dichiarazione attestante l’iscrizione all’Albo Professionale di riferimento",
     "(Solo se il committente è un libero professionista iscritto al relativo albo professionale).", true, true},
    {"dichiarazione, redatta su carta intestata dello Studio, attestante la data di avvio dell’attività ed il numero "
     "di dipendenti e/o collaboratori.",
     "(Solo se il committente è uno studio professionale).", true, true},
    {"copia conforme dello statuto/atto costitutivo",
     "(Solo se il committente è un’Associazione, una Fondazione o un Ente), non iscritto in CCIAA(Esclusa PA)", true,
     true},
    {"Documentazione relativa alla clausola Deggendorf  redatta sul modello fac simile  predisposto "
     "dall’Amministrazione (per ciascun committente)",
     "", true, false},
    {"copia del provvedimento di approvazione e finanziamento del progetto di investimento presentato da ciascun "
     "committente",
     "(Solo per le edizioni di corsi riferiti alla finalità 3).", true, true},
    {"documentazione relativa a corsi soggetti a particolari vincoli ",
     "(Solo per i corsi per i quali è richiesta dalle specifiche disposizioni di settore).", true, true},
};

// A right-aligned field for a computed total; it is disabled because the value is only shown and
// never read back.
QLineEdit* Totale(QWidget* padre, const QString& nome) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nome);
  e->setEnabled(false);
  e->setAlignment(Qt::AlignRight);
  return e;
}

}  // namespace

frmRiepDomanda::frmRiepDomanda(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmRiepDomanda"));
  setWindowTitle(QStringLiteral("Riepilogo dati della domanda (schede allegate)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setContestoAiuto(3000);

  Riquadro = CreaRiquadroDomanda(this);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  // The three pages are created without a parent; addTab hands them to the tab widget, which then
  // owns them.
  auto* allega = new QWidget;
  auto* meno = new QWidget;
  auto* totali = new QWidget;
  SSTab1->addTab(allega, QStringLiteral("Allega"));
  SSTab1->addTab(meno, QStringLiteral("-"));
  SSTab1->addTab(totali, QStringLiteral("Totali"));
  auto* lAllega = new QVBoxLayout(allega);
  auto* lMeno = new QVBoxLayout(meno);
  // Items 0 to 6 go to the first tab and 7 to 12 to the second. Names count from 1: i = 7 is chk8,
  // the first box of the "-" tab, and belongs to Allega_8. Moving an entry of kVoci would
  // therefore attach its text to another stored column.
  for (int i = 0; i < 13; ++i) {
    const Voce& v = kVoci[i];
    QWidget* pagina = i < 7 ? allega : meno;
    QVBoxLayout* l = i < 7 ? lAllega : lMeno;
    // The captions hold typographic apostrophes, which take several bytes each, so they must be
    // decoded as UTF-8.
    chk[size_t(i)] = new QCheckBox(QString::fromUtf8(v.didascalia), pagina);
    chk[size_t(i)]->setObjectName(QStringLiteral("chk%1").arg(i + 1));
    chk[size_t(i)]->setVisible(v.visibile);
    if (i >= 2 && i < 7) chk[size_t(i)]->setStyleSheet(QStringLiteral("margin-left: 24px"));
    // Hidden boxes stay out of the layout but remain children of the page: they take the loaded
    // value and give it back at the save.
    if (v.visibile) l->addWidget(chk[size_t(i)]);
    // Looks at the first character: an empty note ends at once and gets no label. The sixth item
    // (i = 5) has a note with notaVisibile false, so lblNota6 exists but is neither shown nor laid
    // out.
    if (*v.nota) {
      QLabel* nota = Etichetta(pagina, QStringLiteral("lblNota%1").arg(i + 1), QString::fromUtf8(v.nota));
      nota->setWordWrap(true);
      nota->setVisible(v.notaVisibile);
      if (v.notaVisibile) l->addWidget(nota);
    }
  }
  lAllega->addStretch();
  lMeno->addStretch();

  Frame3 = new QGroupBox(QStringLiteral("Dati Complessivi della richiesta di avvio edizioni corsuali"), totali);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  txtTotSpesaCorsi = Totale(Frame3, QStringLiteral("txtTotSpesaCorsi"));
  txtTotCorsi = Totale(Frame3, QStringLiteral("txtTotCorsi"));
  txtTotOre = Totale(Frame3, QStringLiteral("txtTotOre"));
  txtTotAllievi = Totale(Frame3, QStringLiteral("txtTotAllievi"));
  txtMonteOre = Totale(Frame3, QStringLiteral("txtMonteOre"));
  auto* lTotali = new QFormLayout(Frame3);
  lTotali->addRow(QStringLiteral("Totale Spesa    Euro"), txtTotSpesaCorsi);
  lTotali->addRow(QStringLiteral("Totale Edizioni     N."), txtTotCorsi);
  lTotali->addRow(QStringLiteral("Totale ore              N."), txtTotOre);
  lTotali->addRow(QStringLiteral("Totale allievi          N."), txtTotAllievi);
  lTotali->addRow(QStringLiteral("Monte ore per allievi complessivo"), txtMonteOre);
  auto* lTot = new QVBoxLayout(totali);
  lTot->addWidget(Frame3);
  lTot->addStretch();

  cmdConferma =
      PulsanteImmagine(this, QStringLiteral("cmdConferma"), QStringLiteral("imgConferma"), QStringLiteral("Ok"));
  cmdAiuto = PulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), QStringLiteral("Aiuto"));
  cmdRiepilogoCorsi =
      Pulsante(this, QStringLiteral("cmdRiepilogoCorsi"), QStringLiteral("Riepilogo Edizioni"), QStringLiteral("Ok"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdRiepilogoCorsi);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addWidget(cmdConferma);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Riquadro.frmOperPres);
  tutto->addWidget(SSTab1, 1);
  tutto->addLayout(pulsanti);
  resize(760, 520);

  collega(cmdConferma, &QToolButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdAiuto, &QToolButton::clicked, [this] { cmdAiuto_Click(); });
  collega(cmdRiepilogoCorsi, &QPushButton::clicked, [this] { cmdRiepilogoCorsi_Click(); });
  // Must come last, since the load writes into the boxes and fields created above.
  Form_Load();
}

// Fills the window from the database and the current totals, then locks it when the context says
// the Domanda is printed final. It runs inside the constructor, so the notice appears before
// ApriRiepDomanda gets to show the window.
void frmRiepDomanda::Form_Load() {
  const ContestoDomanda& ctx = Contesto();
  // Reading and filling form one block in which each step overwrites the earlier value, so running
  // it again leaves nothing doubled.
  RiprovaOTermina(QString(), [&] {
    const Allegati a = LeggiAllegati(DE().ConnessioneAperta(), ctx.NumDoma);
    for (size_t i = 0; i < 13; ++i) chk[i]->setChecked(a[i]);
    // The reference for RichiestaChiusura. LeggiAllegati has already forced the first tick, so a
    // first item stored as false does not count as a change made by the user.
    caricate_ = a;
    const TotaliDomanda t = CalcolaTotali();
    txtTotSpesaCorsi->setText(t.Spesa);
    txtTotCorsi->setText(t.Corsi);
    txtTotOre->setText(t.Ore);
    txtTotAllievi->setText(t.Allievi);
    txtMonteOre->setText(t.MonteOre);
  });
  if (ctx.DomandaStampata) {
    // The main window's wait ends with the load: its panel is gone from the
    // screen before the notice shows, not left behind it until OK.
    if (NascondiAttesaMain) NascondiAttesaMain();
    ui::DoEvents();
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo") + QStringLiteral("\r\n") +
                   QStringLiteral("Non sarà possibile modificarne i dati"),
               ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Riepilogo dati della Proposta"));
    SetSolaLettura(true);
  }
}

// The hook may be unset, hence the test. For a printed Domanda Form_Load has already called it, so
// this can be the second call for the same opening.
void frmRiepDomanda::Form_Activate() {
  if (NascondiAttesaMain) NascondiAttesaMain();
  ui::WaitCursor(false);
  cmdConferma->setFocus();
}

void frmRiepDomanda::cmdConferma_Click() {
  if (SalvaSpunte()) accept();
}

bool frmRiepDomanda::RichiestaChiusura() {
  // Ticks changed are not dropped without the question; a checklist as loaded,
  // or one of a Domanda printed final, which stays as it was sent, closes at
  // once.
  if (Contesto().DomandaStampata || Spunte() == caricate_) return true;
  // No closes and drops the changes, Cancel keeps the window open, and Yes closes only if the save
  // succeeds.
  const int r = ui::MsgBox(QStringLiteral("Salvare le modifiche effettuate?"), ui::vbYesNoCancel + ui::vbInformation,
                           QStringLiteral("Salvataggio"));
  if (r == ui::vbNo) return true;
  // The order matters: SalvaSpunte runs only after Yes, so Cancel never touches the database.
  return r == ui::vbYes && SalvaSpunte();
}

// Reads the hidden boxes too. Leaving them out would make them differ from caricate_ whenever one
// was loaded ticked, and a save would clear their stored values.
Allegati frmRiepDomanda::Spunte() const {
  Allegati a{};
  for (size_t i = 0; i < 13; ++i) a[i] = chk[i]->isChecked();
  return a;
}

// Checks the ticks before opening the connection, so a refusal writes nothing. It leaves caricate_
// as it was, because both callers close the window after a true answer.
bool frmRiepDomanda::SalvaSpunte() {
  const Allegati a = Spunte();
  const QString rifiuto = ControlloAllegati(a);
  if (!rifiuto.isEmpty()) {
    ui::MsgBox(rifiuto, ui::vbOKOnly);
    return false;
  }
  // A save that fails (the Domanda deleted by another station) is reported and
  // the window stays open with the user's choices.
  try {
    SalvaAllegati(DE().ConnessioneAperta(), Contesto().NumDoma, a);
  } catch (const VbError& e) {
    // Retry does not repeat the save here: it returns false, and the user can press "Ok" again
    // with the ticks still in place. Any other answer ends the program with code 1.
    if (ErroreImprevisto(e.number, e.description) != ui::vbRetry) ui::End(1);
    return false;
  }
  return true;
}

void frmRiepDomanda::cmdAiuto_Click() { MostraAiuto(3000); }

void frmRiepDomanda::cmdRiepilogoCorsi_Click() {
  // The opener is a hook that may not be set; the button then does nothing.
  if (Apritori().frmRiepEdizioni) Apritori().frmRiepEdizioni();
}

// The window lives on the stack, so it and its child widgets are destroyed when the modal loop
// returns.
void ApriRiepDomanda(QWidget* parent) {
  frmRiepDomanda w(parent);
  ui::Exec(w);
}
