/*
 * Shows a table or saved query read-only, with the caller's columns, filter and order. The setters
 * merely record what is wanted; Aggiorna composes the SELECT from it, loads modello_ and restores
 * the current row. Vista sits between modello_ and the view and changes how values look, while
 * lookups by field read the raw values from modello_. Columns and source must therefore be set
 * before the first Aggiorna.
 */
#include "app/main/Griglia.h"

#include <QHeaderView>
#include <algorithm>

namespace {
// Quoting lets a name contain blanks or match an SQL keyword; the name itself must not contain a
// double quote.
QString Quotato(const QString& campo) { return QLatin1Char('"') + campo + QLatin1Char('"'); }
}  // namespace

// Shows each column as its kind says: "Sì"/"No" for a Yes/No field, numbers
// to the right.
class Griglia::Vista : public QIdentityProxyModel {
 public:
  explicit Vista(Griglia* g) : QIdentityProxyModel(g), g_(g) {}
  QVariant data(const QModelIndex& i, int role) const override {
    const QVariant v = QIdentityProxyModel::data(i, role == Qt::TextAlignmentRole ? Qt::DisplayRole : role);
    // Columns beyond the described ones have no kind and are shown as the model gives them.
    if (i.column() >= int(g_->colonne_.size())) return QIdentityProxyModel::data(i, role);
    const ColonnaGrigliaDati::Tipo t = g_->colonne_[size_t(i.column())].tipo;
    // Any non-zero value reads "Sì", so both 1 and -1 do; a Null stays blank instead of turning
    // into "No".
    if (role == Qt::DisplayRole && t == ColonnaGrigliaDati::Tipo::SiNo && !v.isNull())
      return v.toLongLong() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    if (role == Qt::TextAlignmentRole && t == ColonnaGrigliaDati::Tipo::Numero)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole) return QIdentityProxyModel::data(i, role);
    return v;
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s < int(g_->colonne_.size()))
      return g_->colonne_[size_t(s)].Didascalia;
    return QIdentityProxyModel::headerData(s, o, role);
  }

 private:
  Griglia* g_;
};

// The model and the proxy are children of the grid and go with it. The proxy keeps rows and
// columns in place, so a row number of the view is valid in modello_ too.
Griglia::Griglia(QWidget* parent) : QTableView(parent), modello_(new db::TableModel(this)), vista_(new Vista(this)) {
  vista_->setSourceModel(modello_);
  setModel(vista_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(18);
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) emit rigaScelta();
  });
}

void Griglia::setColonne(std::vector<ColonnaGrigliaDati> colonne) { colonne_ = std::move(colonne); }

// Only the address of the connection is kept: it must stay alive for as long as Aggiorna may be
// called.
void Griglia::setSorgente(db::Connection& c, const QString& tabella) {
  c_ = &c;
  tabella_ = tabella;
}

// The condition enters the SQL as written, so changing values belong in valori, one for each "?"
// and in the same order.
void Griglia::setFiltro(const QString& condizione, const db::Params& valori) {
  condizione_ = condizione;
  valori_ = valori;
}

void Griglia::setOrdine(const QString& ordine) { ordine_ = ordine; }

// With fields Domanda and DESPROV on table T the query starts SELECT "Domanda", "DESPROV" FROM
// "T", followed by the filter and the order if they are set.
void Griglia::Aggiorna(const QString& chiave) {
  // The key's value is read before the query replaces the rows. It is found only if chiave is
  // among the columns; otherwise the first row becomes current.
  const QVariant corrente = chiave.isEmpty() ? QVariant() : ValoreCorrente(chiave);
  QStringList campi;
  for (const ColonnaGrigliaDati& col : colonne_) campi << Quotato(col.Campo);
  QString sql =
      QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Quotato(tabella_);
  if (!condizione_.isEmpty()) sql += QStringLiteral(" WHERE ") + condizione_;
  if (!ordine_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordine_;
  if (!c_) return;
  modello_->setQuery(*c_, sql, valori_);
  for (size_t i = 0; i < colonne_.size(); ++i) {
    // Hidden columns are still selected, so a key can be read by ValoreCorrente without being
    // shown.
    setColumnHidden(int(i), colonne_[i].tipo == ColonnaGrigliaDati::Tipo::Nascosta);
    // A column is never narrower than its caption: the caption reads whole.
    setColumnWidth(int(i), std::max(colonne_[i].LarghezzaTwips / 15, horizontalHeader()->sectionSizeHint(int(i))));
  }
  if (corrente.isNull() || !TrovaRiga(chiave, corrente)) {
    if (Righe() > 0)
      selectRow(0);
    else
      setCurrentIndex(QModelIndex());
  }
}

// Compares stored values, not displayed ones: a Yes/No field is searched by its number, not by
// "Sì". An unknown field gives false and leaves the current row alone.
bool Griglia::TrovaRiga(const QString& campo, const QVariant& valore) {
  const int col = modello_->columnIndex(campo);
  if (col < 0) return false;
  for (int r = 0; r < Righe(); ++r) {
    if (modello_->rowAt(r).value(col) == valore) {
      selectRow(r);
      setCurrentIndex(vista_->index(r, col));
      scrollTo(currentIndex());
      return true;
    }
  }
  return false;
}

int Griglia::Righe() const { return modello_->rowCount(); }
bool Griglia::NessunaRiga() const { return Righe() == 0; }
// The row is also checked against the count, so that an index past the end is not used to read the
// model.
bool Griglia::NessunaRigaCorrente() const { return !currentIndex().isValid() || currentIndex().row() >= Righe(); }

// Null can mean no current row, a field not among the columns, or a field that is Null itself.
QVariant Griglia::ValoreCorrente(const QString& campo) const {
  if (NessunaRigaCorrente()) return QVariant();
  const int col = modello_->columnIndex(campo);
  return col < 0 ? QVariant() : modello_->rowAt(currentIndex().row()).value(col);
}
