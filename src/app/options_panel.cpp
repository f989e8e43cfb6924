#include "app/options_panel.h"

namespace app {

OptionsPanel::OptionsPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace app
