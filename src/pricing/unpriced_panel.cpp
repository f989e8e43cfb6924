#include "pricing/unpriced_panel.h"

namespace pricing {

UnpricedPanel::UnpricedPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace pricing
