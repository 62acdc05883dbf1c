/*
 * A read-only table view that shows a query through a list of column descriptions. Rows live in a
 * database model; a proxy on top of it changes how they look, and the view displays the proxy.
 * Searches and ValoreCorrente go to the model for raw values, TestoCorrente goes to the proxy for
 * the text on screen. Row and column numbers are the same in both, which is what lets the code use
 * one index for either. Aggiorna reloads the rows, and column widths are worked out again after a
 * reload or a resize.
 */
#include "app/course/GrigliaCorso.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <algorithm>

#include "app/course/GrigliaAziende.h"
#include "platform/controls/Twips.h"

namespace {
class VistaCorso : public QIdentityProxyModel {
 public:
  VistaCorso(QObject* genitore, const std::vector<ColonnaCorso>& colonne)
      : QIdentityProxyModel(genitore), colonne_(colonne) {}
  QVariant data(const QModelIndex& i, int ruolo) const override {
    const bool descritta = i.isValid() && i.column() < int(colonne_.size());
    // Columns of the query beyond the descriptions are passed through unchanged.
    if (!descritta) return QIdentityProxyModel::data(i, ruolo);
    const ColonnaCorso& c = colonne_[size_t(i.column())];
    if (ruolo == Qt::TextAlignmentRole) return QVariant::fromValue(c.allineamento | Qt::AlignVCenter);
    if (ruolo == Qt::DisplayRole && c.siNo) return TestoSiNo(QIdentityProxyModel::data(i, ruolo));
    return QIdentityProxyModel::data(i, ruolo);
  }
  QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
    if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && s < int(colonne_.size())) return colonne_[size_t(s)].titolo;
    return QIdentityProxyModel::headerData(s, o, ruolo);
  }

 private:
  const std::vector<ColonnaCorso> colonne_;
};

// Values are compared as text, so the number 5 matches "5", and Null matches an empty string.
QString testoCella(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

GrigliaCorso::GrigliaCorso(QWidget* genitore, const QString& nome, std::vector<ColonnaCorso> colonne)
    : QTableView(genitore), colonne_(std::move(colonne)), modello_(new db::TableModel(this)) {
  setObjectName(nome);
  // The parameter has been moved from by now; the proxy must be given the member.
  vista_ = new VistaCorso(this, colonne_);
  vista_->setSourceModel(modello_);
  setModel(vista_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(18);
  verticalHeader()->setFixedWidth(14);
}

void GrigliaCorso::Aggiorna(db::Connection& c, const QString& sql, const db::Params& valori,
                            const std::vector<int>& chiave) {
  // The key of the current row is taken before setQuery replaces the rows. It stays empty when no
  // row was current, and the first row is selected instead.
  std::vector<QVariant> prima;
  if (RigaCorrente() >= 0)
    for (int k : chiave) prima.push_back(ValoreCorrente(k));
  modello_->setQuery(c, sql, valori);
  for (size_t i = 0; i < colonne_.size() && int(i) < modello_->columnCount(); ++i)
    setColumnHidden(int(i), !colonne_[i].visibile);
  adattaColonne();
  // Goes back to the row with the same key, wherever it now stands; if it has gone, the first row
  // is taken, or none in an empty grid.
  if (!prima.empty() && TrovaRiga(chiave, prima)) return;
  if (Righe() > 0)
    selectRow(0);
  else
    setCurrentIndex(QModelIndex());
}

// Selects the first row whose columns listed in chiave match valori pairwise, so valori needs at
// least as many entries as chiave. When nothing matches, the selection is left as it was.
bool GrigliaCorso::TrovaRiga(const std::vector<int>& chiave, const std::vector<QVariant>& valori) {
  for (int r = 0; r < Righe(); ++r) {
    bool uguale = true;
    for (size_t k = 0; k < chiave.size() && uguale; ++k)
      uguale = testoCella(modello_->rowAt(r).value(chiave[k])) == testoCella(valori[k]);
    if (!uguale) continue;
    // The current cell is put in the first visible column, because scrollTo does nothing for a
    // hidden one.
    int prima = 0;
    while (prima < int(colonne_.size()) && !colonne_[size_t(prima)].visibile) ++prima;
    setCurrentIndex(vista_->index(r, prima));
    selectRow(r);
    scrollTo(currentIndex());
    return true;
  }
  return false;
}

void GrigliaCorso::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  adattaColonne();
}

// Fits the visible columns to the viewport. Each has a design width, from its twips, and a
// minimum, its caption plus 18 pixels.
void GrigliaCorso::adattaColonne() {
  const int n = std::min(int(colonne_.size()), modello_->columnCount());
  std::vector<int> progetto(size_t(n), 0), minimo(size_t(n), 0);
  int totale = 0, totaleMinimo = 0;
  const QFontMetrics fm(horizontalHeader()->font());
  for (int i = 0; i < n; ++i) {
    if (!colonne_[size_t(i)].visibile) continue;
    progetto[size_t(i)] = controls::twips::toPixelsX(this, colonne_[size_t(i)].twips);
    minimo[size_t(i)] = fm.horizontalAdvance(colonne_[size_t(i)].titolo) + 18;
    totale += progetto[size_t(i)];
    totaleMinimo += minimo[size_t(i)];
  }
  const int disponibile = viewport()->width();
  // The design widths, raised to the minimum where needed, are used in two cases: when they fit in
  // total, and when even the captions do not fit.
  if (totaleMinimo > disponibile || totale <= disponibile) {
    // Beyond what the captions allow the grid scrolls.
    for (int i = 0; i < n; ++i)
      if (colonne_[size_t(i)].visibile) setColumnWidth(i, std::max(progetto[size_t(i)], minimo[size_t(i)]));
    return;
  }
  // Narrowed in proportion, then the excess taken from the columns with room.
  std::vector<int> larghezza(size_t(n), 0);
  // Take design widths 300 and 100, minimums 60 and 90, and 200 pixels available. Halving gives
  // 150 and 50, the second is raised to 90, and the sum of 240 is 40 too wide. The room to give,
  // gioco, is 90, all in the first column, which ends at 110.
  int somma = 0, gioco = 0;
  for (int i = 0; i < n; ++i) {
    if (!colonne_[size_t(i)].visibile) continue;
    larghezza[size_t(i)] = std::max(int(double(progetto[size_t(i)]) * disponibile / totale), minimo[size_t(i)]);
    somma += larghezza[size_t(i)];
    gioco += larghezza[size_t(i)] - minimo[size_t(i)];
  }
  const int eccesso = somma - disponibile;
  for (int i = 0; i < n; ++i) {
    if (!colonne_[size_t(i)].visibile) continue;
    if (eccesso > 0 && gioco > 0) {
      const int margine = larghezza[size_t(i)] - minimo[size_t(i)];
      // Rounding the share up makes the shares cover the whole excess, at the cost of a few pixels
      // left free. The excess cannot exceed gioco here, since the minimums together fit the
      // viewport.
      larghezza[size_t(i)] -= std::min(margine, (margine * eccesso + gioco - 1) / gioco);
    }
    setColumnWidth(i, larghezza[size_t(i)]);
  }
}

int GrigliaCorso::Righe() const { return modello_->rowCount(); }

int GrigliaCorso::RigaCorrente() const {
  const QModelIndex i = currentIndex();
  // An index beyond the last row counts as no current row.
  return i.isValid() && i.row() < Righe() ? i.row() : -1;
}

QVariant GrigliaCorso::ValoreCorrente(int colonna) const {
  const int r = RigaCorrente();
  if (r < 0) return QVariant();
  // The raw value, readable for hidden columns too, which is how a row's key is obtained.
  return modello_->rowAt(r).value(colonna);
}

QString GrigliaCorso::TestoCorrente(int colonna) const {
  const int r = RigaCorrente();
  if (r < 0) return QString();
  // Asked of the proxy, so a yes/no column gives "SI" or "NO" where ValoreCorrente gives the
  // stored value.
  return vista_->index(r, colonna).data(Qt::DisplayRole).toString();
}
