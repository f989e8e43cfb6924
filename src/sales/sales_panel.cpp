#include "sales/sales_panel.h"

#include "store/clock.h"
#include "store/document_numbers.h"

namespace sales {

SalesPanel::SalesPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void SalesPanel::SetUpSaleGrid() {}

void SalesPanel::ShowNextSaleNumber() {
  m_form.sales.透明标签2->setText(store::NextSaleNumber(m_shop.db, store::Now()));
}

}  // namespace sales
