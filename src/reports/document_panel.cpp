#include "reports/document_panel.h"

namespace reports {

DocumentPanel::DocumentPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace reports
