#include "masterdata/supplier_panel.h"

namespace masterdata {

SupplierPanel::SupplierPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void SupplierPanel::LoadSuppliers() {}

}  // namespace masterdata
