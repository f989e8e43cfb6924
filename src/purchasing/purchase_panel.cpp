#include "purchasing/purchase_panel.h"

#include "store/clock.h"
#include "store/document_numbers.h"

namespace purchasing {

PurchasePanel::PurchasePanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void PurchasePanel::ShowPurchaseNumber() {
  m_form.purchase.分组框4->setTitle(QStringLiteral("进货单号：") +
                                  store::NextPurchaseNumber(m_shop.db, store::Now()));
}

}  // namespace purchasing
