#include "reports/report_panel.h"

namespace reports {

ReportPanel::ReportPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

int ReportPanel::LastReportKind() const { return 0; }

}  // namespace reports
