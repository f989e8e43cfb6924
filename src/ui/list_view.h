#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTreeView>

// The report-mode list of the shop's windows (超级列表框…, 超表…): columns with titles and
// widths, rows of texts, and one whole-number item value kept with each row. A model-backed
// view, so a catalogue of 100,000 goods fills and scrolls without delay; model() gives row r,
// column c as the cell text.
namespace ui {

class ListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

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
  QStringList m_titles;
  QList<QStringList> m_rows;
  QList<qint64> m_values;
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
