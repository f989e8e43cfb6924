/*
 * Runs the supplier form and its list: one form either adds a supplier or rewrites the one picked
 * by right-click. m_modifyMode chooses between the two, and m_editRow names the list row, which is
 * also all that the modifying write gets to find the supplier. Input passes the rights check and
 * the text check before the database is touched, and the list is changed only after the write
 * succeeded.
 */
#include "masterdata/supplier_panel.h"

#include <QMenu>

#include "operators/rights_panel.h"
#include "masterdata/suppliers.h"

namespace masterdata {

SupplierPanel::SupplierPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::SupplierPage &p = m_form.suppliers;
  m_menu = new QMenu(p.supplierList);
  m_menu->setObjectName(QStringLiteral("添加供货商"));
  connect(m_menu->addAction(QStringLiteral("修改本条数据")), &QAction::triggered, this,
          &SupplierPanel::TakeEditRowIntoForm);
  connect(p.supplierList, &ui::ListView::RowRightClicked, this, &SupplierPanel::OnListRightClicked);
  connect(p.cancelButton, &QPushButton::clicked, this, &SupplierPanel::CancelEditing);
  connect(p.confirmButton, &QPushButton::clicked, this, &SupplierPanel::SaveSupplier);
}

void SupplierPanel::LoadSuppliers() {
  ui::ListModel *model = m_form.suppliers.supplierList->Model();
  QList<QStringList> rows = model->Rows();
  // Loading expects an empty list: rows already there stay in front and would shift the row
  // numbers that SaveSupplier hands to ModifySupplier.
  rows += SupplierRecords(m_shop.db);
  model->SetRows(std::move(rows), model->ItemValues());
}

void SupplierPanel::OnListRightClicked(int row, const QPoint &globalPos) {
  // Stored before the menu opens, because exec returns only after the menu has closed, and
  // TakeEditRowIntoForm already needs the row while it runs.
  m_editRow = row;
  m_menu->exec(globalPos);
}

void SupplierPanel::TakeEditRowIntoForm() {
  // A right-click on empty space leaves row -1: the form empties and still turns to modify.
  SetFormTexts(m_form.suppliers.supplierList->Model()->Row(m_editRow));
  SetModifyMode(true);
}

void SupplierPanel::CancelEditing() {
  // An empty list clears every box, since SetFormTexts reads missing entries as empty texts.
  SetFormTexts({});
  SetModifyMode(false);
  m_editRow = -1;
}

void SupplierPanel::SaveSupplier() {
  m_form.statusBar->setText(QString());
  if (operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar)) {
    return;
  }
  // Read once, so that the texts checked, written and shown in the list are the same.
  const QStringList texts = FormTexts();
  const QString problem = CheckSupplierTexts(texts);
  if (!problem.isEmpty()) {
    m_form.statusBar->setText(problem);
    return;
  }
  ui::ListView *list = m_form.suppliers.supplierList;
  try {
    if (!m_modifyMode) {
      if (AddSupplier(m_shop.db, texts)) {
        m_form.statusBar->setText(QStringLiteral("供货商信息已成功添加。"));
        const int row = list->Model()->AddRow(texts);
        list->scrollTo(list->Model()->index(row, 0));
        m_form.statusBar->setText(QStringLiteral("提示：供货商信息提交成功！"));
      } else {
        m_form.statusBar->setText(QStringLiteral("供货商信息添加失败。"));
      }
    } else {
      const bool modified = ModifySupplier(m_shop.db, m_editRow, texts);
      m_form.statusBar->setText(modified ? QStringLiteral("提示：供货商信息已成功修改。")
                                         : QStringLiteral("错误：供货商信息修改失败。"));
      // Reached only if ModifySupplier did not throw. After an exception the form is still in
      // modify mode with the same row, so a second press of the button repeats the modification
      // rather than adding a supplier.
      SetModifyMode(false);
      if (modified) {
        // m_editRow is still needed here, which is why leaving modify mode does not reset it.
        // Adding never reads it.
        for (int column = 0; column < SupplierFieldCount; ++column) {
          list->Model()->SetCell(m_editRow, column, texts[column]);
        }
      }
    }
  } catch (const store::DbError &e) {
    // Nothing was written: the form keeps its texts for another try.
    m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  SetFormTexts({});
}

// Flag and title change together here, so the title tells the user what the next save will do.
void SupplierPanel::SetModifyMode(bool modify) {
  m_modifyMode = modify;
  m_form.suppliers.formTitleLabel->setText(modify ? QStringLiteral("修改供货商信息")
                                                  : QStringLiteral("新增供货商信息"));
}

QStringList SupplierPanel::FormTexts() const {
  const ui::SupplierPage &p = m_form.suppliers;
  // The position in this list is also the column in supplierList, as SaveSupplier copies
  // texts[column] into the cells. SetFormTexts must keep the same order.
  return {p.nameBox->text(),
          p.addressBox->text(),
          p.legalRepresentativeBox->text(),
          p.businessLicenceBox->text(),
          p.foodLicenceBox->text(),
          p.telephoneBox->text(),
          p.mainBusinessBox->toPlainText()};
}

void SupplierPanel::SetFormTexts(const QStringList &texts) {
  ui::SupplierPage &p = m_form.suppliers;
  QLineEdit *lines[] = {
      p.nameBox,        p.addressBox,  p.legalRepresentativeBox, p.businessLicenceBox,
      p.foodLicenceBox, p.telephoneBox};
  // Entries 0 to 5 belong to the single-line boxes; entry 6 goes to the multi-line box, which has
  // a different setter and so stands outside the array.
  for (int i = 0; i < 6; ++i) lines[i]->setText(texts.value(i));
  p.mainBusinessBox->setPlainText(texts.value(6));
}

}  // namespace masterdata
