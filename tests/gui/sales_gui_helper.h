#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "gui_helper.h"
#include "sales/sales_fixture_helper.h"
#include "store/clock.h"
#include "ui/controls.h"
#include "ui/list_view.h"

// The counter as a cashier works it: scanning, editing grid cells, right-clicking lines and
// answering the chooser window.
namespace sales_gui {

// Sales are stored in 2019's tables, with sale numbers of 5 January 2019, 9 o'clock.
inline const QDateTime SaleMoment(QDate(2019, 1, 5), QTime(9, 40, 7));

inline QTableWidget *Grid(GuiHarness &h) { return h.Find<QTableWidget>("高级表格1"); }
inline QString Cell(GuiHarness &h, int row, int column) {
  const QTableWidgetItem *item = Grid(h)->item(row, column);
  return item ? item->text() : QString();
}
inline int Lines(GuiHarness &h) { return (Grid(h)->rowCount() - 1) / 3; }
inline QString Label(GuiHarness &h, const QString &name) { return h.Find<QLabel>(name)->text(); }

inline void Scan(GuiHarness &h, const QString &barcode) {
  h.Type("编辑框1", barcode);
  h.PressEnter("编辑框1");
}

// Opens the cell's editor as a double-click would; false when the grid refuses the edit.
inline bool BeginEdit(GuiHarness &h, int row, int column) {
  QTableWidget *grid = Grid(h);
  grid->setCurrentCell(row, column);
  grid->editItem(grid->item(row, column));
  QCoreApplication::processEvents();
  const QLineEdit *editor = grid->viewport()->findChild<QLineEdit *>();
  return editor != nullptr && editor->isVisible();
}
// Types text into the cell and ends the edit with Enter.
inline void EditCell(GuiHarness &h, int row, int column, const QString &text) {
  QVERIFY(BeginEdit(h, row, column));
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  QVERIFY(editor != nullptr);
  editor->selectAll();
  editor->insert(text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// A right click (press and release) on a grid row.
inline void RightClickRow(GuiHarness &h, int row) {
  QTableWidget *grid = Grid(h);
  const QPoint at = row < grid->rowCount()
                        ? grid->visualRect(grid->model()->index(row, 0)).center()
                        : QPoint(grid->viewport()->width() / 2, grid->viewport()->height() - 5);
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
  QCoreApplication::processEvents();
}

inline QPoint RowCentre(ui::ListView *list, int row) {
  return list->visualRect(list->model()->index(row, 0)).center();
}

// Answers the next chooser window with act(window, its list).
inline void AnswerChooser(GuiHarness &h, std::function<void(QWidget *, ui::ListView *)> act) {
  h.AnswerWith([act](QWidget *w) {
    auto *list = w->findChild<ui::ListView *>("超表1");
    if (!list) qFatal("expected the chooser window, got %s", w->metaObject()->className());
    act(w, list);
  });
}
inline void ClickIn(QWidget *window, const QString &buttonName) {
  auto *button = window->findChild<QAbstractButton *>(buttonName);
  if (!button) qFatal("no button %s", qPrintable(buttonName));
  QTest::mouseClick(button, Qt::LeftButton);
}
// Double-clicks row of the chooser list.
inline void DoubleClickChooserRow(GuiHarness &h, int row) {
  AnswerChooser(h, [row](QWidget *, ui::ListView *list) {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
  });
}

inline void AddStock(GuiHarness &h, sales_fixture::Fields fields) {
  sales_fixture::Insert(h.Db(), "库存表", fields);
}
inline void AddGoods(GuiHarness &h, sales_fixture::Fields fields) {
  sales_fixture::Insert(h.Db(), "商品基本信息", fields);
}

}  // namespace sales_gui
