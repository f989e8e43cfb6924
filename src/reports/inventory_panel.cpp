#include "reports/inventory_panel.h"

namespace reports {

InventoryPanel::InventoryPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void InventoryPanel::EnterInventoryPage() {  }

}  // namespace reports
