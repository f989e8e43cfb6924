#include "split/split_panel.h"

#include "masterdata/goods_panel.h"
#include "split/goods_split.h"
#include "split/split_filters.h"

namespace split {

SplitPanel::SplitPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::SplitPage &p = Page();
  connect(p.组合框11, &QComboBox::activated, this, &SplitPanel::RuleChosen);
  connect(p.超级列表框11, &ui::ListView::RowClicked, this, [this](int row) {
    if (row >= 0) SetParent();
  });
  connect(p.超级列表框11, &ui::ListView::RowRightClicked, this, &SplitPanel::ShowSplitMenu);
  connect(p.设为父项, &QAction::triggered, this, &SplitPanel::SetParent);
  connect(p.设为子项, &QAction::triggered, this, &SplitPanel::SetChild);
  connect(p.取消子项, &QAction::triggered, this, &SplitPanel::RemoveChild);
  connect(p.进货确定按钮1, &QPushButton::clicked, this, &SplitPanel::ConfirmSplit);
  connect(p.取消按钮12, &QPushButton::clicked, this, &SplitPanel::ClearSplitForm);
  connect(p.选择框8, &QCheckBox::clicked, this, &SplitPanel::ParentFilterClicked);
  connect(p.选择框9, &QCheckBox::clicked, this, &SplitPanel::CategoryFilterClicked);
  connect(p.选择框7, &QCheckBox::clicked, this, &SplitPanel::PairFilterClicked);
}

void SplitPanel::Status(const QString &text) { m_form.状态栏->setText(text); }

void SplitPanel::EnterSplitPage() { Page().超级列表框11->Clear(); }

void SplitPanel::LoadSplitList() {
  ui::SplitPage &p = Page();
  p.选择框8->setChecked(false);
  p.选择框9->setChecked(false);
  p.选择框7->setChecked(false);
  ReloadCatalogue();
}

void SplitPanel::ReloadCatalogue() {
  Page().超级列表框11->Clear();
  if (m_goods) m_goods->LoadGoodsCatalogue(Page().超级列表框11);
}

void SplitPanel::ShowRows(const QList<QStringList> &rows) {
  Page().超级列表框11->Model()->SetRows(rows);
}

void SplitPanel::RuleChosen(int index) {
  ui::SplitPage &p = Page();
  if (index == NewBarcodeSplit) {
    Status(QStringLiteral("提示：本系统仅支持一次拆分，也就是说已有子项的商品不能成为其它商品的子项。"));
  } else {
    Status(QStringLiteral("提示：自条码拆分没有子项。"));
    p.标签7->clear();
    p.编辑框14->clear();
  }
}

void SplitPanel::SetParent() {
  ui::ListView *list = Page().超级列表框11;
  const int row = list->CurrentRow();
  if (row < 0) return;
  Page().标签7->setText(GoodsText(list->Model()->Row(row)));
}

void SplitPanel::SetChild() {
  ui::ListView *list = Page().超级列表框11;
  const int row = list->CurrentRow();
  if (row < 0) return;
  Page().标签9->show();
  Page().标签9->setText(GoodsText(list->Model()->Row(row)));
}

void SplitPanel::ShowSplitMenu(int row, const QPoint &globalPos) {
  ui::SplitPage &p = Page();
  // Own-barcode goods have no child to choose; empty space has no goods to act on.
  if (row < 0 || p.组合框11->currentIndex() != NewBarcodeSplit) return;
  p.取消子项->setEnabled(!p.超级列表框11->Model()->Cell(row, ChildBarcodeColumn).isEmpty());
  p.商品拆分->exec(globalPos);
}

void SplitPanel::ShowSplitColumns(const QString &barcode, const QString &name,
                                  const SplitColumns &columns) {
  ui::ListModel *model = Page().超级列表框11->Model();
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
  ui::ListView *list = Page().超级列表框11;
  const int row = list->CurrentRow();
  if (row < 0) return;
  const QString barcode = list->Model()->Cell(row, BarcodeColumn);
  const QString name = list->Model()->Cell(row, NameColumn);
  const QString failure = WriteSplitColumns(m_shop.db, barcode, name, SplitColumns{});
  if (!failure.isEmpty()) {
    Status(QStringLiteral("错误：") + failure);
    return;
  }
  ShowSplitColumns(barcode, name, SplitColumns{});
}

void SplitPanel::ConfirmSplit() {
  ui::SplitPage &p = Page();
  Status(QString());
  const auto rule = SplitRule(p.组合框11->currentIndex());
  const QString parentText = p.标签7->text();
  const QString childText = p.标签9->text();
  const QString quantity = p.编辑框14->text();
  const QString error = CheckSplit(m_shop.db, rule, parentText, childText, quantity);
  if (!error.isEmpty()) {
    Status(error);
    return;
  }
  const QStringList parent = GoodsTextFields(parentText);
  const QString barcode = parent.value(BarcodeColumn);
  const QString name = parent.value(NameColumn);
  const SplitColumns columns = SplitColumnsFor(rule, childText, quantity);
  const QString failure = WriteSplitColumns(m_shop.db, barcode, name, columns);
  if (!failure.isEmpty()) {
    Status(QStringLiteral("错误：") + failure);
    return;
  }
  ShowSplitColumns(barcode, name, columns);
  ClearSplitForm();
  Status(QStringLiteral("提示：操作成功。"));
}

void SplitPanel::ClearSplitForm() {
  ui::SplitPage &p = Page();
  p.标签7->clear();
  p.标签9->clear();
  p.编辑框14->clear();
  p.标签9->hide();
}

void SplitPanel::ParentFilterClicked(bool ticked) {
  if (ticked) {
    ShowRows(KeepParentCandidates(Page().超级列表框11->Model()->Rows()));
  } else {
    ReloadCatalogue();
    ApplyPairFilter();
  }
}

void SplitPanel::CategoryFilterClicked(bool ticked) {
  if (ticked) {
    ShowRows(KeepCategory(Page().超级列表框11->Model()->Rows(), Page().编辑框3->text()));
  } else {
    ReloadCatalogue();
    ApplyPairFilter();
  }
}

void SplitPanel::ApplyPairFilter() { PairFilterClicked(Page().选择框7->isChecked()); }

void SplitPanel::PairFilterClicked(bool ticked) {
  if (ticked) {
    ShowRows(DropPairs(Page().超级列表框11->Model()->Rows()));
  } else {
    ReloadCatalogue();
  }
}

}  // namespace split
