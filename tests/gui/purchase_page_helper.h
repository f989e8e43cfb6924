/*
 * Sets up and drives the purchase page: suppliers, stock and catalogue goods are written straight
 * into the database, while the document itself is entered through the controls. The reading
 * helpers then return what the page shows, for the tests to compare. Every step needs a started
 * harness, since both the database and the controls belong to its window.
 */
#pragma once

#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "gui_helper.h"
#include "ui/list_view.h"

// Steps on the purchase page (content page 2) shared by its GUI tests.
namespace purchase_page {

inline void Open(GuiHarness &h) {
  h.Find<QPushButton>("按钮4")->click();
  QCoreApplication::processEvents();
}

inline void AddSupplier(GuiHarness &h, const QString &name, const QString &business) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"供货商信息\" (\"名称\",\"主业务\") VALUES (?1,?2)"),
              {name, business});
}

inline void AddStock(GuiHarness &h, const QString &barcode, const QString &name,
                     const QString &price, const QString &retail, const QString &wholesale,
                     const QString &quantity) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\",\"商品名称\",\"进价\",\"售价\",\"批发价\","
                             "\"数量\") VALUES (?1,?2,?3,?4,?5,?6)"),
              {barcode, name, price, retail, wholesale, quantity});
}

// The statement binds the category first, although the barcode leads the parameters; keep the two
// orders apart when adding a column.
inline void AddCatalogue(GuiHarness &h, const QString &barcode, const QString &name,
                         const QString &category = {}, const QString &packing = {}) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\",\"规格型号\") "
                             "VALUES (?1,?2,?3,?4)"),
              {category, barcode, name, packing});
}

// Drops the supplier list down and clicks the item with this text.
inline void ChooseSupplier(GuiHarness &h, const QString &name) {
  auto *combo = h.Find<QComboBox>("组合框5");
  combo->showPopup();
  QCoreApplication::processEvents();
  // Looked up after the list has dropped down, so a supplier added while the page was already open
  // can be found, as long as the page refills the list by then.
  const int index = combo->findText(name);
  if (index < 0) qFatal("supplier not offered: %s", qPrintable(name));
  QAbstractItemView *view = combo->view();
  // The popup must be laid out for this rectangle to be right. Nothing scrolls here, so the item
  // has to be in the visible part of the list.
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

// Types a whole line into the form and leaves the quantity box, as a user who tabs on.
inline void EnterLine(GuiHarness &h, const QString &barcode, const QString &name,
                      const QString &price, const QString &retail, const QString &wholesale,
                      const QString &quantity) {
  h.Type("进货编辑框2", barcode);
  h.Type("进货编辑框3", name);
  h.Type("进货编辑框4", price);
  h.Type("进货编辑框5", retail);
  h.Type("进货编辑框6", wholesale);
  h.Type("进货编辑框7", quantity);
  // Each earlier box loses the focus when the next one is typed into; the last has no successor,
  // so its leaving is played explicitly.
  h.LeaveFocus("进货编辑框7");
}

// Milk (690) in stock, a supplier chosen, and two lines listed: 10 milk and 12 bread (700).
inline void PrepareTwoLineDocument(GuiHarness &h) {
  // Milk is stocked at a cost of 3 but entered at 4, and 700 has no stock row, so the document
  // holds a known article at a new cost and an unknown one. The lines come to 10 × 4 = 40 and 12 ×
  // 2.5 = 30.
  AddStock(h, "690", "牛奶", "3", "5", "4", "10");
  Open(h);
  AddSupplier(h, "鲜丰食品", "水果批发");
  ChooseSupplier(h, "鲜丰食品");
  EnterLine(h, "690", "牛奶", "4", "5", "", "10");
  EnterLine(h, "700", "面包", "2.5", "4", "", "12");
}

// Same order as the arguments of EnterLine: barcode at index 0, quantity at index 5.
inline QStringList Inputs(GuiHarness &h) {
  QStringList texts;
  for (int i = 2; i <= 7; ++i) texts.append(h.Find<QLineEdit>(QStringLiteral("进货编辑框%1").arg(i))->text());
  return texts;
}

inline ui::ListModel *Lines(GuiHarness &h) { return h.Find<ui::ListView>("超表6")->Model(); }

inline QStringList Labels(GuiHarness &h) {
  return {h.Find<QLabel>("标签5")->text(), h.Find<QLabel>("标签15")->text(),
          h.Find<QLabel>("标签61")->text()};
}

// Aims at column 3 and does not scroll, so that cell must be in view. Queue the answer for a popup
// menu before calling this.
inline void RightClickLine(GuiHarness &h, int row) {
  auto *list = h.Find<ui::ListView>("超表6");
  const QPoint at = list->visualRect(list->model()->index(row, 3)).center();
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
  QCoreApplication::processEvents();
}

}  // namespace purchase_page
