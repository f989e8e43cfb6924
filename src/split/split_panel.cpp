/*
 * Runs the goods-split page: list clicks and menu actions fill a small form, and confirming it
 * stores the split and updates the list. The form's state lives in the widgets themselves, with
 * parent and child held as label text that is taken apart again when needed. Filters work on the
 * rows the list currently shows, so widening the list again means reloading the catalogue.
 * SetGoodsPanel has to be called before the list can be filled.
 */
#include "split/split_panel.h"

#include "operators/rights_panel.h"
#include "masterdata/goods_panel.h"
#include "split/goods_split.h"
#include "split/split_filters.h"

namespace split {

SplitPanel::SplitPanel(ui::MainForm &form, store::Shop &shop,
                       const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::SplitPage &p = Page();
  connect(p.splitRuleBox, &QComboBox::activated, this, &SplitPanel::RuleChosen);
  // SetParent reads the list's current row, not the clicked one, so a click that hit no row is
  // stopped here before it can set the parent from an earlier selection.
  connect(p.goodsList, &ui::ListView::RowClicked, this, [this](int row) {
    if (row >= 0) SetParent();
  });
  connect(p.goodsList, &ui::ListView::RowRightClicked, this, &SplitPanel::ShowSplitMenu);
  connect(p.setParentAction, &QAction::triggered, this, &SplitPanel::SetParent);
  connect(p.setChildAction, &QAction::triggered, this, &SplitPanel::SetChild);
  connect(p.removeChildAction, &QAction::triggered, this, &SplitPanel::RemoveChild);
  connect(p.confirmButton, &QPushButton::clicked, this, &SplitPanel::ConfirmSplit);
  connect(p.cancelButton, &QPushButton::clicked, this, &SplitPanel::ClearSplitForm);
  connect(p.parentsOnlyBox, &QCheckBox::clicked, this, &SplitPanel::ParentFilterClicked);
  connect(p.keepOnlyBox, &QCheckBox::clicked, this, &SplitPanel::CategoryFilterClicked);
  connect(p.hidePairedBox, &QCheckBox::clicked, this, &SplitPanel::PairFilterClicked);
}

void SplitPanel::Status(const QString &text) { m_form.statusBar->setText(text); }

void SplitPanel::EnterSplitPage() { Page().goodsList->Clear(); }

void SplitPanel::LoadSplitList() {
  ui::SplitPage &p = Page();
  // setChecked does not emit clicked, the signal the filters are connected to, so unticking the
  // boxes here starts no filter and the catalogue is loaded just once, below.
  p.parentsOnlyBox->setChecked(false);
  p.keepOnlyBox->setChecked(false);
  p.hidePairedBox->setChecked(false);
  ReloadCatalogue();
}

void SplitPanel::ReloadCatalogue() {
  Page().goodsList->Clear();
  // Without a goods panel the list simply stays empty.
  if (m_goods) m_goods->LoadGoodsCatalogue(Page().goodsList);
}

void SplitPanel::ShowRows(const QList<QStringList> &rows) {
  Page().goodsList->Model()->SetRows(rows);
}

void SplitPanel::RuleChosen(int index) {
  ui::SplitPage &p = Page();
  if (index == NewBarcodeSplit) {
    Status(QStringLiteral("提示：本系统仅支持一次拆分，也就是说已有子项的商品不能成为其它商品的子项。"));
  } else {
    Status(QStringLiteral("提示：自条码拆分没有子项。"));
    // Choosing own-barcode splitting starts the form afresh, so the parent has to be picked after
    // the rule. The child label may keep its text, since SplitColumnsFor ignores it under this
    // rule.
    p.parentGoodsLabel->clear();
    p.splitQuantityBox->clear();
  }
}

void SplitPanel::SetParent() {
  ui::ListView *list = Page().goodsList;
  const int row = list->CurrentRow();
  if (row < 0) return;
  // The label receives the first six cells as lines; ConfirmSplit later finds the goods by the
  // barcode and name in this text, so the list may be filtered or reselected in between.
  Page().parentGoodsLabel->setText(GoodsText(list->Model()->Row(row)));
}

void SplitPanel::SetChild() {
  ui::ListView *list = Page().goodsList;
  const int row = list->CurrentRow();
  if (row < 0) return;
  // ClearSplitForm hides this label, so it has to be shown again for each new child.
  Page().childGoodsLabel->show();
  Page().childGoodsLabel->setText(GoodsText(list->Model()->Row(row)));
}

void SplitPanel::ShowSplitMenu(int row, const QPoint &globalPos) {
  ui::SplitPage &p = Page();
  // Own-barcode goods have no child to choose; empty space has no goods to act on.
  if (row < 0 || p.splitRuleBox->currentIndex() != NewBarcodeSplit) return;
  // Removing is offered only where the row records something in its child column; an own-barcode
  // marker counts as well.
  p.removeChildAction->setEnabled(!p.goodsList->Model()->Cell(row, ChildBarcodeColumn).isEmpty());
  p.splitMenu->exec(globalPos);
}

// Brings the list in line with a finished write without a reload, which would undo the filters in
// view. Every row with this barcode and name is changed, just as the UPDATE behind it changes
// every such record, so duplicates stay equal.
void SplitPanel::ShowSplitColumns(const QString &barcode, const QString &name,
                                  const SplitColumns &columns) {
  ui::ListModel *model = Page().goodsList->Model();
  for (int row = 0; row < model->RowCount(); ++row) {
    if (model->Cell(row, BarcodeColumn) != barcode || model->Cell(row, NameColumn) != name) {
      continue;
    }
    model->SetCell(row, SplitQuantityColumn, columns.quantity);
    model->SetCell(row, ChildBarcodeColumn, columns.childBarcode);
    model->SetCell(row, ChildNameColumn, columns.childName);
  }
}

void SplitPanel::RemoveChild() {
  if (operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar)) {
    return;
  }
  ui::ListView *list = Page().goodsList;
  const int row = list->CurrentRow();
  if (row < 0) return;
  const QString barcode = list->Model()->Cell(row, BarcodeColumn);
  const QString name = list->Model()->Cell(row, NameColumn);
  // Empty columns are how goods without a split are stored, so writing them dissolves the pair.
  // The list is changed only once this write has succeeded.
  const QString failure = WriteSplitColumns(m_shop.db, barcode, name, SplitColumns{});
  if (!failure.isEmpty()) {
    Status(QStringLiteral("错误：") + failure);
    return;
  }
  ShowSplitColumns(barcode, name, SplitColumns{});
}

void SplitPanel::ConfirmSplit() {
  ui::SplitPage &p = Page();
  // Clears the message of an earlier attempt before any check can set a new one.
  Status(QString());
  if (operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar)) {
    return;
  }
  // The cast relies on the box listing its entries in the order of SplitRule.
  const auto rule = SplitRule(p.splitRuleBox->currentIndex());
  const QString parentText = p.parentGoodsLabel->text();
  const QString childText = p.childGoodsLabel->text();
  const QString quantity = p.splitQuantityBox->text();
  // On an error the form keeps its contents, so the cashier can correct the entry and confirm
  // again.
  const QString error = SaveSplit(m_shop.db, rule, parentText, childText, quantity);
  if (!error.isEmpty()) {
    Status(error);
    return;
  }
  const QStringList parent = GoodsTextFields(parentText);
  const QString barcode = parent.value(BarcodeColumn);
  const QString name = parent.value(NameColumn);
  // Computes the columns from the same inputs SaveSplit used, so the list shows what was written.
  // The texts were copied out of the widgets earlier, before ClearSplitForm empties them.
  const SplitColumns columns = SplitColumnsFor(rule, childText, quantity);
  ShowSplitColumns(barcode, name, columns);
  ClearSplitForm();
  Status(QStringLiteral("提示：操作成功。"));
}

void SplitPanel::ClearSplitForm() {
  ui::SplitPage &p = Page();
  p.parentGoodsLabel->clear();
  p.childGoodsLabel->clear();
  p.splitQuantityBox->clear();
  p.childGoodsLabel->hide();
}

// Ticking narrows the rows already shown, so it adds to a filter applied before. Unticking cannot
// bring dropped rows back from the list, hence the reload, after which pairs are hidden again if
// that box is still ticked.
void SplitPanel::ParentFilterClicked(bool ticked) {
  if (ticked) {
    ShowRows(KeepParentCandidates(Page().goodsList->Model()->Rows()));
  } else {
    ReloadCatalogue();
    ApplyPairFilter();
  }
}

void SplitPanel::CategoryFilterClicked(bool ticked) {
  if (ticked) {
    // The text is read at the moment of the click; typing in the box later does not filter again
    // by itself.
    ShowRows(KeepCategory(Page().goodsList->Model()->Rows(), Page().keepOnlyTextBox->text()));
  } else {
    ReloadCatalogue();
    ApplyPairFilter();
  }
}

// With the box unticked this ends in the reload branch of PairFilterClicked, so the catalogue is
// listed a second time with the same outcome.
void SplitPanel::ApplyPairFilter() { PairFilterClicked(Page().hidePairedBox->isChecked()); }

void SplitPanel::PairFilterClicked(bool ticked) {
  if (ticked) {
    ShowRows(DropPairs(Page().goodsList->Model()->Rows()));
  } else {
    ReloadCatalogue();
  }
}

}  // namespace split
