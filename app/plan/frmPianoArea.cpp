/*
 * Builds the plan window by hand from twip positions, fills it and keeps it in step with the card
 * named by Piano().PFA. A card switch goes through cmbPFA_Click, which sets Piano().PFA before
 * ApriSchedaPFA reads the card, empties the form, shows what was found and loads the totals.
 * Saving gathers the controls into a SalvataggioScheda after ControllaSchedaPFA has passed them,
 * and leaving runs the same save without the success message. The rules and the database work sit
 * in free functions, some with the same names as the methods here and called with "::".
 */
#include "app/plan/frmPianoArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEco.h"
#include "app/parties/frmTerritoriale.h"
#include "app/plan/SelCompoATS.h"
#include "app/plan/SelOpeATS.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "app/plan/frmTabCompo.h"
#include "platform/controls/Control.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Registry.h"
#include "platform/controls/Twips.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

// The name box is a hosted control, not a Qt line edit, so its text and enabled state are reached
// by these property ids; kKeyPress is the event id its handler looks for.
constexpr controls::DispId kTesto = 0x68030005;
constexpr controls::DispId kAbilitato = 0x68030006;
constexpr controls::DispId kKeyPress = 4;
constexpr int kAiuto = 4000;

const QString kTitolo = QStringLiteral("Sezione 2 - Piano Formativo di Area");
// Captions of buttons that open and close a panel. Code that hides a panel puts the matching
// caption back, or the button would offer the wrong action.
const QString kVisualizzaElenco = QStringLiteral("Visualizza elenco");
const QString kVisualizzaDati = QStringLiteral("Visualizza dati complessivi del piano formativo >>");
const QColor kGrigioMedio(128, 128, 128);

void posa(QWidget* w, int l, int t, int larg, int alt) {
  // Positions are in twips relative to the parent, 1440 to the inch: at 96 dots per inch 15 twips
  // make a pixel, so a width of 1500 is 100 pixels.
  w->setGeometry(controls::twips::toPixels(w, QRectF(l, t, larg, alt)));
}

void colora(QFrame* f, const QColor& c) {
  // Without this the frame would not paint its Window colour and the parent's background would
  // show through.
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, c);
  f->setPalette(p);
}

// A check box whose caption runs onto a second line when the box is too
// narrow for it, as a tall check box of the stored layout shows it.
class CasellaACapo : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const QString didascalia = o.text;
    // The style draws a caption on one line, so it draws only the box here. The caption is put
    // back before the contents rectangle is asked for, and is then drawn by hand with word wrap up
    // to the right edge of the widget.
    o.text.clear();
    p.drawControl(QStyle::CE_CheckBox, o);
    o.text = didascalia;
    QRect r = style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this);
    r.setRight(rect().right());
    p.drawItemText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(), isEnabled(), didascalia,
                   QPalette::WindowText);
  }
  // The whole widget takes the click, so the wrapped second line works as well as the first.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The lead-body column shows "x" for True, nothing otherwise.
class DelegatoCapofila : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& v, const QLocale&) const override {
    // Tests for non-zero rather than for 1, so both -1 and 1 give "x", while 0 and Null give an
    // empty text.
    return !v.isNull() && v.toLongLong() != 0 ? QStringLiteral("x") : QString();
  }
};

}  // namespace

void ApriPianoArea(QWidget* parent) {
  // The window lives only for this call; what must outlast it is in Piano() or the database.
  frmPianoArea f(parent);
  ui::Exec(f);
}

frmPianoArea::frmPianoArea(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmPianoArea"));
  setWindowTitle(kTitolo);
  posa(this, 0, 0, 11800, 9300);

  Frame1 = crea<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Sez 2.1 Scheda del PFA."));
  posa(Frame1, 120, 60, 7500, 1600);
  auto* l = CreaControllo<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Progressivo del piano"));
  posa(l, 120, 300, 2150, 280);
  cmbPFA = CreaControllo<QComboBox>(Frame1, QStringLiteral("cmbPFA"));
  posa(cmbPFA, 2300, 260, 900, 300);
  l = CreaControllo<QLabel>(Frame1, QStringLiteral("Label2"),
                            QStringLiteral("( è consentito inserire al massimo due piani)"));
  posa(l, 3300, 300, 4100, 280);
  l = CreaControllo<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Denominazione del P.F.A."));
  posa(l, 120, 700, 2270, 280);
  txtDenPFA = controls::createControl(QStringLiteral("Duskpack.Duskline"), Frame1);
  {
    controls::PropertyBag bag;
    bag.set(QStringLiteral("MaxLength"), 255);
    txtDenPFA->load(bag);
  }
  txtDenPFA->widget()->setObjectName(QStringLiteral("txtDenPFA"));
  posa(txtDenPFA->widget(), 2400, 640, 4950, 360);
  l = CreaControllo<QLabel>(Frame1, QStringLiteral("Label4"),
                            QStringLiteral("Ambito territoriale ottimale di riferimento del P.F.A."));
  posa(l, 120, 1150, 4600, 280);
  cmbAmbitoTerr = CreaControllo<QComboBox>(Frame1, QStringLiteral("cmbAmbitoTerr"));
  posa(cmbAmbitoTerr, 4750, 1110, 2600, 300);

  frmOperPres = crea<QGroupBox>(QStringLiteral("frmOperPres"), QStringLiteral(" Domanda selezionata"));
  posa(frmOperPres, 7750, 60, 3900, 1600);
  lblGrOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblGrOpePres"));
  posa(lblGrOpePres, 120, 300, 300, 280);
  lblOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblOpePres"));
  posa(lblOpePres, 450, 300, 700, 280);
  lblDenOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDenOpePres"));
  posa(lblDenOpePres, 1200, 300, 2600, 560);
  lblDenOpePres->setWordWrap(true);
  l = CreaControllo<QLabel>(frmOperPres, QStringLiteral("Label5"), QStringLiteral("Domanda"));
  posa(l, 120, 1000, 950, 280);
  lblProposta = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProposta"));
  posa(lblProposta, 1100, 1000, 900, 280);
  l = CreaControllo<QLabel>(frmOperPres, QStringLiteral("Label6"), QStringLiteral("Prov."));
  posa(l, 2000, 1000, 600, 280);
  lblProvincia = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProvincia"));
  posa(lblProvincia, 2650, 1000, 600, 280);

  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"));
  cmdSalva = crea<QPushButton>(QStringLiteral("cmdSalva"));
  cmdElimina = crea<QPushButton>(QStringLiteral("cmdElimina"));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"));
  const QString suggerimenti[] = {QStringLiteral("Esci dalla Scheda piano formativo di area"),
                                  QStringLiteral("Salva piano formativo di area"),
                                  QStringLiteral("Cancella piano formativo di area"), QStringLiteral("Aiuto")};
  int x = 120;
  int i = 0;
  // Tooltips are paired with buttons by position, so the array and this list must keep the same
  // order. Each button is 560 wide and the step is 620, which puts them at 120, 740, 1360 and
  // 1980.
  for (QPushButton* b : {cmdEsci, cmdSalva, cmdElimina, cmdAiuto}) {
    b->setToolTip(suggerimenti[i++]);
    posa(b, x, 1720, 560, 480);
    x += 620;
  }

  SSTab1 = crea<QTabWidget>(QStringLiteral("SSTab1"));
  posa(SSTab1, 120, 2280, 11550, 6900);
  auto* pag0 = new QWidget;
  auto* pag1 = new QWidget;
  // The pages are made without a parent; addTab hands them to the tab widget, which then owns
  // them.
  SSTab1->addTab(pag0, QStringLiteral("Sezioni 2.2/2.4"));
  SSTab1->addTab(pag1, QStringLiteral("Sezione 1.1.5"));

  // Area.
  l = CreaControllo<QLabel>(pag0, QStringLiteral("Label7"), QStringLiteral("Sez 2.2.Area del P.F.A."));
  posa(l, 120, 80, 3000, 280);
  panTerritoriale = CreaControllo<QFrame>(pag0, QStringLiteral("panTerritoriale"));
  panSettoriale = CreaControllo<QFrame>(pag0, QStringLiteral("panSettoriale"));
  panProfessionale = CreaControllo<QFrame>(pag0, QStringLiteral("panProfessionale"));
  optTerritoriale =
      CreaControllo<QRadioButton>(panTerritoriale, QStringLiteral("optTerritoriale"), QStringLiteral("Territoriale"));
  optSettoriale =
      CreaControllo<QRadioButton>(panSettoriale, QStringLiteral("optSettoriale"), QStringLiteral("Settoriale"));
  optProfessionale = CreaControllo<QRadioButton>(panProfessionale, QStringLiteral("optProfessionale"),
                                                 QStringLiteral("Professionale"));
  int y = 420;
  // The rows fall at 420, 840 and 1260, level with cmdComu, cmdsett and txtProfessionale, which
  // are placed by their own numbers below. A change of the step has to be carried over to them.
  // Each button sits in a frame of its own so that the frame can be coloured.
  for (auto [pan, opt] : {std::pair{panTerritoriale, optTerritoriale}, std::pair{panSettoriale, optSettoriale},
                          std::pair{panProfessionale, optProfessionale}}) {
    posa(pan, 120, y, 1800, 360);
    posa(opt, 60, 40, 1700, 280);
    opt->setAutoExclusive(false);  // a card may have no area at all
    y += 420;
  }
  cmdComu = CreaControllo<QPushButton>(pag0, QStringLiteral("cmdComu"), kVisualizzaElenco);
  posa(cmdComu, 2000, 420, 1700, 360);
  cmdsett = CreaControllo<QPushButton>(pag0, QStringLiteral("cmdsett"), kVisualizzaElenco);
  posa(cmdsett, 2000, 840, 1700, 360);
  // The shadow is made before the text box, so it lies under it, and is set 60 twips to the right
  // and down; it has to be shown and hidden together with the box.
  ombraTxt = CreaControllo<QFrame>(pag0, QStringLiteral("ombraTxt"));
  posa(ombraTxt, 2060, 1320, 6000, 700);
  colora(ombraTxt, kGrigioMedio);
  txtProfessionale = new QPlainTextEdit(pag0);
  txtProfessionale->setObjectName(QStringLiteral("txtProfessionale"));
  FiltroTasti::installa(txtProfessionale, FiltroTasti::Tipo::Maiuscolo, 255);
  txtProfessionale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  posa(txtProfessionale, 2000, 1260, 6000, 700);
  txtProfessionaleIstruzioni =
      CreaControllo<QLineEdit>(pag0, QStringLiteral("txtProfessionaleIstruzioni"),
                               QStringLiteral("Indicare una sola professione o una sola competenza."));
  txtProfessionaleIstruzioni->setReadOnly(true);
  posa(txtProfessionaleIstruzioni, 2000, 2000, 6000, 300);

  // Accredited sites, accreditation note, priorities.
  Frame2 =
      CreaControllo<QGroupBox>(pag0, QStringLiteral("Frame2"),
                               QStringLiteral("Sedi accreditate di possibile utilizzo nella realizzazione del P.F.A."));
  posa(Frame2, 120, 2400, 7300, 2100);
  grdSedi = CreaControllo<QTableView>(Frame2, QStringLiteral("grdSedi"));
  posa(grdSedi, 100, 280, 7100, 1300);
  cmdAggiungi = CreaControllo<QPushButton>(Frame2, QStringLiteral("cmdAggiungi"), QStringLiteral("Aggiungi sede"));
  posa(cmdAggiungi, 100, 1640, 1500, 360);
  cmdCancella = CreaControllo<QPushButton>(Frame2, QStringLiteral("cmdCancella"), QStringLiteral("Elimina sede"));
  posa(cmdCancella, 1700, 1640, 1500, 360);
  Frame5 = CreaControllo<QGroupBox>(pag0, QStringLiteral("Frame5"), QStringLiteral("Sez. 2.3 ACCREDITAMENTO"));
  posa(Frame5, 7500, 2400, 3900, 2100);
  l = CreaControllo<QLabel>(
      Frame5, QStringLiteral("Label8"),
      QStringLiteral("Ai sensi di quanto previsto dal Bando, l'Accreditamento non è requisito obbligatorio ai fini "
                     "della presentazione del piano. L'accreditamento della sede o delle sedi operative presso cui il "
                     "soggetto proponente realizzerà i corsi sarà verificato dopo l'approvazione del piano, a ogni "
                     "richiesta di attivazione delle edizioni, e sarà condizione per la loro autorizzazione. Si "
                     "ricorda che il soggetto proponente dovrà avere almeno una sede accreditata nell’ambito "
                     "territoriale ottimale di riferimento del Piano"));
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The note is longer than the frame: it scrolls, whole.
  auto* nota = new QScrollArea(Frame5);
  nota->setFrameShape(QFrame::NoFrame);
  nota->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  nota->setWidgetResizable(true);
  nota->setFocusPolicy(Qt::NoFocus);  // read with the wheel; the tab order stays the form's
  nota->viewport()->setAutoFillBackground(false);
  l->setAutoFillBackground(false);
  nota->setWidget(l);
  posa(nota, 100, 260, 3700, 1780);
  Frame3 = CreaControllo<QGroupBox>(pag0, QStringLiteral("Frame3"),
                                    QStringLiteral("Sez. 2.4 PRIORITA' REGIONALI SPECIFICHE"));
  posa(Frame3, 120, 4550, 11300, 1300);
  chkPOC = CreaControllo<CasellaACapo>(
      Frame3, QStringLiteral("chkPOC"),
      QStringLiteral("P.F.A. strettamente connessi allo sviluppo di progetti innovativi in materia di biotecnologie, "
                     "aereospazio, meccatronica, mobilità sostenibile, green economy"));
  posa(chkPOC, 120, 240, 11000, 480);
  chkPOC2 =
      CreaControllo<QCheckBox>(Frame3, QStringLiteral("chkPOC2"),
                               QStringLiteral("P.F.A. le cui singole edizioni siano tutte destinate a lavoratori di "
                                              "5 o più imprese/Enti committenti"));
  posa(chkPOC2, 120, 760, 11000, 360);
  int n = 0;
  // Each tuple carries the address of the member pointer, so the loop can set cmbAsse, cmbMisura
  // and cmbAzione in turn. The boxes are hidden but needed: Form_Load fills them and
  // cmdSalva_Click reads the values to store from them.
  for (auto [nome, didascalia, lista] :
       {std::tuple{"cmbAsse", "Linea Intervento", &cmbAsse}, std::tuple{"cmbMisura", "Misura", &cmbMisura},
        std::tuple{"cmbAzione", "Azione", &cmbAzione}}) {
    auto* e = CreaControllo<QLabel>(Frame3, QStringLiteral("lbl") + QLatin1String(nome), QLatin1String(didascalia));
    *lista = CreaControllo<QComboBox>(Frame3, QLatin1String(nome));
    posa(*lista, 120 + n * 3000, 900, 2800, 300);
    e->hide();
    (*lista)->hide();  // the card's axis, measure and action are the province's first, never chosen
    ++n;
  }

  // Pop-up panels over the tab.
  frmTerr = CreaControllo<QGroupBox>(pag0, QStringLiteral("frmTerr"));
  // Created after the other controls of the page, the panels lie above them when shown.
  posa(frmTerr, 4665, 120, 6500, 2200);
  lstTerritoriale = CreaControllo<QListWidget>(frmTerr, QStringLiteral("lstTerritoriale"));
  posa(lstTerritoriale, 100, 150, 5200, 1950);
  lstIDCom = CreaControllo<QListWidget>(frmTerr, QStringLiteral("lstIDCom"));
  lstIDCom->hide();
  cmdAggCom = CreaControllo<QPushButton>(frmTerr, QStringLiteral("cmdAggCom"), QStringLiteral("+"));
  posa(cmdAggCom, 5400, 200, 450, 420);
  l = CreaControllo<QLabel>(frmTerr, QStringLiteral("Label9"), QStringLiteral("Aggiungi"));
  posa(l, 5400, 640, 1000, 260);
  cmdEliminaCom = CreaControllo<QPushButton>(frmTerr, QStringLiteral("cmdEliminaCom"), QStringLiteral("-"));
  posa(cmdEliminaCom, 5400, 1000, 450, 420);
  l = CreaControllo<QLabel>(frmTerr, QStringLiteral("Label10"), QStringLiteral("Elimina"));
  posa(l, 5400, 1440, 1000, 260);
  frmSett = CreaControllo<QGroupBox>(pag0, QStringLiteral("frmSett"));
  posa(frmSett, 2145, 120, 9000, 2200);
  lstSettoriale = CreaControllo<QListWidget>(frmSett, QStringLiteral("lstSettoriale"));
  lstSettoriale->setToolTip(QStringLiteral("Doppio click per descrizione completa"));
  posa(lstSettoriale, 100, 150, 7700, 1950);
  lstIDSett = CreaControllo<QListWidget>(frmSett, QStringLiteral("lstIDSett"));
  lstIDSett->hide();
  cmdAggSett = CreaControllo<QPushButton>(frmSett, QStringLiteral("cmdAggSett"), QStringLiteral("+"));
  posa(cmdAggSett, 7900, 200, 450, 420);
  l = CreaControllo<QLabel>(frmSett, QStringLiteral("Label11"), QStringLiteral("Aggiungi"));
  posa(l, 7900, 640, 1000, 260);
  cmdCancSett = CreaControllo<QPushButton>(frmSett, QStringLiteral("cmdCancSett"), QStringLiteral("-"));
  posa(cmdCancSett, 7900, 1000, 450, 420);
  l = CreaControllo<QLabel>(frmSett, QStringLiteral("Label12"), QStringLiteral("Elimina"));
  posa(l, 7900, 1440, 1000, 260);
  frmDesc = CreaControllo<QGroupBox>(pag0, QStringLiteral("frmDesc"));
  posa(frmDesc, 2145, 2380, 9000, 900);
  txtDesc = CreaControllo<QPlainTextEdit>(frmDesc, QStringLiteral("txtDesc"));
  txtDesc->setReadOnly(true);
  posa(txtDesc, 100, 100, 8500, 700);
  lblChiudi = CreaControllo<QLabel>(frmDesc, QStringLiteral("lblChiudi"), QStringLiteral("X"));
  posa(lblChiudi, 8700, 100, 250, 280);
  // A QLabel has no clicked signal, so the press on the "X" is caught in eventFilter.
  lblChiudi->installEventFilter(this);

  // Association.
  Frame4 = CreaControllo<QGroupBox>(pag1, QStringLiteral("Frame4"),
                                    QStringLiteral("Soggetti formanti R.T oltre all'attuatore"));
  posa(Frame4, 120, 120, 11300, 3700);
  grdATSAtt = CreaControllo<QTableView>(Frame4, QStringLiteral("grdATSAtt"));
  posa(grdATSAtt, 100, 300, 9000, 2900);
  // The view does not take ownership of a delegate; the parent given here deletes it. Column 4 is
  // also named in testoGriglia, and the two must move together.
  grdATSAtt->setItemDelegateForColumn(4, new DelegatoCapofila(grdATSAtt));
  cmdAggiungiEnte =
      CreaControllo<QPushButton>(Frame4, QStringLiteral("cmdAggiungiEnte"), QStringLiteral("Aggiungi Ente/cons."));
  cmdSedeAccreditata =
      CreaControllo<QPushButton>(Frame4, QStringLiteral("cmdSedeAccreditata"), QStringLiteral("Sede Accreditata"));
  cmdSedeAccreditata->setToolTip(QStringLiteral("Specificare una sede accreditata"));
  cmdRimuoviSede = CreaControllo<QPushButton>(Frame4, QStringLiteral("cmdRimuoviSede"), QStringLiteral("Rimuovi Sede"));
  cmdRimuoviSede->setToolTip(QStringLiteral("rimuovere la sede accreditata specificata"));
  cmdCancellaEnte =
      CreaControllo<QPushButton>(Frame4, QStringLiteral("cmdCancellaEnte"), QStringLiteral("Elimina Ente/cons."));
  y = 300;
  for (QPushButton* b : {cmdAggiungiEnte, cmdSedeAccreditata, cmdRimuoviSede, cmdCancellaEnte}) {
    posa(b, 9180, y, 2040, 420);
    y += 500;
  }
  l = CreaControllo<QLabel>(Frame4, QStringLiteral("Label23"),
                            QStringLiteral("Nota: questi dati sono al ivello di domanda e non di P.F.A."));
  posa(l, 100, 3300, 9000, 280);
  cmdSez23 = CreaControllo<QPushButton>(pag1, QStringLiteral("cmdSez23"), kVisualizzaDati);
  posa(cmdSez23, 120, 3950, 5000, 400);
  frmDatiComp = CreaControllo<QGroupBox>(pag1, QStringLiteral("frmDatiComp"));
  posa(frmDatiComp, 3960, 4450, 7000, 2000);
  const QString didascalie[] = {
      QStringLiteral("Totale corsi") + QString(42, QLatin1Char(' ')) + QStringLiteral("N."),
      QStringLiteral("Totale allievi") + QString(40, QLatin1Char(' ')) + QStringLiteral("N."),
      QStringLiteral("Monte ore per allievi complessivo"),
      QStringLiteral("Spese Formazione Frontale") + QString(7, QLatin1Char(' ')) + QStringLiteral("Euro"),
      QStringLiteral("Totale") + QString(27, QLatin1Char(' ')) + QStringLiteral("Euro")};
  QLabel** valori[] = {&lblTotC, &lblTotA, &lblMonte, &lblFrontale, &lblTotale};
  const char* nomi[] = {"lblTotC", "lblTotA", "lblMonte", "lblFrontale", "lblTotale"};
  // didascalie, valori and nomi run in parallel: row r takes its caption, member and object name
  // from the same index. The tops are 150, 410, 670, 930 and 1190, so the last row ends at 1440,
  // just above lblWarning at 1480.
  for (int r = 0; r < 5; ++r) {
    auto* d = CreaControllo<QLabel>(frmDatiComp, QStringLiteral("Label%1").arg(30 + r), didascalie[r]);
    posa(d, 100, 150 + r * 260, 4200, 250);
    *valori[r] = CreaControllo<QLabel>(frmDatiComp, QLatin1String(nomi[r]));
    (*valori[r])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    posa(*valori[r], 4400, 150 + r * 260, 1500, 250);
  }
  lblWarning = CreaControllo<QLabel>(frmDatiComp, QStringLiteral("lblWarning"));
  lblWarning->setStyleSheet(QStringLiteral("color: red"));
  lblWarning->setWordWrap(true);
  posa(lblWarning, 100, 1480, 6800, 480);
  lblWarning->hide();

  grdSedi->setModel(&modelloSedi_);
  grdATSAtt->setModel(&modelloRT_);
  // One whole row at a time and no editing, so the current row stands for the one record that
  // testoGriglia reads.
  for (QTableView* g : {grdSedi, grdATSAtt}) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
  }
  // A group box that is not checkable emits no clicked signal; a press on its free area reaches
  // eventFilter, which closes the panels.
  Frame2->installEventFilter(this);
  Frame4->installEventFilter(this);

  // Events.
  collega(cmbPFA, qOverload<int>(&QComboBox::activated), [this] { cmbPFA_Click(); });
  txtDenPFA->setEventHandler([](controls::DispId id, const QString&, QVariantList& args) {
    // args is passed by reference: the code that FiltroMaiuscolo returns replaces the one typed,
    // so a letter enters as its capital.
    if (id == kKeyPress && !args.isEmpty()) EseguiProtetto([&] { args[0] = FiltroMaiuscolo(args[0].toInt()); });
  });
  collega(cmdSalva, &QPushButton::clicked, [this] { cmdSalva_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
  collega(cmdAiuto, &QPushButton::clicked, [this] { cmdAiuto_Click(); });
  collega(cmdElimina, &QPushButton::clicked, [this] { cmdElimina_Click(); });
  // clicked, unlike toggled, does not fire when code sets the state, so resetting the buttons in
  // ripristinaArea does not come back through accendi.
  collega(optTerritoriale, &QRadioButton::clicked, [this] { accendi(optTerritoriale); });
  collega(optSettoriale, &QRadioButton::clicked, [this] { accendi(optSettoriale); });
  collega(optProfessionale, &QRadioButton::clicked, [this] { accendi(optProfessionale); });
  collega(cmdAggCom, &QPushButton::clicked, [this] { cmdAggCom_Click(); });
  collega(cmdEliminaCom, &QPushButton::clicked, [this] { cmdEliminaCom_Click(); });
  collega(cmdAggSett, &QPushButton::clicked, [this] { cmdAggSett_Click(); });
  collega(cmdCancSett, &QPushButton::clicked, [this] { cmdCancSett_Click(); });
  collega(cmdComu, &QPushButton::clicked, [this] { cmdComu_Click(); });
  collega(cmdsett, &QPushButton::clicked, [this] { cmdsett_Click(); });
  collega(lstSettoriale, &QListWidget::itemDoubleClicked, [this] { lstSettoriale_DblClick(); });
  collega(cmdAggiungi, &QPushButton::clicked, [this] { cmdAggiungi_Click(); });
  collega(cmdCancella, &QPushButton::clicked, [this] { cmdCancella_Click(); });
  collega(cmdAggiungiEnte, &QPushButton::clicked, [this] { cmdAggiungiEnte_Click(); });
  collega(cmdSedeAccreditata, &QPushButton::clicked, [this] { cmdSedeAccreditata_Click(); });
  collega(cmdRimuoviSede, &QPushButton::clicked, [this] { cmdRimuoviSede_Click(); });
  collega(cmdCancellaEnte, &QPushButton::clicked, [this] { cmdCancellaEnte_Click(); });
  collega(cmdSez23, &QPushButton::clicked, [this] { cmdSez23_Click(); });
  collega(SSTab1, &QTabWidget::currentChanged, [this] { ChiudiPannelli(); });
  collega(grdSedi, &QTableView::clicked, [this] { ChiudiPannelli(); });
  collega(grdATSAtt, &QTableView::clicked, [this] { ChiudiPannelli(); });

  // Last, because loading opens the first card and so touches many of the controls and both grid
  // models set up above.
  EseguiProtetto([this] { Form_Load(); });
}

// ---------------------------------------------------------------------------
// Frame: loading, card switch, opening, display, save, exit.

QString frmPianoArea::testoDenPFA() const { return txtDenPFA->getProperty(kTesto).toString(); }
void frmPianoArea::setTestoDenPFA(const QString& t) { txtDenPFA->putProperty(kTesto, t); }
bool frmPianoArea::denPFAAbilitato() const { return txtDenPFA->getProperty(kAbilitato).toBool(); }

void frmPianoArea::Form_Load() {
  setContestoAiuto(kAiuto);
  const ContestoDomanda& d = Contesto();
  lblGrOpePres->setText(d.GrupOpe);
  lblOpePres->setText(QString::number(d.Operatore));
  lblDenOpePres->setText(d.DenominazioneOP);
  lblProposta->setText(QString::number(d.NumDoma));
  lblProvincia->setText(RecuperaSigProv(d.Prov));
  cmdEsci->setIcon(FormImmagini().Picture(QStringLiteral("imgExit")));
  cmdSalva->setIcon(FormImmagini().Picture(QStringLiteral("imgSalva")));
  cmdElimina->setIcon(FormImmagini().Picture(QStringLiteral("imgCance")));
  cmdAiuto->setIcon(FormImmagini().Picture(QStringLiteral("imgHelp")));
  frmTerr->hide();
  frmSett->hide();
  frmDesc->hide();
  frmDatiComp->hide();
  cmdComu->hide();
  cmdsett->hide();
  txtProfessionale->hide();
  txtProfessionaleIstruzioni->hide();
  ombraTxt->hide();

  // The order counts: IniMisura reads the text already in cmbAsse, and IniAzione those of cmbAsse
  // and cmbMisura. The steps are functions, not values, so each runs only when its turn comes and
  // the boxes before it are filled. The single item added to an emptied box becomes the current
  // one without further code.
  for (auto [lista, titolo, passo] :
       {std::tuple{cmbAsse, "IniAsse", std::function<QString()>([] { return IniAsse(); })},
        std::tuple{cmbMisura, "IniMisura",
                   std::function<QString()>([this] { return IniMisura(cmbAsse->currentText()); })},
        std::tuple{cmbAzione, "IniAzione", std::function<QString()>([this] {
                     return IniAzione(cmbAsse->currentText(), cmbMisura->currentText());
                   })}}) {
    // Copied by name = name because a structured binding cannot be captured directly before C++20.
    // The value is fetched before the box is cleared, so a step that throws leaves the box as it
    // was.
    RiprovaOTermina(QLatin1String(titolo), [lista = lista, passo = passo] {
      const QString voce = passo();
      QSignalBlocker b(lista);
      lista->clear();
      if (!voce.isEmpty()) lista->addItem(voce);
    });
  }
  {
    QSignalBlocker b(cmbAmbitoTerr);
    // This one item is the whole list, so MostraSchedaPFA can select a stored area only when it
    // has the same text.
    cmbAmbitoTerr->addItem(AmbitoTerritoriale());
    cmbAmbitoTerr->setCurrentIndex(0);
  }
  {
    QSignalBlocker b(cmbPFA);
    cmbPFA->addItems({QStringLiteral("0001"), QStringLiteral("0002")});
    cmbPFA->setCurrentIndex(0);
  }
  cmbPFA_Click();
  Piano().PFA = QStringLiteral("0001");
  SSTab1->setCurrentIndex(0);
  if (d.DomandaStampata) entraSolaLettura();
}

void frmPianoArea::Form_Activate() {
  if (cmbPFA->isEnabled()) cmbPFA->setFocus();
}

// cmbPFA, cmdComu, cmdsett and cmdSez23 are left enabled, so the cards, lists and totals of a
// printed Domanda can still be looked at. The name box is switched off by its property rather than
// with the widgets; denPFAAbilitato then answers false and ControllaSchedaPFA does not give it the
// focus.
void frmPianoArea::entraSolaLettura() {
  ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"),
             ui::vbOKOnly + ui::vbExclamation, kTitolo);
  txtDenPFA->putProperty(kAbilitato, false);
  for (QWidget* w : std::initializer_list<QWidget*>{
           cmbAmbitoTerr,   optTerritoriale,    optSettoriale,    optProfessionale, cmdAggCom,   cmdEliminaCom,
           cmdAggSett,      cmdCancSett,        txtProfessionale, cmdAggiungi,      cmdCancella, cmdAggiungiEnte,
           cmdCancellaEnte, cmdSedeAccreditata, cmdRimuoviSede,   cmdElimina,       cmdSalva,    cmbAsse,
           cmbAzione,       cmbMisura,          chkPOC,           chkPOC2})
    w->setEnabled(false);
  cmdElimina->setIcon(FormImmagini().Picture(QStringLiteral("imgCanceD")));
  cmdSalva->setIcon(FormImmagini().Picture(QStringLiteral("imgSalvaD")));
}

// Card 0001 opens freely; 0002 needs a non-zero count from ContaPianiCompleti. An error while
// counting is shown and leaves completi at 0, so it refuses like a real zero. On the accepted
// paths Piano().PFA is set before ApriSchedaPFA, which uses it.
void frmPianoArea::cmbPFA_Click() {
  if (cmbPFA->currentText() == QLatin1String("0001")) {
    Piano().PFA = QStringLiteral("0001");
    ApriSchedaPFA();
    return;
  }
  short completi = 0;
  try {
    completi = ContaPianiCompleti();
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  if (completi != 0) {
    Piano().PFA = QStringLiteral("0002");
    ApriSchedaPFA();
    return;
  }
  ui::MsgBox(QStringLiteral("Compilare prima i dati del PFA 0001"), ui::vbOKOnly);
  {
    QSignalBlocker b(cmbPFA);
    cmbPFA->setCurrentIndex(0);
  }
  // Setting the index fires no activated, so the first card is reopened by hand. The text is now
  // "0001", so this call takes the first branch and goes no deeper.
  cmbPFA_Click();
  Piano().PFA = QStringLiteral("0001");
}

void frmPianoArea::ApriSchedaPFA() {
  ui::WaitCursorGuard attesa;
  // Read first, cleared next, filled last: MostraSchedaPFA sets only what the card has and counts
  // on the empty state for the rest. When esito is not Completa the card stays in that empty
  // state, with its lists and totals still loaded. The "::" is needed, since inside the class the
  // plain name means this method.
  const AperturaScheda a = ::ApriSchedaPFA(Piano().PFA);
  PulisciSchedaPFA();
  if (a.esito == AperturaScheda::Completa) MostraSchedaPFA(a.scheda);
  caricaTotali();
}

// Empties the fields but reloads the four lists instead of blanking them, so they suit the card
// now named in Piano().PFA.
void frmPianoArea::PulisciSchedaPFA() {
  setTestoDenPFA(QString());
  ripristinaArea();
  QSignalBlocker b1(chkPOC), b2(chkPOC2);
  chkPOC->setChecked(false);
  chkPOC2->setChecked(false);
  for (QComboBox* c : {cmbAsse, cmbMisura, cmbAzione})
    if (c->count() > 0) c->setCurrentIndex(0);
  CaricaComuniPFA();
  CaricaSediAccreditate();
  CaricaSettoriPFA();
  CaricaGrigliaRT();
}

// The no-area state: what a card with no area shows.
void frmPianoArea::ripristinaArea() {
  frmTerr->hide();
  frmSett->hide();
  frmDesc->hide();
  cmdComu->setText(kVisualizzaElenco);
  cmdsett->setText(kVisualizzaElenco);
  cmdComu->hide();
  cmdsett->hide();
  frmDatiComp->hide();
  cmdSez23->setText(kVisualizzaDati);
  for (QRadioButton* o : {optTerritoriale, optSettoriale, optProfessionale}) {
    QSignalBlocker b(o);
    o->setChecked(false);
  }
  txtProfessionale->clear();
  txtProfessionale->hide();
  txtProfessionaleIstruzioni->hide();
  ombraTxt->hide();
  // With no area chosen, all three frames are grey.
  for (QFrame* p : {panTerritoriale, panSettoriale, panProfessionale}) colora(p, kGrigioMedio);
}

void frmPianoArea::MostraSchedaPFA(const SchedaPFA& s) {
  setTestoDenPFA(s.DenPFA);
  // findText gives -1 for a stored text that is not in the box, and the present item then stays.
  const int ambito = cmbAmbitoTerr->findText(s.AmbitoTerr);
  if (ambito >= 0) cmbAmbitoTerr->setCurrentIndex(ambito);
  chkPOC->setChecked(s.chkPOC);
  chkPOC2->setChecked(s.chkPOC2);
  // At most one area is lit. A code outside the three leaves the form as ripristinaArea set it,
  // with no area and no panel buttons.
  switch (s.COD_AREA) {
    case kAreaTerritoriale:
      accendi(optTerritoriale);
      CaricaComuniPFA();
      break;
    case kAreaSettoriale:
      accendi(optSettoriale);
      CaricaSettoriPFA();
      break;
    case kAreaProfessionale:
      accendi(optProfessionale);
      txtProfessionale->setPlainText(s.Professionale_Descr);
      break;
    default:
      break;
  }
  CaricaSediAccreditate();
  CaricaGrigliaRT();
}

// Turns the three radio buttons into one area code. If more than one were checked, the first in
// this order would win; with none it is kAreaNessuna, on which UscitaConsentita lets the window
// close without a save.
static int areaAccesa(const frmPianoArea& f) {
  if (f.optTerritoriale->isChecked()) return kAreaTerritoriale;
  if (f.optSettoriale->isChecked()) return kAreaSettoriale;
  if (f.optProfessionale->isChecked()) return kAreaProfessionale;
  return kAreaNessuna;
}

bool frmPianoArea::ControllaSchedaPFA() {
  // The free function decides; this method only points the user to the field. Focus is given only
  // to a control that can take it, and a negative Scheda leaves the open tab alone.
  const EsitoControllo e = ::ControllaSchedaPFA({testoDenPFA(), areaAccesa(*this), txtProfessionale->toPlainText()});
  if (e.fuoco == EsitoControllo::DenPFA && denPFAAbilitato()) txtDenPFA->widget()->setFocus();
  if (e.fuoco == EsitoControllo::Professionale && txtProfessionale->isVisible() && txtProfessionale->isEnabled())
    txtProfessionale->setFocus();
  if (e.Scheda >= 0) SSTab1->setCurrentIndex(e.Scheda);
  return e.Valida;
}

void frmPianoArea::cmdSalva_Click() {
  // Returning here leaves salvata_ as it was, which is why UscitaConsentita sets it to false
  // beforehand.
  if (!ControllaSchedaPFA()) return;
  SalvataggioScheda s;
  s.DenPFA = testoDenPFA();
  s.Area = areaAccesa(*this);
  s.Professionale = TestoCasella(txtProfessionale);
  s.AmbitoTerr = cmbAmbitoTerr->currentText();
  s.Asse = cmbAsse->currentText();
  s.Misura = cmbMisura->currentText();
  s.Azione = cmbAzione->currentText();
  s.chkPOC = chkPOC->isChecked();
  s.chkPOC2 = chkPOC2->isChecked();
  salvata_ = SalvaSchedaPFA(Piano().PFA, s);
  // uscita_ is true only during the save made on leaving, which gives no success message.
  if (salvata_ && !uscita_)
    ui::MsgBox(QStringLiteral("Salvataggio della scheda P.F.A. effettuato."), ui::vbOKOnly + ui::vbInformation,
               kTitolo);
}

void frmPianoArea::cmdEsci_Click() {
  if (UscitaConsentita()) reject();
}

// Answers whether the window may close. A card with no area, one with no stored row yet, and a
// printed Domanda leave without a save; a failed read keeps the window open. Otherwise the card
// has to pass the checks and be saved. cmdSalva_Click runs the checks once more, and the result
// comes back through salvata_, cleared first so that an earlier save does not count.
bool frmPianoArea::UscitaConsentita() {
  if (areaAccesa(*this) == kAreaNessuna) return true;
  std::optional<SchedaPFA> riga;
  try {
    riga = LeggiSchedaPFA(Piano().PFA);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
    return false;
  }
  if (!riga || Contesto().DomandaStampata) return true;
  if (!ControllaSchedaPFA()) return false;
  uscita_ = true;
  salvata_ = false;
  cmdSalva_Click();
  uscita_ = false;
  // A card whose checks failed the second time, or whose save failed, stays on screen.
  return salvata_;
}

bool frmPianoArea::RichiestaChiusura() {
  // The close box and Esc leave as the exit button does: a card with an area
  // is saved, or the window stays on it.
  return UscitaConsentita();
}

void frmPianoArea::cmdAiuto_Click() { MostraAiuto(kAiuto); }

// Closes the two list panels and the totals and puts the three captions back in the same step.
// frmDesc is not among them: its "X" closes it in eventFilter.
void frmPianoArea::ChiudiPannelli() {
  frmTerr->hide();
  frmSett->hide();
  cmdComu->setText(kVisualizzaElenco);
  cmdsett->setText(kVisualizzaElenco);
  frmDatiComp->hide();
  cmdSez23->setText(kVisualizzaDati);
}

// Only reacts to the press and passes the event on, so the normal handling still follows.
bool frmPianoArea::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    if (o == Frame2 || o == Frame4) EseguiProtetto([this] { ChiudiPannelli(); });
    if (o == lblChiudi) frmDesc->hide();
  }
  return Finestra::eventFilter(o, e);
}

QString frmPianoArea::testoGriglia(QTableView* g, int colonna) const {
  // No current row gives an empty text, as a Null does, so a caller cannot tell the two apart by
  // this result. Column 4 goes through the delegate to match what the grid shows: a stored -1 is
  // read as "x".
  const QModelIndex i = g->currentIndex();
  if (!i.isValid()) return {};
  const QVariant v = g->model()->data(g->model()->index(i.row(), colonna));
  if (g == grdATSAtt && colonna == 4) return DelegatoCapofila().displayText(v, QLocale());
  return v.isNull() ? QString() : v.toString();
}

// ---------------------------------------------------------------------------
// Totals and deletion.

void frmPianoArea::caricaTotali() {
  // When there are no totals the labels are blanked, so that figures of the card shown before do
  // not remain.
  const auto t = CalcolaTotaliPFA(Piano().PFA);
  lblTotC->setText(t ? t->TotC : QString());
  lblTotA->setText(t ? t->TotA : QString());
  lblMonte->setText(t ? t->Monte : QString());
  lblFrontale->setText(t ? t->Frontale : QString());
  lblTotale->setText(t ? t->Totale : QString());
}

void frmPianoArea::cmdSez23_Click() {
  // isHidden() tells whether the panel was closed by code, even while the tab or window around it
  // is not on screen.
  if (!frmDatiComp->isHidden()) {
    cmdSez23->setText(kVisualizzaDati);
    frmDatiComp->hide();
    return;
  }
  cmdSez23->setText(QStringLiteral("Nascondi dati complessivi del piano formativo <<"));
  frmDatiComp->show();
  frmDatiComp->raise();
  // An error in the check is shown and then counts as limits missing, so the warning appears. With
  // the limits present the label keeps its text, which does not matter as it is hidden.
  bool presenti = false;
  try {
    presenti = LimitiSpesaPresenti();
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  lblWarning->setText(presenti ? lblWarning->text() : AvvisoLimitiSpesa());
  lblWarning->setVisible(!presenti);
}

void frmPianoArea::cmdElimina_Click() {
  // Anything but Eliminata leaves the form untouched. After a deletion the lists are read again,
  // so they show what is stored now rather than being blanked by hand.
  if (EliminaSchedaPFA(Piano().PFA) != EsitoEliminazione::Eliminata) return;
  setTestoDenPFA(QString());
  ripristinaArea();
  CaricaComuniPFA();
  CaricaSediAccreditate();
  CaricaSettoriPFA();
  CaricaGrigliaRT();
  chkPOC->setChecked(false);
  chkPOC2->setChecked(false);
}
