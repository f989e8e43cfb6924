/*
 * Implements the shop's flat list as a table model and a tree view over it. Rows are either set
 * whole or read from a RowSource in pages: the view asks canFetchMore while scrolling, and
 * fetchMore appends the next page. The model keeps one item value per row, so each change of the
 * rows changes both lists between the begin and end calls Qt needs. The view turns mouse presses
 * and selection changes into signals carrying row numbers.
 */
#include "ui/list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ui {

// A valid parent is a row, and rows have no children here; a count other than 0 would make the
// tree view nest the table inside itself.
int ListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_titles.size());
}

// A row may hold fewer cells than there are titles; the missing ones read as empty text. The
// tooltip gives the full text of a cell cut off by a narrow column.
QVariant ListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
    return m_rows[index.row()].value(index.column());
  }
  return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles.value(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

bool ListModel::canFetchMore(const QModelIndex &parent) const {
  return !parent.isValid() && m_source && !m_source->AtEnd();
}

void ListModel::fetchMore(const QModelIndex &parent) {
  if (canFetchMore(parent)) AppendFromSource(PageRows);
}

// Needs a source; both callers check canFetchMore first. With 500 rows held and 500 read, rows 500
// to 999 are announced. An empty read returns early, as it would announce a range ending before it
// starts.
void ListModel::AppendFromSource(int count) {
  QList<QStringList> rows = m_source->Next(count);
  if (rows.isEmpty()) return;
  const int first = int(m_rows.size());
  beginInsertRows({}, first, first + int(rows.size()) - 1);
  m_rows.append(std::move(rows));
  m_values.resize(m_rows.size(), 0);
  endInsertRows();
}

// A null source leaves the list empty. Titles and number columns stay as they are.
void ListModel::SetSource(std::unique_ptr<RowSource> source) {
  beginResetModel();
  m_source = std::move(source);
  m_rows = m_source ? m_source->Next(PageRows) : QList<QStringList>();
  m_values = QList<qint64>(m_rows.size(), 0);
  endResetModel();
}

// Reads 10,000 rows at a time, so the view handles fewer insertions than with single pages. The
// loop ends only through AtEnd, so a source must report its end once Next has nothing left.
void ListModel::FetchAll() {
  while (canFetchMore({})) AppendFromSource(PageRows * 20);
}

// Does nothing for rows given by SetRows. The source starts again from the top, so the rows read
// so far shrink back to the first page and their item values return to 0.
void ListModel::ReorderSource(const std::vector<int> &order) {
  if (!m_source) return;
  beginResetModel();
  m_source->Reorder(order);
  m_rows = m_source->Next(PageRows);
  m_values = QList<qint64>(m_rows.size(), 0);
  endResetModel();
}

// Number columns are dropped too, as they refer to the old titles: call SetNumberColumns after
// this, not before.
void ListModel::SetColumnTitles(const QStringList &titles) {
  beginResetModel();
  m_source.reset();
  m_numberColumns.clear();
  m_titles = titles;
  m_rows.clear();
  m_values.clear();
  endResetModel();
}

void ListModel::Clear() {
  if (m_rows.isEmpty() && !m_source) return;
  beginResetModel();
  m_source.reset();
  m_rows.clear();
  m_values.clear();
  endResetModel();
}

// Values are padded with 0 or cut to the number of rows: three rows with the single value 7 get 7,
// 0, 0.
void ListModel::SetRows(QList<QStringList> rows, QList<qint64> itemValues) {
  beginResetModel();
  m_source.reset();
  m_rows = std::move(rows);
  m_values = std::move(itemValues);
  m_values.resize(m_rows.size(), 0);
  endResetModel();
}

int ListModel::AddRow(const QStringList &cells, qint64 itemValue) {
  InsertRow(int(m_rows.size()), cells, itemValue);
  return int(m_rows.size()) - 1;
}

// A position out of range is clamped: with 4 rows, -1 inserts at 0 and 9 at 4. While a source is
// unfinished, pages read later still go to the end, after the inserted row.
void ListModel::InsertRow(int at, const QStringList &cells, qint64 itemValue) {
  at = qBound(0, at, int(m_rows.size()));
  beginInsertRows({}, at, at);
  m_rows.insert(at, cells);
  m_values.insert(at, itemValue);
  endInsertRows();
}

void ListModel::RemoveRow(int row) {
  if (row < 0 || row >= m_rows.size()) return;
  beginRemoveRows({}, row, row);
  m_rows.removeAt(row);
  m_values.removeAt(row);
  endRemoveRows();
}

QString ListModel::Cell(int row, int column) const { return m_rows.value(row).value(column); }

// Short rows are padded with empty cells up to the column written.
void ListModel::SetCell(int row, int column, const QString &text) {
  if (row < 0 || row >= m_rows.size() || column < 0) return;
  QStringList &cells = m_rows[row];
  while (cells.size() <= column) cells.append(QString());
  cells[column] = text;
  emit dataChanged(index(row, column), index(row, column));
}

// No dataChanged is sent, since data never shows the item value.
void ListModel::SetItemValue(int row, qint64 value) {
  if (row >= 0 && row < m_values.size()) m_values[row] = value;
}

namespace {

// The header measures no title to find its height. Qt's own header would lay out every
// title in bold to learn how tall one line of them is, loading the bold face's shapes of every
// character in every list of every page at start-up; one line is as tall for any title of the
// same fonts, so each header asks once for a title of Latin letters and once for one in
// Chinese, and gives that height to every title of the kind.
class ListHeader : public QHeaderView {
 public:
  explicit ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the tree view's own header is set up.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  // Returns width 0, so titles never widen a column; widths come from SetColumns. "PLU" takes the
  // height measured for Latin letters, while a title with even one character from 0x80 up takes
  // the other.
  QSize sectionSizeFromContents(int logicalIndex) const override {
    const QString title =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    if (title.isEmpty()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    const bool latin = std::all_of(title.cbegin(), title.cend(), [](QChar c) { return c.unicode() < 0x80; });
    QSize &known = latin ? m_latinLine : m_otherLine;
    if (!known.isValid() || m_measuredFont != font()) {
      // A new font makes both heights stale, not just the one wanted now.
      if (m_measuredFont != font()) m_latinLine = m_otherLine = QSize();
      m_measuredFont = font();
      QStyleOptionHeader option;
      initStyleOption(&option);
      option.section = logicalIndex;
      option.text = latin ? QStringLiteral("A") : QStringLiteral("中");
      QFont bold = font();
      bold.setBold(true);
      option.fontMetrics = QFontMetrics(bold);
      known = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
    return QSize(0, known.height());
  }

 private:
  mutable QFont m_measuredFont;
  mutable QSize m_latinLine;
  mutable QSize m_otherLine;
};

// Asks the view for the height on each call, so a later SetRowHeight takes effect at the next
// layout; heights below 1 count as 1.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  RowHeightDelegate(ListView *view) : QStyledItemDelegate(view), m_view(view) {}
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(m_view->RowHeight(), 1));
    return size;
  }

 private:
  ListView *m_view;
};
}  // namespace

// The order matters: the header is replaced before its signal is connected, and setModel creates
// the selection model connected at the end. A later setModel would lose that connection.
ListView::ListView(QWidget *parent) : QTreeView(parent), m_model(new ListModel(this)) {
  setHeader(new ListHeader(this));
  setModel(m_model);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Lets the view measure one row for all instead of each, which long lists depend on; the
  // delegate must therefore give every row the same height.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  setTextElideMode(Qt::ElideRight);
  setItemDelegate(new RowHeightDelegate(this));
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  connect(header(), &QHeaderView::sectionClicked, this, &ListView::HeaderClicked);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) { emit CurrentRowChanged(current.isValid() ? current.row() : -1); });
}

// Titles go first: the sections must exist before they can be given widths.
void ListView::SetColumns(const QList<QPair<QString, int>> &columns) {
  QStringList titles;
  for (const auto &column : columns) titles.append(column.first);
  m_model->SetColumnTitles(titles);
  for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns[i].second);
}

int ListView::CurrentRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Only rows read so far can be selected: with 500 of a source's rows loaded, asking for row 700
// clears the selection.
void ListView::SelectRow(int row) {
  if (row < 0 || row >= m_model->RowCount()) {
    selectionModel()->clearSelection();
    // Clearing the selection leaves the current index in place; resetting it as well is what makes
    // CurrentRowChanged report -1.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  const QModelIndex index = m_model->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
  scrollTo(index);
}

void ListView::SetRowHeight(int pixels) {
  m_rowHeight = pixels;
  doItemsLayout();
}

// The base class runs first, so the selection has been updated by the time RowClicked is sent. A
// right click selects its row before the signal, so a menu opened from it acts on the row under
// the pointer.
void ListView::mousePressEvent(QMouseEvent *event) {
  QTreeView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  const int row = index.isValid() ? index.row() : -1;
  if (event->button() == Qt::LeftButton) emit RowClicked(row);
  if (event->button() == Qt::RightButton) {
    if (row >= 0) SelectRow(row);
    emit RowRightClicked(row, event->globalPosition().toPoint());
  }
}

// Unlike a single press, a double click on empty space sends nothing.
void ListView::mouseDoubleClickEvent(QMouseEvent *event) {
  QTreeView::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) emit RowDoubleClicked(index.row());
}

}  // namespace ui
