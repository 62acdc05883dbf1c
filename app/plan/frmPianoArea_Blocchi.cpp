// The blocks of the PFA window beside its frame: the area with its lists and
// the area change, the accredited sites, the association members.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEco.h"
#include "app/parties/frmTerritoriale.h"
#include "app/plan/SelCompoATS.h"
#include "app/plan/SelOpeATS.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "app/plan/frmTabCompo.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

namespace {

// The two captions follow the state of the list panels: cmdComu_Click and cmdsett_Click swap them,
// and disegnaArea puts the first one back whenever it hides a panel.
const QString kVisualizzaElenco = QStringLiteral("Visualizza elenco");
const QString kNascondiElenco = QStringLiteral("Nascondi elenco");

// Without autoFillBackground Qt would not paint the palette's Window colour on a child frame, and
// the band would not show which area is chosen. The chosen band is the lighter grey.
void coloraBanda(QFrame* f, bool scelta) {
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, scelta ? QColor(224, 224, 224) : QColor(128, 128, 128));
  f->setPalette(p);
}

// Fills two lists in step, so row i of `chiavi` holds the key of the line shown at row i of
// `visibile`. chiaveScelta relies on this: sorting, inserting or removing in only one of them
// would make a deletion hit the wrong entry.
void riempi(QListWidget* visibile, QListWidget* chiavi, const std::vector<VoceLista>& voci) {
  visibile->clear();
  chiavi->clear();
  for (const VoceLista& v : voci) {
    visibile->addItem(v.Testo);
    chiavi->addItem(v.Chiave);
  }
}

// The key at the position of the visible selection; empty when none.
QString chiaveScelta(const QListWidget* visibile, const QListWidget* chiavi) {
  // A row can be current without being selected, so both are tested; a deletion then acts only on
  // a line the user sees highlighted. The test on the key list's count covers a moment when the
  // two lists differ in length.
  const int r = visibile->currentRow();
  if (r < 0 || !visibile->item(r)->isSelected() || r >= chiavi->count()) return {};
  return chiavi->item(r)->text();
}

// One width in twips (1/1440 inch) per column, in the model's column order; 0 hides the column but
// leaves its cells readable by the code. Captions must be set before this call, because the
// minimum width is measured from them.
void larghezze(QTableView* g, const std::vector<int>& twips) {
  for (int i = 0; i < int(twips.size()); ++i) {
    g->setColumnHidden(i, twips[size_t(i)] == 0);
    // A column is never narrower than its caption: the caption reads whole.
    if (twips[size_t(i)] > 0)
      g->setColumnWidth(
          i, std::max(controls::twips::toPixelsX(g, twips[size_t(i)]), g->horizontalHeader()->sectionSizeHint(i)));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Area.

void frmPianoArea::CaricaComuniPFA() {
  try {
    // The leading :: picks the free function that reads the rows; the member of the same name
    // would hide it. The rows are read before riempi is entered, so a failed read comes before
    // either list is cleared.
    riempi(lstTerritoriale, lstIDCom, ::CaricaComuniPFA(Piano().PFA));
  } catch (const VbError&) {
    // The list stays as far as it was filled.
  }
}

void frmPianoArea::CaricaSettoriPFA() {
  try {
    riempi(lstSettoriale, lstIDSett, ::CaricaSettoriPFA(Piano().PFA));
  } catch (const VbError&) {
  }
}

// Checks one area button in code and then runs its click handler by hand, once. The signals are
// blocked while the states are set, so that setChecked does not start a handler of its own. The
// handler goes through CambioArea again, so the data must already agree with `opzione` when this
// is called.
void frmPianoArea::accendi(QRadioButton* opzione) {
  for (QRadioButton* o : {optTerritoriale, optSettoriale, optProfessionale}) {
    QSignalBlocker b(o);
    o->setChecked(o == opzione);
  }
  if (opzione == optTerritoriale) optTerritoriale_Click();
  if (opzione == optSettoriale) optSettoriale_Click();
  if (opzione == optProfessionale) optProfessionale_Click();
}

// Tells a click handler whether to go on and draw its area. True means that nothing stands in the
// way: the card has no area data, or the data belongs to the requested area. False means that the
// handler must stop, because the window was already drawn through accendi or the deletion failed.
bool frmPianoArea::CambioArea(const QString& lettera) {
  const QString PFA = Piano().PFA;
  const DatiArea d = LeggiDatiArea(PFA);
  // For example, with only municipalities stored and "S" requested, neither test holds and the
  // question is asked. After a Yes, the nested call for "S" finds no data left and returns true
  // here, which ends the recursion.
  if (d.nessuno() || d.Richiesta(lettera)) return true;
  if (ui::MsgBox(TestoCambioArea(d), ui::vbYesNo + ui::vbExclamation, QStringLiteral("Cambio area")) == ui::vbYes) {
    lstTerritoriale->clear();
    lstSettoriale->clear();
    txtProfessionale->clear();
    try {
      EliminaDatiArea(PFA, d);
    } catch (const VbError& e) {
      MostraErrorePiano(e);
      // The visible lists were emptied before the deletion was tried. As it runs in one
      // transaction, a failure leaves the rows in place, and reading them again brings the lists
      // back.
      CaricaComuniPFA();
      CaricaSettoriPFA();
      return false;
    }
    accendi(lettera == QLatin1String("T")   ? optTerritoriale
            : lettera == QLatin1String("S") ? optSettoriale
                                            : optProfessionale);
    // The nested click has already drawn the new area; returning true would make the outer handler
    // draw it a second time.
    return false;
  }
  // The area that holds the data comes back; nothing is deleted.
  if (d.Comuni) accendi(optTerritoriale);
  if (d.Settori) accendi(optSettoriale);
  if (d.Descrizione) accendi(optProfessionale);
  // Here the nested click drew the area that holds the data. The outer handler still stands for
  // the refused area, so it must not go on.
  return false;
}

// Brings bands, buttons, panels and description box in line with one area. With kAreaNessuna all
// three bands are dark and everything that belongs to an area is hidden.
void frmPianoArea::disegnaArea(int area) {
  coloraBanda(panTerritoriale, area == kAreaTerritoriale);
  coloraBanda(panSettoriale, area == kAreaSettoriale);
  coloraBanda(panProfessionale, area == kAreaProfessionale);
  cmdComu->setVisible(area == kAreaTerritoriale);
  if (area != kAreaTerritoriale) {
    // Panel and caption are reset together, so that the next click on the button opens the list
    // and does not start from a stale caption.
    frmTerr->hide();
    cmdComu->setText(kVisualizzaElenco);
  }
  cmdsett->setVisible(area == kAreaSettoriale);
  if (area != kAreaSettoriale) {
    frmSett->hide();
    cmdsett->setText(kVisualizzaElenco);
  }
  const bool professionale = area == kAreaProfessionale;
  // Leaving the Professionale area drops the typed text from the window only; the stored
  // description is the business of CambioArea and of the save.
  if (!professionale) txtProfessionale->clear();
  txtProfessionale->setVisible(professionale);
  txtProfessionaleIstruzioni->setVisible(professionale);
  ombraTxt->setVisible(professionale);
}

void frmPianoArea::optTerritoriale_Click() {
  if (!CambioArea(QStringLiteral("T"))) return;
  disegnaArea(kAreaTerritoriale);
  // CambioArea may have cleared the visible list but not its key list; reading both again puts
  // them back in step.
  CaricaComuniPFA();
}

void frmPianoArea::optSettoriale_Click() {
  if (!CambioArea(QStringLiteral("S"))) return;
  disegnaArea(kAreaSettoriale);
}

void frmPianoArea::optProfessionale_Click() {
  if (!CambioArea(QStringLiteral("P"))) return;
  disegnaArea(kAreaProfessionale);
  ChiudiPannelli();
  // isVisible is false while the window itself is not yet shown, so a call made during loading
  // does not try to move the focus.
  if (txtProfessionale->isEnabled() && txtProfessionale->isVisible()) txtProfessionale->setFocus();
}

void frmPianoArea::cmdComu_Click() {
  // isHidden looks at the panel's own state, while isVisible would also depend on its parents.
  // raise then lifts the opened panel above its sibling widgets.
  const bool apri = frmTerr->isHidden();
  cmdComu->setText(apri ? kNascondiElenco : kVisualizzaElenco);
  frmTerr->setVisible(apri);
  if (apri) frmTerr->raise();
}

void frmPianoArea::cmdsett_Click() {
  const bool apri = frmSett->isHidden();
  cmdsett->setText(apri ? kNascondiElenco : kVisualizzaElenco);
  frmSett->setVisible(apri);
  if (apri) frmSett->raise();
}

void frmPianoArea::lstSettoriale_DblClick() {
  // There is no current item in an empty list; the panel then opens with an empty text.
  const QListWidgetItem* i = lstSettoriale->currentItem();
  txtDesc->setPlainText(i ? i->text() : QString());
  frmDesc->show();
  frmDesc->raise();
}

void frmPianoArea::cmdAggCom_Click() {
  // The picker answers through this shared field. It is emptied first, or a cancelled dialog would
  // add the municipality chosen the time before.
  Parti().CodComuneScelto.clear();
  {
    // The inner block destroys the dialog before the database work and any error box.
    frmTerritoriale picker(Piano().PFA, this);
    ui::Exec(picker);
  }
  if (Parti().CodComuneScelto.isEmpty()) return;
  try {
    AggiungiComunePFA(Piano().PFA, Parti().CodComuneScelto);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  // Read again after a failure too, so the list shows what is stored. A municipality the card
  // already holds is ignored by the add, and the list simply comes back unchanged.
  CaricaComuniPFA();
}

void frmPianoArea::cmdEliminaCom_Click() {
  const QString codice = chiaveScelta(lstTerritoriale, lstIDCom);
  if (codice.isEmpty()) return;
  try {
    EliminaComunePFA(Piano().PFA, codice);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  CaricaComuniPFA();
}

void frmPianoArea::cmdAggSett_Click() {
  // Only the sector's id is cleared and tested; the section code beside it is used only when an id
  // was chosen.
  Parti().IdAtecoScelto.clear();
  {
    TabAEco picker(Piano().PFA, this);
    ui::Exec(picker);
  }
  if (Parti().IdAtecoScelto.isEmpty()) return;
  try {
    AggiungiSettorePFA(Piano().PFA, Parti().IdAtecoScelto, Parti().CodSezioneScelto);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  CaricaSettoriPFA();
}

void frmPianoArea::cmdCancSett_Click() {
  const QString id = chiaveScelta(lstSettoriale, lstIDSett);
  if (id.isEmpty()) return;
  try {
    EliminaSettorePFA(Piano().PFA, id);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  CaricaSettoriPFA();
}

// ---------------------------------------------------------------------------
// Accredited sites.

void frmPianoArea::CaricaSediAccreditate() {
  try {
    // The column order of this query matters twice: for the captions and widths below, and for
    // cmdCancella_Click, which reads cells by position.
    modelloSedi_.setQuery(DE().ConnessioneAperta(), SqlSediAccreditate(), {qlonglong(Contesto().NumDoma), Piano().PFA});
  } catch (const VbError&) {
    return;  // the grid keeps what it showed
  }
  const QStringList titoli = {QStringLiteral("NumDoma"),        QStringLiteral("PFA"),
                              QStringLiteral("GrupOpe"),        QStringLiteral("Operatore"),
                              QStringLiteral("Cod Componente"), QStringLiteral("Denominazione componente"),
                              QStringLiteral("Indirizzo"),      QStringLiteral("Comune componente")};
  for (int i = 0; i < titoli.size(); ++i) modelloSedi_.setHeader(i, titoli[i]);
  // The first four columns are hidden, but columns 2 and 3 still carry the group and the operator
  // that identify the site to delete.
  larghezze(grdSedi, {0, 0, 0, 0, 1545, 2670, 1740, 1965});
}

void frmPianoArea::cmdAggiungi_Click() {
  ChiudiPannelli();
  // FiltroSede only tells whether something was chosen; the site itself arrives in the three
  // Piano() fields read below.
  Finestre().FiltroSede.clear();
  {
    frmTabCompo picker(this);
    ui::Exec(picker);
  }
  if (Finestre().FiltroSede.isEmpty()) return;
  const StatoPiano& p = Piano();
  try {
    AggiungiSedeAccreditata(p.PFA, p.GrupOpeSedeScelta, p.OperatoreSedeScelta, p.ComponenteSedeScelta);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  CaricaSediAccreditate();
}

void frmPianoArea::cmdCancella_Click() {
  ChiudiPannelli();
  if (!grdSedi->currentIndex().isValid()) return;
  try {
    // Group, operator and component together name the site within the card; the first two come
    // from hidden columns.
    EliminaSedeAccreditata(Piano().PFA, testoGriglia(grdSedi, 2), testoGriglia(grdSedi, 3), testoGriglia(grdSedi, 4));
  } catch (const VbError&) {
    return;
  }
  CaricaSediAccreditate();
}

// ---------------------------------------------------------------------------
// Association.

void frmPianoArea::CaricaGrigliaRT() {
  try {
    // First load, sorted by group and code. It also sets captions and widths, which
    // RicaricaGrigliaRT does not touch, so this one has to run first.
    modelloRT_.setQuery(DE().ConnessioneAperta(), SqlGrigliaRT(false), {qlonglong(Contesto().NumDoma)});
  } catch (const VbError&) {
    return;
  }
  const QStringList titoli = {QStringLiteral("NumDoma"),          QStringLiteral("Gruppo operatore"),
                              QStringLiteral("Codice operatore"), QStringLiteral("Denominazione operatore"),
                              QStringLiteral("Capofila"),         QStringLiteral("Sede interessata"),
                              QStringLiteral("Eroga Formazione")};
  for (int i = 0; i < titoli.size(); ++i) modelloRT_.setHeader(i, titoli[i]);
  larghezze(grdATSAtt, {0, 720, 660, 3000, 765, 1455, 1515});
}

// Used after a change made in the window: the same columns, but with the lead flag first in the
// order. If the query fails no box is shown.
void frmPianoArea::RicaricaGrigliaRT() {
  try {
    modelloRT_.setQuery(DE().ConnessioneAperta(), SqlGrigliaRT(true), {qlonglong(Contesto().NumDoma)});
  } catch (const VbError&) {
  }
}

void frmPianoArea::cmdAggiungiEnte_Click() {
  Piano().GrupOpeScelto.clear();
  {
    SelOpeATS d(this);
    ui::Exec(d);
  }
  if (Piano().GrupOpeScelto.isEmpty()) return;
  try {
    AggiungiEnteRT(Piano().GrupOpeScelto, Piano().OperatoreScelto);
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
  RicaricaGrigliaRT();
}

void frmPianoArea::cmdSedeAccreditata_Click() {
  if (!grdATSAtt->currentIndex().isValid()) return;
  StatoPiano& p = Piano();
  // The line's values go to Piano(), where SelCompoATS finds them. The positions are those of
  // SqlGrigliaRT: 1 group, 2 operator, 4 lead flag, 5 site, 6 type of delivery.
  p.GrupOpeScelto = testoGriglia(grdATSAtt, 1);
  p.OperatoreScelto = testoGriglia(grdATSAtt, 2);
  p.SedeAttualeRT = testoGriglia(grdATSAtt, 5);
  p.TipoErogazioneAttuale = testoGriglia(grdATSAtt, 6);
  // A member without a site is stored with Componente 0. An empty text would be bound as Null,
  // match no row in SalvaSedeRT's update, and lead to a second row being inserted.
  if (p.SedeAttualeRT.isEmpty()) p.SedeAttualeRT = QStringLiteral("0");
  p.CapofilaScelto = testoGriglia(grdATSAtt, 4) == QLatin1String("x");
  {
    SelCompoATS d(this);
    ui::Exec(d);
  }
  // "0" means that no site was chosen, and the save is then skipped. SalvaSedeRT shows its own box
  // when it refuses, so nothing more is said here.
  if (p.SedeSceltaRT != QLatin1String("0") && SalvaSedeRT(p.GrupOpeScelto, p.OperatoreScelto, p.SedeSceltaRT,
                                                          p.CapofilaScelto, p.SedeAttualeRT, p.TipoErogazioneScelto))
    RicaricaGrigliaRT();
}

void frmPianoArea::cmdRimuoviSede_Click() {
  if (!EsistonoAttuatori() || !grdATSAtt->currentIndex().isValid()) return;
  const QString sede = testoGriglia(grdATSAtt, 5);
  if (sede.isEmpty()) {
    ui::MsgBox(QStringLiteral("Per la Componente ATS non è stata specificata la sede accreditata."), ui::vbOKOnly);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Confermando l'operazione la sede specificata verrà rimossa. Procedere?"), ui::vbYesNo,
                 QStringLiteral("Cancellazione sede accreditata.")) != ui::vbYes)
    return;
  StatoPiano& p = Piano();
  p.GrupOpeScelto = testoGriglia(grdATSAtt, 1);
  p.OperatoreScelto = testoGriglia(grdATSAtt, 2);
  p.SedeAttualeRT = sede;
  p.TipoErogazioneAttuale = testoGriglia(grdATSAtt, 6);
  try {
    // False means that the refusal was already shown by SalvaSedeRT; an error in the deletion of
    // one of several rows arrives as an exception instead.
    if (RimuoviSedeRT(p.GrupOpeScelto, p.OperatoreScelto, sede, p.TipoErogazioneAttuale)) RicaricaGrigliaRT();
  } catch (const VbError& e) {
    MostraErrorePiano(e);
  }
}

void frmPianoArea::cmdCancellaEnte_Click() {
  if (!grdATSAtt->currentIndex().isValid()) return;
  if (ui::MsgBox(QStringLiteral("Confermi la cancellazione?"), ui::vbYesNo, QStringLiteral("Cancellazione")) !=
      ui::vbYes)
    return;
  try {
    // Only the selected line goes: a body with two sites keeps the other one. An empty site cell
    // is passed as it is, since EliminaEnteRT reads it as 0.
    EliminaEnteRT(testoGriglia(grdATSAtt, 1), testoGriglia(grdATSAtt, 2), testoGriglia(grdATSAtt, 5));
  } catch (const VbError&) {
    return;
  }
  RicaricaGrigliaRT();
}
