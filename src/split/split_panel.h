#pragma once

#include <QObject>
#include <QPoint>

#include "split/goods_split.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace masterdata {
class GoodsPanel;
}

namespace split {

// The goods-split panel (content page 9): a parent chosen from the catalogue list with its
// child or as own-barcode goods, written by "确  定" into the parent's catalogue records.
class SplitPanel : public QObject {
  Q_OBJECT
 public:
  SplitPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
             QObject *parent = nullptr);
  // The catalogue filler the list shares with the goods page.
  void SetGoodsPanel(masterdata::GoodsPanel *goods) { m_goods = goods; }

  // The ribbon's "商品拆分", before the catalogue is listed: list emptied.
  // The parent, child and quantity of an earlier visit stay.
  void EnterSplitPage();
  // After the page is laid out: filters unticked, the catalogue listed.
  void LoadSplitList();

  void RuleChosen(int index);
  void SetParent();
  void SetChild();
  void RemoveChild();
  void ShowSplitMenu(int row, const QPoint &globalPos);
  void ConfirmSplit();
  void ClearSplitForm();
  void ParentFilterClicked(bool ticked);
  void CategoryFilterClicked(bool ticked);
  void PairFilterClicked(bool ticked);

 private:
  ui::SplitPage &Page() { return m_form.split; }
  void ReloadCatalogue();
  // The pairing filter step that follows unticking one of the other two filters.
  void ApplyPairFilter();
  void ShowRows(const QList<QStringList> &rows);
  // The list rows of the goods with this barcode and name get the split columns.
  void ShowSplitColumns(const QString &barcode, const QString &name, const SplitColumns &columns);
  void Status(const QString &text);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  masterdata::GoodsPanel *m_goods = nullptr;
};

}  // namespace split
