#include "masterdata/supplier_panel.h"

#include <QMenu>

#include "masterdata/suppliers.h"

namespace masterdata {

SupplierPanel::SupplierPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::SupplierPage &p = m_form.suppliers;
  m_menu = new QMenu(p.超表5);
  m_menu->setObjectName(QStringLiteral("添加供货商"));
  connect(m_menu->addAction(QStringLiteral("修改本条数据")), &QAction::triggered, this,
          &SupplierPanel::TakeEditRowIntoForm);
  connect(p.超表5, &ui::ListView::RowRightClicked, this, &SupplierPanel::OnListRightClicked);
  connect(p.申请按钮5, &QPushButton::clicked, this, &SupplierPanel::CancelEditing);
  connect(p.申请按钮8, &QPushButton::clicked, this, &SupplierPanel::SaveSupplier);
}

void SupplierPanel::LoadSuppliers() {
  ui::ListModel *model = m_form.suppliers.超表5->Model();
  QList<QStringList> rows = model->Rows();
  rows += SupplierRecords(m_shop.db);
  model->SetRows(std::move(rows), model->ItemValues());
}

void SupplierPanel::OnListRightClicked(int row, const QPoint &globalPos) {
  m_editRow = row;
  m_menu->exec(globalPos);
}

void SupplierPanel::TakeEditRowIntoForm() {
  // A right-click on empty space leaves row -1: the form empties and still turns to modify.
  SetFormTexts(m_form.suppliers.超表5->Model()->Row(m_editRow));
  SetModifyMode(true);
}

void SupplierPanel::CancelEditing() {
  SetFormTexts({});
  SetModifyMode(false);
  m_editRow = -1;
}

void SupplierPanel::SaveSupplier() {
  m_form.状态栏->setText(QString());
  const QStringList texts = FormTexts();
  const QString problem = CheckSupplierTexts(texts);
  if (!problem.isEmpty()) {
    m_form.状态栏->setText(problem);
    return;
  }
  ui::ListView *list = m_form.suppliers.超表5;
  try {
    if (!m_modifyMode) {
      if (AddSupplier(m_shop.db, texts)) {
        m_form.状态栏->setText(QStringLiteral("供货商信息已成功添加。"));
        const int row = list->Model()->AddRow(texts);
        list->scrollTo(list->Model()->index(row, 0));
        m_form.状态栏->setText(QStringLiteral("提示：供货商信息提交成功！"));
      } else {
        m_form.状态栏->setText(QStringLiteral("供货商信息添加失败。"));
      }
    } else {
      const bool modified = ModifySupplier(m_shop.db, m_editRow, texts);
      m_form.状态栏->setText(modified ? QStringLiteral("提示：供货商信息已成功修改。")
                                      : QStringLiteral("错误：供货商信息修改失败。"));
      SetModifyMode(false);
      if (modified) {
        for (int column = 0; column < SupplierFieldCount; ++column) {
          list->Model()->SetCell(m_editRow, column, texts[column]);
        }
      }
    }
  } catch (const store::DbError &e) {
    // Nothing was written: the form keeps its texts for another try.
    m_form.状态栏->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  SetFormTexts({});
}

void SupplierPanel::SetModifyMode(bool modify) {
  m_modifyMode = modify;
  m_form.suppliers.标签26->setText(modify ? QStringLiteral("修改供货商信息")
                                          : QStringLiteral("新增供货商信息"));
}

QStringList SupplierPanel::FormTexts() const {
  const ui::SupplierPage &p = m_form.suppliers;
  return {p.添加供货商编辑框1->text(), p.添加供货商编辑框2->text(), p.添加供货商编辑框3->text(),
          p.添加供货商编辑框4->text(), p.添加供货商编辑框5->text(), p.添加供货商编辑框6->text(),
          p.添加供货商编辑框7->toPlainText()};
}

void SupplierPanel::SetFormTexts(const QStringList &texts) {
  ui::SupplierPage &p = m_form.suppliers;
  QLineEdit *lines[] = {p.添加供货商编辑框1, p.添加供货商编辑框2, p.添加供货商编辑框3,
                        p.添加供货商编辑框4, p.添加供货商编辑框5, p.添加供货商编辑框6};
  for (int i = 0; i < 6; ++i) lines[i]->setText(texts.value(i));
  p.添加供货商编辑框7->setPlainText(texts.value(6));
}

}  // namespace masterdata
