/*
 * Holds a query's rows in memory and serves them to Qt views as a grid. setQuery reads the whole
 * result and remembers the connection, SQL and parameters, so that requery can run it again; the
 * connection is held weakly, so the model does not keep it alive. Query column names and displayed
 * headings are kept apart: columnIndex uses the former, headerData the latter.
 */
#include "platform/db/Db.h"

namespace db {

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::setQuery(Connection& c, const QString& sql, const Params& params) {
  // Run first: a failing query leaves the grid as it was.
  Statement s = c.prepare(sql);
  s.bindAll(params);
  std::vector<Row> rows;
  while (s.next()) rows.push_back(s.row());
  QStringList columns;
  for (int i = 0; i < s.columnCount(); ++i) columns << s.columnName(i);
  conn_ = c.weak_from_this();
  sql_ = sql;
  params_ = params;
  const bool sameColumns = columns == columns_;
  // With the same names in the same order only the rows change, so headings set through setHeader
  // survive a requery; otherwise setRows puts them back to the column names.
  if (sameColumns) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  } else {
    setRows(std::move(columns), std::move(rows));
  }
}

void TableModel::setRows(QStringList columns, std::vector<Row> rows) {
  beginResetModel();
  columns_ = std::move(columns);
  headers_ = columns_;
  rows_ = std::move(rows);
  endResetModel();
}

void TableModel::requery() {
  if (sql_.isEmpty()) return;
  const auto c = conn_.lock();
  if (!c)
    throw Error(ErrorKind::Other, code::ConnectionClosed, vb::errorDescription(code::ConnectionClosed),
                QStringLiteral("requery after the connection closed [%1]").arg(sql_));
  setQuery(*c, sql_, params_);
}

void TableModel::clear() {
  beginResetModel();
  conn_.reset();
  // Without SQL a later requery returns at once instead of bringing the rows back.
  sql_.clear();
  params_.clear();
  columns_.clear();
  headers_.clear();
  rows_.clear();
  endResetModel();
}

// A column whose heading was changed is still found under its query name; -1 when there is none.
int TableModel::columnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TableModel::setHeader(int column, const QString& text) {
  if (column < 0 || column >= headers_.size()) return;
  headers_[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.size(); }

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const auto& values = rows_[static_cast<size_t>(index.row())].values();
  // setRows does not compare row lengths with the column count, so a cell missing from a short row
  // reads as empty.
  if (static_cast<size_t>(index.column()) >= values.size()) return {};
  return values[static_cast<size_t>(index.column())];
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return headers_.value(section);
  return section + 1;
}

}  // namespace db
