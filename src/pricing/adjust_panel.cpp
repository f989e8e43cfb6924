#include "pricing/adjust_panel.h"

namespace pricing {

AdjustPanel::AdjustPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace pricing
