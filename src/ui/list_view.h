#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <memory>
#include <vector>

// The report-mode list of the shop's windows (超级列表框…, 超表…): columns with titles and
// widths, rows of texts, and one whole-number item value kept with each row. A model-backed
// view, so a catalogue of 100,000 goods fills and scrolls without delay; model() gives row r,
// column c as the cell text.
namespace ui {

// Rows a list reads as the view is scrolled to them, for lists that can reach hundreds of
// thousands of rows.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next rows in the current order, at most count; none once all have been given.
  virtual QList<QStringList> Next(int count) = 0;
  virtual bool AtEnd() const = 0;
  // The cell of column of every row, in the current order: what a sort by column reads.
  virtual QStringList ColumnCells(int column) = 0;
  // From now on the rows come in this order of the positions ColumnCells gave, from the top.
  virtual void Reorder(const std::vector<int> &order) = 0;
};

class ListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex &parent) const override;
  void fetchMore(const QModelIndex &parent) override;

  // Rows read from source a page at a time as the view asks for them; the first page is
  // read at once. SetRows, Clear and SetColumnTitles end the source.
  void SetSource(std::unique_ptr<RowSource> source);
  RowSource *Source() const { return m_source.get(); }
  // Reads the rest of the source (what an export of the whole list needs).
  void FetchAll();
  // The source's rows again from the top, in order (see RowSource::Reorder).
  void ReorderSource(const std::vector<int> &order);
  // Rows read per page.
  static constexpr int PageRows = 500;

  // The columns whose cells are amounts or counts (a sort by them compares numbers).
  void SetNumberColumns(const QList<int> &columns) { m_numberColumns = columns; }
  bool IsNumberColumn(int column) const { return m_numberColumns.contains(column); }

  void SetColumnTitles(const QStringList &titles);
  QStringList ColumnTitles() const { return m_titles; }
  void Clear();
  // Replaces every row at once; itemValues may be empty (all 0).
  void SetRows(QList<QStringList> rows, QList<qint64> itemValues = {});
  int AddRow(const QStringList &cells, qint64 itemValue = 0);
  void InsertRow(int at, const QStringList &cells, qint64 itemValue = 0);
  void RemoveRow(int row);
  int RowCount() const { return int(m_rows.size()); }
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString &text);
  QStringList Row(int row) const { return m_rows.value(row); }
  qint64 ItemValue(int row) const { return m_values.value(row); }
  void SetItemValue(int row, qint64 value);
  const QList<QStringList> &Rows() const { return m_rows; }
  const QList<qint64> &ItemValues() const { return m_values; }

 private:
  void AppendFromSource(int count);

  QStringList m_titles;
  QList<QStringList> m_rows;
  QList<qint64> m_values;
  std::unique_ptr<RowSource> m_source;
  QList<int> m_numberColumns;
};

class ListView : public QTreeView {
  Q_OBJECT
 public:
  explicit ListView(QWidget *parent = nullptr);

  ListModel *Model() const { return m_model; }
  // Rebuilds the columns: titles with their widths in pixels; rows are removed.
  void SetColumns(const QList<QPair<QString, int>> &columns);
  int ColumnCount() const { return m_model->columnCount(); }
  int RowCount() const { return m_model->RowCount(); }
  void Clear() { m_model->Clear(); }
  // Selected (current) row, -1 when none.
  int CurrentRow() const;
  void SelectRow(int row);  // -1 clears the selection
  void SetRowHeight(int pixels);
  int RowHeight() const { return m_rowHeight; }

 signals:
  void HeaderClicked(int column);
  void RowClicked(int row);        // left button, -1 on empty space
  void RowRightClicked(int row, const QPoint &globalPos);  // -1 on empty space
  void RowDoubleClicked(int row);
  void CurrentRowChanged(int row);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

 private:
  ListModel *m_model;
  int m_rowHeight = 27;
};

}  // namespace ui
